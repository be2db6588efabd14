// Tables of records and the loops that read them, the game's functions and the commands that take positions in
// their arguments: what moves, what turns, and what is reported, read from whole files as the copy reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReportTexts.h"
#include "TempDir.h"
#include "TemplateReading.h"
#include "template/BaseCopy.h"
#include "template/ParsedTemplate.h"
#include "template/TemplateReport.h"

using namespace kestrovan;
using kestrovan::testing::ReadBytes;
using kestrovan::testing::TempDir;
using kestrovan::testing::Texts;

namespace {

using Reading = kestrovan::testing::TemplateReading;

// The lines of a text, each ended by CR LF as the copy writes them.
std::string CrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        // The ending follows the last line as well, so the text closes with CR LF, and an empty
        // list gives an empty text with no line at all.
        text += line + "\r\n";
    }
    return text;
}

// Joins the lines as CrLf does but ends them with a bare LF. Templates are built with it and their
// copies compared with CrLf, so these tests also hold the copy to writing CR LF whatever ending it
// read.
std::string Lf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

/** A template whose records lie about (1050, 2050), copied to (2050, 4050): every position moves by 1000, 2000. */
struct TableCase
{
    // Shown with a failure through SCOPED_TRACE, since the cases share the same three checks and
    // their line numbers alone would not tell them apart.
    const char* name;
    // The template, one entry to a line and without line ends. The line numbers in details count
    // these entries from 1, so adding or joining entries here shifts the numbers expected there.
    std::vector<std::string> lines;
    std::vector<std::string> copied; // the body, moved by 1000 , 2000
    // Counts the positions that move, not the records: a table of two records read by two loops,
    // each taking another element, gives 4. Placeholders, records that cannot be read and tables
    // without a loop add nothing.
    std::uint64_t positions;
    // What the report says was left alone, in line order and compared as a whole, so an empty list
    // also asserts that nothing else is mentioned.
    std::vector<std::string> details;
};

// Reads each case as a template of its own and checks the count, the report and the copied body.
// The checks are EXPECT ones, so one wrong case does not keep the later ones from running.
void ExpectTables(const std::vector<TableCase>& cases)
{
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new reading, because the cases reuse names such as _t and a table of
        // one must not meet the loop of another.
        const Reading r(Lf(c.lines));
        EXPECT_EQ(r.parsed.Report().positions, c.positions);
        EXPECT_EQ(r.parsed.Report().DetailLines(true), c.details);
        // The target is taken from the centre the template itself has, so the shift is 1000, 2000
        // wherever that centre lies. The case with setPos [1, 2] among its records has a centre
        // well away from (1050, 2050), and still its [1, 2] must become 1001, 2002.
        EXPECT_EQ(r.CopyBody(r.parsed.CenterX() + 1000.0f, r.parsed.CenterY() + 2000.0f), CrLf(c.copied));
    }
}

