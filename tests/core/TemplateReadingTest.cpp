/*
 * Writes short script templates to a temporary file, reads them back and checks what the report
 * says and what the written copy holds, byte for byte. The fixture's constructor does the writing
 * and reading; LoadLines then gives the report for the window, and CopyBody writes a copy on disk
 * and returns it without its header. The base's center is the middle of the box around the
 * positions that move, and a copy shifts them by new center minus old center, after turning them
 * about the old one if asked. The templates here use LF, the copies come out with CRLF.
 */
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

TEST(TemplateReading, BlockCommentsRunAcrossLinesAndAreCopiedAsTheyStand)
{
    // The three positions outside the comments are (100, 200), (300, 400) and (100, 400). The last
    // comment is never closed, so it runs to the end of the text and takes the line of _e with it.
    const Reading r("_a setPos [100, 200, 0];\n"
                    "/* the old base\n"
                    "_b setPos [5000, 5000, 0]; hint \"*/\";\n"
                    "// a line comment inside: dropped as always\n"
                    "\n"
                    "*/ _c setPos [300, 400, 0]; /* one more */ _d setPos [100, 400, 0]; /*\n"
                    "_e setPos [9000, 9000, 0];");
    // The box runs from 100 to 300 and from 200 to 400, so its middle is (200, 300); an average of
    // the three positions would give X 166.67. The 5000 and 9000 inside comments would pull the
    // center far away if they counted.
    EXPECT_EQ(r.LoadLines(), std::vector<std::string>{"Positions: 3, center: 200.0000 , 300.0000"});
    // The shift is 1200 - 200 and 1300 - 300, so 1000 on both axes. X and Y are written anew with
    // four decimals, while the height and the text around them stay. The empty line and the line
    // comment are gone even though they stood inside a block comment, and the last line gains a
    // line end that the template lacks.
    EXPECT_EQ(r.CopyBody(1200.0f, 1300.0f), "_a setPos [ 1100.0000 , 1200.0000, 0];\r\n"
                                            "/* the old base\r\n"
                                            "_b setPos [5000, 5000, 0]; hint \"*/\";\r\n"
                                            "*/ _c setPos [ 1300.0000 , 1400.0000, 0]; /* one more */ _d setPos "
                                            "[ 1100.0000 , 1400.0000, 0]; /*\r\n"
                                            "_e setPos [9000, 9000, 0];\r\n");
}

TEST(TemplateReading, ArraysGivenToPositionVariablesMoveWhereverTheyStand)
{
    // Given before the use and after it, in any case of the name, inside a code block; a command naming a variable
    // that moves is not reported, one naming a variable that does not is.
    const Reading r("_v setPos _spot;\n"
                    "private _pos = [11533.004, 9433.5479, 0];\n"
                    "\"T\" createUnit [_POS, _grp];\n"
                    "if (true) then { _Spot = [11535, 9431, 0] };\n"
                    "_q = [_x, 5]; _w setPos _q;\n"
                    "_v setPos (_pos vectorAdd [1, 0, 0]);\n"
                    "_notUsed = [11534, 9432];\n");
    EXPECT_EQ(r.LoadLines(),
              (std::vector<std::string>{"Positions: 2, center: 11534.0019 , 9432.2734",
                                        "Warning: 1 position will not move, on line 5.",
                                        "Warning: 1 array looks like a position but will not move, on line 7."}));
    // The commands that name a variable stay as written, because the change is made once, in the
    // array. The [1, 0, 0] is an offset added to a position that has already moved and must not be
    // shifted as well. The digits are pinned exactly: plain decimal arithmetic gives 1000.9980 for
    // the X of _Spot where 1000.9981 is expected, so a change to the precision or order of the
    // calculation shows up here.
    EXPECT_EQ(r.CopyBody(1000.0f, 2000.0f), "_v setPos _spot;\r\n"
                                            "private _pos = [ 999.0020 , 2001.2744, 0];\r\n"
                                            "\"T\" createUnit [_POS, _grp];\r\n"
                                            "if (true) then { _Spot = [ 1000.9981 , 1998.7265, 0] };\r\n"
                                            "_q = [_x, 5]; _w setPos _q;\r\n"
                                            "_v setPos (_pos vectorAdd [1, 0, 0]);\r\n"
                                            "_notUsed = [11534, 9432];\r\n");

    // A variable whose only array is a placeholder moves nothing: its commands stay and say so.
    const Reading placeholder("_p = [0, 0, 0];\n_v setPos _p;\n_w setPos [10, 20];\n");
    // The placeholder stays out of the box too: with 0 , 0 in it the center would be 5 , 10 and
    // not 10 , 20.
    EXPECT_EQ(placeholder.LoadLines(),
              (std::vector<std::string>{"Positions: 1, center: 10.0000 , 20.0000",
                                        "Warning: 1 position will not move, on line 2.",
                                        "Note: 1 placeholder position at 0 , 0 stays as it is, on line 1."}));
}

