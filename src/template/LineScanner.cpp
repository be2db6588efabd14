#include "template/LineScanner.h"

#include <algorithm>
#include <cmath>

#include "template/CommandTable.h"
#include "text/NumberText.h"

namespace kestrovan {

namespace {

// The first position at or after i that is not a blank (space or tab).
std::size_t SkipBlanks(std::string_view line, std::size_t i)
{
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
        ++i;
    }
    return i;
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

private:
    std::string_view m_line;
    const LineTokens& m_tokens;
    std::size_t m_open;
};

// The token of the "[" that follows a command after blanks only, or kNone.
std::size_t ArgumentArray(std::string_view line, const LineTokens& tokens, std::size_t command)
{
    const std::size_t next = command + 1;
    if (next < tokens.size() && tokens[next].kind == Token::Kind::Open &&
        tokens[next].begin == SkipBlanks(line, tokens[command].link) && line[tokens[next].begin] == '[') {
        return next;
    }
    return Token::kNone;
}

// A position array that closes on the line and whose first two elements are each exactly one number. The span
// runs from just after its "[" to the last character of Y.
bool ReadPosition(const ArrayView& array, std::string_view line, const LineTokens& tokens, LineSpan& span)
{
    if (!array.Closed() || !array.HasTwo()) {
        return false;
    }
    const std::size_t open = array.First();
    const std::size_t comma = array.Next(open);
    const Trimmed first = array.TrimmedElement(open);
    const Trimmed second = array.TrimmedElement(comma);
    double x = 0.0;
    double y = 0.0;
    if (!IsWholeNumber(first.text, x) || !IsWholeNumber(second.text, y)) {
        return false;
    }
    (void)line;
    span.kind = LineSpan::Kind::Position;
    span.begin = tokens[open].begin + 1;
    span.end = second.End();
    span.first = static_cast<float>(x);
    span.second = static_cast<float>(y);
    return true;
}

// A creating command's position: its argument array when that starts with a number, otherwise the first element
// that is an array by itself (its "[" closes at its end) starting with a number. The argument array must close.
bool ReadCreatingPosition(std::string_view line, const LineTokens& tokens, std::size_t open, LineSpan& span)
{
    const ArrayView array(line, tokens, open);
    if (!array.Closed()) {
        return false;
    }
    if (StartsWithNumber(array.Element(open))) {
        return ReadPosition(array, line, tokens, span);
    }
    for (std::size_t delimiter = open; !array.IsClose(delimiter); delimiter = array.Next(delimiter)) {
        const Trimmed element = array.TrimmedElement(delimiter);
        if (element.text.empty() || element.text.front() != '[') {
            continue;
        }
        const ArrayView inner(line, tokens, array.InnerOpen(delimiter));
        if (inner.Closed() && inner.End() == element.End() && StartsWithNumber(inner.Element(inner.First()))) {
            return ReadPosition(inner, line, tokens, span);
        }
    }
    return false;
}

// A heading number is turned only when it is finite and small enough for the coordinate text to show, so that
// its turned value is too.
bool IsTurnable(double value)
{
    const auto single = static_cast<float>(value);
    return std::isfinite(single) && std::fabs(single) < 2147483648.0f;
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
    span.kind = LineSpan::Kind::Heading;
    span.begin = begin;
    span.end = end;
    span.first = static_cast<float>(number.value);
    span.second = 0.0f;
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

// Both vectors of a setVectorDirAndUp, each an array by itself; neither turns unless both can.
bool ReadHeadingVectorPair(std::string_view line, const LineTokens& tokens, std::size_t open, LineSpan (&spans)[4])
{
    const ArrayView outer(line, tokens, open);
    if (!outer.Closed() || !outer.HasTwo()) {
        return false;
    }
    std::size_t delimiter = outer.First();
    for (std::size_t i = 0; i < 2; ++i, delimiter = outer.Next(delimiter)) {
        const Trimmed element = outer.TrimmedElement(delimiter);
        if (element.text.empty() || element.text.front() != '[') {
            return false;
        }
        const ArrayView vector(line, tokens, outer.InnerOpen(delimiter));
        LineSpan pair[2];
        if (!vector.Closed() || vector.End() != element.End() || !ReadHeadingVector(vector, pair)) {
            return false;
        }
        spans[2 * i] = pair[0];
        spans[2 * i + 1] = pair[1];
    }
    return true;
}

void ScanCommand(std::string_view line, const LineTokens& tokens, std::size_t command, LineScan& out)
{
    const CommandKind kind = tokens[command].command;
    LineSpan spans[4];
    std::size_t count = 0;
    if (kind == CommandKind::HeadingAngle) {
        count = ReadHeadingAngle(line, tokens[command].link, spans[0]) ? 1 : 0;
    } else if (const std::size_t open = ArgumentArray(line, tokens, command); open != Token::kNone) {
        LineSpan pair[2];
        switch (kind) {
        case CommandKind::ArrayPosition:
            count = ReadPosition(ArrayView(line, tokens, open), line, tokens, spans[0]) ? 1 : 0;
            break;
        case CommandKind::CreatingPosition:
            count = ReadCreatingPosition(line, tokens, open, spans[0]) ? 1 : 0;
            break;
        case CommandKind::HeadingVector:
            count = ReadHeadingVector(ArrayView(line, tokens, open), pair) ? 2 : 0;
            spans[0] = pair[0];
            spans[1] = pair[1];
            break;
        default:
            count = ReadHeadingVectorPair(line, tokens, open, spans) ? 4 : 0;
            break;
        }
    }
    if (count == 0) {
        ++(IsPositionCommand(kind) ? out.unmovedPositions : out.unturnedHeadings);
    }
    out.spans.insert(out.spans.end(), spans, spans + count);
}

} // namespace

void LineScanner::Scan(std::string_view line, LineScan& out)
{
    out.Clear();
    m_tokens.Read(line);
    out.unmovedPositions = m_tokens.CommandsInStringsPlacing();
    out.unturnedHeadings = m_tokens.CommandsInStringsTurning();
    for (const std::size_t command : m_tokens.Commands()) {
        ScanCommand(line, m_tokens, command, out);
    }
    // Spans come in the order of their commands; a creating command's position can lie after a later command's.
    const auto byBegin = [](const LineSpan& a, const LineSpan& b) { return a.begin < b.begin; };
    if (!std::is_sorted(out.spans.begin(), out.spans.end(), byBegin)) {
        std::sort(out.spans.begin(), out.spans.end(), byBegin);
    }
}

void ScanTemplateLine(std::string_view line, LineScan& out)
{
    LineScanner scanner;
    scanner.Scan(line, out);
}

} // namespace kestrovan