// A record's array counts as a position only if a loop over its table hands that element to a
// command that takes one. The cases vary how the loop is written, how it names the element
// (select, #, params or a private variable) and where the table stands.
TEST(TableReading, RecordsMoveByWhatTheirLoopsReadOfThem)
{
    // The longest report comes from the records spread across lines. A moves but has "x" as its
    // heading; B lacks both elements and is reported once, for element 1; C has _x0 for X and no
    // element 2; D moves and its heading 90 is fine; E moves but has an array as its heading. With
    // the setPos [1, 2] inside A that makes 4 positions and 5 report lines. In the second case the
    // copy drops the line that holds only a // comment but keeps the block comment.
    ExpectTables({
        {"one line, forEach on the line of the brace",
         {"_t = [[\"A\", [1000, 2000, 0]], [\"B\", [1100, 2100, 0]]]; { _o setPos (_x select 1) } forEach _t;"},
         {"_t = [[\"A\", [ 2000.0000 , 4000.0000, 0]], [\"B\", [ 2100.0000 , 4100.0000, 0]]]; { _o setPos (_x select "
          "1) } forEach _t;"},
         2,
         {}},
        {"across lines, forEach two lines below the brace, comments between",
         {"private _objects =", "// the base", "[", "    [\"A\", [1000, 2000, 0], 90],", "    [\"B\",",
          "     [1100, 2100, 0], 180]", "];", "{", "    _o setPosATL _x # 1;", "}", "/* then */", "forEach _objects;"},
         {"private _objects =", "[", "    [\"A\", [ 2000.0000 , 4000.0000, 0], 90],", "    [\"B\",",
          "     [ 2100.0000 , 4100.0000, 0], 180]", "];", "{", "    _o setPosATL _x # 1;", "}", "/* then */",
          "forEach _objects;"},
         2,
         {}},
        {"params with a default, an assigned element, count, a global table in any case",
         {"ChairPositions = [[\"A\", 5, [1000, 2000, 0]], [\"B\", 6, [1100, 2100, 0]]];",
          "{ _x params [\"_type\", [\"_n\", 0], \"_spot\"]; _o setPos _spot; true } count chairpositions;",
          "{ private _p = (_x select 2); _o setPos _p } forEach ChairPositions;"},
         {"ChairPositions = [[\"A\", 5, [ 2000.0000 , 4000.0000, 0]], [\"B\", 6, [ 2100.0000 , 4100.0000, 0]]];",
          "{ _x params [\"_type\", [\"_n\", 0], \"_spot\"]; _o setPos _spot; true } count chairpositions;",
          "{ private _p = (_x select 2); _o setPos _p } forEach ChairPositions;"},
         2,
         {}},
        {"creating commands: the position on the right, and in the array form",
         {"_a = [[\"A\", [1000, 2000, 0]]]; { (_x select 0) createVehicle (_x select 1) } forEach _a;",
          "_b = [[\"B\", [1100, 2100, 0]]]; { createVehicle [_x select 0, _x select 1, [], 0, \"NONE\"] } forEach _b;",
          "_c = [[[1050, 2050, 0], 2]]; { _g addWaypoint [_x select 0, 50] } forEach _c;"},
         {"_a = [[\"A\", [ 2000.0000 , 4000.0000, 0]]]; { (_x select 0) createVehicle (_x select 1) } forEach _a;",
          "_b = [[\"B\", [ 2100.0000 , 4100.0000, 0]]]; { createVehicle [_x select 0, _x select 1, [], 0, \"NONE\"] } "
          "forEach _b;",
          "_c = [[[ 2050.0000 , 4050.0000, 0], 2]]; { _g addWaypoint [_x select 0, 50] } forEach _c;"},
         3,
         {}},
        {"an inline table after forEach, its [ on a later line; the body of an if speaks for its loop",
         {"{ if (true) then { _o setPos (_x select 1) } } forEach", "[", "[\"A\", [1000, 2000, 0]],",
          "[\"B\", [1100, 2100, 0]]", "];"},
         {"{ if (true) then { _o setPos (_x select 1) } } forEach", "[", "[\"A\", [ 2000.0000 , 4000.0000, 0]],",
          "[\"B\", [ 2100.0000 , 4100.0000, 0]]", "];"},
         2,
         {}},
        {"a table that no loop reads stays, and a block that is no loop reads nothing",
         {"_t = [[\"A\", [1000, 2000, 0]], [\"B\", [1100, 2100, 0]]];", "if (x) then { _o setPos (_x select 1) };",
          "_v setPos [1050, 2050, 0];"},
         {"_t = [[\"A\", [1000, 2000, 0]], [\"B\", [1100, 2100, 0]]];", "if (x) then { _o setPos (_x select 1) };",
          "_v setPos [ 2050.0000 , 4050.0000, 0];"},
         1,
         {"line 1: array: looks like a position", "line 1: array: looks like a position",
          "line 2: setPos: no array after the command"}},
        {"a record too short, a record with an expression, a placeholder",
         {"_t = [[\"A\", [1000, 2000, 0]], [\"B\"], [\"C\", [_x0, 2000, 0]], [\"D\", [0, 0, 0]],",
          "[\"E\", [1100, 2100, 0]]];", "{ _o setPos (_x select 1) } forEach _t;"},
         {"_t = [[\"A\", [ 2000.0000 , 4000.0000, 0]], [\"B\"], [\"C\", [_x0, 2000, 0]], [\"D\", [0, 0, 0]],",
          "[\"E\", [ 2100.0000 , 4100.0000, 0]]];", "{ _o setPos (_x select 1) } forEach _t;"},
         2,
         {"line 1: table record: no element 1", "line 1: table record: X or Y is not a plain number",
          "line 1: placeholder: placeholder at 0 , 0"}},
        {"records across lines, two to a line, one holding a command, too short and not numbers, in line order",
         {"_t = [[\"A\", [1000, 2000, 0], \"x\", _v setPos [1, 2]], [\"B\"], [\"C\",",
          "[_x0, 2000, 0]], [\"D\", [1100, 2100, 0],", "90], [\"E\", [1050, 2050, 0], [0, 0, 0],", "\"x\"]];",
          "{ _o setPos (_x select 1); _o setDir (_x select 2) } forEach _t;"},
         {"_t = [[\"A\", [ 2000.0000 , 4000.0000, 0], \"x\", _v setPos [ 1001.0000 , 2002.0000]], [\"B\"], [\"C\",",
          "[_x0, 2000, 0]], [\"D\", [ 2100.0000 , 4100.0000, 0],",
          "90], [\"E\", [ 2050.0000 , 4050.0000, 0], [0, 0, 0],", "\"x\"]];",
          "{ _o setPos (_x select 1); _o setDir (_x select 2) } forEach _t;"},
         4,
         {"line 1: table record: heading is not a plain number", "line 1: table record: no element 1",
          "line 2: table record: X or Y is not a plain number", "line 2: table record: no element 2",
          "line 3: table record: heading is not a plain number"}},
        {"two loops over one table read different elements",
         {"_t = [[[1000, 2000, 0], \"A\", [1000, 2000, 0]], [[1100, 2100, 0], \"B\", [1100, 2100, 0]]];",
          "{ _o setPos (_x select 0) } forEach _t;", "{ _m setMarkerPos (_x select 2) } forEach _t;"},
         {"_t = [[[ 2000.0000 , 4000.0000, 0], \"A\", [ 2000.0000 , 4000.0000, 0]], [[ 2100.0000 , 4100.0000, 0], "
          "\"B\", [ 2100.0000 , 4100.0000, 0]]];",
          "{ _o setPos (_x select 0) } forEach _t;", "{ _m setMarkerPos (_x select 2) } forEach _t;"},
         4,
         {}},
    });
}

