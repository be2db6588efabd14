#include "template/LineScanner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "template/CommandTable.h"
#include "text/ByteSearch.h"
#include "text/NumberText.h"

namespace kestrovan {

namespace {

using Reason = LineStay::Reason;

// The most stays of a line that are put in order by moving each into place.
constexpr std::size_t kFewStays = 32;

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

} // namespace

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

namespace {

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

std::size_t WordEndAt(std::string_view code, std::size_t i);

// The name a string gives (a marker's, a vehicle's): the string at token when it is the whole element
// [elementBegin, elementEnd), nothing added to it ("hq", not "hq" + _suffix).
void ReadStringName(std::string_view code, const LineTokens& tokens, std::size_t token, std::size_t elementBegin,
                    std::size_t elementEnd, NameTable& names, std::string& text, bool variable = false)
{
    if (token >= tokens.size() || tokens[token].kind != Token::Kind::String || !tokens[token].closedString ||
        tokens[token].begin != elementBegin || tokens[token].link != elementEnd) {
        return;
    }
    const std::size_t begin = tokens[token].begin + 1;
    Unescape(code.substr(begin, StringContentEnd(tokens[token]) - begin), code[tokens[token].begin], text, nullptr);
    // A variable's name, when it is one word, is used in code too, in any case.
    if (variable && !text.empty() && text.front() != '_' && (text.front() < '0' || text.front() > '9') &&
        WordEndAt(text, 0) == text.size()) {
        names.AddWord(text);
    } else {
        names.AddString(text);
    }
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

// Whether the word at i (in any case) is the given lower-case word, standing whole.
bool WordAt(std::string_view code, std::size_t i, std::string_view lower)
{
    if (i + lower.size() > code.size() || (i > 0 && IsWordChar(code[i - 1])) ||
        (i + lower.size() < code.size() && IsWordChar(code[i + lower.size()]))) {
        return false;
    }
    for (std::size_t j = 0; j < lower.size(); ++j) {
        const char c = code[i + j];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c) != lower[j]) {
            return false;
        }
    }
    return true;
}

// Just past the word that starts at i, or i when none does.
std::size_t WordEndAt(std::string_view code, std::size_t i)
{
    while (i < code.size() && IsWordChar(code[i])) {
        ++i;
    }
    return i;
}

// The word that ends at end (exclusive), or empty text.
std::string_view WordBefore(std::string_view code, std::size_t end)
{
    std::size_t begin = end;
    while (begin > 0 && IsWordChar(code[begin - 1])) {
        --begin;
    }
    return code.substr(begin, end - begin);
}

// Past blanks and block comments that close on the line; stops at an open one.
std::size_t SkipBlanksAndComments(std::string_view code, std::size_t i)
{
    for (;;) {
        i = SkipBlanks(code, i);
        if (i + 1 < code.size() && code[i] == '/' && code[i + 1] == '*') {
            const std::size_t end = code.find("*/", i + 2);
            if (end == std::string_view::npos) {
                return i;
            }
            i = end + 2;
            continue;
        }
        return i;
    }
}

// Whether nothing but blanks and comments stands from i to the end of the code.
bool OnlyCommentsFrom(std::string_view code, std::size_t i)
{
    i = SkipBlanks(code, i);
    if (i < code.size() && code[i] != '/') {
        return false; // what most lines hold after a comma or an "=": told at the first byte
    }
    i = SkipBlanksAndComments(code, i);
    return i >= code.size() || (code[i] == '/' && i + 1 < code.size() && (code[i + 1] == '/' || code[i + 1] == '*'));
}

} // namespace

/** An element of the records a loop reads, as its code names it. */
struct ElementReference
{
    static constexpr std::uint32_t kNone = ~std::uint32_t(0);
    std::uint32_t element = kNone;
    std::size_t end = 0;  // just past it
    bool radians = false; // given to deg: a heading in radians
};

namespace {

// "_x select N" or "_x # N" at i (after blanks), in parentheses or not, N a whole number.
ElementReference ReadElementReference(std::string_view code, std::size_t i)
{
    ElementReference none;
    i = SkipBlanks(code, i);
    std::size_t parentheses = 0;
    while (i < code.size() && code[i] == '(') {
        ++parentheses;
        i = SkipBlanks(code, i + 1);
    }
    if (!WordAt(code, i, "_x")) {
        return none;
    }
    i = SkipBlanks(code, i + 2);
    if (i < code.size() && code[i] == '#') {
        i = SkipBlanks(code, i + 1);
    } else if (WordAt(code, i, "select")) {
        i = SkipBlanks(code, i + 6);
    } else {
        return none;
    }
    const std::size_t digits = i;
    std::uint32_t element = 0;
    while (i < code.size() && code[i] >= '0' && code[i] <= '9' && element < 100000) {
        element = element * 10 + static_cast<std::uint32_t>(code[i] - '0');
        ++i;
    }
    if (i == digits || (i < code.size() && (IsWordChar(code[i]) || code[i] == '.'))) {
        return none;
    }
    i = SkipBlanks(code, i);
    for (; parentheses > 0 && i < code.size() && code[i] == ')'; --parentheses) {
        i = SkipBlanks(code, i + 1);
    }
    if (parentheses > 0) {
        return none;
    }
    ElementReference reference;
    reference.element = element;
    reference.end = i;
    return reference;
}

// The same, also as "deg (_x select N)", which marks a heading in radians.
ElementReference ReadElementReferenceOrDegrees(std::string_view code, std::size_t i)
{
    i = SkipBlanks(code, i);
    std::size_t parentheses = 0;
    std::size_t j = i;
    while (j < code.size() && code[j] == '(') {
        ++parentheses;
        j = SkipBlanks(code, j + 1);
    }
    if (!WordAt(code, j, "deg")) {
        return ReadElementReference(code, i);
    }
    ElementReference reference = ReadElementReference(code, j + 3);
    if (reference.element == ElementReference::kNone) {
        return reference;
    }
    std::size_t end = reference.end;
    for (; parentheses > 0 && end < code.size() && code[end] == ')'; --parentheses) {
        end = SkipBlanks(code, end + 1);
    }
    if (parentheses > 0) {
        return ElementReference();
    }
    reference.end = end;
    reference.radians = true;
    return reference;
}

// Whether "_x" (in any case) at i is a whole word: the element of the records a loop reads.
bool IsElementAt(std::string_view code, std::size_t i)
{
    return (i == 0 || !IsWordChar(code[i - 1])) && (i + 2 >= code.size() || !IsWordChar(code[i + 2]));
}

// Whether the code names _x as a whole word. Lines are full of "_" (names, class names), so the pair "_x" is
// looked for sixteen bytes at a time where the processor allows.
bool MentionsElement(std::string_view code)
{
    const std::size_t size = code.size();
    std::size_t i = 0;
#ifdef KESTROVAN_SSE2
    const __m128i underscore = _mm_set1_epi8('_');
    const __m128i lowerX = _mm_set1_epi8('x');
    const __m128i caseBit = _mm_set1_epi8(0x20);
    // The pairs that start in the sixteen bytes at "at", from the bit "skip" on.
    const auto pairsAt = [&](std::size_t at, std::size_t skip) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(code.data() + at));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(code.data() + at + 1));
        auto found = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(here, underscore), _mm_cmpeq_epi8(_mm_or_si128(next, caseBit), lowerX))));
        for (found &= ~0u << skip; found != 0; found &= found - 1) {
            if (IsElementAt(code, at + static_cast<std::size_t>(LowestSetBit(found)))) {
                return true;
            }
        }
        return false;
    };
    if (size >= 17) {
        for (; i + 17 <= size; i += 16) {
            if (pairsAt(i, 0)) {
                return true;
            }
        }
        // The last pairs in one step too: the seventeen bytes that end the code, those before i left out.
        return i + 1 < size && pairsAt(size - 17, i - (size - 17));
    }
