#pragma once

#include <functional>
#include <string>

namespace kestrovan {

class TextFileReader;

// The line that ends a configuration file; nothing after it is read.
inline constexpr const char* kConfigEndMarker = "[END]";
// The value text that stands for an empty value.
inline constexpr const char* kConfigBlankValue = "(blank)";

// The text between the line's first "[" and first "]", or empty text when there is none.
std::string ExtractKey(const std::string& line);
// The text after the first "=" (or from the start), leading blanks skipped.
std::string ExtractValue(const std::string& line);
// Hands each entry (key, value with "(blank)" mapped to empty) to the callback, stopping at "[END]"
// or at the end of the file, then closes the reader.
void ScanConfigEntries(TextFileReader& reader,
                       const std::function<void(const std::string&, const std::string&)>& onEntry);
// "[key] = value", with "(blank)" for an empty value.
std::string FormatConfigLine(const std::string& key, const std::string& value);

} // namespace kestrovan