// The elements of a record are judged one by one: B's heading is an expression and stays, while
// its position and its vectors still turn.
TEST(TableReading, HeadingsVectorsAndPairsOfRecordsTurnWithTheCopy)
{
    // Every kind of element is read by a command of its own in the loop: element 1 as a position,
    // 2 as a heading, 3 as one vector, 4 as a pair of vectors and 5 as a heading converted from
    // radians.
    const Reading r(Lf({
        "_t = [",
        "  [\"A\", [1000, 2000, 0], 10, [0, 1, 0], [[1, 0, 0], [0, 0, 1]], 0.5],",
        "  [\"B\", [1100, 2100, 0], (random 360), [0, 1, 0], [[1, 0, 0], [0, 0, 1]], 1.5]",
        "];",
        "{",
        "  _o setPos (_x select 1); _o setDir (_x select 2); _o setVectorDir (_x select 3);",
        "  _o setVectorDirAndUp (_x select 4); _u setDir (deg (_x select 5));",
        "} forEach _t;",
    }));
    // The target is the template's own centre, so only the turn changes the positions. Clockwise
    // by 90 degrees an offset (x, y) becomes (y, -x): A lies at (-50, -50) from the centre, goes
    // to (-50, 50) and is written as 1000, 2100. In the same way the vector [0, 1, 0] becomes [1,
    // 0, 0], and the heading 10 becomes 100.
    EXPECT_EQ(r.CopyBody(1050.0f, 2050.0f, 90.0f),
              CrLf({
                  "_t = [",
                  std::string("  [\"A\", [ 1000.0000 , 2100.0000, 0], 100.0000, [1.0000, 0.0000, 0], ") +
                      "[[0.0000, -1.0000, 0], [0.0000, 0.0000, 1]], 0.5],",
                  std::string("  [\"B\", [ 1100.0000 , 2000.0000, 0], (random 360), [1.0000, 0.0000, 0], ") +
                      "[[0.0000, -1.0000, 0], [0.0000, 0.0000, 1]], 1.5]",
                  "];",
                  "{",
                  "  _o setPos (_x select 1); _o setDir (_x select 2); _o setVectorDir (_x select 3);",
                  "  _o setVectorDirAndUp (_x select 4); _u setDir (deg (_x select 5));",
                  "} forEach _t;",
              }));
    // The heading that is no plain number, and the one in radians, are said to stay.
    EXPECT_EQ(r.parsed.Report().DetailLines(true),
              (std::vector<std::string>{"line 3: table record: heading is not a plain number",
                                        "line 7: setDir: heading is in radians"}));
}

