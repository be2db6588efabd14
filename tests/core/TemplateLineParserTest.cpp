#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "ReferenceArrayCursor.h"
#include "ReferenceScanner.h"
#include "ReferenceTemplate.h"
#include "template/LineScanner.h"
#include "template/LineTokens.h"

using namespace kestrovan;

namespace {

std::string Number(float value)
{
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// The line with the text of every span replaced by its values as read: <X|Y> for a moved position, <dir D> for
// the number of a setDir, <a A> and <b B> for the two numbers of a direction vector.
std::string Marked(const std::string& line, const LineScan& scan)
{
    std::string marked;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < scan.spans.size(); ++i) {
        const LineSpan& span = scan.spans[i];
        if (span.decision != LineSpan::kNoDecision && span.variable == LineSpan::kNoVariable) {
            continue; // what the whole file decides: look-alikes and records, tested with their files
        }
        EXPECT_LE(copied, span.begin) << line;
        EXPECT_LT(span.begin, span.end) << line;
        EXPECT_LE(span.end, line.size()) << line;
        marked += line.substr(copied, span.begin - copied);
        switch (span.kind) {
        case LineSpan::Kind::Position:
            // A position given to a variable moves only if the variable holds positions: "<=X|Y>".
            marked += (span.Conditional() ? "<=" : "<") + Number(span.first) + "|" + Number(span.second) + ">";
            break;
        case LineSpan::Kind::Heading:
            marked += "<dir " + Number(span.first) + ">";
            break;
        case LineSpan::Kind::VectorA:
            marked += "<a " + Number(span.first) + ">";
            // Both numbers of a vector carry a and b, since either one's new value needs both.
            EXPECT_TRUE(i + 1 < scan.spans.size() && scan.spans[i + 1].kind == LineSpan::Kind::VectorB &&
                        scan.spans[i + 1].first == span.first && scan.spans[i + 1].second == span.second)
                << line;
            break;
        case LineSpan::Kind::VectorB:
            marked += "<b " + Number(span.second) + ">";
            break;
        case LineSpan::Kind::Height:
            // The height above the sea that a copy adds to: <h TEXT>, <h? TEXT> when it is not a plain number.
            marked += (span.first != 0.0f ? "<h " : "<h? ") + line.substr(span.begin, span.end - span.begin) + ">";
            break;
        case LineSpan::Kind::Array:
            break;
        }
        copied = span.end;
    }
    return marked + line.substr(copied);
}

struct ScanCase
{
    std::string line;
    std::string marked;    // Marked(line, scan)
    unsigned unmoved = 0;  // position commands left alone
    unsigned unturned = 0; // heading commands left alone
};

// Each case goes through the shipped scanner, reused from line to line, and through the reference reading.
void ExpectScans(const std::vector<ScanCase>& cases)
{
    LineScanner scanner;
    LineScan scan;
    LineScan reference;
    scan.unmovedPositions = 99; // a reused result starts over
    scan.unturnedHeadings = 99;
    for (const auto& c : cases) {
        scanner.Scan(c.line, scan);
        // Heights above the sea are read by rules of their own, in a table of their own.
        scan.spans.erase(std::remove_if(scan.spans.begin(), scan.spans.end(),
                                        [](const LineSpan& span) { return span.kind == LineSpan::Kind::Height; }),
                         scan.spans.end());
        EXPECT_EQ(Marked(c.line, scan), c.marked) << c.line;
        EXPECT_EQ(scan.unmovedPositions, c.unmoved) << c.line;
        EXPECT_EQ(scan.unturnedHeadings, c.unturned) << c.line;
        reference::ScanLineForReference(c.line, reference);
        EXPECT_EQ(Marked(c.line, reference), c.marked) << "reference: " << c.line;
        EXPECT_EQ(reference.unmovedPositions, c.unmoved) << "reference: " << c.line;
        EXPECT_EQ(reference.unturnedHeadings, c.unturned) << "reference: " << c.line;
    }
}

// What stays of a line, in text order: "NAME REASON" for a command left alone, "placeholder", "array X|Y" for an
// array that may be a position, "NAME = X|Y" for an array given to a variable.
std::string Stays(const std::string& line, const LineScan& scan)
{
    static const char* const kReasons[] = {"", "no array", "open", "not plain", "no position", "heading", "height"};
    std::string text;
    for (const LineStay& stay : scan.stays) {
        text += text.empty() ? "" : "; ";
        switch (stay.what) {
        case LineStay::What::PositionCommand:
        case LineStay::What::HeadingCommand:
        case LineStay::What::Height:
            text += std::string(stay.name) + " " + kReasons[static_cast<int>(stay.reason)];
            EXPECT_EQ(line.substr(stay.offset, stay.name.size()), stay.name) << line;
            break;
        case LineStay::What::Placeholder:
            text += "placeholder";
            EXPECT_EQ(line[stay.offset], '[') << line;
            break;
        case LineStay::What::Array:
            text += "array " + Number(stay.x) + "|" + Number(stay.y);
            EXPECT_EQ(line[stay.offset], '[') << line;
            break;
        case LineStay::What::Assignment:
            text += "= " + Number(stay.x) + "|" + Number(stay.y);
            EXPECT_EQ(line[stay.offset], '[') << line;
            break;
        case LineStay::What::Record:
        case LineStay::What::RecordElement:
            text.erase(text.size() >= 2 && text.compare(text.size() - 2, 2, "; ") == 0 ? text.size() - 2 : text.size());
            break; // what the whole file decides, tested with their files
        case LineStay::What::LoopCommand:
            text += std::string(stay.name) + " loop " + std::to_string(stay.element);
            break;
        }
    }
    return text;
}

struct ReadCase
{
    std::string line;
    std::string marked; // Marked(line, scan)
    std::string stays;  // Stays(line, scan)
};

// Cases of what only the shipped scanner reads: block comments, the code in strings, placeholders, the commands
// added since the reference reading, variables and arrays that look like positions.
void ExpectReads(const std::vector<ReadCase>& cases)
{
    LineScanner scanner;
    LineScan scan;
    for (const auto& c : cases) {
        scanner.Scan(c.line, scan);
        EXPECT_EQ(Marked(c.line, scan), c.marked) << c.line;
        EXPECT_EQ(Stays(c.line, scan), c.stays) << c.line;
    }
}

TEST(ScanTemplateLine, MatchesEveryPositionCommandInAnyCase)
{
    ExpectScans({
        {"_v setPos [1, 2, 0];", "_v setPos [<1|2>, 0];"},
        {"_v SETPOS [1, 2, 0];", "_v SETPOS [<1|2>, 0];"},
        {"_v setposatl [1, 2, 0];", "_v setposatl [<1|2>, 0];"},
        {"_v SetPosASL [1, 2, 0];", "_v SetPosASL [<1|2>, 0];"},
        {"_v setPosagl [1, 2, 0];", "_v setPosagl [<1|2>, 0];"},
        {"_v SETPOSASLW [1, 2, 0];", "_v SETPOSASLW [<1|2>, 0];"},
        {"_v setpOSworld [1, 2, 0];", "_v setpOSworld [<1|2>, 0];"},
        {"\"m\" setMarkerPos [1, 2];", "\"m\" setMarkerPos [<1|2>];"},
        {"\"m\" SetMarkerPosLOCAL [1, 2];", "\"m\" SetMarkerPosLOCAL [<1|2>];"},
        {"_v = createVehicle [\"T\", [1, 2, 0], [], 0, \"NONE\"];",
         "_v = createVehicle [\"T\", [<1|2>, 0], [], 0, \"NONE\"];"},
        {"_v = CreateVehicleLocal [\"T\", [1, 2, 0], [], 0, \"NONE\"];",
         "_v = CreateVehicleLocal [\"T\", [<1|2>, 0], [], 0, \"NONE\"];"},
        {"\"T\" createunit [[1, 2, 0], _grp];", "\"T\" createunit [[<1|2>, 0], _grp];"},
        {"_u = _grp CREATEUNIT [\"T\", [1, 2, 0], [], 0, \"FORM\"];",
         "_u = _grp CREATEUNIT [\"T\", [<1|2>, 0], [], 0, \"FORM\"];"},
        {"_a = createAgent [\"T\", [1, 2, 0], [], 0, \"NONE\"];",
         "_a = createAgent [\"T\", [<1|2>, 0], [], 0, \"NONE\"];"},
        {"_o = createSimpleObject [\"a\\b.p3d\", [1, 2, 3]];", "_o = createSimpleObject [\"a\\b.p3d\", [<1|2>, 3]];"},
        {"_m = createMarker [\"m1\", [1, 2]];", "_m = createMarker [\"m1\", [<1|2>]];"},
        {"_m = CreateMarkerLocal [\"m1\", [1, 2]];", "_m = CreateMarkerLocal [\"m1\", [<1|2>]];"},
        {"_t = createTrigger [\"EmptyDetector\", [1, 2, 0]];", "_t = createTrigger [\"EmptyDetector\", [<1|2>, 0]];"},
        {"_x = createMINE [\"APERSMine\", [1, 2, 0], [], 0];", "_x = createMINE [\"APERSMine\", [<1|2>, 0], [], 0];"},
        // The short form: the argument array itself is the position.
        {"_f = \"Flag\" createVehicle [6102.5, 10250.25, 0];", "_f = \"Flag\" createVehicle [<6102.5|10250.25>, 0];"},
        {"\"Flag\" CREATEVEHICLE\t[ -1, +2 ];", "\"Flag\" CREATEVEHICLE\t[<-1|2> ];"},
    });
}

TEST(ScanTemplateLine, MatchesOnlyWholeWords)
{
    ExpectScans({
        {"_setPos [1, 2, 0];", "_setPos [1, 2, 0];"},
        {"_v setPosition [1, 2, 0];", "_v setPosition [1, 2, 0];"},
        {"[_v, [1, 2, 0]] call my_fnc_setPos;", "[_v, [1, 2, 0]] call my_fnc_setPos;"},
        {"my_fnc_setPos [1, 2, 0];", "my_fnc_setPos [1, 2, 0];"},
        {"_v setPos2 [1, 2, 0];", "_v setPos2 [1, 2, 0];"},
        {"2setPos [1, 2, 0];", "2setPos [1, 2, 0];"},
        {"createVehicles [\"T\", [1, 2, 0]];", "createVehicles [\"T\", [1, 2, 0]];"},
        {"_v allowDamage false; _v modelToWorld [3, -2, 0];", "_v allowDamage false; _v modelToWorld [3, -2, 0];"},
        // Any other character bounds a word.
        {"(_v)setPos[1,2,0];{_w}setPosATL[3,4,5]", "(_v)setPos[<1|2>,0];{_w}setPosATL[<3|4>,5]"},
    });
}

TEST(ScanTemplateLine, MovesEveryPositionOfALine)
{
    ExpectScans({
        {"_box = createVehicle [\"AmmoBox\", [6110, 10256, 0], [], 0, \"NONE\"]; _box setPosWorld [6112.0, 10258.0, "
         "4.1];",
         "_box = createVehicle [\"AmmoBox\", [<6110|10256>, 0], [], 0, \"NONE\"]; _box setPosWorld [<6112|10258>, "
         "4.1];"},
        {"_a setPos [1,2,0]; _b setpos [3,4,0]; _c SetPosATL [5,6,0];",
         "_a setPos [<1|2>,0]; _b setpos [<3|4>,0]; _c SetPosATL [<5|6>,0];"},
        // A command inside a creating command's arguments: the spans still come in text order.
        {"_v = createVehicle [_a setPos [5, 6, 0], [1, 2, 0]];",
         "_v = createVehicle [_a setPos [<5|6>, 0], [<1|2>, 0]];"},
        {"_v setPos [1, 2, _w setPos [3, 4, 0]];", "_v setPos [<1|2>, _w setPos [<3|4>, 0]];"},
    });
}

TEST(ScanTemplateLine, FindsThePositionInsideStringsAndNestedArrays)
{
    ExpectScans({
        {"createVehicle [\"T, [9, 9]\", [1, 2, 0]];", "createVehicle [\"T, [9, 9]\", [<1|2>, 0]];"},
        {"createVehicle [\"say \"\"[9, 9]\"\"\", [1, 2, 0]];", "createVehicle [\"say \"\"[9, 9]\"\"\", [<1|2>, 0]];"},
        {"createVehicle ['T', [1, 2, 0]];", "createVehicle ['T', [<1|2>, 0]];"},
        {"createVehicle [(_a select [0, 2]), [1, 2, 0]];", "createVehicle [(_a select [0, 2]), [<1|2>, 0]];"},
        {"createVehicle [{[9, 9]}, [1, 2, 0]];", "createVehicle [{[9, 9]}, [<1|2>, 0]];"},
        // Arrays that do not start with a number are passed over.
        {"createVehicle [[\"a\"], [], [1, 2, 0]];", "createVehicle [[\"a\"], [], [<1|2>, 0]];"},
        // Strings and nested arrays inside the position itself stay in its tail.
        {"_v setPos [1, 2, [3, \"]\"]];", "_v setPos [<1|2>, [3, \"]\"]];"},
    });
}

TEST(ScanTemplateLine, LeavesCommentsAlone)
{
    ExpectScans({
        {"_v setPos [1, 2, 0]; // was setPos [3, 4, 0]", "_v setPos [<1|2>, 0]; // was setPos [3, 4, 0]"},
        {"// _v setPos [1, 2, 0];", "// _v setPos [1, 2, 0];"},
        {"hint \"http://x\"; _v setPos [1, 2, 0];", "hint \"http://x\"; _v setPos [<1|2>, 0];"},
        {"_v setPos [1, 2, \"//\"];", "_v setPos [<1|2>, \"//\"];"},
        // A comment inside the array: it does not close on the line.
        {"_v setPos [1, 2 // , 0]", "_v setPos [1, 2 // , 0]", 1},
        {"_v setPos // [1, 2, 0]", "_v setPos // [1, 2, 0]", 1},
    });
}

TEST(ScanTemplateLine, TrimsWhiteSpaceAroundXAndY)
{
    ExpectScans({
        {"_v setPos [1000\t, 3000, 0];", "_v setPos [<1000|3000>, 0];"},
        {"_v setPos\t[\t1 ,\t2\t, 0];", "_v setPos\t[<1|2>\t, 0];"},
        {"_v setPos [\v1\f,\r2 ];", "_v setPos [<1|2> ];"},
        {"_v setPos [ 1 , 2 , 3 ];", "_v setPos [<1|2> , 3 ];"},
        {"_v setPos [1,2];", "_v setPos [<1|2>];"},
    });
}

TEST(ScanTemplateLine, ReadsNumbersByTheNumberRules)
{
    ExpectScans({
        {"_v setPos [-12.5,-7.25,3.5];", "_v setPos [<-12.5|-7.25>,3.5];"},
        {"_v setPos [1, 2.5e3, 0];", "_v setPos [<1|2500>, 0];"},
        {"_v setPos [4.76837e-007, 1.5E+2, 0];", "_v setPos [<4.76837e-07|150>, 0];"},
        {"_v setPos [1, 2d1];", "_v setPos [<1|20>];"},
        {"_v setPos [+5, .5, 0];", "_v setPos [<5|0.5>, 0];"},
        {"_v setPos [-.5, 5., 0];", "_v setPos [<-0.5|5>, 0];"},
        {"_v setPos [1e39, 0, 0];", "_v setPos [<inf|0>, 0];"},
    });
}

TEST(ScanTemplateLine, ReportsCommandsWithoutAMovablePosition)
{
    ExpectScans({
        // No "[" after the command.
        {"_lamp setPos (_hq modelToWorld [3, -2, 0]);", "_lamp setPos (_hq modelToWorld [3, -2, 0]);", 1},
        {"_v setPos _pos;", "_v setPos _pos;", 1},
        {"_v setPos getPos _x;", "_v setPos getPos _x;", 1},
        {"setPos", "setPos", 1},
        {"_v = createVehicle _args;", "_v = createVehicle _args;", 1},
        // The array does not close on the line.
        {"_v setPos [1, 2, 0", "_v setPos [1, 2, 0", 1},
        {"_v setPos [1, 2, (0];", "_v setPos [1, 2, (0];", 1},
        {"_v setPos [1, 2, 0);", "_v setPos [1, 2, 0);", 1},
        {"_v setPos [1, 2, \"0];", "_v setPos [1, 2, \"0];", 1},
        {"_v = createVehicle [\"T\", [1, 2, 0], [], 0", "_v = createVehicle [\"T\", [1, 2, 0], [], 0", 1},
        // X or Y is not exactly one number.
        {"_v setPos [_x, _y, 0];", "_v setPos [_x, _y, 0];", 1},
        {"_v setPos [(_p select 0) + 5, 2, 0];", "_v setPos [(_p select 0) + 5, 2, 0];", 1},
        {"_v setPos [1, 2.5.5, 0];", "_v setPos [1, 2.5.5, 0];", 1},
        {"_v setPos [1, 2e, 0];", "_v setPos [1, 2e, 0];", 1},
        {"_v setPos [1, - 5, 0];", "_v setPos [1, - 5, 0];", 1},
        {"_v setPos [1, , 0];", "_v setPos [1, , 0];", 1},
        {"_v setPos [0x10, 2, 0];", "_v setPos [0x10, 2, 0];", 1},
        {"_v setPos [1 2, 3];", "_v setPos [1 2, 3];", 1},
        {"_v setPos [5];", "_v setPos [5];", 1},
        {"_v setPos [];", "_v setPos [];", 1},
        {"_v = createVehicle [\"T\", [1, _y, 0]];", "_v = createVehicle [\"T\", [1, _y, 0]];", 1},
        // No element is a position.
        {"_v = createVehicle [\"T\", _pos, [], 0, \"NONE\"];", "_v = createVehicle [\"T\", _pos, [], 0, \"NONE\"];", 1},
        {"_v = createVehicle [\"T\", [_x, 2, 0]];", "_v = createVehicle [\"T\", [_x, 2, 0]];", 1},
        {"_v = createVehicle [\"T\", [1, 2, 0] vectorAdd [1, 1, 0]];",
         "_v = createVehicle [\"T\", [1, 2, 0] vectorAdd [1, 1, 0]];", 1},
        {"_v = createVehicle [];", "_v = createVehicle [];", 1},
        // A command inside a string is read as code too.
        {"hint 'setpos and createVehicle';", "hint 'setpos and createVehicle';", 2},
        // Each command counts on its own, moved or not.
        {"_v setPos [_x, 1, 0]; _w setPos [1, 2, 0]; _u setPos _p;",
         "_v setPos [_x, 1, 0]; _w setPos [<1|2>, 0]; _u setPos _p;", 2},
    });
}

TEST(ScanTemplateLine, FindsTheNumbersOfEveryHeadingCommand)
{
    ExpectScans({
        {"_v setDir 135.5;", "_v setDir <dir 135.5>;"},
        {"_v SETDIR -45", "_v SETDIR <dir -45>"},
        {"_v setdir\t90 ;", "_v setdir\t<dir 90> ;"},
        {"\"m\" setMarkerDir 90; \"m\" SetMarkerDirLocal 1e2 // setDir 5",
         "\"m\" setMarkerDir <dir 90>; \"m\" SetMarkerDirLocal <dir 100> // setDir 5"},
        {"if (a) then {_v setDir 90} else {_v setDir .5};",
         "if (a) then {_v setDir <dir 90>} else {_v setDir <dir 0.5>};"},
        {"[_v setDir +2d1, 1]", "[_v setDir <dir 20>, 1]"},
        {"_v setVectorDir [0, 1, 0];", "_v setVectorDir [<a 0>, <b 1>, 0];"},
        {"_v SetVectorUp [ 0.6 ,-0.8, 0 ];", "_v SetVectorUp [ <a 0.6> ,<b -0.8>, 0 ];"},
        {"_v setVectorDirAndUp [[0.6, 0.8, 0], [0, 0, 1]];",
         "_v setVectorDirAndUp [[<a 0.6>, <b 0.8>, 0], [<a 0>, <b 0>, 1]];"},
        {"_v setVectorDirAndUp\t[ [0,1,0] , [0,0,1] ];",
         "_v setVectorDirAndUp\t[ [<a 0>,<b 1>,0] , [<a 0>,<b 0>,1] ];"},
        // Positions and headings on one line, each found.
        {"_v setPos [1, 2, 0]; _v setDir 90; _v setVectorUp [0, 0, 1];",
         "_v setPos [<1|2>, 0]; _v setDir <dir 90>; _v setVectorUp [<a 0>, <b 0>, 1];"},
        // Whole words only.
        {"_v setDirection 90; my_setDir 90; _v setVectorDirs [0, 1, 0];",
         "_v setDirection 90; my_setDir 90; _v setVectorDirs [0, 1, 0];"},
    });
}

TEST(ScanTemplateLine, ReportsHeadingsThatCannotTurn)
{
    ExpectScans({
        {"_v setDir (getDir _x);", "_v setDir (getDir _x);", 0, 1},
        {"_v setDir getDir _hq + 90;", "_v setDir getDir _hq + 90;", 0, 1},
        {"_v setDir 90 + _a;", "_v setDir 90 + _a;", 0, 1},
        {"_v setDir 90e;", "_v setDir 90e;", 0, 1},
        {"_v setDir _dir;", "_v setDir _dir;", 0, 1},
        {"_v setDir;", "_v setDir;", 0, 1},
        {"_v setDir\v90;", "_v setDir\v90;", 0, 1},
        // Too large for the text of a turned heading.
        {"_v setDir 1e39; _v setVectorDir [3e9, 0, 0];", "_v setDir 1e39; _v setVectorDir [3e9, 0, 0];", 0, 2},
        {"_v setVectorDir _v;", "_v setVectorDir _v;", 0, 1},
        {"_v setVectorDir [_a, 1, 0];", "_v setVectorDir [_a, 1, 0];", 0, 1},
        {"_v setVectorUp [0, 1, 0", "_v setVectorUp [0, 1, 0", 0, 1},
        {"_v setVectorUp [1];", "_v setVectorUp [1];", 0, 1},
        // Both vectors turn, or neither.
        {"_v setVectorDirAndUp [[0, 1, 0], _up];", "_v setVectorDirAndUp [[0, 1, 0], _up];", 0, 1},
        {"_v setVectorDirAndUp [[0, 1, 0], [_x, 0, 1]];", "_v setVectorDirAndUp [[0, 1, 0], [_x, 0, 1]];", 0, 1},
        {"_v setVectorDirAndUp [[0, 1, 0] vectorAdd _d, [0, 0, 1]];",
         "_v setVectorDirAndUp [[0, 1, 0] vectorAdd _d, [0, 0, 1]];", 0, 1},
        {"_v setVectorDirAndUp [[0, 1, 0]];", "_v setVectorDirAndUp [[0, 1, 0]];", 0, 1},
        {"_v setVectorDirAndUp _dirUp;", "_v setVectorDirAndUp _dirUp;", 0, 1},
        {"_v setVehicleInit \"this setDir _d; this setPos _p\";",
         "_v setVehicleInit \"this setDir _d; this setPos _p\";", 1, 1},
        {"_v setPos [_x, 0, 0]; _v setDir _d; _w setDir 5;", "_v setPos [_x, 0, 0]; _v setDir _d; _w setDir <dir 5>;",
         1, 1},
    });
}

TEST(ParseTemplateLine, KeepsTheLineAndItsNumber)
{
    reference::TemplateLine record;
    reference::ParseTemplateLine(record, "_v setPos [1, 2, 0]; _w setPos _p;", 7);
    EXPECT_EQ(record.text, "_v setPos [1, 2, 0]; _w setPos _p;");
    EXPECT_EQ(record.lineNumber, 7u);
    EXPECT_EQ(record.scan.PositionCount(), 1u);
    EXPECT_EQ(record.scan.unmovedPositions, 1u);

    // Reused for a plain line, nothing of the last one is left.
    reference::ParseTemplateLine(record, "hint 'x';", 9);
    EXPECT_EQ(record.text, "hint 'x';");
    EXPECT_EQ(record.lineNumber, 9u);
    EXPECT_TRUE(record.scan.spans.empty());
    EXPECT_EQ(record.scan.unmovedPositions, 0u);
}

struct ArrayCase
{
    std::string line; // the array opens at the first "["
    std::vector<std::string> elements;
    bool closed;
    std::size_t end; // just past the "]" when closed
};

const std::vector<ArrayCase>& ArrayCases()
{
    static const std::vector<ArrayCase> cases = {
        {"[1, 2, 0]", {"1", " 2", " 0"}, true, 9},
        {"[]", {""}, true, 2},
        {"x [ \"a,b\", 'c,d' , [1,2], (3,4), {5,6} ];",
         {" \"a,b\"", " 'c,d' ", " [1,2]", " (3,4)", " {5,6} "},
         true,
         40},
        {"[\"say \"\"hi, you\"\"\", 'it''s, ok']", {"\"say \"\"hi, you\"\"\"", " 'it''s, ok'"}, true, 32},
        {"[[1, 2], 3] + [4]", {"[1, 2]", " 3"}, true, 11},
        {"[1, \"//\", 3]", {"1", " \"//\"", " 3"}, true, 12},
        {"[1, 2", {"1", " 2"}, false, 0},
        {"[1, \"2]", {"1", " \"2]"}, false, 0},
        {"[1, 2) + 3]", {"1", " 2"}, false, 0},
        {"[1, 2 // ]", {"1", " 2 "}, false, 0},
        {"[1, (2, 3]", {"1", " (2, 3]"}, false, 0},
    };
    return cases;
}

TEST(ArrayCursor, SplitsAtTheCommasOfItsOwnDepth)
{
    for (const auto& c : ArrayCases()) {
        reference::ArrayCursor cursor(c.line, c.line.find('['));
        std::vector<std::string> elements;
        while (cursor.Next()) {
            elements.emplace_back(cursor.Element());
            EXPECT_EQ(c.line.compare(cursor.ElementBegin(), elements.back().size(), elements.back()), 0) << c.line;
        }
        EXPECT_EQ(elements, c.elements) << c.line;
        EXPECT_EQ(cursor.Finish(), c.closed) << c.line;
        if (c.closed) {
            EXPECT_EQ(cursor.End(), c.end) << c.line;
        }
    }
}

// The tokens of a line match each bracket with a stack whatever its kind and link every comma to the innermost
// bracket open around it: the same elements the cursor finds, and closed exactly when its "]" closes it.
TEST(LineTokens, MatchBracketsAndCommasAsTheArrayCursorSplits)
{
    LineTokens tokens;
    for (const auto& c : ArrayCases()) {
        bool inComment = false;
        tokens.Read(c.line, inComment);
        const LineTokens& list = tokens;
        std::size_t open = 0;
        while (open < list.size() && list[open].kind != Token::Kind::Open) {
            ++open;
        }
        ASSERT_LT(open, list.size()) << c.line;
        const std::size_t close = list[open].link;
        const bool closed = close != Token::kNone && c.line[list[close].begin] == ']';
        EXPECT_EQ(closed, c.closed) << c.line;
        if (!closed) {
            continue;
        }
        EXPECT_EQ(list[close].link, open) << c.line;
        EXPECT_EQ(list[close].begin + 1, c.end) << c.line;
        std::vector<std::string> elements;
        std::size_t from = list[open].begin + 1;
        for (std::size_t comma = list[open].firstComma; comma != Token::kNone; comma = list[comma].link) {
            elements.push_back(c.line.substr(from, list[comma].begin - from));
            from = list[comma].begin + 1;
        }
        elements.push_back(c.line.substr(from, list[close].begin - from));
        EXPECT_EQ(elements, c.elements) << c.line;
    }
}

TEST(ScanTemplateLine, PassesOverBlockComments)
{
    ExpectReads({
        {"_a setPos [1, 2, 0]; /* _b setPos [3, 4, 0]; */ _c setPos [5, 6, 0];",
         "_a setPos [<1|2>, 0]; /* _b setPos [3, 4, 0]; */ _c setPos [<5|6>, 0];", ""},
        {"/* setPos [1, 2] */ // setPos [3, 4]", "/* setPos [1, 2] */ // setPos [3, 4]", ""},
        // "/*" in a string or after "//" starts nothing.
        {"hint \"/*\"; _v setPos [1, 2, 0]; // /*", "hint \"/*\"; _v setPos [<1|2>, 0]; // /*", ""},
        // "/*/" does not close itself.
        {"/*/ _v setPos [1, 2, 0]; */ _w setPos [3, 4, 0];", "/*/ _v setPos [1, 2, 0]; */ _w setPos [<3|4>, 0];", ""},
        // A comment between a command and its array is passed over; one inside the array makes X not a number.
        {"_v setPos /* on the roof */ [1, 2, 10];", "_v setPos /* on the roof */ [<1|2>, 10];", ""},
        {"_v setPos [/* x */ 1, 2];", "_v setPos [/* x */ 1, 2];", "setPos not plain"},
        {"_v setPos [1, 2, 0]; /* the rest", "_v setPos [<1|2>, 0]; /* the rest", ""},
    });
}

TEST(ScanTemplateLine, ReadsTheCodeInsideStrings)
{
    ExpectReads({
        // An init string of an editor export: placed and turned in the copy, the rest of the string as it was.
        {"_initCodes set [count _initCodes, [_this, \"this setPosATL [8375.29,18241.4,0]; this setDir 320; "
         "this setUnitPos \"\"Middle\"\"\"]];",
         "_initCodes set [count _initCodes, [_this, \"this setPosATL [<8375.29|18241.4>,0]; this setDir <dir 320>; "
         "this setUnitPos \"\"Middle\"\"\"]];",
         ""},
        // Doubled quotes before the position shift nothing; strings nest to any depth.
        {"hint \"a \"\"b\"\" c; _x setPos [5, 6, 0]\";", "hint \"a \"\"b\"\" c; _x setPos [<5|6>, 0]\";", ""},
        {"_v setVehicleInit \"call compile \"\"this setPos [1, 2, 0]; hint 'createVehicle [3, 4]'\"\"\";",
         "_v setVehicleInit \"call compile \"\"this setPos [<1|2>, 0]; hint 'createVehicle [<3|4>]'\"\"\";", ""},
        {"x = 'this SETPOS [1, 2]; this setVectorUp [0, 0, 1]';",
         "x = 'this SETPOS [<1|2>]; this setVectorUp [<a 0>, <b 0>, 1]';", ""},
        // A string knows no comments.
        {"hint \"// this setPos [1, 2] /* \";", "hint \"// this setPos [<1|2>] /* \";", ""},
        // What stays in a string is reported like anything else.
        {"_v setVehicleInit \"this setPos _p; this setDir _d\";",
         "_v setVehicleInit \"this setPos _p; this setDir _d\";", "setPos no array; setDir heading"},
        // An unclosed string runs to the end of the line.
        {"hint \"this setPos [1, 2, 0]", "hint \"this setPos [<1|2>, 0]", ""},
        {"\"T\" createUnit [[1, 2, [\"x,y\", 5]], _grp, \"this setDir 5\"];",
         "\"T\" createUnit [[<1|2>, [\"x,y\", 5]], _grp, \"this setDir <dir 5>\"];", ""},
    });
}

TEST(ScanTemplateLine, LeavesPlaceholdersWhereTheyAre)
{
    ExpectReads({
        {"_crate = \"TestSphere\" createVehicle [0,0,0];", "_crate = \"TestSphere\" createVehicle [0,0,0];",
         "placeholder"},
        {"_v setPos [0, 0];", "_v setPos [0, 0];", "placeholder"},
        {"_v SETPOSATL [0.0, -0, 5];", "_v SETPOSATL [0.0, -0, 5];", "placeholder"},
        {"_v = createVehicle [\"T\", [0, 0e3, 0], [], 0, \"NONE\"];",
         "_v = createVehicle [\"T\", [0, 0e3, 0], [], 0, \"NONE\"];", "placeholder"},
        {"_v setVehicleInit \"this setPos [0, 0, 0]\";", "_v setVehicleInit \"this setPos [0, 0, 0]\";", "placeholder"},
        // Only both at zero.
        {"_v setPos [0, 1, 0]; _w setPos [2, 0];", "_v setPos [<0|1>, 0]; _w setPos [<2|0>];", ""},
    });
}

TEST(ScanTemplateLine, ReadsTheCommandsOfWaypointsCamerasLocationsSoundsAndTriggers)
{
    ExpectReads({
        {"_grp addWaypoint [[11629.3, 11890.6, 0], 0];", "_grp addWaypoint [[<11629.3|11890.6>, 0], 0];", ""},
        {"_veh SetVehiclePosition [[5000, 6000, 0], [], 0, \"NONE\"];",
         "_veh SetVehiclePosition [[<5000|6000>, 0], [], 0, \"NONE\"];", ""},
        {"_unit doMove [5010, 6010, 0]; _u COMMANDMOVE [1, 2, 0];",
         "_unit doMove [<5010|6010>, 0]; _u COMMANDMOVE [<1|2>, 0];", ""},
        {"_cam = \"camera\" camcreate [5000, 6000, 10];", "_cam = \"camera\" camcreate [<5000|6000>, 10];", ""},
        {"createLocation [\"NameVillage\", [5000, 6000, 0], 100, 100];",
         "createLocation [\"NameVillage\", [<5000|6000>, 0], 100, 100];", ""},
        {"createSoundSource [\"Sound_Alarm\", [5000, 6000, 0], [], 0];",
         "createSoundSource [\"Sound_Alarm\", [<5000|6000>, 0], [], 0];", ""},
        {"[_grp, 1] setWaypointPosition [[1, 2, 0], 0];", "[_grp, 1] setWaypointPosition [[<1|2>, 0], 0];", ""},
        {"_v setDestination [[1, 2, 0], \"LEADER PLANNED\", true];",
         "_v setDestination [[<1|2>, 0], \"LEADER PLANNED\", true];", ""},
        {"_grp addWaypoint [getPos _hq, 0];", "_grp addWaypoint [getPos _hq, 0];", "addWaypoint no position"},
        {"_u setFormDir 90; _u SETFORMDIR _d;", "_u setFormDir <dir 90>; _u SETFORMDIR _d;", "SETFORMDIR heading"},
        {"_t setTriggerArea [5, 20, 317.068, true, 5];", "_t setTriggerArea [5, 20, <dir 317.068>, true, 5];", ""},
        {"_t setTriggerArea [5, 20, _a, true]; _t settriggerarea [5, 20];",
         "_t setTriggerArea [5, 20, _a, true]; _t settriggerarea [5, 20];",
         "setTriggerArea heading; settriggerarea heading"},
    });
}

TEST(ScanTemplateLine, FindsArraysGivenToVariablesAndArraysThatLookLikePositions)
{
    ExpectReads({
        {"_pos = [11533.004, 9433.5479, 0];", "_pos = [<=11533.004|9433.548>, 0];", "= 11533.004|9433.548"},
        {"private _p = [1, 2]; if (a) then { _q\t=\t[3, 4] };",
         "private _p = [<=1|2>]; if (a) then { _q\t=\t[<=3|4>] };", "= 1|2; = 3|4"},
        {"_p = [0, 0, 0];", "_p = [0, 0, 0];", "= 0|0"},
        // Not at the start of a statement, a comparison, or not plain numbers: nothing.
        {"if (_p == [1, 2]) then {}; _a = _b + [3, 4]; hint str (_c = [5, 6]); _d = [_x, 1];",
         "if (_p == [1, 2]) then {}; _a = _b + [3, 4]; hint str (_c = [5, 6]); _d = [_x, 1];",
         "array 1|2; array 3|4; array 5|6"},
        // The array given is the one right after "=".
        {"_p = [1, 2, 0] vectorAdd [3, 4, 0];", "_p = [<=1|2>, 0] vectorAdd [3, 4, 0];", "= 1|2; array 3|4"},
        {"_box setPos _pos; \"T\" createUnit [_pos, _grp];", "_box setPos _pos; \"T\" createUnit [_pos, _grp];",
         "setPos no array; createUnit no position"},
        // Arrays of two or three elements starting with two plain numbers, and no others.
        {"[[11629.3, 11890.6, 0], west, 4] call my_fnc_spawnGroup;",
         "[[11629.3, 11890.6, 0], west, 4] call my_fnc_spawnGroup;", "array 11629.3|11890.6"},
        {"_t = [[1, 2, 3, 4], [5], [6, _x], [\"7\", 8]];", "_t = [[1, 2, 3, 4], [5], [6, _x], [\"7\", 8]];", ""},
        // Positions, placeholders and direction vectors are no look-alikes.
        {"_v setPos [1, 2, [3, 4]]; _v setVectorUp [0, 0, 1]; _v setVectorDirAndUp [[0, 1, 0], [0, 0, 1]];",
         "_v setPos [<1|2>, [3, 4]]; _v setVectorUp [<a 0>, <b 0>, 1]; _v setVectorDirAndUp [[<a 0>, <b 1>, 0], "
         "[<a 0>, <b 0>, 1]];",
         "array 3|4"},
    });
}

TEST(ScanTemplateLine, MarksTheHeightsOfPositionsAboveTheSea)
{
    ExpectReads({
        {"_v setPosWorld [1, 2, 15.2]; _v setPosASL [3, 4, _h]; _v setPosASL [5, 6]; _v setPosASLW [7, 8, 9];",
         "_v setPosWorld [<1|2>, <h 15.2>]; _v setPosASL [<3|4>, <h? _h>]; _v setPosASL [<5|6>]; "
         "_v setPosASLW [<7|8>, 9];",
         ""},
        {"createSimpleObject [\"M\", [1, 2,  3 + 1 ]]; _v setPosATL [1, 2, 3];",
         "createSimpleObject [\"M\", [<1|2>,  <h? 3 + 1> ]]; _v setPosATL [<1|2>, 3];", ""},
        // A placeholder has no height to follow the ground.
        {"_v setPosASL [0, 0, 5]; _u setVehicleInit \"this setPosASL [1, 2, 2]\";",
         "_v setPosASL [0, 0, 5]; _u setVehicleInit \"this setPosASL [<1|2>, <h 2>]\";", "placeholder"},
        // A height that holds another position, directly or in a string there: the inner one moves, the height
        // around it stays as written, so no span lies in another.
        {"_o setPosWorld [6100, 10250, _b setPos [6110, 10260]];",
         "_o setPosWorld [<6100|10250>, _b setPos [<6110|10260>]];", "setPosWorld height"},
        {"_o setPosASL [6100, 10250, \"x setPos [6110,10260,0]\"];",
         "_o setPosASL [<6100|10250>, \"x setPos [<6110|10260>,0]\"];", "setPosASL height"},
        {"setPosWorld[2,0,setPos[1,0]]", "setPosWorld[<2|0>,setPos[<1|0>]]", "setPosWorld height"},
        {"_o setPosASL [1, 2, _o setDir 5]; _o setPosASL [3, 4, 5];",
         "_o setPosASL [<1|2>, _o setDir <dir 5>]; _o setPosASL [<3|4>, <h 5>];", "setPosASL height"},
    });
}

} // namespace

