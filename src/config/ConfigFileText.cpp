/*
 * Splits a configuration file into lines that keep their own line ends, so that one value can
 * change while the other bytes survive. The constructor fills m_lines, the lookups read it without
 * changing it, Set edits it, and Bytes joins it back together. Lookups and edits share
 * EntryLineCount and LastEntryOf, so they agree on where the entries stop and which duplicate
 * counts.
 */
#include "config/ConfigFileText.h"

#include "config/ConfigFormat.h"
#include "text/AnyLineEnd.h"

namespace kestrovan {

namespace {

// The largest size_t, which no line index reaches.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The line as the configuration reader sees it: a zero byte ends its text.
std::string ReadableText(const std::string& text)
{
    const auto zero = text.find('\0');
    return zero == std::string::npos ? text : text.substr(0, zero);
}

bool HoldsNoEntry(const std::string& readable)
{
    return readable.empty() || readable.compare(0, 2, "//") == 0;
}

} // namespace

ConfigFileText::ConfigFileText(const std::string& bytes)
{
    const std::string_view all(bytes);
    for (std::size_t start = 0; start < all.size();) {
        const AnyLineEnd end = FindAnyLineEnd(all, start);
        // For "[A] = 1\r\n[B] = 2" this stores "[A] = 1" with "\r\n", then "[B] = 2" with an empty
        // end. A line end that closes the file adds no empty line after it.
        m_lines.push_back(Line{std::string(all.substr(start, end.textEnd - start)),
                               std::string(all.substr(end.textEnd, end.next - end.textEnd))});
        start = end.next;
    }
}

std::size_t ConfigFileText::EntryLineCount() const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        // The whole readable text must equal the marker; a trailing space makes it an ordinary
        // line.
        if (ReadableText(m_lines[i].text) == kConfigEndMarker) {
            return i;
        }
    }
    return m_lines.size();
}

std::vector<std::pair<std::string, std::string>> ConfigFileText::Entries() const
{
    std::vector<std::pair<std::string, std::string>> entries;
    const std::size_t count = EntryLineCount();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string readable = ReadableText(m_lines[i].text);
        if (HoldsNoEntry(readable)) {
            continue;
        }
        std::string key = ExtractKey(readable);
        if (key.empty()) {
            continue;
        }
        std::string value = ExtractValue(readable);
        if (value == kConfigBlankValue) {
            value.clear();
        }
        // Duplicates are kept in file order, unlike in ValueOf, which gives the last one only.
        entries.emplace_back(std::move(key), std::move(value));
    }
    return entries;
}

std::optional<std::string> ConfigFileText::ValueOf(const std::string& key) const
{
    // ExtractKey returns empty text for a line without a key, so searching for an empty key would
    // match such a line.
    const std::size_t at = key.empty() ? kNone : LastEntryOf(key);
    if (at == kNone) {
        return std::nullopt;
    }
    std::string value = ExtractValue(ReadableText(m_lines[at].text));
    if (value == kConfigBlankValue) {
        value.clear();
    }
    return value;
}

std::size_t ConfigFileText::LastEntryOf(const std::string& key) const
{
    std::size_t found = kNone;
    const std::size_t count = EntryLineCount();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string readable = ReadableText(m_lines[i].text);
        if (!HoldsNoEntry(readable) && ExtractKey(readable) == key) {
            found = i;
        }
    }
    return found;
}

void ConfigFileText::Set(const std::string& key, const std::string& value)
{
    const std::string text = FormatConfigLine(key, value);
    const std::size_t at = LastEntryOf(key);
    if (at != kNone) {
        // Only the text is replaced; the line keeps its own end.
        m_lines[at].text = text;
        return;
    }
    // A file ended with CR alone, or LF alone, stays so: new lines end as its first line does.
    std::string end = "\r\n";
    if (!m_lines.empty() && !m_lines.front().end.empty()) {
        end = m_lines.front().end;
    }
    const std::size_t before = EntryLineCount();
    // Only the last line can lack an end, and it matters only when the new line goes after it, not
    // before an end marker.
    if (before == m_lines.size() && !m_lines.empty() && m_lines.back().end.empty()) {
        // The last line has no end yet; the new one cannot start on it.
        m_lines.back().end = end;
    }
    // With an entry at index 0 and the marker at index 1, before is 1: the new line takes index 1
    // and the marker moves to 2.
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(before), Line{text, end});
}

std::string ConfigFileText::Bytes() const
{
    std::string bytes;
    for (const Line& line : m_lines) {
        bytes += line.text;
        bytes += line.end;
    }
    return bytes;
}

} // namespace kestrovan
