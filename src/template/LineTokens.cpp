#include "template/LineTokens.h"

#include <algorithm>
#include <new>

#include "template/CommandTable.h"
#include "text/ByteSearch.h"

namespace kestrovan {

namespace {

#ifdef KESTROVAN_SSE2
// The letters of sixteen bytes, as bits: setting bit 0x20 folds upper-case letters onto lower-case ones, and a
// byte is a letter when it then lies in "a" to "z", which an unsigned minimum tells.
inline unsigned LettersIn16(__m128i bytes)
{
    const __m128i offset = _mm_sub_epi8(_mm_or_si128(bytes, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8('z' - 'a')), offset)));
}

// The letters, digits and "_" of sixteen bytes, as bits.
inline unsigned WordCharsIn16(__m128i bytes)
{
    const __m128i digit = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const __m128i digits = _mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit);
    const __m128i underscores = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('_'));
    return LettersIn16(bytes) | static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(digits, underscores)));
}
#endif

// Just past the word that starts at begin; sixteen bytes at a time while the text has them.
std::size_t WordEnd(std::string_view text, std::size_t begin)
{
    std::size_t end = begin;
#ifdef KESTROVAN_SSE2
    const auto othersAt = [&](std::size_t at) {
        return ~WordCharsIn16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at))) & 0xFFFFu;
    };
    for (; end + 16 <= text.size(); end += 16) {
        if (const unsigned others = othersAt(end)) {
            return end + static_cast<std::size_t>(LowestSetBit(others));
        }
    }
    // The last few bytes in one step too: the sixteen that end the text, the bits before end dropped.
    if (end < text.size() && text.size() >= 16) {
        const std::size_t last = text.size() - 16;
        const unsigned others = othersAt(last) >> (end - last);
        return others != 0 ? end + static_cast<std::size_t>(LowestSetBit(others)) : text.size();
    }
#endif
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
// end when the string does not end in it, in which case closed is false. doubled tells whether a doubled quote
// was passed.
std::size_t QuotedStringEnd(std::string_view text, std::size_t quote, bool& doubled, bool& closed)
{
    const char mark = text[quote];
    std::size_t i = quote + 1;
    doubled = false;
    closed = false;
    while ((i = NextMark(text, i, mark)) < text.size()) {
        if (i + 1 < text.size() && text[i + 1] == mark) {
            doubled = true;
            i += 2;
        } else {
            closed = true;
            return i + 1;
        }
    }
    return text.size();
}

// Just past the "*" "/" that ends a block comment, looked for from "from" on, or kNone when the text ends first.
std::size_t BlockCommentEnd(std::string_view text, std::size_t from)
{
    for (std::size_t i = from; (i = NextMark(text, i, '*')) < text.size(); ++i) {
        if (i + 1 < text.size() && text[i + 1] == '/') {
            return i + 2;
        }
    }
    return Token::kNone;
}

} // namespace

std::size_t NextLetter(std::string_view text, std::size_t from, std::size_t to)
{
    std::size_t i = from;
#ifdef KESTROVAN_SSE2
    const __m128i underscore = _mm_set1_epi8('_');
    const auto lettersAt = [&](std::size_t at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        return LettersIn16(bytes) | static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, underscore)));
    };
    for (; i + 16 <= to; i += 16) {
        if (const unsigned found = lettersAt(i)) {
            return i + static_cast<std::size_t>(LowestSetBit(found));
        }
    }
    // The last few bytes in one step too: the sixteen that end at "to", the bits before i dropped.
    if (i < to && to >= 16) {
        const unsigned found = lettersAt(to - 16) >> (i - (to - 16));
        return found != 0 ? i + static_cast<std::size_t>(LowestSetBit(found)) : to;
    }
#endif
    for (; i < to; ++i) {
        const char c = text[i];
        if (c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            return i;
        }
    }
    return to;
}

std::size_t LineTokens::TokenLimit(std::size_t lineSize)
{
    // A token costs about 40 bytes with the lists and the bracket stack around it, and a vector that grows
    // doubles: one for every 24 bytes keeps it all near twice the line's size. Any line may hold two million,
    // so that a line of a megabyte or two of nothing but brackets is still read.
    constexpr std::size_t kAnyLine = std::size_t(2) << 20;
    return lineSize / 24 + kAnyLine;
}

void LineTokens::Start(std::size_t lineSize)
{
    if (lineSize >= Token::kNone) {
        throw std::bad_alloc(); // its offsets would not fit in a token
    }
    m_count = 0;
    m_braces = false;
    m_unbalanced = false;
    m_wordAfterArray = false;
    m_limit = TokenLimit(lineSize);
    ClearLists();
    m_codeEnd = lineSize;
}

void LineTokens::Read(std::string_view line, bool& inBlockComment)
{
    Start(line.size());
    std::size_t from = 0;
    if (inBlockComment) {
        const std::size_t end = BlockCommentEnd(line, 0);
        from = end == Token::kNone ? line.size() : end;
        if (m_tokens.empty()) {
            m_tokens.resize(64);
        }
        Token& comment = m_tokens[0];
        comment.kind = Token::Kind::Comment;
        comment.begin = 0;
        comment.link = static_cast<std::uint32_t>(from);
        m_count = 1;
        if (end == Token::kNone) {
            return; // the whole line lies in the comment
        }
    }
    inBlockComment = ReadFrom(line, from, true);
    m_unbalanced = m_unbalanced || !m_open.empty();
}