TEST(TemplateReading, ArraysNearTheBaseThatNoRuleMovesAreNamed)
{
    // Near the moved positions (within 500 m of their box) an array is worth a warning; far from them it is not.
    // With no moved position at all, every one whose numbers both lie 100 or more from 0 is.
    const Reading near("_v setPos [5000, 6000, 0];\n"
                       "[[5400, 6450, 0], west] call fnc_a; [[5600, 6000]] call fnc_b;\n"
                       "_task setSimpleTaskDestination [4600, 5600, 0];\n");
    // One position moves, so the box is the single point (5000, 6000). The first array is 400 and
    // 450 away, within 500 on each axis although about 602 in a straight line, so the distance is
    // taken per axis. The second is 600 away in X and is left out. The third, 400 away on both
    // axes, counts although it belongs to a command.
    EXPECT_EQ(near.LoadLines(),
              (std::vector<std::string>{"Positions: 1, center: 5000.0000 , 6000.0000",
                                        "Warning: 2 arrays look like positions but will not move, on lines 2, 3."}));
    const Reading none("_v setPos _p;\n[[5000, 6000, 0], west] call fnc_a;\n[[50, 6000], [12.5, -3, 0]] call fnc_b;\n");
    // Only [5000, 6000, 0] has both numbers at 100 or more; [50, 6000] fails on its X and [12.5,
    // -3, 0] on both. With no position to take a center from, the center is given as 0 , 0.
    EXPECT_EQ(none.LoadLines(),
              (std::vector<std::string>{"Positions: 0, center: 0.0000 , 0.0000",
                                        "Warning: 1 position will not move, on line 1.",
                                        "Warning: 1 array looks like a position but will not move, on line 2.",
                                        "Warning: no position found; the copy will not move anything."}));
}

TEST(TemplateReading, ReportLinesComeInOrderWithTheirCountsInTheRightNumber)
{
    // Each kind of finding appears at least once: two positions that move, two that cannot, two
    // placeholders, two look-alikes and one heading that is no number.
    const Reading r("_a setPos [100, 100, 0]; _b setPos _p; _c setPos [_x, 1];\n"
                    "_d = \"T\" createVehicle [0,0,0]; [150, 150] call f; [160, 160] call f;\n"
                    "_e setPos [200, 200, 0]; _f setPos [0, 0]; _g setDir _h;\n");
    EXPECT_EQ(r.LoadLines(),
              (std::vector<std::string>{"Positions: 2, center: 150.0000 , 150.0000",
                                        "Warning: 2 positions will not move, on line 1.",
                                        "Warning: 2 arrays look like positions but will not move, on line 2.",
                                        "Note: 2 placeholder positions at 0 , 0 stay as they are, on lines 2, 3."}));
    EXPECT_EQ(Texts(RotationReportLines(r.parsed.Report())),
              std::vector<std::string>{"Warning: 3 positions or headings will not move, on lines 1, 3."});
    EXPECT_EQ(r.parsed.Report().DetailLines(true),
              (std::vector<std::string>{
                  "line 1: setPos: no array after the command", "line 1: setPos: X or Y is not a plain number",
                  "line 2: placeholder: placeholder at 0 , 0", "line 2: array: looks like a position",
                  "line 2: array: looks like a position", "line 3: placeholder: placeholder at 0 , 0",
                  "line 3: setDir: heading is not a plain number"}));
    // Without headings the setDir entry drops out, which leaves six of the seven.
    EXPECT_EQ(r.parsed.Report().DetailLines(false).size(), 6u);

    // The reading that keeps nothing, for the centre, says the same.
    const ParsedTemplate counted = ParsedTemplate::Read(r.path, ParsedTemplate::Keep::Nothing);
    // The center and the counts must not depend on what the reading keeps, or the two ways of
    // reading the same file would disagree.
    EXPECT_EQ(Texts(LoadReportLines(counted.Report(), counted.CenterX(), counted.CenterY())), r.LoadLines());
    EXPECT_EQ(counted.Report().DetailLines(true), r.parsed.Report().DetailLines(true));
}