#endif
    for (; i + 1 < size; ++i) {
        if (code[i] == '_' && (code[i + 1] | 0x20) == 'x' && IsElementAt(code, i)) {
            return true;
        }
    }
    return false;
}

// Whether three plain numbers make a vector of length 1, within 0.05: a direction or an up vector.
bool IsUnitVector(const ArrayView& array)
{
    if (!array.Closed() || !array.HasTwo() || !array.HasAtMostThree()) {
        return false;
    }
    const std::size_t second = array.Next(array.First());
    const std::size_t third = array.Next(second);
    if (array.IsClose(third)) {
        return false;
    }
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    if (!IsWholeNumber(array.TrimmedElement(array.First()).text, a) ||
        !IsWholeNumber(array.TrimmedElement(second).text, b) || !IsWholeNumber(array.TrimmedElement(third).text, c)) {
        return false;
    }
    return std::fabs(std::sqrt(a * a + b * b + c * c) - 1.0) <= 0.05;
}

// The span of an array's first two numbers, from just after its "[" to the end of the second, with the numbers
// and the decision of what stays of it.
LineSpan NumbersSpan(LineSpan::Kind kind, const Token& open, const Trimmed& second, const LineStay& stay)
{
    LineSpan span;
    span.kind = kind;
    span.begin = open.begin + 1;
    span.end = second.End();
    span.first = stay.x;
    span.second = stay.y;
    span.decision = stay.decision;
    return span;
}

// Whether a token other than a comment follows token t: then the code goes on after it.
bool CodeFollows(const LineTokens& tokens, std::size_t t)
{
    return t + 1 < tokens.size() && tokens[t + 1].kind != Token::Kind::Comment;
}

// Whether an array of two or three elements starts with two plain numbers.
bool LooksLikeAPosition(const ArrayView& array)
{
    double x = 0.0;
    double y = 0.0;
    Trimmed second;
    return array.HasAtMostThree() && ReadTwoNumbers(array, x, y, second);
}

// Whether the array at open is the offset that attachTo takes: the second element of the array after attachTo.
bool IsAttachOffset(std::string_view code, std::size_t open)
{
    std::size_t i = SkipBlanksBack(code, open);
    if (i == 0 || code[i - 1] != ',') {
        return false;
    }
    int depth = 0;
    for (--i; i > 0; --i) {
        const char c = code[i - 1];
        if (c == ']' || c == ')' || c == '}') {
            ++depth;
        } else if ((c == '[' || c == '(' || c == '{') && depth-- == 0) {
            if (c != '[') {
                return false;
            }
            const std::size_t end = SkipBlanksBack(code, i - 1);
            const std::string_view word = WordBefore(code, end);
            return WordAt(code, end - word.size(), "attachto");
        } else if (c == ',' && depth == 0) {
            return false; // a third element or more
        }
    }
    return false;
}

} // namespace

/** The code of one depth: the line, or a string's code inside it, with what reading it needs kept for reuse. */
struct LineScanner::Level
{
    LineTokens tokens;
    std::string unescaped;                     // a string's code with each doubled quote made one
    std::vector<std::size_t> removed;          // where a quote was taken out: offsets of the kept quote in the code
    std::size_t base = 0;                      // where the code starts in the text of the depth above
    std::vector<std::uint32_t> statementEnds;  // by a position command's token: the token its statement ends at
    std::vector<std::size_t> wordOffsets;      // where each word of a position command's argument stands
    std::vector<char> codeStrings;             // while names are looked for: the strings a command takes as code
    std::vector<LoopUse> loopUses;             // the commands inside loops whose argument is an element of the records
    std::vector<RecordElement> recordElements; // the elements of records that end on the line, read after the rest
    std::vector<LineStay> records;             // the stays of the records that close on the line, put among them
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
    FindNamesIn(0, line, true, names, uses);
    std::sort(uses.begin(), uses.end());
}

namespace {

// Whether the words of a string's code between its tokens hold "this", "_this" or "_x": the code of an object's
// init, a trigger's or a loop's, even without a bracket or a ";".
bool NamesItsObject(std::string_view code, const LineTokens& tokens)
{
    std::size_t t = 0;
    for (std::size_t i = 0; (i = NextLetter(code, i, code.size())) < code.size();) {
        while (t < tokens.size() && TokenEnd(tokens[t]) <= i) {
            ++t;
        }
        if (t < tokens.size() && tokens[t].begin <= i) {
            i = TokenEnd(tokens[t]);
            continue;
        }
        const std::size_t end = WordEndAt(code, i);
        if ((i == 0 || !IsWordChar(code[i - 1])) &&
            (WordAt(code, i, "this") || WordAt(code, i, "_this") || WordAt(code, i, "_x"))) {
            return true;
        }
        i = end;
    }
    return false;
}

// Whether the code of a string, read into its tokens, is code rather than text: the reading reads it as code, or
// it holds a ";", a "{" or a "=" outside its own strings, or names its object.
bool HoldsCode(std::string_view code, const LineTokens& tokens)
{
    if (!tokens.EqualsSigns().empty() || tokens.HasBraces()) {
        return true;
    }
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (tokens[t].kind == Token::Kind::Semicolon) {
            return true;
        }
    }
    return MayHoldCode(code) || NamesItsObject(code, tokens);
}

} // namespace

void LineScanner::FindNamesIn(std::size_t depth, std::string_view code, bool isCode, const NameTable& names,
                              std::vector<std::size_t>& uses)
{
    Level& level = ReadLevel(depth, code);
    LineTokens& tokens = level.tokens;
    isCode = isCode || HoldsCode(code, tokens);
    level.codeStrings.clear();
    // Marks the strings that a command takes as code: the one right after it, or those of its argument array.
    const auto markCodeArgument = [&](const CodeArgumentEntry& entry, std::size_t next, std::size_t wordEnd) {
        if (next >= tokens.size() || tokens[next].begin != SkipBlanks(code, wordEnd)) {
            return;
        }
        level.codeStrings.resize(tokens.size(), 0);
        if (tokens[next].kind == Token::Kind::String) {
            level.codeStrings[next] = 1;
            return;
        }
        if (tokens[next].kind != Token::Kind::Open || code[tokens[next].begin] != '[') {
            return;
        }
        const ArrayView array(code, tokens, next);
        if (!array.Closed()) {
            return;
        }
        std::uint8_t element = 0;
        for (std::size_t d = array.First(); !array.IsClose(d); d = array.Next(d), ++element) {
            const Trimmed text = array.TrimmedElement(d);
            if ((entry.element == CodeArgumentEntry::kEveryElement || entry.element == element) &&
                d + 1 < tokens.size() && tokens[d + 1].kind == Token::Kind::String &&
                tokens[d + 1].begin == text.begin) {
                level.codeStrings[d + 1] = 1;
            }
        }
    };
    // Words between the tokens, in code only: a word inside a string of text is text ("at the gate"), and a
    // string, a comment or a command's name is passed over whole. Strings are looked into for strings.
    std::size_t from = 0;
    const auto words = [&](std::size_t to, std::size_t next) {
        if (!isCode) {
            return;
        }
        for (std::size_t i = from; (i = NextLetter(code, i, to)) < to;) {
            const std::size_t end = WordEndAt(code, i);
            if (i == 0 || !IsWordChar(code[i - 1])) {
                const std::string_view word = code.substr(i, end - i);
                if (names.MatchesWord(word)) {
                    uses.push_back(ToLine(depth, end));
                } else if (const CodeArgumentEntry* entry = FindCodeArgumentCommand(word); entry != nullptr) {
                    markCodeArgument(*entry, next, end);
                }
            }
            i = end;
        }
    };
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const Token& token = tokens[t];
        words(token.begin, t);
        from = std::max(from, TokenEnd(token));
        if (token.kind != Token::Kind::String) {
            continue;
        }
        const bool given = t < level.codeStrings.size() && level.codeStrings[t] != 0;
        const std::string_view inside = StringCode(depth, code, token);
        if (names.MatchesString(inside)) {
            uses.push_back(ToLine(depth, StringContentEnd(token)));
        } else if (!inside.empty()) {
            FindNamesIn(depth + 1, inside, isCode && given, names, uses);
        }
    }
    words(tokens.CodeEnd(), tokens.size());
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
    if (!out.heightCommands.empty() || out.recordHeights) {
        DropHeightsAroundSpans(out);
    }
    const auto stayOrder = [](const LineStay& a, const LineStay& b) { return a.offset < b.offset; };
    if (std::is_sorted(out.stays.begin(), out.stays.end(), stayOrder)) {
        return;
    }
    // A record's stay comes before those of its elements, a few places out of order: a line of a few stays is
    // put in order in place, without the buffer a stable sort asks for.
    std::vector<LineStay>& stays = out.stays;
    if (stays.size() > kFewStays) {
        std::stable_sort(stays.begin(), stays.end(), stayOrder);
        return;
    }
    for (std::size_t i = 1; i < stays.size(); ++i) {
        if (!stayOrder(stays[i], stays[i - 1])) {
            continue;
        }
        LineStay stay = stays[i];
        std::size_t j = i;
        for (; j > 0 && stayOrder(stay, stays[j - 1]); --j) {
            stays[j] = stays[j - 1];
        }
        stays[j] = stay;
    }
}