// A position command's argument runs to the end of its statement: the next ";" or closing bracket outside the
// brackets opened after it, or the line's end, whether the command is alone on the line or not: a command in
// front, in a statement of its own, changes nothing.
TEST(ScanTemplateLine, EndsAPositionCommandsArgumentWhereverOtherCommandsStand)
{
    const std::vector<std::string> lines = {
        "_v setPos _p; _x",
        "_v setPos (_p vectorAdd _q); _w = _z",
        "(_v setPos _p) ; _x",
        "_v setPos (_p; _q); _x",
        "_v setPos [_p; _q",
        "_v setPos _p) ] _q",
        "_v setPos [(_a] _b) ; _c",
        "_v setPos ([_a) ; _b",
        "_v setPos _a [ ; ] ( ; _b",
        "_v setPos _a ( [ ] ; _b",
        "{_v setPos _a} _b; _c",
        "_v setPos format [\"%1 ; )\", _a]; _b",
        "_v setPos _a /* ; */ _b; _c",
        "_v setPos ((_a)) ]; _b",
        "_v setPos _a ] ] ; _b",
        "_v setPos",
    };
    for (const std::string& line : lines) {
        LineScanner scanner;
        LineScan alone;
        LineScan joined;
        // The joined line first, so that each variable has the same number in both scans.
        scanner.Scan("_q setPos _r; " + line, joined);
        scanner.Scan(line, alone);
        const auto wordsOfLast = [](const LineScan& scan) {
            std::vector<std::uint32_t> words;
            for (const LineStay& stay : scan.stays) {
                if (stay.what == LineStay::What::PositionCommand) {
                    words.assign(scan.words.begin() + stay.wordsBegin, scan.words.begin() + stay.wordsEnd);
                }
            }
            return words;
        };
        ASSERT_EQ(alone.stays.size() + 1, joined.stays.size()) << line;
        EXPECT_EQ(wordsOfLast(alone), wordsOfLast(joined)) << line;
        EXPECT_FALSE(wordsOfLast(alone).empty() && line != "_v setPos") << line;
    }
}