// createSimpleObject takes a height above the sea, so a record read by it needs its third number
// adjusted when the ground at the new place is higher or lower.
TEST(TableReading, SeaLevelRecordsGetTheGroundsDifference)
{
    const Reading r(Lf({"_t = [[\"A\", [1000, 2000, 5.5]], [\"B\", [1100, 2100, 6]]];",
                        "{ _o = createSimpleObject [_x select 0, _x select 1] } forEach _t;"}));
    // Both records are counted although the command stands only once, in the loop.
    EXPECT_EQ(Texts(HeightAndNameReportLines(r.parsed.Report(), HeightMode::Ground)),
              std::vector<std::string>{"Heights: 2 sea-level positions will follow the ground."});
    // The written height stays and the difference of the two grounds is added by the game when the
    // script runs. With ground at 10 under the old place and 12 under the new one, 5.5 would
    // become 7.5. The text stops inside B's height, enough to show that the second record gets its
    // expression too.
    const std::string prefix =
        "_t = [[\"A\", [ 2000.0000 , 4000.0000, 5.5 + (getTerrainHeightASL [2000.0000, 4000.0000] - "
        "getTerrainHeightASL [1000, 2000])]], [\"B\", [ 2100.0000 , 4100.0000, 6 + (";
    // Searching backwards from index 0 can match only at the start, so a result of 0 means that
    // the body begins with the prefix.
    EXPECT_EQ(r.CopyBody(2050.0f, 4050.0f, 0.0f, HeightMode::Ground).rfind(prefix, 0), 0u);
}

