#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrovan {

/** A configuration file as the bytes it holds, line by line with each line's own end, so that the line of one
 *  key can be replaced and every other byte written back as it was. Both configuration files are read through it:
 *  LF, CR LF and a lone CR end a line, empty lines and "//" lines hold no entry, a zero byte ends a line's text,
 *  and nothing after the first "[END]" line counts. */
class ConfigFileText
{
public:
    ConfigFileText() = default;
    explicit ConfigFileText(const std::string& bytes);

    // The entries in file order, key and value, with "(blank)" read as empty.
    std::vector<std::pair<std::string, std::string>> Entries() const;
    // The value the file gives the key: that of its last entry. nullopt when it has none (an empty key has none).
    std::optional<std::string> ValueOf(const std::string& key) const;
    // Gives the key the value: the line of its last entry becomes "[key] = value"; a key with no entry gets a new
    // line just before "[END]", or at the end of the file. New lines end as the file's first line does (CR LF in
    // a file that has none).
    void Set(const std::string& key, const std::string& value);
    // The whole file.
    std::string Bytes() const;

private:
    struct Line
    {
        std::string text; // the bytes before the line end
        std::string end;  // "\r\n", "\n", "\r", or nothing for a last line without one
    };

    // The index of the line of the key's last entry, or npos.
    std::size_t LastEntryOf(const std::string& key) const;
    // How many lines the reader looks at: all, or those before the first "[END]".
    std::size_t EntryLineCount() const;

    std::vector<Line> m_lines;
};

} // namespace kestrovan
