#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrovan {

enum class CommandKind : std::uint8_t;

/** One token of a template line: a command word, a quoted string, a bracket, a comma, ";" or "=". */
struct Token
{
    enum class Kind : std::uint8_t
    {
        Command, // a whole word that names a command of the command table
        String,  // a quoted string with its quotes; a doubled quote inside it is one quote
        Open,    // "[", "(" or "{"
        Close,   // "]", ")" or "}"
        Comma,
        Semicolon,
        Equals
    };

    static constexpr std::size_t kNone = ~std::size_t(0);

    std::size_t begin = 0;
    // Command and String: just past the token. Open: the index of its Close, Close: of its Open (kNone when the
    // bracket is not matched on the line). Comma: the index of the next comma of the same array, or kNone.
    std::size_t link = kNone;
    // Open: the index of its first comma at its own depth, or kNone.
    std::size_t firstComma = kNone;
    Kind kind = Kind::Comma;
    CommandKind command{}; // Command: where the command keeps what a copy rewrites
};

/**
 * A line read once, left to right, into tokens. Brackets are matched with a stack whatever their kind, so a
 * "[" closed by ")" is matched but not closed as an array; every comma is linked to the innermost bracket open
 * around it. A "//" outside strings ends what is read. Every step is linear in the line's length.
 */
class LineTokens
{
public:
    // Reads the line; the buffers are kept from line to line. Commands inside quoted strings are counted, as
    // position commands or as heading commands, since a string's code is never rewritten.
    void Read(std::string_view line);

    std::size_t size() const { return m_count; }
    const Token& operator[](std::size_t index) const { return m_tokens[index]; }
    // The indexes of the Command tokens, in order.
    const std::vector<std::size_t>& Commands() const { return m_commands; }
    std::uint32_t CommandsInStringsPlacing() const { return m_placingInStrings; }
    std::uint32_t CommandsInStringsTurning() const { return m_turningInStrings; }

private:
    /** A bracket still open, and the last comma linked to it. */
    struct OpenBracket
    {
        std::size_t token;
        std::size_t lastComma;
    };

    void CountCommandsIn(std::string_view text);

    std::vector<Token> m_tokens; // only the first m_count are this line's; the rest are kept for the next lines
    std::size_t m_count = 0;
    std::vector<std::size_t> m_commands;
    std::vector<OpenBracket> m_open;
    std::uint32_t m_placingInStrings = 0;
    std::uint32_t m_turningInStrings = 0;
};

} // namespace kestrovan