TEST(TemplateReading, DetailsGiveEveryReasonAPositionStays)
{
    const Reading r("_a setPos _p;\n_b setPos [1, 2\n_c setPos [_x, 2];\n_d = createVehicle [\"T\", _p];\n"
                    "_e setPos [10, 20];\n");
    EXPECT_EQ(r.parsed.Report().DetailLines(false),
              (std::vector<std::string>{
                  "line 1: setPos: no array after the command", "line 2: setPos: the array does not close on the line",
                  "line 3: setPos: X or Y is not a plain number", "line 4: createVehicle: no position in the array"}));
}

TEST(TemplateReading, HeightsAboveTheSeaFollowTheGroundKeepTheShapeOrStayAsWritten)
{
    // Four of these have a height above the sea that can be adjusted: the ones of setPosWorld,
    // createSimpleObject, SETPOSASL and the setPosASL inside the quoted text. The setPosASL of _w
    // has no third number, and setPos, setPosASLW and setPosATL are left alone. The command's case
    // does not matter, and 1d2 and 2e2 are read as 100 and 200.
    const Reading r("_v setPosWorld [100, 200, 15.2145]; _v setPos [300, 400, 5];\n"
                    "_s = createSimpleObject [\"M\", [ 300 , 400 , _h + 1 ]]; _w setPosASL [100, 400];\n"
                    "_a SETPOSASL [1d2, 2e2, 3]; _b setPosASLW [100, 200, 3]; _c setPosATL [100, 200, 3];\n"
                    "_u setVehicleInit \"this setPosASL [100, 200, 2]\";\n");
    // The count is the same in both modes; only what will happen to the heights differs.
    EXPECT_EQ(Texts(HeightAndNameReportLines(r.parsed.Report(), HeightMode::Ground)),
              std::vector<std::string>{"Heights: 4 sea-level positions will follow the ground."});
    EXPECT_EQ(Texts(HeightAndNameReportLines(r.parsed.Report(), HeightMode::Absolute)),
              std::vector<std::string>{"Heights: 4 sea-level positions will stay as written."});
    // In this mode a height grows by the ground at the new place minus the ground at the old one.
    // The sum is written into the copy as script text, so the game works it out when the copy
    // runs.
    const std::string ground = " + (getTerrainHeightASL [";
    // The old place is repeated as the template spells it, so [1d2, 2e2] comes back unchanged. A
    // height that is an expression is put in brackets first, as in (_h + 1), so that what is added
    // applies to the whole of it.
    EXPECT_EQ(
        r.CopyBody(1200.0f, 1300.0f),
        "_v setPosWorld [ 1100.0000 , 1200.0000, 15.2145" + ground +
            "1100.0000, 1200.0000] - getTerrainHeightASL [100, 200])]; _v setPos [ 1300.0000 , 1400.0000, 5];\r\n"
            "_s = createSimpleObject [\"M\", [ 1300.0000 , 1400.0000 , (_h + 1)" +
            ground +
            "1300.0000, 1400.0000] - getTerrainHeightASL [300, 400]) ]]; "
            "_w setPosASL [ 1100.0000 , 1400.0000];\r\n"
            "_a SETPOSASL [ 1100.0000 , 1200.0000, 3" +
            ground +
            "1100.0000, 1200.0000] - getTerrainHeightASL [1d2, 2e2])]; _b setPosASLW [ 1100.0000 , 1200.0000, 3]; "
            "_c setPosATL [ 1100.0000 , 1200.0000, 3];\r\n"
            "_u setVehicleInit \"this setPosASL [ 1100.0000 , 1200.0000, 2" +
            ground + "1100.0000, 1200.0000] - getTerrainHeightASL [100, 200])]\";\r\n");
    // The base's shape: the ground's difference at the centres, as the header lines write them.
    const std::string shape =
        " + (getTerrainHeightASL [1200.0000, 1300.0000] - getTerrainHeightASL [200.0000, 300.0000])";
    // Every height gets the same difference here, so the objects keep their heights relative to
    // each other. Searching backwards from position 0 can match only at the start, so a result of
    // 0 means the copy begins with this text. The turned copy below is checked the same way: (100,
    // 200) lies at (-100, -100) from the old center, a clockwise quarter turn makes that (-100,
    // 100), and the new place is (1100, 1400).
    EXPECT_EQ(r.CopyBody(1200.0f, 1300.0f, 0.0f, HeightMode::Shape)
                  .rfind("_v setPosWorld [ 1100.0000 , 1200.0000, 15.2145" + shape + "]; _v setPos [ 1300.0000 ,", 0),
              0u);
    // Turned, the ground is asked for where the position is turned to.
    EXPECT_EQ(r.CopyBody(1200.0f, 1300.0f, 90.0f)
                  .rfind("_v setPosWorld [ 1100.0000 , 1400.0000, 15.2145" + ground +
                             "1100.0000, 1400.0000] - getTerrainHeightASL [100, 200])]; _v set",
                         0),
              0u);

    // Without heights above the sea, every mode writes the same bytes.
    const Reading plain("_v setPos [100, 200, 15.2]; _w setPosATL [300, 400, 1];\n");
    // The heights of setPos and setPosATL are not measured from the sea, so there is nothing for
    // the mode to act on.
    EXPECT_EQ(plain.CopyBody(10.0f, 20.0f, 0.0f, HeightMode::Shape), plain.CopyBody(10.0f, 20.0f));
    EXPECT_EQ(plain.CopyBody(10.0f, 20.0f, 0.0f, HeightMode::Absolute), plain.CopyBody(10.0f, 20.0f));
    EXPECT_TRUE(Texts(HeightAndNameReportLines(plain.parsed.Report(), HeightMode::Ground)).empty());
}