void LineScanner::DropHeightsAroundSpans(LineScan& out)
{
    // A height is the whole third element, so an array can stand inside it. An array that only looks like a
    // position (getTerrainHeightASL [x, y]) gives up its span: the height is what a copy writes there. Another
    // position (setPosASL [x, y, _o setPos [...]]), directly or in a string, moves; the height around it is then
    // left as written, since the text added to it would cut through the inner one.
    bool anyInside = false;
    for (std::size_t i = 0; i + 1 < out.spans.size() && !anyInside; ++i) {
        anyInside = out.spans[i].kind == LineSpan::Kind::Height && out.spans[i + 1].begin < out.spans[i].end;
    }
    if (!anyInside) {
        return; // the spans are in order: no height holds anything
    }
    std::vector<char>& dropped = m_droppedSpans;
    dropped.assign(out.spans.size(), 0);
    for (std::size_t i = 0; i < out.spans.size(); ++i) {
        const LineSpan& height = out.spans[i];
        if (height.kind != LineSpan::Kind::Height || dropped[i] != 0) {
            continue;
        }
        bool holdsPosition = false;
        for (std::size_t j = i + 1; j < out.spans.size() && out.spans[j].begin < height.end; ++j) {
            if (out.spans[j].kind == LineSpan::Kind::Array) {
                for (LineStay& stay : out.stays) {
                    if (stay.decision == out.spans[j].decision) {
                        stay.decision = LineSpan::kNoDecision; // it can never move
                    }
                }
                dropped[j] = 1;
            } else if (dropped[j] == 0) {
                holdsPosition = true;
            }
        }
        if (!holdsPosition) {
            continue;
        }
        dropped[i] = 1;
        for (const LineScan::HeightCommand& owner : out.heightCommands) {
            if (owner.heightBegin == height.begin) {
                out.stays.push_back(owner.command);
                break;
            }
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < out.spans.size(); ++i) {
        if (dropped[i] == 0) {
            out.spans[kept++] = out.spans[i];
        }
    }
    out.spans.resize(kept);
}

/** The code of one depth as its steps read it, and what they share. */
struct LineScanner::CodeScan
{
    std::size_t depth;
    std::string_view code;
    Level& level;
    LineTokens& tokens;
    LineScan& out;
    std::uint32_t wordsBase = 0;
    std::size_t scannedToken = 0; // how far the words of position commands' arguments have been read
    std::size_t scannedOffset = 0;
};

void LineScanner::AddSpan(CodeScan& scan, const LineSpan& span) const
{
    scan.out.spans.push_back(span);
    LineSpan& added = scan.out.spans.back();
    added.begin = ToLine(scan.depth, added.begin);
    added.end = ToLine(scan.depth, added.end);
}

void LineScanner::AddStay(CodeScan& scan, const LineStay& stay) const
{
    scan.out.stays.push_back(stay);
    LineStay& added = scan.out.stays.back();
    added.offset = ToLine(scan.depth, added.offset);
    if (!added.name.empty()) {
        added.name = m_line.substr(added.offset, added.name.size());
    }
}

void LineScanner::ScanCode(std::size_t depth, std::string_view code, LineScan& out)
{
    Level& level = ReadLevel(depth, code);
    CodeScan scan{depth, code, level, level.tokens, out};
    if (depth == 0) {
        ++m_lineCount;
    }
    if (level.tokens.size() == 0) {
        if (depth == 0) {
            FollowStructure(scan); // a loop's forEach may stand on a line of words only
        }
        return; // no command, array, string or "=": nothing else to read
    }
    // Each step is asked for only when the line holds what it reads: most lines hold one command and an array.
    const LineTokens& tokens = level.tokens;
    const bool commands = !tokens.Commands().empty();
    const bool opens = !tokens.Opens().empty();
    if (commands) {
        FindStatementEnds(scan);
    }
    level.loopUses.clear();
    level.recordElements.clear();
    level.records.clear();
    if (depth == 0) {
        FollowStructure(scan);
    }
    if (commands) {
        ReadCommands(scan);
    }
    // Before the assignments: in "_h = [x, y, z] nearObjects [...]" the array is the command's, not the value.
    if (tokens.WordAfterArray()) {
        ReadArgumentArrays(scan);
    }
    if (!tokens.EqualsSigns().empty()) {
        ReadAssignments(scan);
    }
    if (!level.recordElements.empty() || !level.records.empty()) {
        ReadRecordElements(scan);
    }
    if (opens) {
        ReadLookAlikes(scan);
    }
    if (!tokens.Strings().empty()) {
        ReadStrings(scan);
    }
}

void LineScanner::FindStatementEnds(CodeScan& scan)
{
    // Where each position command's statement ends: the next ";" outside brackets, the bracket that closes around
    // it, or the end of the code (also for a bracket the line leaves open). Walked forward from each command over
    // whole bracket pairs, the last command first: a walk that meets a later position command at its own depth
    // takes that one's end, so each token is walked over once.
    const LineTokens& tokens = scan.tokens;
    const std::vector<std::uint32_t>& commands = tokens.Commands();
    const std::size_t count = tokens.size();
    std::vector<std::uint32_t>& ends = scan.level.statementEnds;
    bool sized = false;
    for (std::size_t k = commands.size(); k-- > 0;) {
        const std::size_t command = commands[k];
        if (!IsPositionCommand(tokens[command].command)) {
            continue;
        }
        if (!sized && ends.size() < count) {
            ends.resize(count); // only commands' entries are written and read, so it never shrinks
        }
        sized = true;
        auto end = static_cast<std::uint32_t>(count);
        for (std::size_t t = command + 1; t < count; ++t) {
            const Token& token = tokens[t];
            if (token.kind == Token::Kind::Open) {
                if (token.link == Token::kNone) {
                    break;
                }
                t = token.link;
            } else if (token.kind == Token::Kind::Close || token.kind == Token::Kind::Semicolon) {
                end = static_cast<std::uint32_t>(t);
                break;
            } else if (token.kind == Token::Kind::Command && IsPositionCommand(token.command)) {
                end = ends[t];
                break;
            }
        }
        ends[command] = end;
    }
}

void LineScanner::WordsOf(CodeScan& scan, std::size_t command, LineStay& stay)
{
    // The words of every position command's argument, outside strings and comments: each is a position variable
    // wherever it is given an array. Arguments nest or lie apart, so each byte is looked at once.
    const LineTokens& tokens = scan.tokens;
    const std::string_view code = scan.code;
    Level& level = scan.level;
    const std::size_t count = tokens.size();
    const std::size_t end = level.statementEnds[command];
    const std::size_t from = tokens[command].link;
    const std::size_t to = end < count ? tokens[end].begin : tokens.CodeEnd();
    if (to > scan.scannedOffset) {
        // Letters are looked for across the whole argument; one inside a string, a comment or a command's name
        // sends the search past that token.
        std::size_t t = std::max(command + 1, scan.scannedToken);
        for (std::size_t i = std::max(from, scan.scannedOffset); (i = NextLetter(code, i, to)) < to;) {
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
                scan.out.words.push_back(id);
                level.wordOffsets.push_back(i);
            }
            i = wordEnd;
        }
        scan.scannedToken = std::max(scan.scannedToken, end);
        scan.scannedOffset = to;
    }
    const auto first = std::lower_bound(level.wordOffsets.begin(), level.wordOffsets.end(), from);
    const auto last = std::lower_bound(first, level.wordOffsets.end(), to);
    stay.wordsBegin = scan.wordsBase + static_cast<std::uint32_t>(first - level.wordOffsets.begin());
    stay.wordsEnd = scan.wordsBase + static_cast<std::uint32_t>(last - level.wordOffsets.begin());
}

