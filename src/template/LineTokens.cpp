#include "template/LineTokens.h"

#include <array>

#include "template/CommandTable.h"
#include "text/ByteSearch.h"

namespace kestrovan {

namespace {

// Letters, digits and "_": the characters of a word.
constexpr std::array<bool, 256> kWordChars = [] {
    std::array<bool, 256> word{};
    for (int c = 0; c < 256; ++c) {
        word[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }
    return word;
}();

bool IsWordChar(char c)
{
    return kWordChars[static_cast<unsigned char>(c)];
}

std::size_t WordEnd(std::string_view text, std::size_t begin)
{
    std::size_t end = begin;
    while (end < text.size() && IsWordChar(text[end])) {
        ++end;
    }
    return end;
}

// Where the next mark stands at or after i, or the text's end; sixteen bytes at a time where the processor allows.
std::size_t NextMark(std::string_view text, std::size_t i, char mark)
{
#ifdef KESTROVAN_SSE2
    const __m128i marks = _mm_set1_epi8(mark);
    while (i + 16 <= text.size()) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, marks)));
        if (found != 0) {
            return i + static_cast<std::size_t>(LowestSetBit(found));
        }
        i += 16;
    }
#endif
    while (i < text.size() && text[i] != mark) {
        ++i;
    }
    return i;
}

// Just past the quoted string that opens at text[quote] (" or '; a doubled quote continues it), or the text's
// end when the string does not end in it.
std::size_t QuotedStringEnd(std::string_view text, std::size_t quote)
{
    const char mark = text[quote];
    std::size_t i = quote + 1;
    while ((i = NextMark(text, i, mark)) < text.size()) {
        if (i + 1 < text.size() && text[i + 1] == mark) {
            i += 2;
        } else {
            return i + 1;
        }
    }
    return text.size();
}

} // namespace

void LineTokens::CountCommandsIn(std::string_view text)
{
    std::size_t i = 0;
    while ((i = NextCommandStop(text, i)) < text.size()) {
        if (!IsWordChar(text[i])) {
            ++i;
            continue;
        }
        const std::size_t end = WordEnd(text, i);
        if (i == 0 || !IsWordChar(text[i - 1])) {
            if (const CommandEntry* command = FindCommand(text.substr(i, end - i))) {
                ++(IsPositionCommand(command->kind) ? m_placingInStrings : m_turningInStrings);
            }
        }
        i = end;
    }
}

void LineTokens::Read(std::string_view line)
{
    m_count = 0;
    m_commands.clear();
    m_open.clear();
    m_placingInStrings = 0;
    m_turningInStrings = 0;
    const auto push = [this](Token::Kind kind, std::size_t begin) -> Token& {
        if (m_count == m_tokens.size()) {
            m_tokens.resize(m_tokens.size() * 2 + 64);
        }
        Token& token = m_tokens[m_count++];
        token.kind = kind;
        token.begin = begin;
        token.link = Token::kNone;
        token.firstComma = Token::kNone;
        return token;
    };
    // The stops are found 64 bytes at a time, as a mask worked through bit by bit. A token of one byte clears its
    // bit; one that reads on (a string, a word) clears the bits it passed, or starts a new block past the mask.
    std::size_t block = 0;
    std::uint64_t stops = TokenStopsAt(line, 0);
    for (;;) {
        while (stops == 0) {
            block += 64;
            if (block >= line.size()) {
                return;
            }
            stops = TokenStopsAt(line, block);
        }
        const std::size_t i = block + static_cast<std::size_t>(LowestSetBit64(stops));
        std::size_t next = i + 1;
        switch (line[i]) {
        case '"':
        case '\'':
            next = QuotedStringEnd(line, i);
            push(Token::Kind::String, i).link = next;
            CountCommandsIn(line.substr(i + 1, next - i - 1));
            break;
        case '/':
            if (next < line.size() && line[next] == '/') {
                return; // the rest of the line is a comment
            }
            break;
        case '[':
        case '(':
        case '{':
            m_open.push_back({m_count, Token::kNone});
            push(Token::Kind::Open, i);
            break;
        case ']':
        case ')':
        case '}': {
            Token& close = push(Token::Kind::Close, i);
            if (!m_open.empty()) {
                close.link = m_open.back().token;
                m_tokens[close.link].link = m_count - 1;
                m_open.pop_back();
            }
            break;
        }
        case ',':
            if (!m_open.empty()) { // a comma outside brackets belongs to no array
                const std::size_t index = m_count;
                push(Token::Kind::Comma, i);
                OpenBracket& open = m_open.back();
                (open.lastComma == Token::kNone ? m_tokens[open.token].firstComma : m_tokens[open.lastComma].link) =
                    index;
                open.lastComma = index;
            }
            break;
        case ';':
            push(Token::Kind::Semicolon, i);
            break;
        case '=':
            push(Token::Kind::Equals, i);
            break;
        default:
            if (IsWordChar(line[i])) {
                // Words are taken whole, so a command inside a longer word (_setPos, setPosition) is none.
                next = WordEnd(line, i);
                if (i == 0 || !IsWordChar(line[i - 1])) {
                    if (const CommandEntry* command = FindCommand(line.substr(i, next - i))) {
                        m_commands.push_back(m_count);
                        Token& token = push(Token::Kind::Command, i);
                        token.link = next;
                        token.command = command->kind;
                    }
                }
            }
            break;
        }
        if (next == i + 1) {
            stops &= stops - 1;
        } else if (next - block < 64) {
            stops &= ~std::uint64_t(0) << (next - block);
        } else {
            if (next >= line.size()) {
                return;
            }
            block = next;
            stops = TokenStopsAt(line, block);
        }
    }
}

} // namespace kestrovan