TEST(TemplateReading, UniqueNamesTakeTheFilesNumberWhereverTheyStand)
{
    // Names come from the marker commands, from setVehicleVarName and from assignments to
    // variables without a leading underscore. They are used again in other case, in single quotes
    // and in doubled quotes inside a string.
    const std::string text =
        "_m = createMarker [\"hq\", [100, 200]]; \"hq\" setMarkerText \"HQ\"; _n = createMarkerLocal ['fuel', [150, "
        "250]];\n"
        "_v = createVehicle [\"Land_BarGate_F\", [120, 220, 0], [], 0, \"NONE\"]; _v setVehicleVarName \"gate\";\n"
        "gate = _v; if (alive GATE) then { hint \"at the gate\"; };\n"
        "_u setVehicleInit \"this setVehicleVarName \"\"gate\"\"; [\"\"hq\"\", \"\"fuel\"\"] call f\"; // gate\n"
        "Gate_Count = 1; gate_count = gate_count + 1; _gate = 2; this = 3; fuel setFuel 1;\n";
    const Reading r(text);
    // Names that differ only in case are one name, listed as first spelled: gate and GATE count
    // once, and so do Gate_Count and gate_count. The local _gate and the word this are no names.
    EXPECT_EQ(Texts(HeightAndNameReportLines(r.parsed.Report(), HeightMode::Ground)),
              std::vector<std::string>{"Warning: 4 names will be the same in every copy: hq, fuel, gate, Gate_Count."});
    const std::string copy = r.Copy(1000.0f, 2000.0f, 0.0f, HeightMode::Ground, true);
    // The template itself is base001.sqf, so the first copy gets number 002, and the names end in
    // the same number.
    const std::string header =
        "// the new base center is   1000.0000 , 2000.0000\r\n// the names end in         _002\r\n\r\n";
    // The test must stop here if the header is missing: the substr below would otherwise start
    // from npos plus the header's length, which is a meaningless offset.
    ASSERT_NE(copy.find(header), std::string::npos) << copy;
    // Each use keeps its own case and quotes and gains only the ending, so GATE becomes GATE_002.
    // A string is renamed when it is the name as a whole: "at the gate" stays, and so do the
    // marker's text "HQ" and the comment at the line's end.
    EXPECT_EQ(
        copy.substr(copy.find(header) + header.size()),
        "_m = createMarker [\"hq_002\", [ 975.0000 , 1975.0000]]; \"hq_002\" setMarkerText \"HQ\"; "
        "_n = createMarkerLocal ['fuel_002', [ 1025.0000 , 2025.0000]];\r\n"
        "_v = createVehicle [\"Land_BarGate_F\", [ 995.0000 , 1995.0000, 0], [], 0, \"NONE\"]; "
        "_v setVehicleVarName \"gate_002\";\r\n"
        "gate_002 = _v; if (alive GATE_002) then { hint \"at the gate\"; };\r\n"
        "_u setVehicleInit \"this setVehicleVarName \"\"gate_002\"\"; [\"\"hq_002\"\", \"\"fuel_002\"\"] call f\"; "
        "// gate\r\n"
        "Gate_Count_002 = 1; gate_count_002 = gate_count_002 + 1; _gate = 2; this = 3; fuel_002 setFuel 1;\r\n");
    // A second copy shares none of them with the first.
    const std::string second = r.Copy(1000.0f, 2000.0f, 0.0f, HeightMode::Ground, true);
    // The first copy is still in the directory, so the next free number is 003.
    EXPECT_NE(second.find("\"hq_003\""), std::string::npos);
    EXPECT_EQ(second.find("_002"), std::string::npos);
    // Without the option, or without names, nothing is renamed and the header says nothing.
    EXPECT_EQ(r.Copy(1000.0f, 2000.0f).find("_00"), std::string::npos);
    // The string "hq" is no name here, because no command or assignment in this template makes it
    // one.
    const Reading nameless("_v setPos [1, 2]; hint \"hq\";\n");
    EXPECT_EQ(nameless.CopyBody(5.0f, 6.0f, 0.0f, HeightMode::Ground, true), nameless.CopyBody(5.0f, 6.0f));
}