// Whether the words of a position command's argument name where an object or a marker stands (getPos _o): only
// asked of commands whose position stays, so the words are looked at again only then.
bool LineScanner::NamesObjectPosition(const CodeScan& scan, const LineStay& stay) const
{
    const std::vector<std::size_t>& offsets = scan.level.wordOffsets;
    for (std::uint32_t w = stay.wordsBegin - scan.wordsBase; w < stay.wordsEnd - scan.wordsBase; ++w) {
        const std::size_t at = offsets[w];
        if (IsObjectPositionCommand(scan.code.substr(at, WordEndAt(scan.code, at) - at))) {
            return true;
        }
    }
    return false;
}

// A command whose position or heading stays is reported; inside a loop over a table, what the loop's records
// hold decides that at the file's end.
void LineScanner::AddCommandStay(CodeScan& scan, std::size_t command, LineStay stay)
{
    for (const LoopUse& use : scan.level.loopUses) {
        if (use.token == command) {
            stay.what = LineStay::What::LoopCommand;
            stay.table = use.block;
            stay.element = use.element;
            stay.role = static_cast<std::uint8_t>(use.role);
            break;
        }
    }
    AddStay(scan, stay);
}

void LineScanner::ReadCommands(CodeScan& scan)
{
    LineTokens& tokens = scan.tokens;
    const std::string_view code = scan.code;
    LineScan& out = scan.out;
    const std::size_t count = tokens.size();
    scan.wordsBase = static_cast<std::uint32_t>(out.words.size());
    scan.level.wordOffsets.clear();
    for (const std::size_t command : tokens.Commands()) {
        const CommandKind kind = tokens[command].command;
        LineStay stay;
        stay.offset = tokens[command].begin;
        stay.name = code.substr(stay.offset, tokens[command].link - stay.offset);
        if (IsPositionCommand(kind)) {
            stay.what = LineStay::What::PositionCommand;
            WordsOf(scan, command, stay);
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
                stay.followsObject = NamesObjectPosition(scan, stay);
                AddCommandStay(scan, command, stay);
                continue;
            }
            tokens[position].used = true;
            if (atZero) {
                LineStay placeholder;
                placeholder.what = LineStay::What::Placeholder;
                placeholder.offset = tokens[position].begin;
                AddStay(scan, placeholder);
                continue;
            }
            AddSpan(scan, span);
            LineSpan height;
            if ((tokens[command].flags & kSeaLevel) != 0 && ReadHeight(ArrayView(code, tokens, position), height)) {
                AddSpan(scan, height);
                LineStay owner = stay;
                owner.what = LineStay::What::Height;
                owner.reason = Reason::HeightHoldsPosition;
                owner.wordsBegin = owner.wordsEnd = 0;
                owner.offset = ToLine(scan.depth, stay.offset);
                owner.name = m_line.substr(owner.offset, stay.name.size());
                out.heightCommands.push_back({out.spans.back().begin, owner});
            }
            continue;
        }
        switch (kind) {
        case CommandKind::Naming: {
            const std::size_t next = command + 1;
            if (next < count && tokens[next].kind == Token::Kind::String &&
                tokens[next].begin == SkipBlanks(code, tokens[command].link)) {
                ReadStringName(code, tokens, next, tokens[next].begin, tokens[next].link, m_names, m_nameText);
            }
            continue;
        }
        case CommandKind::FirstElement:
            ReadFirstElementPosition(scan, command, stay);
            continue;
        case CommandKind::NamedVariable: {
            // missionNamespace setVariable ["name", value]: a global variable every copy would share, as the
            // editor names its layers.
            const std::size_t before = SkipBlanksBack(code, tokens[command].begin);
            const std::string_view owner = WordBefore(code, before);
            const std::size_t open = ArgumentArray(code, tokens, command);
            if (!owner.empty() && WordAt(code, before - owner.size(), "missionnamespace") && open != Token::kNone &&
                ArrayView(code, tokens, open).Closed()) {
                const Trimmed first = ArrayView(code, tokens, open).TrimmedElement(open);
                ReadStringName(code, tokens, open + 1, first.begin, first.End(), m_names, m_nameText, true);
            }
            continue;
        }
        case CommandKind::NoPosition:
            if (const std::size_t open = ArgumentArray(code, tokens, command); open != Token::kNone) {
                tokens[open].used = true;
            }
            continue;
        default:
            break;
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
            AddCommandStay(scan, command, stay);
        }
        for (std::size_t i = 0; i < found; ++i) {
            AddSpan(scan, spans[i]);
        }
    }
}

void LineScanner::ReadPositionElement(CodeScan& scan, const ArrayView& array, std::size_t delimiter,
                                      std::string_view name, bool pairs)
{
    // An element of an argument array that is a position when it is an array of plain numbers, or (with pairs)
    // an array of two such arrays. Anything else is not known to be a position, and is not reported.
    LineTokens& tokens = scan.tokens;
    const std::string_view code = scan.code;
    const Trimmed element = array.TrimmedElement(delimiter);
    if (element.text.empty() || element.text.front() != '[') {
        return;
    }
    const std::size_t open = array.InnerOpen(delimiter);
    const ArrayView inner(code, tokens, open);
    if (!inner.Closed() || inner.End() != element.End()) {
        return;
    }
    tokens[open].used = true;
    if (pairs && !StartsWithNumber(inner.Element(inner.First()))) {
        for (std::size_t d = inner.First(); !inner.IsClose(d); d = inner.Next(d)) {
            ReadPositionElement(scan, inner, d, name, false);
        }
        return;
    }
    AddPosition(scan, inner, name);
}

void LineScanner::AddPosition(CodeScan& scan, const ArrayView& array, std::string_view name)
{
    // A position that the command or function named moves, stays at 0 , 0, or is reported under its name.
    LineSpan span;
    bool atZero = false;
    LineStay stay;
    stay.what = LineStay::What::PositionCommand;
    stay.offset = static_cast<std::size_t>(name.data() - scan.code.data());
    stay.name = name;
    stay.reason = ReadPosition(array, scan.tokens, span, atZero);
    if (stay.reason != Reason::None) {
        ++scan.out.unmovedPositions;
        AddStay(scan, stay);
    } else if (atZero) {
        LineStay placeholder;
        placeholder.what = LineStay::What::Placeholder;
        placeholder.offset = scan.tokens[array.First()].begin;
        AddStay(scan, placeholder);
    } else {
        AddSpan(scan, span);
    }
}

