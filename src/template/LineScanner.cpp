#include "template/LineScanner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "template/CommandTable.h"
#include "text/NumberText.h"

namespace kestrovan {

namespace {

using Reason = LineStay::Reason;

// The first position at or after i that is not a blank (space or tab).
std::size_t SkipBlanks(std::string_view line, std::size_t i)
{
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
        ++i;
    }
    return i;
}

// The first position at or before i whose byte before it is not a blank.
std::size_t SkipBlanksBack(std::string_view line, std::size_t i)
{
    while (i > 0 && (line[i - 1] == ' ' || line[i - 1] == '\t')) {
        --i;
    }
    return i;
}

// Just past the text a token stands for.
std::size_t TokenEnd(const Token& token)
{
    const bool long_ =
        token.kind == Token::Kind::Command || token.kind == Token::Kind::String || token.kind == Token::Kind::Comment;
    return long_ ? token.link : token.begin + 1;
}

// An element with its white space removed, and where that text begins in the line.
struct Trimmed
{
    std::string_view text;
    std::size_t begin = 0;

    std::size_t End() const { return begin + text.size(); }
};

/** An array of the line, on its tokens: the "[" at token open, matched by a "]" on the line. */
class ArrayView
{
public:
    ArrayView(std::string_view line, const LineTokens& tokens, std::size_t open)
        : m_line(line), m_tokens(tokens), m_open(open)
    {}