TEST(TemplateReading, ATurnedHeadingGluedToItsCommandIsSetApart)
{
    // The only position is its own center, so turning leaves it in place and just the headings
    // change.
    const Reading r(
        "_v setPos [100, 200]; _v setDir.5; _w setDir-15; _u setDir 30; _t setVehicleInit \"this setDir.25\";\n");
    // The turn is added to each heading: 0.5 gives 90.5, -15 gives 75 and 0.25 gives 90.25. The
    // blank has to be added where there was none, since setDir90.5000 would no longer be read as
    // the command and its number.
    EXPECT_EQ(r.CopyBody(100.0f, 200.0f, 90.0f),
              "_v setPos [ 100.0000 , 200.0000]; _v setDir 90.5000; _w setDir 75.0000; _u setDir 120.0000; "
              "_t setVehicleInit \"this setDir 90.2500\";\r\n");
}

} // namespace

TEST(TemplateReading, AHeightThatHoldsAnotherPositionStaysAsWrittenInEveryMode)
{
    // The inner position moves; the outer one moves too, its height untouched, and the details say why.
    const Reading r("_o setPosWorld [6100, 10250, _b setPos [6110, 10260]];\n"
                    "_o setPosASL [6100, 10250, \"x setPos [6110,10260,0]\"];\n");
    // The box runs from 6100 to 6110 and from 10250 to 10260, so the center is (6105, 10255) and
    // the shift to (1105, 1255) is -5000 and -9000. Inner and outer positions both take it.
    const std::string body = "_o setPosWorld [ 1100.0000 , 1250.0000, _b setPos [ 1110.0000 , 1260.0000]];\r\n"
                             "_o setPosASL [ 1100.0000 , 1250.0000, \"x setPos [ 1110.0000 , 1260.0000,0]\"];\r\n";
    // The height's text is itself changed by the inner position, so no mode may add a ground
    // difference to it.
    for (const HeightMode mode : {HeightMode::Ground, HeightMode::Shape, HeightMode::Absolute}) {
        SCOPED_TRACE(HeightModeName(mode));
        EXPECT_EQ(r.CopyBody(1105.0f, 1255.0f, 0.0f, mode), body);
    }
    EXPECT_EQ(r.parsed.Report().DetailLines(false),
              (std::vector<std::string>{"line 1: setPosWorld: height holds another position",
                                        "line 2: setPosASL: height holds another position"}));
    // Such heights are left out of the sea-level count as well, so the report has no line about
    // heights.
    EXPECT_TRUE(Texts(HeightAndNameReportLines(r.parsed.Report(), HeightMode::Ground)).empty());

    // At points as well, and in the shortest form: every copy is whole.
    const Reading shortest("setPosWorld[2,0,setPos[1,0]]\n");
    // No new center is set in the request, because the points are handed to the call itself.
    BaseCopyRequest request;
    request.templatePath = shortest.path;
    request.outputDirectory = (shortest.dir.Path() / "").u8string();
    std::int32_t number = 0;
    // The center between (2, 0) and (1, 0) is (1.5, 0), so at X 100 the outer position lands on
    // 100.5 and the inner one on 99.5. Both copies are written to one file, which is read once
    // below.
    const BaseCopyResult all =
        WriteBaseCopiesAtPoints(request, {{100.0f, 200.0f}, {300.0f, 400.0f}}, shortest.parsed, number);
    ASSERT_EQ(all.status, BaseCopyResult::Status::Created);
    const std::string copies = ReadBytes(all.path);
    EXPECT_NE(copies.find("setPosWorld[ 100.5000 , 200.0000,setPos[ 99.5000 , 200.0000]]\r\n"), std::string::npos);
    EXPECT_NE(copies.find("setPosWorld[ 300.5000 , 400.0000,setPos[ 299.5000 , 400.0000]]\r\n"), std::string::npos);
}

TEST(TemplateReading, AZeroByteIsCopiedAsItStandsAndTheRestOfTheLineIsRead)
{
    // The length is given because a string made from the bare literal would end at the zero byte.
    // The blank after \0 keeps the digits that follow out of the escape.
    const Reading r(
        std::string("_v setPos [61\0 00, 10250, 0]; _w setPos [100, 200, 0];\n_x setPos [300, 400, 0];\n", 80));
    // The zero byte makes the first X no plain number, so that position stays; the two others
    // alone give the center.
    EXPECT_EQ(r.LoadLines(), (std::vector<std::string>{"Positions: 2, center: 200.0000 , 300.0000",
                                                       "Warning: 1 position will not move, on line 1."}));
    // The length is needed here too, or the comparison would be with the 13 characters before the
    // zero byte.
    EXPECT_EQ(r.CopyBody(1200.0f, 1300.0f),
              std::string("_v setPos [61\0 00, 10250, 0]; _w setPos [ 1100.0000 , 1200.0000, 0];\r\n"
                          "_x setPos [ 1300.0000 , 1400.0000, 0];\r\n",
                          110));
}
