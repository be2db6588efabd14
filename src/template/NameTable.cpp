/*
 * Collects names in the order found, with sets beside the list that answer lookups by exact or
 * lower-case text. AddWord and AddString drop what they already know and pass the rest to Add,
 * which keeps the list, the word marks and the sets in step. Marked, NamesMarked and Without share
 * the index into that list, so a mark is only good for the table it was made from.
 */
#include "template/NameTable.h"

namespace kestrovan {

std::string NameTable::Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

void NameTable::Add(std::string_view name, bool word)
{
    if (word) {
        // Kept apart from m_lower so that a string "Abc" does not stop the variable abc from being
        // added.
        m_words.insert(Lower(name));
    }
    m_lower.insert(Lower(name));
    m_exact.emplace(name);
    m_names.emplace_back(name);
    m_isWord.push_back(word);
}

void NameTable::AddWord(std::string_view name)
{
    if (m_words.count(Lower(name)) != 0 || m_exact.count(std::string(name)) != 0) {
        return;
    }
    Add(name, true);
}

void NameTable::AddString(std::string_view name)
{
    if (name.empty() || m_exact.count(std::string(name)) != 0) {
        return;
    }
    Add(name, false);
}

bool NameTable::MatchesWord(std::string_view word) const
{
    return !m_lower.empty() && m_lower.count(Lower(word)) != 0;
}

std::size_t NameTable::Find(std::string_view name) const
{
    const std::string lower = Lower(name);
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        // Where two names differ only in case, the first one found wins.
        if (Lower(m_names[i]) == lower) {
            return i;
        }
    }
    return m_names.size();
}

std::vector<bool> NameTable::Marked(const std::vector<std::string>& given) const
{
    std::unordered_set<std::string> lower;
    for (const std::string& name : given) {
        lower.insert(Lower(name));
    }
    std::vector<bool> marked(m_names.size(), false);
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        marked[i] = lower.count(Lower(m_names[i])) != 0;
    }
    return marked;
}

std::vector<std::string> NameTable::NamesMarked(const std::vector<bool>& marked) const
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < m_names.size() && i < marked.size(); ++i) {
        if (marked[i]) {
            names.push_back(m_names[i]);
        }
    }
    return names;
}

NameTable NameTable::Without(const std::vector<bool>& kept) const
{
    NameTable table;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        // An index past the end of kept counts as not kept, so its name stays in the new table.
        if (i >= kept.size() || !kept[i]) {
            table.Add(m_names[i], m_isWord[i]);
            table.m_lines.push_back(i < m_lines.size() ? m_lines[i] : 0);
        }
    }
    return table;
}

} // namespace kestrovan
