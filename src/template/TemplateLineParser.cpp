#include "template/TemplateLineParser.h"

#include <array>

#include "template/ArrayCursor.h"
#include "template/CommandTable.h"
#include "text/NumberText.h"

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

// Where the word that starts at begin ends.
std::size_t WordEnd(std::string_view line, std::size_t begin)
{
    std::size_t end = begin;
    while (end < line.size() && IsWordChar(line[end])) {
        ++end;
    }
    return end;
}

// The position of the "[" that follows a command after blanks only, or npos.
std::size_t ArgumentArray(std::string_view line, std::size_t commandEnd)
{
    std::size_t i = commandEnd;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
        ++i;
    }
    return i < line.size() && line[i] == '[' ? i : std::string_view::npos;
}

// An element with its white space removed, and where that text begins in the line.
struct Trimmed
{
    std::string_view text;
    std::size_t begin = 0;

    std::size_t End() const { return begin + text.size(); }
};

Trimmed TrimElement(const ArrayCursor& cursor)
{
    const std::string_view element = cursor.Element();
    const std::string_view text = TrimWhiteSpace(element);
    return {text, cursor.ElementBegin() + static_cast<std::size_t>(text.data() - element.data())};
}

/** The first two elements of an array, trimmed, and how it ends. */
struct ArrayHead
{
    Trimmed first;
    Trimmed second;
    std::size_t count = 0;
    bool closed = false;
    std::size_t end = 0; // just past the "]" when closed
};

// Walks the rest of the array, keeping its first two elements; the cursor may already stand on the first.
ArrayHead WalkArray(ArrayCursor& cursor, bool onFirst)
{
    ArrayHead head;
    if (onFirst) {
        head.first = TrimElement(cursor);
        head.count = 1;
    }
    while (cursor.Next()) {
        if (head.count == 0) {
            head.first = TrimElement(cursor);
        } else if (head.count == 1) {
            head.second = TrimElement(cursor);
        }
        ++head.count;
    }
    head.closed = cursor.Finish();
    head.end = cursor.End();
    return head;
}

ArrayHead ReadArrayHead(std::string_view line, std::size_t open)
{
    ArrayCursor cursor(line, open);
    return WalkArray(cursor, false);
}

// A position array that closes on the line and whose first two elements are each exactly one number. The span
// runs from just after its "[" (at open) to the last character of Y.
bool ReadPosition(const ArrayHead& array, std::size_t open, LineSpan& span)
{
    double x = 0.0;
    double y = 0.0;
    if (!array.closed || array.count < 2 || !IsWholeNumber(array.first.text, x) ||
        !IsWholeNumber(array.second.text, y)) {
        return false;
    }
    span.kind = LineSpan::Kind::Position;
    span.begin = open + 1;
    span.end = array.second.End();
    span.first = static_cast<float>(x);
    span.second = static_cast<float>(y);
    return true;
}

// A creating command's position: its argument array when that starts with a number, otherwise the first element
// that is an array by itself (its "[" closes at its end) starting with a number. The argument array must close.
bool ReadCreatingPosition(std::string_view line, std::size_t open, LineSpan& span)
{
    ArrayCursor cursor(line, open);
    if (cursor.Next() && StartsWithNumber(cursor.Element())) {
        return ReadPosition(WalkArray(cursor, true), open, span);
    }
    bool found = false;
    do {
        const Trimmed element = TrimElement(cursor);
        if (!element.text.empty() && element.text.front() == '[') {
            const ArrayHead inner = ReadArrayHead(line, element.begin);
            if (inner.closed && inner.end == element.End() && StartsWithNumber(inner.first.text)) {
                found = ReadPosition(inner, element.begin, span);
                break;
            }
        }
    } while (cursor.Next());
    return cursor.Finish() && found;
}

void ScanCommand(std::string_view line, std::size_t commandEnd, const CommandEntry& command, LineScan& out)
{
    const std::size_t open = ArgumentArray(line, commandEnd);
    LineSpan span;
    bool moved = false;
    if (open != std::string_view::npos) {
        moved = command.kind == CommandKind::CreatingPosition ? ReadCreatingPosition(line, open, span)
                                                              : ReadPosition(ReadArrayHead(line, open), open, span);
    }
    if (moved) {
        out.spans.push_back(span);
    } else {
        ++out.unmovedPositions;
    }
}

// A command inside a quoted string is code the scanner cannot read safely: it is never rewritten, only counted.
void CountCommandsInString(std::string_view text, LineScan& out)
{
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsWordChar(text[i])) {
            ++i;
            continue;
        }
        const std::size_t end = WordEnd(text, i);
        if (FindCommand(text.substr(i, end - i)) != nullptr) {
            ++out.unmovedPositions;
        }
        i = end;
    }
}

// Spans come in the order of their commands; a creating command's position can lie after a later command's.
void SortByBegin(std::vector<LineSpan>& spans)
{
    for (std::size_t i = 1; i < spans.size(); ++i) {
        for (std::size_t j = i; j > 0 && spans[j].begin < spans[j - 1].begin; --j) {
            std::swap(spans[j], spans[j - 1]);
        }
    }
}

} // namespace

void ScanTemplateLine(std::string_view line, LineScan& out)
{
    out.Clear();
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '"' || c == '\'') {
            const std::size_t end = SkipQuotedString(line, i);
            CountCommandsInString(line.substr(i + 1, end - i - 1), out);
            i = end;
        } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
            break;
        } else if (IsWordChar(c)) {
            // Words are taken whole, so a command inside a longer word (_setPos, setPosition) is none.
            const std::size_t end = WordEnd(line, i);
            if (const CommandEntry* command = FindCommand(line.substr(i, end - i))) {
                ScanCommand(line, end, *command, out);
            }
            i = end;
        } else {
            ++i;
        }
    }
    SortByBegin(out.spans);
}

void ParseTemplateLine(TemplateLine& record, std::string_view line, std::size_t lineNumber)
{
    record.text.assign(line);
    record.lineNumber = lineNumber;
    ScanTemplateLine(line, record.scan);
}

} // namespace kestrovan
