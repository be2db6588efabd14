#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestrovan {

/**
 * The variables of a template, by name without regard to case as SQF compares them, and what the reading has
 * learnt of each: whether it stands in the argument of a position command, and whether an array it is given has
 * a position that moves. Only both together make its assignments positions, which is known at the file's end.
 */
class VariableTable
{
public:
    static constexpr std::uint32_t kNone = ~std::uint32_t(0);

    // The variable's number, the same for every spelling of the name; a new name gets the next number.
    std::uint32_t Id(std::string_view name);

    std::size_t size() const { return m_flags.size(); }

    void MarkUsedAsPosition(std::uint32_t id) { m_flags[id] |= kUsedAsPosition; }
    void MarkMovedAssignment(std::uint32_t id) { m_flags[id] |= kMovedAssignment; }
    // Named in the argument of a position command somewhere in the file.
    bool UsedAsPosition(std::uint32_t id) const { return (m_flags[id] & kUsedAsPosition) != 0; }
    // A position variable with an assignment that moves: a command naming it leaves nothing behind.
    bool MovesWithTheBase(std::uint32_t id) const { return m_flags[id] == (kUsedAsPosition | kMovedAssignment); }

private:
    static constexpr std::uint8_t kUsedAsPosition = 1;
    static constexpr std::uint8_t kMovedAssignment = 2;

    std::unordered_map<std::string, std::uint32_t> m_ids;
    std::vector<std::uint8_t> m_flags;
    std::string m_key; // kept, so that looking up a name allocates nothing once it is large enough
};

} // namespace kestrovan
