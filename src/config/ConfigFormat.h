#pragma once

#include <string>

namespace kestrovan {

// The line that ends a configuration file; nothing after it is read.
inline constexpr const char* kConfigEndMarker = "[END]";
// The value text that stands for an empty value.
inline constexpr const char* kConfigBlankValue = "(blank)";

// The text between the line's first "[" and first "]", or empty text when there is none.
std::string ExtractKey(const std::string& line);
// The text after the first "=" (or from the start), leading blanks skipped.
std::string ExtractValue(const std::string& line);
// "[key] = value", with "(blank)" for an empty value.
std::string FormatConfigLine(const std::string& key, const std::string& value);

} // namespace kestrovan