void LineScanner::ReadFirstElementPosition(CodeScan& scan, std::size_t command, const LineStay& stay)
{
    const std::size_t open = ArgumentArray(scan.code, scan.tokens, command);
    if (open == Token::kNone) {
        return;
    }
    const ArrayView array(scan.code, scan.tokens, open);
    if (array.Closed()) {
        scan.tokens[open].used = true;
        ReadPositionElement(scan, array, array.First(), stay.name, false);
    }
}

void LineScanner::ReadArgumentArrays(CodeScan& scan)
{
    // Arrays that a function of the game is called with ([...] call BIS_fnc_findSafePos), and those on the left
    // of a command that takes its position there ([x, y, z] nearObjects [...]).
    LineTokens& tokens = scan.tokens;
    const std::string_view code = scan.code;
    for (const std::size_t i : tokens.Opens()) {
        const ArrayView array(code, tokens, i);
        if (tokens[i].used || !array.Closed()) {
            continue;
        }
        const std::size_t after = SkipBlanks(code, array.End());
        if (after >= code.size() || !IsWordChar(code[after]) || code[after] < 'A') {
            continue; // most arrays are followed by ";", ",", a bracket or the line's end
        }
        std::size_t wordEnd = WordEndAt(code, after);
        std::string_view word = code.substr(after, wordEnd - after);
        const ArgumentsEntry* entry = nullptr;
        if (WordAt(code, after, "call") || WordAt(code, after, "spawn")) {
            const std::size_t nameBegin = SkipBlanks(code, wordEnd);
            wordEnd = WordEndAt(code, nameBegin);
            word = code.substr(nameBegin, wordEnd - nameBegin);
            entry = word.empty() ? nullptr : FindFunction(word);
        } else {
            entry = FindLeftArgumentCommand(word);
        }
        if (entry == nullptr) {
            continue;
        }
        tokens[i].used = true;
        if ((entry->positions & kWholeArray) != 0) {
            AddPosition(scan, array, word);
            continue;
        }
        std::uint32_t element = 0;
        for (std::size_t d = array.First(); !array.IsClose(d); d = array.Next(d), ++element) {
            if (element < 15 && (entry->positions & (1u << element)) != 0) {
                ReadPositionElement(scan, array, d, word, entry->pairs);
            } else if (element == entry->heading) {
                const Trimmed heading = array.TrimmedElement(d);
                double degrees = 0.0;
                if (IsWholeNumber(heading.text, degrees) && IsTurnable(degrees)) {
                    AddSpan(scan, HeadingSpan(heading.begin, heading.End(), degrees));
                }
            }
        }
    }
}

void LineScanner::ReadAssignments(CodeScan& scan)
{
    // Values given to a variable at the start of a statement: "_pos = [x, y, z]", also after "private", and
    // "gate = _this", a global variable.
    LineTokens& tokens = scan.tokens;
    const std::string_view code = scan.code;
    const std::size_t count = tokens.size();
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
        // Given to a variable that holds no position, it is an array like any other, which may look like one.
        assignment.decision = assignment.atZero ? LineSpan::kNoDecision : m_decisions++;
        AddStay(scan, assignment);
        if (!assignment.atZero) {
            m_variables.MarkMovedAssignment(assignment.variable);
            LineSpan span = NumbersSpan(LineSpan::Kind::Position, tokens[open], second, assignment);
            span.variable = assignment.variable;
            AddSpan(scan, span);
        }
    }
}

void LineScanner::ReadLookAlikes(CodeScan& scan)
{
    // Every other array of two or three elements that starts with two plain numbers may be a position that no
    // rule knows; whether it is worth a warning (and whether it moves, when the user says so) is decided at the
    // file's end. Directions and up vectors, and the offset of attachTo, are none.
    const LineTokens& tokens = scan.tokens;
    const std::string_view code = scan.code;
    for (const std::size_t i : tokens.Opens()) {
        const Token& token = tokens[i];
        if (token.used || token.firstComma == Token::kNone) {
            continue;
        }
        const ArrayView array(code, tokens, i);
        double x = 0.0;
        double y = 0.0;
        Trimmed second;
        if (!array.HasAtMostThree() || !ReadTwoNumbers(array, x, y, second) || IsUnitVector(array) ||
            IsAttachOffset(code, token.begin)) {
            continue;
        }
        LineStay candidate;
        candidate.what = LineStay::What::Array;
        candidate.offset = token.begin;
        candidate.x = static_cast<float>(x);
        candidate.y = static_cast<float>(y);
        candidate.decision = m_decisions++;
        AddStay(scan, candidate);
        AddSpan(scan, NumbersSpan(LineSpan::Kind::Array, token, second, candidate));
    }
}

void LineScanner::ReadStrings(CodeScan& scan)
{
    // The code inside each string, read by the same rules, one depth down.
    const LineTokens& tokens = scan.tokens;
    const std::string_view code = scan.code;
    for (const std::size_t i : tokens.Strings()) {
        const Token& token = tokens[i];
        const std::size_t begin = token.begin + 1;
        const std::size_t end = StringContentEnd(token);
        if (end > begin && MayHoldCode(code.substr(begin, end - begin))) {
            ScanCode(scan.depth + 1, StringCode(scan.depth, code, token), scan.out);
        }
    }
}

/** A bracket open across the tokens read so far, as the structure of tables, records and loops sees it. */
struct LineScanner::Frame
{
    enum class Kind : std::uint8_t
    {
        Other,
        Table,  // the array of a table's records
        Record, // one record
        Block   // a code block: a loop, once forEach or count follows it
    };
    Kind kind = Kind::Other;
    std::uint64_t line = 0;                    // the line its bracket stands on
    std::uint32_t open = Token::kNone;         // its bracket's token on that line
    std::uint32_t table = RecordTables::kNone; // Table, Record
    std::uint32_t block = RecordTables::kNone; // Block: its number, once it says something of its records
    std::uint32_t element = 0;                 // Record: the element being read
    std::uint64_t elementLine = 0;             // Record: the line that element began on
    std::size_t elementBegin = 0;              // Record: where it began there
    std::uint32_t elementToken = Token::kNone; // Record: its first token, when it began on this line
    bool any = false;                          // Table: a record was read
    std::vector<std::pair<std::uint32_t, std::uint32_t>> variables; // Block: variables that hold an element
};

std::uint32_t LineScanner::BlockNumber(std::size_t frame)
{
    Frame& block = m_frames[frame];
    if (block.block == RecordTables::kNone) {
        std::uint32_t outer = RecordTables::kNone;
        for (std::size_t f = frame; f-- > 0;) {
            if (m_frames[f].kind == Frame::Kind::Block) {
                outer = BlockNumber(f);
                break;
            }
        }
        m_frames[frame].block = m_tables.OpenBlock(outer);
    }
    return m_frames[frame].block;
}

std::size_t LineScanner::InnermostBlock() const
{
    for (std::size_t f = m_frames.size(); f-- > 0;) {
        if (m_frames[f].kind == Frame::Kind::Block) {
            return f;
        }
    }
    return kNoFrame;
}

std::uint32_t LineScanner::ElementOfVariable(std::string_view name)
{
    if (m_elementVariables == 0 || name.empty() || name.front() != '_') {
        return ElementReference::kNone;
    }
    const std::uint32_t id = m_variables.Id(name);
    for (std::size_t f = m_frames.size(); f-- > 0;) {
        for (const auto& variable : m_frames[f].variables) {
            if (variable.first == id) {
                return variable.second;
            }
        }
    }
    return ElementReference::kNone;
}