// Letters are looked for sixteen bytes at a time, the last few bytes of a stretch too; every stretch of texts of
// every length up to past two steps finds the letter a byte-by-byte search finds.
TEST(NextLetter, FindsWhatAByteByByteSearchFinds)
{
    const std::string bytes = std::string("09 @[`{_zaZA/~") + "\x80\xC1\xDF\xFF\xE1";
    const auto isLetter = [](char c) { return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (std::size_t size = 0; size <= 40; ++size) {
        for (std::size_t shift = 0; shift < bytes.size(); ++shift) {
            // Mostly digits and blanks, with one byte of the list now and then.
            std::string text(size, '5');
            for (std::size_t i = 0; i < size; ++i) {
                if ((i * 7 + shift) % 5 == 0) {
                    text[i] = bytes[(i + shift) % bytes.size()];
                }
            }
            for (std::size_t from = 0; from <= size; ++from) {
                for (std::size_t to = from; to <= size; ++to) {
                    std::size_t expected = from;
                    while (expected < to && !isLetter(text[expected])) {
                        ++expected;
                    }
                    ASSERT_EQ(NextLetter(text, from, to), expected) << text << " " << from << " " << to;
                }
            }
        }
    }
}

// A word is read to its end sixteen bytes at a time, the text's last bytes too: a command is found only when the
// byte after it ends the word, wherever the line ends.
TEST(ScanTemplateLine, EndsACommandWordWhereverTheLineEnds)
{
    // The command found leaves a moved position or a stay of its own.
    const auto commands = [](const LineScan& scan) {
        std::size_t count = 0;
        for (const LineSpan& span : scan.spans) {
            // An array that looks like one is no command's.
            count += span.decision == LineSpan::kNoDecision || span.variable != LineSpan::kNoVariable ? 1 : 0;
        }
        for (const LineStay& stay : scan.stays) {
            count += stay.what == LineStay::What::PositionCommand ? 1 : 0;
        }
        return count;
    };
    for (std::size_t pad = 0; pad <= 34; ++pad) {
        for (const std::string after : {"", " ", "x", "2", "_", ";", "\xC3\xA9", "setPos"}) {
            const bool word = !after.empty() && IsWordChar(after[0]);
            LineScan scan;
            const std::string line = std::string(pad, ' ') + "_v setPos" + after + " [1, 2]";
            ScanTemplateLine(line, scan);
            EXPECT_EQ(commands(scan), word ? 0u : 1u) << line;
            const std::string last = std::string(pad, '-') + "x setPos" + after;
            ScanTemplateLine(last, scan);
            EXPECT_EQ(commands(scan), word ? 0u : 1u) << last;
        }
    }
}