    // Whether its "[" is closed by the "]" that matches it; only then does it hold elements.
    bool Closed() const
    {
        const Token& open = m_tokens[m_open];
        return m_line[open.begin] == '[' && open.link != Token::kNone && m_line[m_tokens[open.link].begin] == ']';
    }
    // Just past the closing "]", once Closed().
    std::size_t End() const { return m_tokens[m_tokens[m_open].link].begin + 1; }
    // The token that starts the first element (the "[" itself); Next gives the one that ends it and starts the
    // next (a comma), and the "]" last.
    std::size_t First() const { return m_open; }
    std::size_t Next(std::size_t delimiter) const
    {
        const Token& token = m_tokens[delimiter];
        const std::size_t next = delimiter == m_open ? token.firstComma : token.link;
        return next == Token::kNone ? m_tokens[m_open].link : next;
    }
    bool IsClose(std::size_t delimiter) const { return delimiter == m_tokens[m_open].link; }
    // The element that follows the delimiter, untrimmed and trimmed.
    std::string_view Element(std::size_t delimiter) const
    {
        const std::size_t begin = m_tokens[delimiter].begin + 1;
        return m_line.substr(begin, m_tokens[Next(delimiter)].begin - begin);
    }
    Trimmed TrimmedElement(std::size_t delimiter) const
    {
        const std::string_view element = Element(delimiter);
        const std::string_view text = TrimWhiteSpace(element);
        return {text, static_cast<std::size_t>(text.data() - m_line.data())};
    }
    // The array an element is when its trimmed text starts with "[": the token right after the delimiter.
    std::size_t InnerOpen(std::size_t delimiter) const { return delimiter + 1; }
    // At least two elements.
    bool HasTwo() const { return m_tokens[m_open].firstComma != Token::kNone; }
    // At most three elements.
    bool HasAtMostThree() const
    {
        const std::size_t first = m_tokens[m_open].firstComma;
        if (first == Token::kNone) {
            return true;
        }
        const std::size_t second = m_tokens[first].link;
        return second == Token::kNone || m_tokens[second].link == Token::kNone;
    }

private:
    std::string_view m_line;
    const LineTokens& m_tokens;
    std::size_t m_open;
};

// The token of the "[" that follows a command after blanks and block comments only, or kNone.
std::size_t ArgumentArray(std::string_view line, const LineTokens& tokens, std::size_t command)
{
    std::size_t next = command + 1;
    std::size_t from = tokens[command].link;
    while (next < tokens.size() && tokens[next].kind == Token::Kind::Comment &&
           tokens[next].begin == SkipBlanks(line, from)) {
        from = tokens[next].link;
        ++next;
    }
    if (next < tokens.size() && tokens[next].kind == Token::Kind::Open &&
        tokens[next].begin == SkipBlanks(line, from) && line[tokens[next].begin] == '[') {
        return next;
    }
    return Token::kNone;
}

// The first two elements of a closed array, when each is exactly one number.
bool ReadTwoNumbers(const ArrayView& array, double& x, double& y, Trimmed& second)
{
    if (!array.Closed() || !array.HasTwo()) {
        return false;
    }
    const std::size_t open = array.First();
    const Trimmed first = array.TrimmedElement(open);
    second = array.TrimmedElement(array.Next(open));
    return IsWholeNumber(first.text, x) && IsWholeNumber(second.text, y);
}

// A position array that closes on the line and whose first two elements are each exactly one number. The span
// runs from just after its "[" to the last character of Y.
// atZero tells whether both read as zero: a placeholder.
Reason ReadPosition(const ArrayView& array, const LineTokens& tokens, LineSpan& span, bool& atZero)
{
    if (!array.Closed()) {
        return Reason::NotClosed;
    }
    double x = 0.0;
    double y = 0.0;
    Trimmed second;
    if (!ReadTwoNumbers(array, x, y, second)) {
        return Reason::NotPlainNumber;
    }
    span.kind = LineSpan::Kind::Position;
    span.begin = tokens[array.First()].begin + 1;
    span.end = second.End();
    span.first = static_cast<float>(x);
    span.second = static_cast<float>(y);
    // Zero as read, not as the nearest float: 1e-46 is a position like any other.
    atZero = x == 0.0 && y == 0.0;
    return Reason::None;
}

// A creating command's position: its argument array when that starts with a number, otherwise the first element
// that is an array by itself (its "[" closes at its end) starting with a number. The argument array must close.
// position is left at the token of the array that was read as the position.
Reason ReadCreatingPosition(std::string_view line, const LineTokens& tokens, std::size_t open, LineSpan& span,
                            std::size_t& position, bool& atZero)
{
    const ArrayView array(line, tokens, open);
    if (!array.Closed()) {
        return Reason::NotClosed;
    }
    if (StartsWithNumber(array.Element(open))) {
        position = open;
        return ReadPosition(array, tokens, span, atZero);
    }
    for (std::size_t delimiter = open; !array.IsClose(delimiter); delimiter = array.Next(delimiter)) {
        const Trimmed element = array.TrimmedElement(delimiter);
        if (element.text.empty() || element.text.front() != '[') {
            continue;
        }
        const ArrayView inner(line, tokens, array.InnerOpen(delimiter));
        if (inner.Closed() && inner.End() == element.End() && StartsWithNumber(inner.Element(inner.First()))) {
            position = array.InnerOpen(delimiter);
            return ReadPosition(inner, tokens, span, atZero);
        }
    }
    return Reason::NoPosition;
}

// A heading number is turned only when it is finite and small enough for the coordinate text to show, so that
// its turned value is too.
bool IsTurnable(double value)
{
    const auto single = static_cast<float>(value);
    return std::isfinite(single) && std::fabs(single) < 2147483648.0f;
}

// A heading span over a number.
LineSpan HeadingSpan(std::size_t begin, std::size_t end, double degrees)
{
    LineSpan span;
    span.kind = LineSpan::Kind::Heading;
    span.begin = begin;
    span.end = end;
    span.first = static_cast<float>(degrees);
    return span;
}

// Whether what stands at i ends the argument of a setDir: the end of the line, a comment, or one of ; , ) ] }.
bool EndsArgument(std::string_view line, std::size_t i)
{
    if (i >= line.size()) {
        return true;
    }
    const char c = line[i];
    return c == ';' || c == ',' || c == ')' || c == ']' || c == '}' ||
           (c == '/' && i + 1 < line.size() && line[i + 1] == '/');
}

// The degrees of a setDir: one number after blanks, and nothing more to its argument.
bool ReadHeadingAngle(std::string_view line, std::size_t commandEnd, LineSpan& span)
{
    const std::size_t begin = SkipBlanks(line, commandEnd);
    if (begin >= line.size() || !(line[begin] == '+' || line[begin] == '-' || line[begin] == '.' ||
                                  (line[begin] >= '0' && line[begin] <= '9'))) {
        return false;
    }
    const ScannedNumber number = ScanDecimal(line.substr(begin));
    const std::size_t end = begin + number.end;
    if (!number.found || !EndsArgument(line, SkipBlanks(line, end)) || !IsTurnable(number.value)) {
        return false;
    }
    span = HeadingSpan(begin, end, number.value);
    return true;
}

// The angle of a setTriggerArea: the argument array's third element, when it is one plain number.
bool ReadArrayAngle(const ArrayView& array, LineSpan& span)
{
    if (!array.Closed() || !array.HasTwo()) {
        return false;
    }
    const std::size_t second = array.Next(array.Next(array.First())); // the comma before the third element
    if (array.IsClose(second)) {
        return false;
    }
    const Trimmed third = array.TrimmedElement(second);
    double degrees = 0.0;
    if (!IsWholeNumber(third.text, degrees) || !IsTurnable(degrees)) {
        return false;
    }
    span = HeadingSpan(third.begin, third.End(), degrees);
    return true;
}

// A direction vector [a, b, ...]: its array closes and a and b are each exactly one number. Only the two numbers
// are spans.
bool ReadHeadingVector(const ArrayView& array, LineSpan (&spans)[2])
{
    if (!array.Closed() || !array.HasTwo()) {
        return false;
    }
    const Trimmed numbers[2] = {array.TrimmedElement(array.First()), array.TrimmedElement(array.Next(array.First()))};
    double a = 0.0;
    double b = 0.0;
    if (!IsWholeNumber(numbers[0].text, a) || !IsWholeNumber(numbers[1].text, b) || !IsTurnable(a) || !IsTurnable(b)) {
        return false;
    }
    const LineSpan::Kind kinds[2] = {LineSpan::Kind::VectorA, LineSpan::Kind::VectorB};
    for (int i = 0; i < 2; ++i) {
        spans[i].kind = kinds[i];
        spans[i].begin = numbers[i].begin;
        spans[i].end = numbers[i].End();
        spans[i].first = static_cast<float>(a);
        spans[i].second = static_cast<float>(b);
    }
    return true;
}

// Both vectors of a setVectorDirAndUp, each an array by itself; neither turns unless both can. The arrays of
// the vectors are marked as read.
bool ReadHeadingVectorPair(std::string_view line, LineTokens& tokens, std::size_t open, LineSpan (&spans)[4])
{
    const ArrayView outer(line, tokens, open);
    if (!outer.Closed() || !outer.HasTwo()) {
        return false;
    }
    std::size_t delimiter = outer.First();
    bool turns = true;
    for (std::size_t i = 0; i < 2; ++i, delimiter = outer.Next(delimiter)) {
        const Trimmed element = outer.TrimmedElement(delimiter);
        if (element.text.empty() || element.text.front() != '[') {
            return false;
        }
        const ArrayView vector(line, tokens, outer.InnerOpen(delimiter));
        tokens[outer.InnerOpen(delimiter)].used = true;
        LineSpan pair[2];
        if (!vector.Closed() || vector.End() != element.End() || !ReadHeadingVector(vector, pair)) {
            turns = false;
            continue;
        }
        spans[2 * i] = pair[0];
        spans[2 * i + 1] = pair[1];
    }
    return turns;
}

// Whether a string's text may hold anything a copy reads: an array, a value given to a variable, or a whole word
// that names a command. Most strings are names of things ("Land_Cargo_HQ_V1_F", "CAN_COLLIDE"), told at a glance:
// one pass over the bytes, a word at a time.
bool MayHoldCode(std::string_view text)
{
    const char* const data = text.data();
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        const char c = data[i];
        if (!IsWordChar(c)) {
            if (c == '[' || c == '=') {
                return true;
            }
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < size && IsWordChar(data[end])) {
            ++end;
        }
        if (FindCommand(text.substr(i, end - i)) != nullptr) {
            return true;
        }
        i = end;
    }
    return false;
}