ElementReference LineScanner::ReadLoopArgument(std::string_view code, std::size_t from)
{
    // An element reference, or a variable that holds one, standing as a whole argument. Most arguments are
    // neither, and are told at their first byte: a reference starts with "(", "_x" or "deg".
    const std::size_t first = SkipBlanks(code, from);
    if (first >= code.size()) {
        return ElementReference();
    }
    const char c = code[first];
    if (c != '(' && c != '_' && c != 'd' && c != 'D') {
        return ElementReference();
    }
    if (c == '_' && m_elementVariables == 0 && !WordAt(code, first, "_x")) {
        return ElementReference();
    }
    ElementReference reference = ReadElementReferenceOrDegrees(code, from);
    if (reference.element == ElementReference::kNone) {
        const std::size_t begin = SkipBlanks(code, from);
        const std::size_t end = WordEndAt(code, begin);
        reference.element = ElementOfVariable(code.substr(begin, end - begin));
        reference.end = SkipBlanks(code, end);
    }
    if (reference.element != ElementReference::kNone && !EndsArgument(code, reference.end)) {
        return ElementReference();
    }
    return reference;
}

void LineScanner::SayOfLoop(CodeScan& scan, std::size_t command, std::uint32_t element, ElementRole role)
{
    const std::size_t frame = InnermostBlock();
    const std::uint32_t block = BlockNumber(frame);
    m_tables.Say(block, element, role);
    scan.level.loopUses.push_back({command, block, element, role});
}

void LineScanner::ReadLoopCommand(CodeScan& scan, std::size_t command)
{
    // What a command inside a block says of the records, when its argument is an element of them.
    const LineTokens& tokens = scan.tokens;
    const std::string_view code = scan.code;
    const Token& token = tokens[command];
    const std::size_t argument = token.link;
    const auto seaLevel = [&](ElementRole plain) {
        return (token.flags & kSeaLevel) != 0 ? ElementRole::SeaLevelPosition : plain;
    };
    switch (token.command) {
    case CommandKind::ArrayPosition:
    case CommandKind::CreatingPosition: {
        ElementReference reference = ReadLoopArgument(code, argument);
        if (reference.element == ElementReference::kNone && token.command == CommandKind::CreatingPosition) {
            const std::size_t open = ArgumentArray(code, tokens, command);
            if (open != Token::kNone && ArrayView(code, tokens, open).Closed()) {
                const ArrayView array(code, tokens, open);
                std::size_t d = array.First();
                if (token.positionElement != 0 && !array.IsClose(d)) {
                    d = array.Next(d);
                }
                if (!array.IsClose(d)) {
                    const Trimmed element = array.TrimmedElement(d);
                    reference = ReadLoopArgument(code.substr(0, element.End()), element.begin);
                }
            }
        }
        if (reference.element != ElementReference::kNone && !reference.radians) {
            SayOfLoop(scan, command, reference.element, seaLevel(ElementRole::Position));
        }
        break;
    }
    case CommandKind::HeadingAngle:
        if ((token.flags & kObjectHeading) != 0) {
            const ElementReference reference = ReadLoopArgument(code, argument);
            if (reference.element != ElementReference::kNone) {
                SayOfLoop(scan, command, reference.element,
                          reference.radians ? ElementRole::RadiansHeading : ElementRole::Heading);
            }
        }
        break;
    case CommandKind::HeadingVector:
    case CommandKind::HeadingVectorPair: {
        const ElementReference reference = ReadLoopArgument(code, argument);
        if (reference.element != ElementReference::kNone && !reference.radians) {
            SayOfLoop(scan, command, reference.element,
                      token.command == CommandKind::HeadingVector ? ElementRole::Vector : ElementRole::VectorPair);
            break;
        }
        const std::size_t open = ArgumentArray(code, tokens, command);
        if (token.command == CommandKind::HeadingVectorPair && open != Token::kNone &&
            ArrayView(code, tokens, open).Closed()) {
            const ArrayView array(code, tokens, open);
            for (std::size_t d = array.First(); !array.IsClose(d); d = array.Next(d)) {
                const Trimmed element = array.TrimmedElement(d);
                const ElementReference vector = ReadLoopArgument(code.substr(0, element.End()), element.begin);
                if (vector.element != ElementReference::kNone && !vector.radians) {
                    SayOfLoop(scan, command, vector.element, ElementRole::Vector);
                }
            }
        }
        break;
    }
    default:
        break;
    }
}

void LineScanner::ReadLoopParams(CodeScan& scan, std::size_t open)
{
    // "_x params ["_a", ["_b", 0]]": each name holds the element it stands at, until the block ends.
    const LineTokens& tokens = scan.tokens;
    const std::string_view code = scan.code;
    const std::size_t paramsEnd = SkipBlanksBack(code, tokens[open].begin);
    if (paramsEnd == 0 || (code[paramsEnd - 1] | 0x20) != 's') {
        return; // most arrays follow no "params"
    }
    const std::string_view params = WordBefore(code, paramsEnd);
    if (!WordAt(code, paramsEnd - params.size(), "params")) {
        return;
    }
    const std::size_t xEnd = SkipBlanksBack(code, paramsEnd - params.size());
    const std::string_view x = WordBefore(code, xEnd);
    if (!WordAt(code, xEnd - x.size(), "_x")) {
        return;
    }
    const ArrayView array(code, tokens, open);
    if (!array.Closed()) {
        return;
    }
    Frame& block = m_frames[InnermostBlock()];
    std::uint32_t element = 0;
    for (std::size_t d = array.First(); !array.IsClose(d); d = array.Next(d), ++element) {
        Trimmed name = array.TrimmedElement(d);
        if (!name.text.empty() && name.text.front() == '[') {
            const ArrayView inner(code, tokens, array.InnerOpen(d));
            if (!inner.Closed()) {
                continue;
            }
            name = inner.TrimmedElement(inner.First());
        }
        if (name.text.size() >= 3 && (name.text.front() == '"' || name.text.front() == '\'') &&
            name.text.back() == name.text.front()) {
            const std::uint32_t id = m_variables.Id(name.text.substr(1, name.text.size() - 2));
            block.variables.emplace_back(id, element);
            ++m_elementVariables;
        }
    }
}

LineScanner::RecordElement LineScanner::ElementOf(const Frame& record, std::size_t end) const
{
    RecordElement element;
    element.table = record.table;
    element.element = record.element;
    element.onThisLine = record.elementLine == m_lineCount;
    element.begin = record.elementBegin;
    element.end = end;
    element.firstToken = record.elementToken;
    return element;
}

void LineScanner::ReadRecordElements(CodeScan& scan)
{
    // The stays go in the order of their offsets, a record's before an element's at the same offset (one that
    // began on a line before stands at the record's "]"), so that a line of records needs no sorting.
    const std::vector<LineStay>& records = scan.level.records;
    std::size_t r = 0;
    for (const RecordElement& element : scan.level.recordElements) {
        const LineStay stay = ReadRecordElement(scan, element);
        for (; r < records.size() && records[r].offset <= stay.offset; ++r) {
            AddStay(scan, records[r]);
        }
        AddStay(scan, stay);
    }
    for (; r < records.size(); ++r) {
        AddStay(scan, records[r]);
    }
}

