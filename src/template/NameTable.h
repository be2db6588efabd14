#pragma once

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

    // Every name, each once, in the order first found.
    const std::vector<std::string>& Names() const { return m_names; }
    bool empty() const { return m_names.empty(); }
    // Whether a word of code is one of the names, compared without regard to case as SQF compares names.
    bool MatchesWord(std::string_view word) const;
    // Whether the whole text of a string is one of the names, compared exactly.
    bool MatchesString(std::string_view text) const { return m_exact.count(std::string(text)) != 0; }

private:
    static std::string Lower(std::string_view text);

    std::vector<std::string> m_names;
    std::unordered_set<std::string> m_exact; // every name as written
    std::unordered_set<std::string> m_lower; // every name in lower case
    std::unordered_set<std::string> m_words; // the names of variables, in lower case
};

} // namespace kestrovan