// Whether a name is "this", in any case: the object an init string runs for, never a global variable.
bool IsThis(std::string_view name)
{
    return name.size() == 4 && (name[0] | 0x20) == 't' && (name[1] | 0x20) == 'h' && (name[2] | 0x20) == 'i' &&
           (name[3] | 0x20) == 's';
}

// The third element of a sea-level position, when it has one: the height the copy adds to. The span covers the
// element without the blanks around it; first is 1 when it is one plain number, 0 when it is not.
bool ReadHeight(const ArrayView& position, LineSpan& span)
{
    const std::size_t second = position.Next(position.Next(position.First()));
    if (position.IsClose(second)) {
        return false;
    }
    const Trimmed third = position.TrimmedElement(second);
    if (third.text.empty()) {
        return false;
    }
    double value = 0.0;
    span.kind = LineSpan::Kind::Height;
    span.begin = third.begin;
    span.end = third.End();
    span.first = IsWholeNumber(third.text, value) ? 1.0f : 0.0f;
    span.second = 0.0f;
    return true;
}

// The text of a quoted string with each doubled quote of its kind made one. removed, when given, receives where a
// quote was taken out: the offsets of the kept quotes in the text.
void Unescape(std::string_view content, char quote, std::string& text, std::vector<std::size_t>* removed)
{
    text.clear();
    for (std::size_t j = 0; j < content.size(); ++j) {
        text += content[j];
        if (content[j] == quote && j + 1 < content.size() && content[j + 1] == quote) {
            if (removed != nullptr) {
                removed->push_back(text.size() - 1);
            }
            ++j;
        }
    }
}