LineStay LineScanner::ReadRecordElement(CodeScan& scan, const RecordElement& record)
{
    // One element of a record, read for whatever the loops over its table make of it: an array of plain numbers
    // (a position or a direction), a pair of them (both vectors of setVectorDirAndUp), or one plain number (a
    // heading).
    LineTokens& tokens = scan.tokens;
    const std::string_view code = scan.code;
    const std::size_t end = record.end;
    LineStay stay;
    stay.what = LineStay::What::RecordElement;
    stay.table = record.table;
    stay.element = record.element;
    stay.decision = m_decisions++;
    stay.offset = end;
    const std::size_t first = record.firstToken;
    if (!record.onThisLine || (first != Token::kNone && tokens[first].used)) {
        return stay; // it began on a line before, or another rule reads it: nothing more of it is read
    }
    const std::string_view text = code.substr(record.begin, end - record.begin);
    const std::string_view trimmed = TrimWhiteSpace(text);
    const std::size_t begin = static_cast<std::size_t>(trimmed.data() - code.data());
    stay.offset = begin;
    if (trimmed.empty()) {
        return stay;
    }
    if (trimmed.front() == '[' && first != Token::kNone && tokens[first].begin == begin) {
        const ArrayView array(code, tokens, first);
        stay.holds = LineStay::Holds::NotNumbers;
        if (!array.Closed() || array.End() != begin + trimmed.size()) {
            return stay;
        }
        tokens[first].used = true;
        double x = 0.0;
        double y = 0.0;
        Trimmed second;
        if (ReadTwoNumbers(array, x, y, second)) {
            stay.holds = LineStay::Holds::Numbers;
            stay.x = static_cast<float>(x);
            stay.y = static_cast<float>(y);
            stay.atZero = x == 0.0 && y == 0.0;
            AddSpan(scan, NumbersSpan(LineSpan::Kind::Array, tokens[first], second, stay));
            LineSpan height;
            if (ReadHeight(array, height)) {
                height.decision = stay.decision;
                AddSpan(scan, height);
                scan.out.recordHeights = true;
                stay.third = true;
            }
        } else if (ReadVectorPairElement(scan, array, stay.decision)) {
            stay.holds = LineStay::Holds::Pair;
        }
        return stay;
    }
    double degrees = 0.0;
    if (IsWholeNumber(trimmed, degrees) && IsTurnable(degrees)) {
        stay.holds = LineStay::Holds::Number;
        LineSpan span = HeadingSpan(begin, begin + trimmed.size(), degrees);
        span.decision = stay.decision;
        AddSpan(scan, span);
    }
    return stay;
}

bool LineScanner::ReadVectorPairElement(CodeScan& scan, const ArrayView& pair, std::uint32_t decision)
{
    // [[a, b, c], [d, e, f]]: exactly two arrays whose first two elements are plain numbers.
    LineTokens& tokens = scan.tokens;
    const std::string_view code = scan.code;
    LineSpan spans[2];
    std::size_t count = 0;
    for (std::size_t d = pair.First(); !pair.IsClose(d); d = pair.Next(d), ++count) {
        const Trimmed element = pair.TrimmedElement(d);
        if (count == 2 || element.text.empty() || element.text.front() != '[') {
            return false;
        }
        const ArrayView vector(code, tokens, pair.InnerOpen(d));
        double a = 0.0;
        double b = 0.0;
        Trimmed second;
        if (!vector.Closed() || vector.End() != element.End() || !ReadTwoNumbers(vector, a, b, second) ||
            !IsTurnable(a) || !IsTurnable(b)) {
            return false;
        }
        spans[count].kind = LineSpan::Kind::Array;
        spans[count].begin = tokens[pair.InnerOpen(d)].begin + 1;
        spans[count].end = second.End();
        spans[count].first = static_cast<float>(a);
        spans[count].second = static_cast<float>(b);
        spans[count].decision = decision;
    }
    if (count != 2) {
        return false;
    }
    for (const LineSpan& span : spans) {
        AddSpan(scan, span);
    }
    for (std::size_t d = pair.First(); !pair.IsClose(d); d = pair.Next(d)) {
        tokens[pair.InnerOpen(d)].used = true;
    }
    return true;
}

bool LineScanner::FollowLoop(CodeScan& scan, std::size_t from, std::uint32_t block)
{
    // After a block's "}" (or, with from 0, at the start of a later line): forEach or count and the table's
    // name, or forEach and a table of its own. False when more is to come on a later line.
    const std::string_view code = scan.code;
    std::size_t i = SkipBlanksAndComments(code, from);
    if (m_awaitingTable) {
        m_awaitingTable = false;
    } else {
        if (OnlyCommentsFrom(code, i)) {
            return false;
        }
        if (!WordAt(code, i, "foreach") && !WordAt(code, i, "count")) {
            m_tables.Dissolve(block);
            return true;
        }
        i = SkipBlanksAndComments(code, WordEndAt(code, i));
        if (OnlyCommentsFrom(code, i)) {
            m_awaitingTable = true;
            return false;
        }
    }
    if (i < code.size() && code[i] == '[') {
        const std::uint32_t table = m_tables.LiteralTable();
        m_tables.Bind(block, table);
        m_pendingTable = table;
        m_pendingTableAt = i;
        return true;
    }
    const std::size_t end = WordEndAt(code, i);
    if (end == i || (code[i] >= '0' && code[i] <= '9')) {
        m_tables.Dissolve(block);
        return true;
    }
    m_tables.Bind(block, m_tables.NamedTable(m_variables.Id(code.substr(i, end - i))));
    return true;
}

