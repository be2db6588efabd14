#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kestrovan {

/** What an element of a table's records is to the loops that read the table. */
enum class ElementRole : std::uint8_t
{
    None,
    Position,         // the position of a command that places things
    SeaLevelPosition, // the same, of a command whose Z is a height above the sea
    Heading,          // the degrees of setDir or setFormDir
    RadiansHeading,   // setDir (deg ...): a heading in radians, which is not turned
    Vector,           // a direction or up vector
    VectorPair        // both vectors of setVectorDirAndUp in one element
};

/**
 * Tables of records and the loops that read them. A table is an array of records given to a variable, or written
 * right after forEach; a loop is a code block followed by forEach or count and its table. Every block is taken for
 * a loop until it turns out not to be one, and what it said of its records then goes to the block around it (the
 * body of an "if" inside a loop speaks for the loop). Which table a loop reads, and so what each element of a
 * table's records is, is known once the whole file is read.
 */
class RecordTables
{
public:
    static constexpr std::uint32_t kNone = ~std::uint32_t(0);

    // The table a variable names (by its number, which is the same for every spelling).
    std::uint32_t NamedTable(std::uint32_t variable);
    // A table of its own, written right after a loop's forEach.
    std::uint32_t LiteralTable();
    // The table was written in the file, with at least one record.
    void MarkWritten(std::uint32_t table);

    // A block opened inside the block outer (kNone for none).
    std::uint32_t OpenBlock(std::uint32_t outer);
    // What a block says of an element of the records it reads.
    void Say(std::uint32_t block, std::uint32_t element, ElementRole role);
    // The block is a loop over the table, or is no loop at all.
    void Bind(std::uint32_t block, std::uint32_t table);
    void Dissolve(std::uint32_t block);

    // Decides, once every line is read, what each element of each table is.
    void Finish();
    ElementRole RoleOf(std::uint32_t table, std::uint32_t element) const;
    // The table the loop of the block reads, written in the file, or kNone.
    std::uint32_t WrittenTableOf(std::uint32_t block) const;
    // The elements that the loops over a table give a role, with their roles, in order of the element.
    const std::vector<std::pair<std::uint32_t, ElementRole>>& RolesOf(std::uint32_t table) const;

private:
    struct Block
    {
        std::uint32_t outer = kNone;
        std::uint32_t table = kNone;
        bool dissolved = false;
    };
    struct Saying
    {
        std::uint32_t block;
        std::uint32_t element;
        ElementRole role;
    };

    // The block that speaks for this one: itself when it is a loop or still open, else the one around it.
    std::uint32_t Speaker(std::uint32_t block) const;

    std::unordered_map<std::uint32_t, std::uint32_t> m_named; // variable number to table
    std::uint32_t m_tables = 0;
    std::vector<bool> m_written;
    std::vector<Block> m_blocks;
    std::vector<Saying> m_sayings;
    std::vector<std::vector<std::pair<std::uint32_t, ElementRole>>> m_roles; // by table, once finished
};

} // namespace kestrovan
