/*
 * Collects what blocks say about record elements while lines are read, and settles it per table in
 * Finish(). Tables and blocks are plain indices into vectors, handed out in order. Say() stores
 * only the block, so Bind() or Dissolve() may come later, but both must precede Finish(). Until
 * then RoleOf() answers None and RolesOf() an empty list.
 */
#include "template/RecordTables.h"

#include <algorithm>

namespace kestrovan {

std::uint32_t RecordTables::NamedTable(std::uint32_t variable)
{
    const auto found = m_named.find(variable);
    if (found != m_named.end()) {
        return found->second;
    }
    const std::uint32_t table = LiteralTable();
    m_named.emplace(variable, table);
    return table;
}

std::uint32_t RecordTables::LiteralTable()
{
    // Grows together with m_tables, so each table number is a valid index into m_written.
    m_written.push_back(false);
    return m_tables++;
}

void RecordTables::MarkWritten(std::uint32_t table)
{
    m_written[table] = true;
}

std::uint32_t RecordTables::OpenBlock(std::uint32_t outer)
{
    Block block;
    block.outer = outer;
    m_blocks.push_back(block);
    return static_cast<std::uint32_t>(m_blocks.size() - 1);
}

void RecordTables::Say(std::uint32_t block, std::uint32_t element, ElementRole role)
{
    m_sayings.push_back({block, element, role});
}

void RecordTables::Bind(std::uint32_t block, std::uint32_t table)
{
    m_blocks[block].table = table;
}

void RecordTables::Dissolve(std::uint32_t block)
{
    m_blocks[block].dissolved = true;
}

std::uint32_t RecordTables::Speaker(std::uint32_t block) const
{
    // With block 1 inside block 0 and only block 1 dissolved, Speaker(1) is 0. If block 0 is
    // dissolved too, the walk ends at its outer, here kNone.
    while (block != kNone && m_blocks[block].dissolved) {
        block = m_blocks[block].outer;
    }
    return block;
}

void RecordTables::Finish()
{
    m_roles.assign(m_tables, {});
    for (const Saying& saying : m_sayings) {
        const std::uint32_t speaker = Speaker(saying.block);
        // Dropped: no block is left to speak, or the speaker was never bound to a table.
        if (speaker == kNone || m_blocks[speaker].table == kNone) {
            continue;
        }
        // Sayings are visited in the order of the Say() calls, so "first" does not depend on when
        // a block was bound.
        auto& roles = m_roles[m_blocks[speaker].table];
        // The first loop to give an element a role decides it.
        if (std::none_of(roles.begin(), roles.end(), [&](const auto& role) { return role.first == saying.element; })) {
            roles.emplace_back(saying.element, saying.role);
        }
    }
    for (auto& roles : m_roles) {
        // Elements are unique within a table by now, so the order depends on the element alone.
        std::sort(roles.begin(), roles.end());
    }
    // Assigning a new vector gives up the old storage, which clear() would keep. A second Finish()
    // would find no sayings and leave every role list empty.
    m_sayings = std::vector<Saying>();
}

ElementRole RecordTables::RoleOf(std::uint32_t table, std::uint32_t element) const
{
    if (table >= m_roles.size()) {
        return ElementRole::None;
    }
    for (const auto& role : m_roles[table]) {
        if (role.first == element) {
            return role.second;
        }
    }
    return ElementRole::None;
}

std::uint32_t RecordTables::WrittenTableOf(std::uint32_t block) const
{
    const std::uint32_t speaker = Speaker(block);
    if (speaker == kNone) {
        return kNone;
    }
    const std::uint32_t table = m_blocks[speaker].table;
    return table != kNone && m_written[table] ? table : kNone;
}

const std::vector<std::pair<std::uint32_t, ElementRole>>& RecordTables::RolesOf(std::uint32_t table) const
{
    static const std::vector<std::pair<std::uint32_t, ElementRole>> kNoRoles;
    return table < m_roles.size() ? m_roles[table] : kNoRoles;
}

} // namespace kestrovan