void LineScanner::FollowStructure(CodeScan& scan)
{
    // Tables of records, the records in them and the blocks that may be loops over them, followed token by token
    // across lines: a table opens with "NAME = [" at a statement's start (its "[" may wait for a later line) or
    // with "forEach [", and a block is a loop when forEach or count and a table follow its "}".
    LineTokens& tokens = scan.tokens;
    const std::string_view code = scan.code;
    const std::size_t count = tokens.size();
    const bool pending = m_pendingTable != RecordTables::kNone || m_pendingLoop != RecordTables::kNone;
    if (m_frames.empty() && !pending && tokens.EqualsSigns().empty() && !tokens.HasBraces()) {
        return; // nothing open, and nothing that opens a table or a block
    }
    // Inside blocks, only a line that names _x, or a variable that holds an element, says anything of records.
    // Outside every block (and with none opening here) no line says anything of a loop's records.
    const bool inBlock = InnermostBlock() != kNoFrame || tokens.HasBraces();
    const bool loops = m_elementVariables > 0 || (inBlock && MentionsElement(code.substr(0, tokens.CodeEnd())));
    std::size_t from = 0;
    if (!loops && m_recordFrames == 0 && !pending && !tokens.HasBraces() && tokens.Balanced()) {
        // Nothing of a record or a loop, and no bracket left open or closed from a line before: only an "=" may
        // open a table, from whose "[" on the tokens are followed.
        from = count;
        for (const std::size_t equals : tokens.EqualsSigns()) {
            FollowAssignment(scan, equals, false);
            if (m_pendingTable != RecordTables::kNone) {
                from = equals + 1;
                break;
            }
        }
        if (from == count) {
            return;
        }
    }
    if (m_pendingTable != RecordTables::kNone && m_pendingTableAt == Token::kNone &&
        m_pendingTableLine != m_lineCount) {
        // A table's "[" after its "=" on a line before: only blank lines and comments may stand between.
        const std::size_t first = SkipBlanksAndComments(code, 0);
        if (first < tokens.CodeEnd() && code[first] != '[') {
            m_pendingTable = RecordTables::kNone;
        }
    }
    if (m_pendingLoop != RecordTables::kNone) {
        const std::uint32_t block = m_pendingLoop;
        m_pendingLoop = RecordTables::kNone;
        if (!FollowLoop(scan, 0, block)) {
            m_pendingLoop = block;
        }
    }
    // The frame pushed, or nullptr for a bracket beyond the most kept.
    const auto push = [&](Frame::Kind kind, std::size_t t) -> Frame* {
        if (m_frames.size() >= kMostFrames) {
            ++m_framesBeyond; // a hostile nesting: counted, not kept
            return nullptr;
        }
        m_frames.emplace_back();
        Frame& frame = m_frames.back();
        frame.kind = kind;
        m_recordFrames += kind == Frame::Kind::Table || kind == Frame::Kind::Record ? 1 : 0;
        frame.line = m_lineCount;
        frame.open = static_cast<std::uint32_t>(t);
        return &frame;
    };
    for (std::size_t t = from; t < count; ++t) {
        const Token& token = tokens[t];
        if (token.kind == Token::Kind::Comment) {
            continue;
        }
        if (!m_frames.empty() && m_frames.back().kind == Frame::Kind::Record &&
            m_frames.back().elementLine == m_lineCount && m_frames.back().elementToken == Token::kNone) {
            m_frames.back().elementToken = static_cast<std::uint32_t>(t);
        }
        if (m_pendingTable != RecordTables::kNone) {
            const std::uint32_t table = m_pendingTable;
            const bool here = m_pendingTableAt == Token::kNone || token.begin == m_pendingTableAt;
            m_pendingTable = RecordTables::kNone;
            m_pendingTableAt = Token::kNone;
            if (here && token.kind == Token::Kind::Open && code[token.begin] == '[') {
                if (Frame* frame = push(Frame::Kind::Table, t)) {
                    frame->table = table;
                }
                continue;
            }
        }
        switch (token.kind) {
        case Token::Kind::Open: {
            const char bracket = code[token.begin];
            Frame* top = m_frames.empty() ? nullptr : &m_frames.back();
            const bool closesHere = token.link != Token::kNone;
            if (top != nullptr && top->kind == Frame::Kind::Record) {
                if (closesHere) {
                    t = token.link; // the element's inside is read when the element ends
                } else {
                    push(Frame::Kind::Other, t);
                }
            } else if (top != nullptr && top->kind == Frame::Kind::Table && bracket == '[' && closesHere &&
                       LooksLikeAPosition(ArrayView(code, tokens, t))) {
                t = token.link; // a table of positions: each is an array like any other
            } else if (top != nullptr && top->kind == Frame::Kind::Table && bracket == '[') {
                const std::uint32_t table = top->table;
                if (Frame* record = push(Frame::Kind::Record, t)) {
                    record->table = table;
                    StartRecordElement(*record, code, token.begin + 1, CodeFollows(tokens, t));
                }
            } else if (bracket == '{') {
                push(Frame::Kind::Block, t);
            } else if (bracket == '[' && loops && InnermostBlock() != kNoFrame) {
                ReadLoopParams(scan, t);
                if (!closesHere) {
                    push(Frame::Kind::Other, t);
                }
            } else if (!closesHere) {
                push(Frame::Kind::Other, t);
            }
            break;
        }
        case Token::Kind::Close: {
            if (m_framesBeyond > 0 && token.link == Token::kNone) {
                --m_framesBeyond;
                break;
            }
            if (m_frames.empty()) {
                break;
            }
            Frame& top = m_frames.back();
            const bool closesTop = top.line == m_lineCount ? top.open == token.link : token.link == Token::kNone;
            if (!closesTop) {
                break;
            }
            Frame closed = std::move(top);
            m_frames.pop_back();
            m_elementVariables -= closed.variables.size();
            m_recordFrames -= closed.kind == Frame::Kind::Table || closed.kind == Frame::Kind::Record ? 1 : 0;
            switch (closed.kind) {
            case Frame::Kind::Record: {
                const bool empty =
                    closed.element == 0 && closed.elementLine == m_lineCount &&
                    TrimWhiteSpace(code.substr(closed.elementBegin, token.begin - closed.elementBegin)).empty();
                if (!empty) {
                    scan.level.recordElements.push_back(ElementOf(closed, token.begin));
                }
                LineStay record;
                record.what = LineStay::What::Record;
                record.offset = token.begin;
                record.table = closed.table;
                record.element = empty ? 0 : closed.element + 1;
                scan.level.records.push_back(record);
                if (!m_frames.empty() && m_frames.back().kind == Frame::Kind::Table) {
                    m_frames.back().any = true;
                }
                break;
            }
            case Frame::Kind::Table:
                if (closed.any) {
                    m_tables.MarkWritten(closed.table);
                }
                break;
            case Frame::Kind::Block:
                if (closed.block != RecordTables::kNone && !FollowLoop(scan, token.begin + 1, closed.block)) {
                    m_pendingLoop = closed.block;
                }
                break;
            case Frame::Kind::Other:
                break;
            }
            break;
        }
        case Token::Kind::Comma:
            if (!m_frames.empty() && m_frames.back().kind == Frame::Kind::Record) {
                Frame& record = m_frames.back();
                scan.level.recordElements.push_back(ElementOf(record, token.begin));
                ++record.element;
                StartRecordElement(record, code, token.begin + 1, CodeFollows(tokens, t));
            }
            break;
        case Token::Kind::Equals:
            FollowAssignment(scan, t, loops);
            break;
        case Token::Kind::Command:
            if (loops && InnermostBlock() != kNoFrame) {
                ReadLoopCommand(scan, t);
            }
            break;
        default:
            break;
        }
    }
}

void LineScanner::StartRecordElement(Frame& record, std::string_view code, std::size_t from, bool codeFollows) const
{
    // An element that the line leaves for the next one begins there.
    record.elementToken = Token::kNone;
    if (!codeFollows && OnlyCommentsFrom(code, from)) {
        record.elementLine = m_lineCount + 1;
        record.elementBegin = 0;
        return;
    }
    record.elementLine = m_lineCount;
    record.elementBegin = from;
}

void LineScanner::FollowAssignment(CodeScan& scan, std::size_t equals, bool loops)
{
    // "NAME = [" at a statement's start opens a table, its "[" on this line or a later one; inside a block,
    // "_p = _x select 1" makes _p hold that element until the block ends.
    const LineTokens& tokens = scan.tokens;
    const std::string_view code = scan.code;
    const std::size_t at = tokens[equals].begin;
    if (at + 1 < code.size() && code[at + 1] == '=') {
        return;
    }
    // What the value is tells first whether the name matters: most values are neither a "[" nor left for the next
    // line, and outside a loop's block nothing else is looked at.
    const std::size_t next = SkipBlanks(code, at + 1);
    const bool array = next < code.size() && code[next] == '[';
    const bool laterLine = !array && (next >= code.size() || (code[next] == '/' && OnlyCommentsFrom(code, next)));
    if (!array && !laterLine && !loops) {
        return;
    }
    const std::size_t nameEnd = SkipBlanksBack(code, at);
    const std::string_view name = WordBefore(code, nameEnd);
    if (name.empty() || (name.front() >= '0' && name.front() <= '9')) {
        return;
    }
    const std::size_t before = SkipBlanksBack(code, nameEnd - name.size());
    const bool statementStart = before == 0 || code[before - 1] == ';' || code[before - 1] == '{';
    if (!statementStart && !IsPrivateBefore(code, before)) {
        return;
    }
    if (array) {
        m_pendingTable = m_tables.NamedTable(m_variables.Id(name));
        m_pendingTableAt = next;
        return;
    }
    if (laterLine) {
        m_pendingTable = m_tables.NamedTable(m_variables.Id(name));
        m_pendingTableAt = Token::kNone;
        m_pendingTableLine = m_lineCount;
        return;
    }
    const std::size_t frame = loops ? InnermostBlock() : kNoFrame;
    if (frame != kNoFrame) {
        const ElementReference reference = ReadElementReference(code, at + 1);
        if (reference.element != ElementReference::kNone && EndsArgument(code, reference.end)) {
            m_frames[frame].variables.emplace_back(m_variables.Id(name), reference.element);
            ++m_elementVariables;
        }
    }
}

void ScanTemplateLine(std::string_view line, LineScan& out)
{
    LineScanner scanner;
    scanner.Scan(line, out);
}

} // namespace kestrovan
