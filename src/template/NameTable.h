#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kestrovan {

/**
 * The names a copy shares with its template: markers and vehicle names given as strings, and global variables
 * given a value in code. Two copies that run side by side must not share them, so a copy may rename them.
 */
class NameTable
{
public:
    // A global variable's name, as code writes it; the same name in another case is the same variable.
    void AddWord(std::string_view name);
    // A name given as the text of a string, compared exactly.
    void AddString(std::string_view name);
    // Gives every name added since the last call the line it was first found on.
    void SetLineOfNew(std::uint64_t line)
    {
        if (m_lines.size() != m_names.size()) { // most lines name nothing
            m_lines.resize(m_names.size(), line);
        }
    }

    // Every name, each once, in the order first found.
    const std::vector<std::string>& Names() const { return m_names; }
    // The line each name was first found on, as SetLineOfNew gave it (0 when it was never called).
    const std::vector<std::uint64_t>& Lines() const { return m_lines; }
    bool empty() const { return m_names.empty(); }
    // Whether a word of code is one of the names, compared without regard to case as SQF compares names.
    bool MatchesWord(std::string_view word) const;
    // Whether the whole text of a string is one of the names, compared exactly.
    bool MatchesString(std::string_view text) const { return m_exact.count(std::string(text)) != 0; }
    // The index of the name that is the given text without regard to case, or Names().size().
    std::size_t Find(std::string_view name) const;
    // Which names are one of the given names, compared without regard to case, by index.
    std::vector<bool> Marked(const std::vector<std::string>& given) const;
    // The names marked by index, as the template writes them, in their order.
    std::vector<std::string> NamesMarked(const std::vector<bool>& marked) const;
    // The same names but for those whose index is marked in kept.
    NameTable Without(const std::vector<bool>& kept) const;

    static std::string Lower(std::string_view text);

private:
    void Add(std::string_view name, bool word);

    std::vector<std::string> m_names;
    std::vector<std::uint64_t> m_lines;
    std::vector<bool> m_isWord;
    std::unordered_set<std::string> m_exact; // every name as written
    std::unordered_set<std::string> m_lower; // every name in lower case
    std::unordered_set<std::string> m_words; // the names of variables, in lower case
};

} // namespace kestrovan
