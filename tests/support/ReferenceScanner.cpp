// The line scanner as it was first written: a walk over every character, each command walking its argument
// array with a cursor of its own. It is slow on purpose-built lines but plainly right, and the shipped scanner
// is checked against it.
#include "ReferenceScanner.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "ReferenceArrayCursor.h"
#include "template/CommandTable.h"
#include "text/NumberText.h"

namespace kestrovan::reference {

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

// The first position at or after i that is not a blank (space or tab).
std::size_t SkipBlanks(std::string_view line, std::size_t i)
{
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
        ++i;
    }
    return i;
}

// The position of the "[" that follows a command after blanks only, or npos.
std::size_t ArgumentArray(std::string_view line, std::size_t commandEnd)
{
    const std::size_t i = SkipBlanks(line, commandEnd);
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
bool ReadHeadingVector(const ArrayHead& array, LineSpan (&spans)[2])
{
    double a = 0.0;
    double b = 0.0;
    if (!array.closed || array.count < 2 || !IsWholeNumber(array.first.text, a) ||
        !IsWholeNumber(array.second.text, b) || !IsTurnable(a) || !IsTurnable(b)) {
        return false;
    }
    const Trimmed* numbers[2] = {&array.first, &array.second};
    const LineSpan::Kind kinds[2] = {LineSpan::Kind::VectorA, LineSpan::Kind::VectorB};
    for (int i = 0; i < 2; ++i) {
        spans[i].kind = kinds[i];
        spans[i].begin = numbers[i]->begin;
        spans[i].end = numbers[i]->End();
        spans[i].first = static_cast<float>(a);
        spans[i].second = static_cast<float>(b);
    }
    return true;
}

// Both vectors of a setVectorDirAndUp, each an array by itself; neither turns unless both can.
bool ReadHeadingVectorPair(std::string_view line, std::size_t open, LineSpan (&spans)[4])
{
    const ArrayHead outer = ReadArrayHead(line, open);
    if (!outer.closed || outer.count < 2) {
        return false;
    }
    const Trimmed* elements[2] = {&outer.first, &outer.second};
    for (std::size_t i = 0; i < 2; ++i) {
        const Trimmed& element = *elements[i];
        if (element.text.empty() || element.text.front() != '[') {
            return false;
        }
        const ArrayHead vector = ReadArrayHead(line, element.begin);
        LineSpan pair[2];
        if (vector.end != element.End() || !ReadHeadingVector(vector, pair)) {
            return false;
        }
        spans[2 * i] = pair[0];
        spans[2 * i + 1] = pair[1];
    }
    return true;
}

// Whether the rest of the command's statement (to a ";" or a bracket that closes around it, outside strings) names
// an object's position (getPos _o): a position taken from there follows the object.
bool FollowsObject(std::string_view line, std::size_t commandEnd)
{
    int depth = 0;
    for (std::size_t i = commandEnd; i < line.size();) {
        const char c = line[i];
        if (c == '"' || c == '\'') {
            i = SkipQuotedString(line, i);
        } else if ((c == '/' && i + 1 < line.size() && line[i + 1] == '/') || (c == ';' && depth == 0)) {
            return false;
        } else if (c == '[' || c == '(' || c == '{') {
            ++depth;
            ++i;
        } else if (c == ']' || c == ')' || c == '}') {
            if (depth-- == 0) {
                return false;
            }
            ++i;
        } else if (IsWordChar(c)) {
            const std::size_t end = WordEnd(line, i);
            if (!(c >= '0' && c <= '9') && IsObjectPositionCommand(line.substr(i, end - i))) {
                return true;
            }
            i = end;
        } else {
            ++i;
        }
    }
    return false;
}

void ScanPositionCommand(std::string_view line, std::size_t commandEnd, CommandKind kind, LineScan& out)
{
    const std::size_t open = ArgumentArray(line, commandEnd);
    LineSpan span;
    bool moved = false;
    if (open != std::string_view::npos) {
        moved = kind == CommandKind::CreatingPosition ? ReadCreatingPosition(line, open, span)
                                                      : ReadPosition(ReadArrayHead(line, open), open, span);
    }
    if (moved) {
        out.spans.push_back(span);
    } else {
        ++out.unmovedPositions;
        LineStay stay;
        stay.what = LineStay::What::PositionCommand;
        stay.followsObject = FollowsObject(line, commandEnd);
        out.stays.push_back(stay);
    }
}

void ScanHeadingCommand(std::string_view line, std::size_t commandEnd, CommandKind kind, LineScan& out)
{
    LineSpan spans[4];
    std::size_t count = 0;
    if (kind == CommandKind::HeadingAngle) {
        count = ReadHeadingAngle(line, commandEnd, spans[0]) ? 1 : 0;
    } else if (const std::size_t open = ArgumentArray(line, commandEnd); open != std::string_view::npos) {
        if (kind == CommandKind::HeadingVector) {
            LineSpan pair[2];
            count = ReadHeadingVector(ReadArrayHead(line, open), pair) ? 2 : 0;
            spans[0] = pair[0];
            spans[1] = pair[1];
        } else {
            count = ReadHeadingVectorPair(line, open, spans) ? 4 : 0;
        }
    }
    if (count == 0) {
        ++out.unturnedHeadings;
        LineStay stay;
        stay.what = LineStay::What::HeadingCommand;
        out.stays.push_back(stay);
    }
    out.spans.insert(out.spans.end(), spans, spans + count);
}

void ScanCommand(std::string_view line, std::size_t commandEnd, const CommandEntry& command, LineScan& out)
{
    if (IsPositionCommand(command.kind)) {
        ScanPositionCommand(line, commandEnd, command.kind, out);
    } else {
        ScanHeadingCommand(line, commandEnd, command.kind, out);
    }
}

// The commands this reading knows: those of the command table before positions in strings, placeholders and
// variables were read, so that it stays the reading those templates were copied by.
const CommandEntry* FindRoundTwoCommand(std::string_view word)
{
    static const std::string_view kKnown[] = {"setpos",
                                              "setposatl",
                                              "setposasl",
                                              "setposagl",
                                              "setposaslw",
                                              "setposworld",
                                              "setmarkerpos",
                                              "setmarkerposlocal",
                                              "createvehicle",
                                              "createvehiclelocal",
                                              "createunit",
                                              "createagent",
                                              "createsimpleobject",
                                              "createmarker",
                                              "createmarkerlocal",
                                              "createtrigger",
                                              "createmine",
                                              "setdir",
                                              "setmarkerdir",
                                              "setmarkerdirlocal",
                                              "setvectordir",
                                              "setvectorup",
                                              "setvectordirandup"};
    const CommandEntry* command = FindCommand(word);
    if (command == nullptr) {
        return nullptr;
    }
    std::string lower(command->name);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const std::string_view known : kKnown) {
        if (known == lower) {
            return command;
        }
    }
    return nullptr;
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
        if (const CommandEntry* command = FindRoundTwoCommand(text.substr(i, end - i))) {
            ++(IsPositionCommand(command->kind) ? out.unmovedPositions : out.unturnedHeadings);
            LineStay stay;
            stay.what =
                IsPositionCommand(command->kind) ? LineStay::What::PositionCommand : LineStay::What::HeadingCommand;
            out.stays.push_back(stay);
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

// The general reading: every character in turn.
void ScanLineGenerally(std::string_view line, LineScan& out)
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
            if (const CommandEntry* command = FindRoundTwoCommand(line.substr(i, end - i))) {
                ScanCommand(line, end, *command, out);
            }
            i = end;
        } else {
            ++i;
        }
    }
    SortByBegin(out.spans);
}

} // namespace

void ScanLineForReference(std::string_view line, LineScan& out)
{
    ScanLineGenerally(line, out);
}

} // namespace kestrovan::reference