// Where the text of the string token ends: before its closing quote, or at the line's end when it has none.
std::size_t StringContentEnd(const Token& token)
{
    return token.closedString ? token.link - 1 : token.link;
}

// The name a string gives (a marker's, a vehicle's): the string at token when it is the whole element
// [elementBegin, elementEnd), nothing added to it ("hq", not "hq" + _suffix).
void ReadStringName(std::string_view code, const LineTokens& tokens, std::size_t token, std::size_t elementBegin,
                    std::size_t elementEnd, NameTable& names, std::string& text)
{
    if (token >= tokens.size() || tokens[token].kind != Token::Kind::String || !tokens[token].closedString ||
        tokens[token].begin != elementBegin || tokens[token].link != elementEnd) {
        return;
    }
    const std::size_t begin = tokens[token].begin + 1;
    Unescape(code.substr(begin, StringContentEnd(tokens[token]) - begin), code[tokens[token].begin], text, nullptr);
    names.AddString(text);
}

// Whether the word that ends at end (exclusive) is "private", in any case, as a whole word.
bool IsPrivateBefore(std::string_view code, std::size_t end)
{
    constexpr std::string_view kPrivate = "private";
    if (end < kPrivate.size() || (end > kPrivate.size() && IsWordChar(code[end - kPrivate.size() - 1]))) {
        return false;
    }
    for (std::size_t i = 0; i < kPrivate.size(); ++i) {
        if (static_cast<char>(code[end - kPrivate.size() + i] | 0x20) != kPrivate[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

/** The code of one depth: the line, or a string's code inside it, with what reading it needs kept for reuse. */
struct LineScanner::Level
{
    LineTokens tokens;
    std::string unescaped;            // a string's code with each doubled quote made one
    std::vector<std::size_t> removed; // where a quote was taken out: offsets of the kept quote in the code
    std::size_t base = 0;             // where the code starts in the text of the depth above
    std::vector<std::uint32_t> statementEnds; // token indexes, which fit in 32 bits
    std::vector<std::uint32_t> stack;
    std::vector<std::size_t> wordOffsets; // where each word of a position command's argument stands
};

LineScanner::LineScanner() = default;
LineScanner::~LineScanner() = default;

LineScanner::Level& LineScanner::LevelAt(std::size_t depth)
{
    while (m_levels.size() <= depth) {
        m_levels.push_back(std::make_unique<Level>());
    }
    return *m_levels[depth];
}

LineScanner::Level& LineScanner::ReadLevel(std::size_t depth, std::string_view code)
{
    Level& level = LevelAt(depth);
    if (depth == 0) {
        level.tokens.Read(code, m_inBlockComment);
    } else {
        level.tokens.ReadCode(code);
    }
    return level;
}

std::string_view LineScanner::StringCode(std::size_t depth, std::string_view code, const Token& string)
{
    const std::size_t begin = string.begin + 1;
    Level& inner = LevelAt(depth + 1);
    inner.base = begin;
    inner.removed.clear();
    const std::string_view text = code.substr(begin, StringContentEnd(string) - begin);
    if (!string.doubledQuote) {
        return text;
    }
    Unescape(text, code[string.begin], inner.unescaped, &inner.removed);
    return inner.unescaped;
}

std::size_t LineScanner::ToLine(std::size_t depth, std::size_t offset) const
{
    for (std::size_t d = depth; d > 0; --d) {
        const Level& inner = *m_levels[d];
        const auto shift = static_cast<std::size_t>(
            std::lower_bound(inner.removed.begin(), inner.removed.end(), offset) - inner.removed.begin());
        offset = inner.base + offset + shift;
    }
    return offset;
}

void LineScanner::FindNameUses(std::string_view line, const NameTable& names, std::vector<std::size_t>& uses)
{
    uses.clear();
    m_line = line;
    FindNamesIn(0, line, names, uses);
    std::sort(uses.begin(), uses.end());
}

void LineScanner::FindNamesIn(std::size_t depth, std::string_view code, const NameTable& names,
                              std::vector<std::size_t>& uses)
{
    Level& level = ReadLevel(depth, code);
    LineTokens& tokens = level.tokens;
    // Words between the tokens, in the line's own code only: a word inside a string is text ("at the gate"), and
    // a string, a comment or a command's name is passed over whole. Strings are looked into for strings.
    std::size_t from = 0;
    const auto words = [&](std::size_t to) {
        if (depth > 0) {
            return;
        }
        for (std::size_t i = from; (i = NextLetter(code, i, to)) < to;) {
            std::size_t end = i + 1;
            while (end < to && IsWordChar(code[end])) {
                ++end;
            }
            if ((i == 0 || !IsWordChar(code[i - 1])) && names.MatchesWord(code.substr(i, end - i))) {
                uses.push_back(ToLine(depth, end));
            }
            i = end;
        }
    };
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const Token& token = tokens[t];
        words(token.begin);
        from = std::max(from, TokenEnd(token));
        if (token.kind != Token::Kind::String) {
            continue;
        }
        const std::string_view inside = StringCode(depth, code, token);
        if (names.MatchesString(inside)) {
            uses.push_back(ToLine(depth, StringContentEnd(token)));
        } else if (!inside.empty()) {
            FindNamesIn(depth + 1, inside, names, uses);
        }
    }
    words(tokens.CodeEnd());
}

void LineScanner::PassOver(std::string_view line)
{
    if (m_inBlockComment) {
        LevelAt(0).tokens.Read(line, m_inBlockComment);
    }
}

void LineScanner::Scan(std::string_view line, LineScan& out)
{
    out.Clear();
    m_line = line;
    ScanCode(0, line, out);
    // Spans come in the order of their commands and depths; a creating command's position can lie after a later
    // command's, and a string's after the line's.
    const auto spanOrder = [](const LineSpan& a, const LineSpan& b) { return a.begin < b.begin; };
    if (!std::is_sorted(out.spans.begin(), out.spans.end(), spanOrder)) {
        std::sort(out.spans.begin(), out.spans.end(), spanOrder);
    }
    if (!out.heightCommands.empty()) {
        DropHeightsAroundSpans(out);
    }
    const auto stayOrder = [](const LineStay& a, const LineStay& b) { return a.offset < b.offset; };
    if (!std::is_sorted(out.stays.begin(), out.stays.end(), stayOrder)) {
        std::stable_sort(out.stays.begin(), out.stays.end(), stayOrder);
    }
}

void LineScanner::DropHeightsAroundSpans(LineScan& out)
{
    // A height is the whole third element, so another position can stand inside it (setPosASL [x, y, _o setPos
    // [...]]), directly or in a string. That position moves; the height around it is left as written, since the
    // text added to it would cut through the inner one.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < out.spans.size(); ++i) {
        const LineSpan& span = out.spans[i];
        if (span.kind == LineSpan::Kind::Height && i + 1 < out.spans.size() && out.spans[i + 1].begin < span.end) {
            for (const LineScan::HeightCommand& owner : out.heightCommands) {
                if (owner.heightBegin == span.begin) {
                    out.stays.push_back(owner.command);
                    break;
                }
            }
            continue;
        }
        out.spans[kept++] = span;
    }
    out.spans.resize(kept);
}

void LineScanner::ScanCode(std::size_t depth, std::string_view code, LineScan& out)
{
    Level& level = ReadLevel(depth, code);
    LineTokens& tokens = level.tokens;
    const std::size_t count = tokens.size();
    if (count == 0) {
        return; // no command, array, string or "=": nothing to read
    }

    // Offsets of this depth's code, turned into offsets of the line.
    const auto toLine = [this, depth](std::size_t offset) { return ToLine(depth, offset); };
    const auto addSpan = [&](LineSpan span) {
        span.begin = toLine(span.begin);
        span.end = toLine(span.end);
        out.spans.push_back(span);
    };
    const auto addStay = [&](LineStay stay) {
        stay.offset = toLine(stay.offset);
        if (!stay.name.empty()) {
            stay.name = m_line.substr(stay.offset, stay.name.size());
        }
        out.stays.push_back(stay);
    };

    // Where each position command's statement ends: the next ";" outside strings and brackets, the bracket that
    // closes around it, or the end of the code. Found right to left in one pass.
    bool anyPositionCommand = false;
    for (const std::size_t command : tokens.Commands()) {
        anyPositionCommand = anyPositionCommand || IsPositionCommand(tokens[command].command);
    }
    if (anyPositionCommand) {
        level.statementEnds.resize(count);
        level.stack.clear();
        auto current = static_cast<std::uint32_t>(count);
        for (std::size_t i = count; i-- > 0;) {
            switch (tokens[i].kind) {
            case Token::Kind::Close:
                level.stack.push_back(current);
                current = static_cast<std::uint32_t>(i);
                break;
            case Token::Kind::Open:
                current = level.stack.empty() ? static_cast<std::uint32_t>(count) : level.stack.back();
                if (!level.stack.empty()) {
                    level.stack.pop_back();
                }
                break;
            case Token::Kind::Semicolon:
                current = static_cast<std::uint32_t>(i);
                break;
            default:
                break;
            }
            level.statementEnds[i] = current;
        }
    }
    const auto endOffset = [&](std::size_t token) { return token < count ? tokens[token].begin : tokens.CodeEnd(); };

    // The words of every position command's argument, outside strings and comments: each is a position variable
    // wherever it is given an array. Arguments nest or lie apart, so each byte is looked at once.
    const auto wordsBase = static_cast<std::uint32_t>(out.words.size());
    level.wordOffsets.clear();
    std::size_t scannedToken = 0;
    std::size_t scannedOffset = 0;
    const auto wordsOf = [&](std::size_t command, LineStay& stay) {
        const std::size_t end = level.statementEnds[command];
        const std::size_t from = tokens[command].link;
        const std::size_t to = endOffset(end);
        if (to > scannedOffset) {
            // Letters are looked for across the whole argument; one inside a string, a comment or a command's name
            // sends the search past that token.
            std::size_t t = std::max(command + 1, scannedToken);
            for (std::size_t i = std::max(from, scannedOffset); (i = NextLetter(code, i, to)) < to;) {
                while (t < end && TokenEnd(tokens[t]) <= i) {
                    ++t;
                }
                if (t < end && tokens[t].begin <= i) {
                    i = TokenEnd(tokens[t]);
                    continue;
                }
                std::size_t wordEnd = i + 1;
                while (wordEnd < to && IsWordChar(code[wordEnd])) {
                    ++wordEnd;
                }
                // A letter after digits goes on a number (5e3), not a name.
                if (i == 0 || !IsWordChar(code[i - 1])) {
                    const std::uint32_t id = m_variables.Id(code.substr(i, wordEnd - i));
                    m_variables.MarkUsedAsPosition(id);
                    out.words.push_back(id);
                    level.wordOffsets.push_back(i);
                }
                i = wordEnd;
            }
            scannedToken = std::max(scannedToken, end);
            scannedOffset = to;
        }
        const auto first = std::lower_bound(level.wordOffsets.begin(), level.wordOffsets.end(), from);
        const auto last = std::lower_bound(first, level.wordOffsets.end(), to);
        stay.wordsBegin = wordsBase + static_cast<std::uint32_t>(first - level.wordOffsets.begin());
        stay.wordsEnd = wordsBase + static_cast<std::uint32_t>(last - level.wordOffsets.begin());
    };

    for (const std::size_t command : tokens.Commands()) {
        const CommandKind kind = tokens[command].command;
        LineStay stay;
        stay.offset = tokens[command].begin;
        stay.name = code.substr(stay.offset, tokens[command].link - stay.offset);
        if (IsPositionCommand(kind)) {
            stay.what = LineStay::What::PositionCommand;
            wordsOf(command, stay);
            const std::size_t open = ArgumentArray(code, tokens, command);
            LineSpan span;
            std::size_t position = open;
            bool atZero = false;
            if (open == Token::kNone) {
                stay.reason = Reason::NoArray;
            } else if (kind == CommandKind::ArrayPosition) {
                stay.reason = ReadPosition(ArrayView(code, tokens, open), tokens, span, atZero);
            } else {
                stay.reason = ReadCreatingPosition(code, tokens, open, span, position, atZero);
            }
            if ((tokens[command].flags & kMarkerName) != 0 && open != Token::kNone &&
                ArrayView(code, tokens, open).Closed()) {
                const Trimmed first = ArrayView(code, tokens, open).TrimmedElement(open);
                ReadStringName(code, tokens, open + 1, first.begin, first.End(), m_names, m_nameText);
            }
            if (stay.reason != Reason::None) {
                ++out.unmovedPositions;
                addStay(stay);
                continue;
            }
            tokens[position].used = true;
            if (atZero) {
                LineStay placeholder;
                placeholder.what = LineStay::What::Placeholder;
                placeholder.offset = tokens[position].begin;
                addStay(placeholder);
                continue;
            }
            addSpan(span);
            LineSpan height;
            if ((tokens[command].flags & kSeaLevel) != 0 && ReadHeight(ArrayView(code, tokens, position), height)) {
                addSpan(height);
                LineStay owner = stay;
                owner.what = LineStay::What::Height;
                owner.reason = Reason::HeightHoldsPosition;
                owner.wordsBegin = owner.wordsEnd = 0;
                owner.offset = toLine(stay.offset);
                owner.name = m_line.substr(owner.offset, stay.name.size());
                out.heightCommands.push_back({out.spans.back().begin, owner});
            }
            continue;
        }
        if (kind == CommandKind::Naming) {
            const std::size_t next = command + 1;
            if (next < count && tokens[next].kind == Token::Kind::String &&
                tokens[next].begin == SkipBlanks(code, tokens[command].link)) {
                ReadStringName(code, tokens, next, tokens[next].begin, tokens[next].link, m_names, m_nameText);
            }
            continue;
        }
        stay.what = LineStay::What::HeadingCommand;
        stay.reason = Reason::NotPlainHeading;
        LineSpan spans[4];
        std::size_t found = 0;
        if (kind == CommandKind::HeadingAngle) {
            found = ReadHeadingAngle(code, tokens[command].link, spans[0]) ? 1 : 0;
        } else if (const std::size_t open = ArgumentArray(code, tokens, command); open != Token::kNone) {
            LineSpan pair[2];
            switch (kind) {
            case CommandKind::HeadingVector:
                tokens[open].used = true;
                found = ReadHeadingVector(ArrayView(code, tokens, open), pair) ? 2 : 0;
                spans[0] = pair[0];
                spans[1] = pair[1];
                break;
            case CommandKind::HeadingInArray:
                tokens[open].used = true;
                found = ReadArrayAngle(ArrayView(code, tokens, open), spans[0]) ? 1 : 0;
                break;
            default:
                found = ReadHeadingVectorPair(code, tokens, open, spans) ? 4 : 0;
                break;
            }
        }
        if (found == 0) {
            ++out.unturnedHeadings;
            addStay(stay);
        }
        for (std::size_t i = 0; i < found; ++i) {
            addSpan(spans[i]);
        }
    }

    // Values given to a variable at the start of a statement: "_pos = [x, y, z]", also after "private", and
    // "gate = _this", a global variable.
    for (const std::size_t i : tokens.EqualsSigns()) {
        const std::size_t at = tokens[i].begin;
        if (at + 1 < code.size() && code[at + 1] == '=') {
            continue;
        }
        const std::size_t nameEnd = SkipBlanksBack(code, at);
        std::size_t nameBegin = nameEnd;
        while (nameBegin > 0 && IsWordChar(code[nameBegin - 1])) {
            --nameBegin;
        }
        if (nameBegin == nameEnd || (code[nameBegin] >= '0' && code[nameBegin] <= '9')) {
            continue;
        }
        const std::size_t before = SkipBlanksBack(code, nameBegin);
        const bool statementStart = before == 0 || code[before - 1] == ';' || code[before - 1] == '{';
        if (!statementStart && !IsPrivateBefore(code, before)) {
            continue;
        }
        const std::string_view name = code.substr(nameBegin, nameEnd - nameBegin);
        if (statementStart && name.front() != '_' && !IsThis(name)) {
            m_names.AddWord(name); // a global variable: every copy would share it
        }
        const std::size_t open = i + 1;
        if (open >= count || tokens[open].kind != Token::Kind::Open || tokens[open].used ||
            tokens[open].begin != SkipBlanks(code, at + 1)) {
            continue;
        }
        const ArrayView array(code, tokens, open);
        double x = 0.0;
        double y = 0.0;
        Trimmed second;
        if (!ReadTwoNumbers(array, x, y, second)) {
            continue;
        }
        tokens[open].used = true;
        LineStay assignment;
        assignment.what = LineStay::What::Assignment;
        assignment.offset = tokens[open].begin;
        assignment.x = static_cast<float>(x);
        assignment.y = static_cast<float>(y);
        assignment.variable = m_variables.Id(name);
        assignment.atZero = x == 0.0 && y == 0.0;
        addStay(assignment);
        if (!assignment.atZero) {
            m_variables.MarkMovedAssignment(assignment.variable);
            LineSpan span;
            span.begin = tokens[open].begin + 1;
            span.end = second.End();
            span.first = assignment.x;
            span.second = assignment.y;
            span.variable = assignment.variable;
            addSpan(span);
        }
    }

    // Every other array of two or three elements that starts with two plain numbers may be a position that no
    // rule knows; whether it lies near the base is known at the file's end.
    for (const std::size_t i : tokens.Opens()) {
        const Token& token = tokens[i];
        if (token.used || token.firstComma == Token::kNone) {
            continue;
        }
        const ArrayView array(code, tokens, i);
        double x = 0.0;
        double y = 0.0;
        Trimmed second;
        if (!array.HasAtMostThree() || !ReadTwoNumbers(array, x, y, second)) {
            continue;
        }
        LineStay candidate;
        candidate.what = LineStay::What::Array;
        candidate.offset = token.begin;
        candidate.x = static_cast<float>(x);
        candidate.y = static_cast<float>(y);
        addStay(candidate);
    }

    // The code inside each string, read by the same rules, one depth down.
    for (const std::size_t i : tokens.Strings()) {
        const Token& token = tokens[i];
        const std::size_t begin = token.begin + 1;
        const std::size_t end = StringContentEnd(token);
        if (end > begin && MayHoldCode(code.substr(begin, end - begin))) {
            ScanCode(depth + 1, StringCode(depth, code, token), out);
        }
    }
}

void ScanTemplateLine(std::string_view line, LineScan& out)
{
    LineScanner scanner;
    scanner.Scan(line, out);
}

} // namespace kestrovan
