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

void NameTable::AddWord(std::string_view name)
{
    std::string lower = Lower(name);
    if (m_words.count(lower) != 0 || m_exact.count(std::string(name)) != 0) {
        return;
    }
    m_words.insert(lower);
    m_lower.insert(std::move(lower));
    m_exact.emplace(name);
    m_names.emplace_back(name);
}

void NameTable::AddString(std::string_view name)
{
    if (name.empty() || m_exact.count(std::string(name)) != 0) {
        return;
    }
    m_lower.insert(Lower(name));
    m_exact.emplace(name);
    m_names.emplace_back(name);
}

bool NameTable::MatchesWord(std::string_view word) const
{
    return !m_lower.empty() && m_lower.count(Lower(word)) != 0;
}

} // namespace kestrovan
