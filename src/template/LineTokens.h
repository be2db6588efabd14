#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrovan {

enum class CommandKind : std::uint8_t;

// Letters, digits and "_": the characters of a word.
inline constexpr std::array<bool, 256> kWordChars = [] {
    std::array<bool, 256> word{};
    for (int c = 0; c < 256; ++c) {
        word[static_cast<std::size_t>(c)] =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }
    return word;
}();

inline bool IsWordChar(char c)
{
    return kWordChars[static_cast<unsigned char>(c)];
}

// Where the next letter or "_" stands in [from, to), or to: where a name may begin. Sixteen bytes are looked at in
// one step where the processor allows.
std::size_t NextLetter(std::string_view text, std::size_t from, std::size_t to);

/**
 * One token of a template line: a command word, a quoted string, a block comment, a bracket, a comma, ";" or "=".
 */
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
        Equals,
        Comment // a block comment, or the part of one that lies on the line
    };

    // Offsets and indexes are kept in 32 bits, so that a token takes 16 bytes: a line of brackets holds a token
    // for every byte. No line that long is read (see LineTokens).
    static constexpr std::size_t kNone = 0xFFFFFFFFu;

    std::uint32_t begin = 0;
    // Command, String and Comment: just past the token. Open: the index of its Close, Close: of its Open (kNone when
    // the bracket is not matched on the line). Comma: the index of the next comma of the same array, or kNone.
    std::uint32_t link = kNone;
    // Open: the index of its first comma at its own depth, or kNone.
    std::uint32_t firstComma = kNone;
    Kind kind = Kind::Comma;
    CommandKind command{};    // Command: where the command keeps what a copy rewrites
    std::uint8_t flags = 0;   // Command: its CommandFlag bits
    bool doubledQuote : 1;    // String: holds a doubled quote
    bool closedString : 1;    // String: ends with its closing quote on the line
    bool used : 1;            // Open: the array is a position or a direction a command reads
    bool positionElement : 1; // Command: a creating command's array form holds its position at element 1
};

/**
 * A line of code read once, left to right, into tokens. Brackets are matched with a stack whatever their kind, so
 * a "[" closed by ")" is matched but not closed as an array; every comma is linked to the innermost bracket open
 * around it, and one outside brackets (of an array opened on a line before) links to nothing. In a template's line, a
 * "//" outside strings ends what is read and a block comment runs from "/" "*" to the next "*" "/", on this line or a
 * later one; the code of a string knows no comments. Every step is linear in the line's length, and so is the memory: a
 * line may hold one token for every 24 of its bytes beyond the two million any line may hold, and one that holds more
 * is refused with std::bad_alloc, as if memory had run out, before its tokens can take many times its own size.
 */
class LineTokens
{
public:
    // Reads a line of the template; inBlockComment says whether a block comment is open where it starts, and is
    // left saying whether one is open where it ends. The buffers are kept from line to line.
    void Read(std::string_view line, bool& inBlockComment);
    // Reads the code of a quoted string, where nothing is a comment.
    void ReadCode(std::string_view code);

    std::size_t size() const { return m_count; }
    const Token& operator[](std::size_t index) const { return m_tokens[index]; }
    Token& operator[](std::size_t index) { return m_tokens[index]; }
    // The most tokens a line of this many bytes may hold.
    static std::size_t TokenLimit(std::size_t lineSize);

    // The indexes of the Command tokens, in order.
    const std::vector<std::uint32_t>& Commands() const { return m_commands; }
    // The indexes of the Equals, Open and String tokens, each in order: most lines have few of them, and a scan
    // of the code goes through them instead of through every token.
    const std::vector<std::uint32_t>& EqualsSigns() const { return m_equals; }
    const std::vector<std::uint32_t>& Opens() const { return m_opens; }
    const std::vector<std::uint32_t>& Strings() const { return m_strings; }
    // Where the code read ends: the line's end, or the start of a "//" comment.
    std::size_t CodeEnd() const { return m_codeEnd; }
    // Whether the code holds a "{" or "}".
    bool HasBraces() const { return m_braces; }
    // Whether every bracket of the code is closed on it and closes one of it.
    bool Balanced() const { return !m_unbalanced; }
    // Whether a word starting with a letter follows a "]" of the code (after blanks): an array given to a function
    // ([...] call NAME) or to a command on its right. Most lines hold none.
    bool WordAfterArray() const { return m_wordAfterArray; }

private:
    // Reads from "from" on; comments says whether "//" and "/*" start comments. Returns whether the line ends
    // inside a block comment.
    bool ReadFrom(std::string_view line, std::size_t from, bool comments);
    void ClearLists();

    /** A bracket still open, and the last comma linked to it. */
    struct OpenBracket
    {
        std::uint32_t token;
        std::uint32_t lastComma;
    };

    // Starts a line of this many bytes: no tokens yet, and the most it may hold.
    void Start(std::size_t lineSize);

    std::vector<Token> m_tokens; // only the first m_count are this line's; the rest are kept for the next lines
    std::size_t m_count = 0;
    std::size_t m_limit = 0;
    std::vector<std::uint32_t> m_commands;
    std::vector<std::uint32_t> m_equals;
    std::vector<std::uint32_t> m_opens;
    std::vector<std::uint32_t> m_strings;
    std::vector<OpenBracket> m_open;
    std::size_t m_codeEnd = 0;
    bool m_braces = false;
    bool m_unbalanced = false;
    bool m_wordAfterArray = false;
};

} // namespace kestrovan
