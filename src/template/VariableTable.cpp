/*
 * Folds ASCII capitals to small letters, then looks the name up or registers it.
 */
#include "template/VariableTable.h"

namespace kestrovan {

std::uint32_t VariableTable::Id(std::string_view name)
{
    m_key.assign(name);
    for (char& c : m_key) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    const auto found = m_ids.find(m_key);
    if (found != m_ids.end()) {
        return found->second;
    }
    // The flag count is the next free number, so both containers must grow together.
    const auto id = static_cast<std::uint32_t>(m_flags.size());
    m_ids.emplace(m_key, id);
    m_flags.push_back(0);
    return id;
}

} // namespace kestrovan