// The position stands in a different place for different callers: first for BIS_fnc_objectsMapper,
// second for the CBA tasks, fourth for BIS_fnc_taskCreate, and left of the command for
// nearObjects. BIS_fnc_findSafePos has more of them in its ninth element, an array of positions.
// Function names match in any case, after call and spawn alike.
TEST(TableReading, TheGamesFunctionsAndCommandsMoveThePositionsOfTheirArguments)
{
    struct Case
    {
        // One line of script without its line end, which the loop adds; it also serves as the name
        // of the case in a failure.
        const char* line;
        const char* copied; // moved by 1000 , 2000
    } const cases[] = {
        {"_s = [[1000, 2000, 0], 20, 400, 20, 0, 0.05, 0, [], [[1100, 2100, 0], [1000, 2100, 0]]] call "
         "BIS_fnc_findSafePos;",
         "_s = [[ 2000.0000 , 4000.0000, 0], 20, 400, 20, 0, 0.05, 0, [], [[ 2100.0000 , 4100.0000, 0], [ 2000.0000 "
         ", 4100.0000, 0]]] call BIS_fnc_findSafePos;"},
        {"[[1000, 2000, 0], 45, _comp] call bis_fnc_objectsMapper;",
         "[[ 2000.0000 , 4000.0000, 0], 45, _comp] call bis_fnc_objectsMapper;"},
        {"[[1100, 2100], west, 4, [], [], [], [], [], 30] call BIS_fnc_spawnGroup;",
         "[[ 2100.0000 , 4100.0000], west, 4, [], [], [], [], [], 30] call BIS_fnc_spawnGroup;"},
        {"[[1000, 2000, 0], 90, \"B_MRAP_01_F\", west] spawn BIS_fnc_spawnVehicle;",
         "[[ 2000.0000 , 4000.0000, 0], 90, \"B_MRAP_01_F\", west] spawn BIS_fnc_spawnVehicle;"},
        {"[west, \"t1\", [\"d\", \"t\", \"\"], [1000, 2000, 0], true] call BIS_fnc_taskCreate;",
         "[west, \"t1\", [\"d\", \"t\", \"\"], [ 2000.0000 , 4000.0000, 0], true] call BIS_fnc_taskCreate;"},
        {"[\"t1\", [1000, 2000, 0]] call BIS_fnc_taskSetDestination;",
         "[\"t1\", [ 2000.0000 , 4000.0000, 0]] call BIS_fnc_taskSetDestination;"},
        {"[_g, [1000, 2000, 0], 100] call CBA_fnc_taskPatrol; [_g, [1000, 2000]] call cba_fnc_taskDefend; "
         "[_g, [1100, 2100, 0]] spawn CBA_fnc_taskAttack;",
         "[_g, [ 2000.0000 , 4000.0000, 0], 100] call CBA_fnc_taskPatrol; [_g, [ 2000.0000 , 4000.0000]] call "
         "cba_fnc_taskDefend; [_g, [ 2100.0000 , 4100.0000, 0]] spawn CBA_fnc_taskAttack;"},
        {"{ _x hideObject true } forEach nearestTerrainObjects [[1000, 2000, 0], [], 20];",
         "{ _x hideObject true } forEach nearestTerrainObjects [[ 2000.0000 , 4000.0000, 0], [], 20];"},
        {"_n = nearestObjects [[1000, 2000, 0], [\"House\"], 50]; _m = nearestObject [[1100, 2100], \"Car\"];",
         "_n = nearestObjects [[ 2000.0000 , 4000.0000, 0], [\"House\"], 50]; _m = nearestObject [[ 2100.0000 , "
         "4100.0000], \"Car\"];"},
        {"_h = [1000, 2000, 0] nearObjects [\"House\", 50]; _e = [1100, 2100] nearEntities 30;",
         "_h = [ 2000.0000 , 4000.0000, 0] nearObjects [\"House\", 50]; _e = [ 2100.0000 , 4100.0000] nearEntities "
         "30;"},
        {"_r = [1000, 2000, 0] nearRoads 50; _f = [1000, 2000, 0] isFlatEmpty [5]; _p = [1100, 2100] "
         "findEmptyPosition [0, 50];",
         "_r = [ 2000.0000 , 4000.0000, 0] nearRoads 50; _f = [ 2000.0000 , 4000.0000, 0] isFlatEmpty [5]; _p = [ "
         "2100.0000 , 4100.0000] findEmptyPosition [0, 50];"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A position at each corner, so that every case has the same centre whatever it holds.
        const Reading r(std::string(c.line) + "\n_a setPos [1000, 2000]; _b setPos [1100, 2100];\n");
        // Nothing may be reported as staying, so an argument that is not understood fails here
        // even if the copied text happens to match.
        EXPECT_TRUE(r.parsed.Report().DetailLines(true).empty());
        // The added corners put the centre at (1050, 2050), so the fixed target (2050, 4050) is a
        // shift of 1000, 2000 for every case.
        EXPECT_EQ(r.CopyBody(2050.0f, 4050.0f, 0.0f),
                  std::string(c.copied) +
                      "\r\n_a setPos [ 2000.0000 , 4000.0000]; _b setPos [ 2100.0000 , 4100.0000];\r\n");
    }
    // Turned, a function's heading turns with it.
    const Reading turned("[[1000, 2000, 0], 45, _comp] call BIS_fnc_objectsMapper;\n");
    // The template has a single position, which is therefore the centre, and it is copied onto
    // itself. Only the heading is looked for: 45 + 90 = 135.
    EXPECT_NE(turned.CopyBody(1000.0f, 2000.0f, 90.0f).find("135.0000"), std::string::npos);
}

TEST(TableReading, WhenNothingMovesTheArraysFarFromZeroAreListedAndNothingIsTurned)
{
    // A table returned for another file to place: no rule reads it.
    const std::string text = Lf({"private _table = [", "  [\"A\", [14523.1, 16782.3, 0.0014], 326.838],",
                                 "  [\"B\", [14530.7, 16790.1, 0], 123.78]", "];", "_o setVectorUp [0, 0.6, 0.8];",
                                 "_o attachTo [_v, [120, 240, 1]];", "\"m\" setMarkerSize [200, 150];",
                                 "_t setTriggerArea [300, 300, 0, false];", "_v setDir 35; _table"});
    // Without the second argument the look-alikes are only listed. The offset of attachTo, the
    // marker size, the up vector and the four-element trigger area must not be listed with them.
    const Reading r(text);
    // With no position to take a centre from, the centre is given as 0, 0, and the two warnings
    // tell the arrays that were passed over from the fact that nothing moves.
    EXPECT_EQ(r.LoadLines(),
              (std::vector<std::string>{"Positions: 0, center: 0.0000 , 0.0000",
                                        "Warning: 2 arrays look like positions but will not move, on lines 2, 3.",
                                        "Warning: no position found; the copy will not move anything."}));
    EXPECT_EQ(Texts(RotationReportLines(r.parsed.Report())),
              std::vector<std::string>{"Warning: nothing moves, so nothing is turned."});
    // The copy's lines are the template's: not even the heading turns.
    EXPECT_EQ(r.CopyBody(0.0f, 0.0f, 90.0f),
              CrLf({"private _table = [", "  [\"A\", [14523.1, 16782.3, 0.0014], 326.838],",
                    "  [\"B\", [14530.7, 16790.1, 0], 123.78]", "];", "_o setVectorUp [0, 0.6, 0.8];",
                    "_o attachTo [_v, [120, 240, 1]];", "\"m\" setMarkerSize [200, 150];",
                    "_t setTriggerArea [300, 300, 0, false];", "_v setDir 35; _table"}));

    // Asked to, the look-alikes move by the usual rules (no height is added), and then turn like positions.
    const Reading moved(text, true);
    // The centre is halfway between the two records, 14526.9 and 16786.2; the last digits differ
    // because coordinates are held as floats.
    EXPECT_EQ(moved.LoadLines(), (std::vector<std::string>{"Positions: 2, center: 14526.9003 , 16786.1992",
                                                           "Note: 2 arrays that look like positions will move too."}));
    // Copying to the template's own centre is a shift of zero, yet 14523.1 comes out as
    // 14523.0996: a moved position is written anew from its float with four decimals. The height
    // 0.0014 and the heading keep the text they had.
    EXPECT_EQ(moved.CopyBody(moved.parsed.CenterX(), moved.parsed.CenterY())
                  .rfind("private _table = [\r\n  [\"A\", [ 14523.0996 , 16782.3007, 0.0014], 326.838],\r\n", 0),
              0u);
}

// No command uses _t, so by default the array would stay; the second argument makes it move.
TEST(TableReading, AnArrayGivenToAVariableThatHoldsNoPositionMovesOnRequestToo)
{
    const Reading r("_t = [6130.5, 10262, 2.5];\n", true);
    EXPECT_EQ(r.parsed.Report().positions, 1u);
    // A lone position is its own centre and so lands exactly on the target, while its height stays
    // as written.
    EXPECT_EQ(r.CopyBody(1000.0f, 1000.0f), "_t = [ 1000.0000 , 1000.0000, 2.5];\r\n");
}

// The createVehicle position is computed from _center, so the template holds no position of its
// own. The vectors and the heading are plain numbers that could turn, but turning them while the
// objects stay put would break the layout, so they must stay too.
TEST(TableReading, AnOffsetsTemplateTurnedChangesNothing)
{
    // Written with CR LF from the start, so that the copy can be compared with this very text.
    const std::string text = "_o = \"Land_X\" createVehicle (_center vectorAdd [12.5, -3, 0]);\r\n"
                             "_o setVectorDirAndUp [[-0.7188, 0.6952, 0], [0, 0, 1]];\r\n"
                             "_o setDir 35;\r\n";
    const Reading r(text);
    EXPECT_EQ(r.CopyBody(5000.0f, 5000.0f, 90.0f), text);
}

} // namespace