void LineTokens::ClearLists()
{
    m_commands.clear();
    m_equals.clear();
    m_opens.clear();
    m_strings.clear();
    m_open.clear();
}

void LineTokens::ReadCode(std::string_view code)
{
    Start(code.size());
    ReadFrom(code, 0, false);
    m_unbalanced = m_unbalanced || !m_open.empty();
}

bool LineTokens::ReadFrom(std::string_view line, std::size_t from, bool comments)
{
    const auto push = [this](Token::Kind kind, std::size_t begin) -> Token& {
        if (m_count == m_tokens.size()) {
            if (m_count >= m_limit) {
                throw std::bad_alloc(); // far more tokens than a line of code holds: a hostile line
            }
            m_tokens.resize(std::min(m_tokens.size() * 2 + 64, m_limit));
        }
        Token& token = m_tokens[m_count++];
        token.kind = kind;
        token.begin = static_cast<std::uint32_t>(begin);
        token.link = static_cast<std::uint32_t>(Token::kNone);
        token.firstComma = static_cast<std::uint32_t>(Token::kNone);
        token.used = false;
        return token;
    };
    const auto index = [this]() { return static_cast<std::uint32_t>(m_count); };
    // The stops are found 64 bytes at a time, as a mask worked through bit by bit. A token of one byte clears its
    // bit; one that reads on (a string, a word) clears the bits it passed, or starts a new block past the mask.
    std::size_t block = from;
    std::uint64_t stops = TokenStopsAt(line, from);
    for (;;) {
        while (stops == 0) {
            block += 64;
            if (block >= line.size()) {
                return false;
            }
            stops = TokenStopsAt(line, block);
        }
        const std::size_t i = block + static_cast<std::size_t>(LowestSetBit64(stops));
        std::size_t next = i + 1;
        switch (line[i]) {
        case '"':
        case '\'': {
            bool doubled = false;
            bool closed = false;
            next = QuotedStringEnd(line, i, doubled, closed);
            m_strings.push_back(index());
            Token& string = push(Token::Kind::String, i);
            string.link = static_cast<std::uint32_t>(next);
            string.doubledQuote = doubled;
            string.closedString = closed;
            break;
        }
        case '/':
            if (comments && next < line.size() && line[next] == '/') {
                m_codeEnd = i;
                return false; // the rest of the line is a comment
            }
            if (comments && next < line.size() && line[next] == '*') {
                next = BlockCommentEnd(line, i + 2);
                push(Token::Kind::Comment, i).link =
                    static_cast<std::uint32_t>(next == Token::kNone ? line.size() : next);
                if (next == Token::kNone) {
                    return true;
                }
            }
            break;
        case '{':
            m_braces = true;
            [[fallthrough]];
        case '[':
        case '(':
            m_open.push_back({index(), static_cast<std::uint32_t>(Token::kNone)});
            m_opens.push_back(index());
            push(Token::Kind::Open, i);
            break;
        case '}':
            m_braces = true;
            [[fallthrough]];
        case ']':
        case ')': {
            Token& close = push(Token::Kind::Close, i);
            m_unbalanced = m_unbalanced || m_open.empty();
            if (line[i] == ']' && !m_wordAfterArray) {
                std::size_t after = i + 1;
                while (after < line.size() && (line[after] == ' ' || line[after] == '\t')) {
                    ++after;
                }
                m_wordAfterArray = after < line.size() && IsWordChar(line[after]) && line[after] >= 'A';
            }
            if (!m_open.empty()) {
                close.link = m_open.back().token;
                m_tokens[close.link].link = index() - 1;
                m_open.pop_back();
            }
            break;
        }
        case ',': {
            const std::uint32_t comma = index();
            push(Token::Kind::Comma, i);
            if (!m_open.empty()) { // a comma outside brackets belongs to no array of the line
                OpenBracket& open = m_open.back();
                (open.lastComma == Token::kNone ? m_tokens[open.token].firstComma : m_tokens[open.lastComma].link) =
                    comma;
                open.lastComma = comma;
            }
            break;
        }
        case ';':
            push(Token::Kind::Semicolon, i);
            break;
        case '=':
            m_equals.push_back(index());
            push(Token::Kind::Equals, i);
            break;
        default:
            if (IsWordChar(line[i])) {
                // Words are taken whole, so a command inside a longer word (_setPos, setPosition) is none.
                next = WordEnd(line, i);
                if (i == 0 || !IsWordChar(line[i - 1])) {
                    if (const CommandEntry* command = FindCommand(line.substr(i, next - i))) {
                        m_commands.push_back(index());
                        Token& token = push(Token::Kind::Command, i);
                        token.link = static_cast<std::uint32_t>(next);
                        token.command = command->kind;
                        token.flags = command->flags;
                        token.positionElement = command->positionElement != 0;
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
                return false;
            }
            block = next;
            stops = TokenStopsAt(line, block);
        }
    }
}

} // namespace kestrovan
