/*
 * Starts the command-line program as a child process and checks its exit code, both output streams
 * and the bytes of the files it leaves behind. Small builders assemble the arguments, RunCli or
 * RunProgram runs them, and the expected text comes from the status texts, the known outpost copy
 * or a ScriptBuilder that records the values it writes into a script. The fixtures differ in what
 * surrounds the binary: the build tree, a copy beside a SystemData folder, or a copy in an
 * installed prefix with its own HOME. Runs in one test share its scratch directory, so their order
 * decides the numbers in the copies' names.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DefaultsText.h"
#include "TempDir.h"
#include "cli/CliRunner.h"
#include "cli/ScriptBuilder.h"
#include "core/OrdinaryUser.h"
#include "core/OutpostTemplate.h"
#include "template/CoordinateText.h"
#include "text/StatusTexts.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace kestrovan::testing {
namespace {

namespace fs = std::filesystem;

// This is the binary where the build put it. Tests that need a configuration of their own copy it
// elsewhere first, because the program looks for SystemData beside its own executable.
const std::string kCli = KESTROVAN_CLI_PATH;
// The digits at the end of the name matter: the first copy of outpost007 is expected as
// outpost008, and the next one in the same folder as outpost009.
const std::string kOutpostPath = std::string(KESTROVAN_EXAMPLES_DIR) + "/outpost007.sqf";
#ifdef _WIN32
// Expected lines are compared whole, paths included, so paths joined here need the separator that
// the program prints on this platform.
const std::string kSep = "\\";
#else
const std::string kSep = "/";
#endif

// These are the bytes of the outpost copy for a new centre at X 5000 and script Y 13350. The
// template's centre is 1200, 3400, so each position moves by 3800 and 9950. Most tests reach that
// Y as a North-to-South 2000 counted from 15350, and any other spelling of the same centre has to
// give the same bytes.
const std::string kOutpostOutput = kestrovan::testing::kOutpostCopy;
// What loading the outpost template reports on stderr.
const std::string kOutpostReport = "Positions: 2, center: 1200.0000 , 3400.0000\n";

// The defaults of CliStart apply: the program inherits the test's working directory and PATH, and
// a run is ended after 120 seconds. Tests that depend on one of these call RunProgram with a
// CliStart instead.
CliRun RunCli(const std::vector<std::string>& args)
{
    return RunProgram(kCli, args);
}

// Numbers travel as text, so a test can pass "5d3", "abc" or an empty value exactly as a user
// would type it. Y is counted from the north here; with no other origin given, 2000 means script Y
// 15350 - 2000 = 13350. The output folder comes last, which lets a trace message name it through
// args.back().
std::vector<std::string> GenerateArgs(const std::string& templatePath, const std::string& x, const std::string& y,
                                      const std::string& outputDir)
{
    return {"generate", templatePath, "--west-to-east", x, "--north-to-south", y, "--output-dir", outputDir};
}

// The positions in this list are relied on elsewhere: element 6 is the distance and element 10 the
// count, and the test of the printed lines shows both when it fails. Keep the order when adding an
// option.
std::vector<std::string> PointsArgs(const std::string& x, const std::string& y, const std::string& distance,
                                    const std::string& angle, const std::string& count)
{
    return {"points", "--origin-x", x, "--origin-y", y, "--distance", distance, "--angle", angle, "--count", count};
}

// The first list is taken by value, so the caller's own list is left as it was and calls can be
// nested. The additions go to the very end, which the usage tests need: an option without its
// value has to be the last argument, or the next option would stand where the value belongs.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// A checkpoint as a mission maker writes it by hand: 44 objects, markers, units, a trigger and a mine, every
// command in mixed case and both creating forms, several on one line, tabs, comments, and three positions that
// cannot move (an offset relative to the HQ, variables and an expression).
// The centre of the box, worked out from the positions the script was written with.
std::pair<float, float> CenterOf(const ScriptBuilder& script)
{
    // The first position seeds all four bounds, so the script must hold at least one. Starting
    // from 0 instead would stretch the box to the map's corner. For Checkpoint Kilo the bounds end
    // up as X 6060.375 to 6150 and Y 10220.25 to 10290.
    float minX = script.Values().positions[0].first;
    float maxX = minX;
    float minY = script.Values().positions[0].second;
    float maxY = minY;
    for (const auto& p : script.Values().positions) {
        minX = std::min(minX, p.first);
        maxX = std::max(maxX, p.first);
        minY = std::min(minY, p.second);
        maxY = std::max(maxY, p.second);
    }
    // Each sum is formed in double and rounded to single precision once, at the end, so that
    // adding two large floats loses no digits first. Kilo gives (6060.375 + 6150) / 2 = 6105.1875
    // and (10220.25 + 10290) / 2 = 10255.125.
    return {static_cast<float>((static_cast<double>(minX) + maxX) * 0.5),
            static_cast<float>((static_cast<double>(minY) + maxY) * 0.5)};
}

/** Where generate moves a script whose new centre is typed as X and a North-to-South Y from 15350. */
struct Move
{
    // The centre is the template's, before the move; the offset is what has to be added to each
    // position to get the copy. Tests pass the offset on to CopyBody and format the centre for the
    // expected report.
    float centerX = 0.0f;
    float centerY = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    std::string header; // the copy's first four lines, up to the new centre's
};

// This works out independently what the program should print and apply, and it holds only for runs
// that count Y from 15350. For Kilo moved to X 2500.5 and a North-to-South Y of 12000.25, the
// script Y is 3349.75 and the offset is 2500.5 - 6105.1875 = -3604.6875 and 3349.75 - 10255.125 =
// -6905.375.
Move MoveOf(const ScriptBuilder& script, double x, double northToSouth)
{
    Move move;
    std::tie(move.centerX, move.centerY) = CenterOf(script);
    // The order of rounding shows in the last printed digits. Y is brought to single precision
    // first, and the offset is then taken from that rounded value in double and rounded again, so
    // that header and positions agree with each other.
    const auto scriptY = static_cast<float>(15350.0 - northToSouth);
    move.offsetX = static_cast<float>(x - move.centerX);
    move.offsetY = static_cast<float>(static_cast<double>(scriptY) - move.centerY);
    // The header opens with an empty line and stops after the line of the new centre, without the
    // empty line that closes it. Callers add that themselves, because a rotation line or a line
    // about names may have to come in between.
    move.header = "\r\n// the original center is   " + FormatCoordinatePair(move.centerX, move.centerY) +
                  "\r\n// the calculated offset is " + FormatCoordinatePair(move.offsetX, move.offsetY) +
                  "\r\n// the new base center is   " + FormatCoordinatePair(static_cast<float>(x), scriptY) + "\r\n";
    return move;
}

// Text and Line write fixed bytes, while At, Dir, Vector and Height mark numbers that a copy may
// rewrite. The arguments of EndLine, and the last two of Line, count the positions that stay and
// the headings that cannot turn on that script line: 5 and 2 here, which makes the 7 that Stuck
// gives. Tests spell out script lines such as 21 and 77, so a line added or removed above them
// means new expectations.
ScriptBuilder CheckpointKilo()
{
    ScriptBuilder b;
    b.Line("// Checkpoint Kilo, placed by hand");
    b.Line("// X east, Y north; heights above terrain");
    b.Line("");
    b.Line("if (!isServer) exitWith {};");
    b.Line("private _objects = [];");
    b.Text("private _hq = createVehicle [\"Land_Cargo_HQ_V1_F\", [")
        .At("6105.25", " 10250.5")
        .Text(", 0], [], 0, \"CAN_COLLIDE\"];")
        .EndLine();
    b.Text("_hq setDir ").Dir("90").Text("; _hq allowDamage false;").EndLine();
    b.Text("_lamp = \"Land_LampShabby_F\" createVehicle [").At("6107.5", " 10248").Text(", 0];").EndLine();
    // Placed by its object: it follows the object and is no warning; the heading cannot turn.
    b.Line("_lamp setPos (_hq modelToWorld [3, -2, 0]); _lamp setDir (getDir _hq + 180);", 0, 1);
    b.Line("");
    // The type goes by i % 4 and the form of the command by i % 7. Since 4 and 7 have no common
    // factor, the 28 rounds of the loop below pair each type with each form exactly once.
    const char* const classes[] = {"Land_HBarrier_5_F", "Land_BagFence_Long_F", "Land_Razorwire_F",
                                   "Land_CncBarrier_F"};
    for (int i = 0; i < 28; ++i) {
        const std::string n = std::to_string(i);
        const std::string type = classes[i % 4];
        // Spread round the HQ, with decimals, negatives offsets and an exponent now and then.
        const std::string x = std::to_string(6060 + i * 3) + (i % 3 == 0 ? ".375" : ".5");
        // The rows wander over 61 metres without following a line: i = 10 gives 70 % 61 = 9, so Y
        // is 10229.25. At i = 7 the same kind of value is written with an exponent, 1.02375e4,
        // which is 10237.5 and has to be read as a position like any other.
        const std::string y = i == 7 ? "1.02375e4" : std::to_string(10220 + (i * 7) % 61) + ".25";
        switch (i % 7) {
        case 0:
            // This form is reached for i = 0, 7, 14 and 21, with headings 0, 91, 182 and 341.1.
            // The last one is there for the rotation test: 341.1 + 37.5 = 378.6 passes the full
            // circle and has to come out as 18.6.
            b.Text("_o" + n + " = createVehicle [\"" + type + "\", [")
                .At(x, " " + y)
                .Text(", 0], [], 0, \"CAN_COLLIDE\"]; _o" + n + " setDir ")
                .Dir(i == 21 ? "341.1" : std::to_string(i * 13))
                .Text(";")
                .EndLine();
            break;
        case 1:
            // The type stands before the command here, and SetDir is in mixed case. The negative
            // heading checks the other end of the circle: turned by 37.5, -15 becomes 22.5.
            b.Text("_o" + n + " = \"" + type + "\" createVehicle [")
                .At(x, " " + y)
                .Text(", 0]; _o" + n + " SetDir ")
                .Dir("-15")
                .Text(";")
                .EndLine();
            break;
        case 2:
            // Two positions share the script line, one from the creation and one from SetPosATL
            // after a tab, and both must move. The 0.05 is a height above terrain and is written
            // as fixed text, so a copy that touched it would differ.
            b.Text("_o" + n + " = createvehicle [\"" + type + "\", [")
                .At(x, y)
                .Text(",0], [], 0, \"NONE\"];\t_o" + n + " SetPosATL [")
                .At(x, " " + y + " ")
                .Text(", 0.05];")
                .EndLine();
            break;
        case 3:
            // Single quotes and blanks on both sides of the numbers are part of what a
            // hand-written script may hold. The blanks are given to At together with the number,
            // while the trailing comment is plain text that must come through unchanged.
            b.Text("_o" + n + " = CREATEVEHICLE ['" + type + "', [")
                .At(" " + x + " ", y + " ")
                .Text(", 0 ], [], 0, 'NONE']; // row " + n)
                .EndLine();
            break;
        case 4:
            // The height is marked here because it is measured from the sea, not from the ground.
            // Four objects of this form, four placed by setPosWorld in the next one and the
            // ammunition box further down make the 9 sea-level positions in the expected report.
            b.Text("_o" + n + " = createSimpleObject [\"a3\\structures_f\\mil\\" + type + ".p3d\", [")
                .At(x, " " + y)
                .Text(", ")
                .Height("4.12")
                .Text("]];")
                .EndLine();
            break;
        case 5:
            // The script assigns _hqPos nowhere, so the creating position cannot be moved and
            // EndLine counts one position that stays. The setPosWorld on the same line holds plain
            // numbers and does move. One script line can therefore be both changed in the copy and
            // named in the warning.
            b.Text("_o" + n + " = createVehicle [\"" + type + "\", _hqPos, [], 0, \"NONE\"]; _o" + n + " setPosWorld [")
                .At(x + "\t", " " + y)
                .Text(", ")
                .Height("4.1")
                .Text("];")
                .EndLine(1);
            break;
        default:
            // This form takes two script lines, one that creates the object and one that places it
            // again and sets its direction. Both positions are recorded.
            b.Text("_o" + n + " = createVehicle [\"" + type + "\", [")
                .At(x, " " + y)
                .Text(", 0], [], 0, \"NONE\"];")
                .EndLine();
            // The first vector is the direction, of length 1 since 0.6 * 0.6 + 0.8 * 0.8 = 1, and
            // the second points straight up. Their third components are fixed text, as a turn
            // about the vertical leaves them alone. The old position in the comment must neither
            // move nor count: X 6000 would widen the box beyond its western edge at 6060.375.
            b.Text("_o" + n + " setPos [")
                .At(x, " " + y)
                .Text(", 0]; _o" + n + " setVectorDirAndUp [[")
                .Vector("0.6", " 0.8")
                .Text(", 0], [")
                .Vector("0", "0")
                .Text(",1]]; // was setPos [6000, 10000, 0]")
                .EndLine();
            break;
        }
        b.Line("_objects pushBack _o" + n + ";");
    }
    b.Line("  // the gate");
    // The gate is created and placed at the same spot, so the same pair is recorded twice and has
    // to be rewritten twice. Its up vector leans a little, which gives the rotation a second
    // vector whose first two components are not both 0.
    b.Text("_gate = createVehicle [\"Land_BarGate_F\", [")
        .At("6131.8", " 10282.6")
        .Text(", 0], [], 0, \"CAN_COLLIDE\"]; _gate setPosATL [")
        .At("6131.8", " 10282.6")
        .Text(", 0]; _gate setVectorDirAndUp [[")
        .Vector("-0.28", " 0.96")
        .Text(", 0], [")
        .Vector(" 0", " 0.0998")
        .Text(", 0.995]];")
        .EndLine();
    // The box is created in one place and then put two metres further along each axis. Both pairs
    // count and both move, so their distance is kept as well.
    b.Text("_box = createVehicle [\"AmmoBox\", [")
        .At("6110", " 10256")
        .Text(", 0], [], 0, \"NONE\"]; _box setPosWorld [")
        .At("6112.0", " 10258.0")
        .Text(", ")
        .Height("4.1")
        .Text("];")
        .EndLine();
    // The position is plain numbers and moves, but the up vector is taken from the terrain and
    // cannot be turned. That is the second argument of EndLine: the line is absent from the move
    // warning and appears only in the one about rotation.
    b.Text("_flag = \"Flag_NATO_F\" CreateVehicle [")
        .At("6102.5", " 10250.25")
        .Text(", 0]; _flag setVectorUp surfaceNormal getPos _flag;")
        .EndLine(0, 1);
    b.Text("_light = \"Land_Camping_Light_F\" createVehicleLocal [").At("6104", " 10252").Text(", 0];").EndLine();
    // Nothing in the script says what _v is, and nothing needs to: the numbers in the command are
    // enough for the position to move. On the next line the coordinates are variables, so that
    // position stays and is counted.
    b.Text("_v setPos [").At("6120\t", " 10263").Text(", 0];").EndLine();
    b.Line("_v setPos [_x, _y, 0];", 1);
    // The position is worked out from the HQ at run time. Once the HQ has moved it is right
    // without any change, so it is not counted as staying, while the literal heading of 45 still
    // turns.
    b.Text("_crate setPosATL [(getPos _hq select 0) + 5, (getPos _hq select 1), 0]; _crate setDir ")
        .Dir("45")
        .Text(";")
        .EndLine(0); // it follows the HQ
    b.Line("");
    b.Line("private _grp = createGroup west;");
    b.Text("\"B_Soldier_TL_F\" createUnit [[")
        .At("6100", " 10245")
        .Text(", 0], _grp, \"this setUnitPos 'UP'\"];")
        .EndLine();
    b.Text("_u = _grp createUnit [\"B_Soldier_F\", [").At("6101.5", " 10245").Text(", 0], [], 0, \"FORM\"];").EndLine();
    b.Text("_dog = createAgent [\"Fin_random_F\", [").At("6099", " 10247.5").Text(", 0], [], 5, \"NONE\"];").EndLine();
    // The marker's name is what the last warning of the expected report lists, since a second copy
    // of the script would create kilo_hq again. The marker kilo_gate below is only placed and
    // turned, never created here, and is not listed.
    b.Text("_m = createMarker [\"kilo_hq\", [")
        .At("6105.25", " 10250.5")
        .Text("]]; _m setMarkerType \"b_hq\";")
        .EndLine();
    b.Text("\"kilo_gate\" setMarkerPosLocal [")
        .At("6131.8", "10282.6")
        .Text("]; \"kilo_gate\" setMarkerDirLocal ")
        .Dir("37.5")
        .Text(";")
        .EndLine();
    b.Text("_t = createTrigger [\"EmptyDetector\", [").At("6105", " 10265").Text(", 0]];").EndLine();
    // The mine has to stay the last position written: the rotation test takes positions.back() as
    // the point from which it measures bearings. It is also the north-eastern corner of the box,
    // at 6150, 10290, so moving it changes the centre.
    b.Text("createMine [\"APERSBoundingMine\", [").At("6150", " 10290").Text(", 0], [], 0];").EndLine();
    b.Line("if (count _objects > 40) then {");
    b.Line("    { _x enableSimulationGlobal false } forEach _objects;");
    b.Line("};");
    return b;
}

// The folder must exist, as is_empty throws for a path that is not there. A test that expects no
// folder at all asks exists instead.
bool IsEmptyDir(const std::string& path)
{
    return fs::is_empty(fs::u8path(path));
}

// GoogleTest builds a new fixture object for each test, so each gets its own m_dir and starts
// without the files of another.
class CliTest : public ::testing::Test
{
protected:
    // The folder may already be there: create_directories accepts that, and one test calls this in
    // a loop with the same name. The path comes back in the form that m_dir.File gives it and
    // without a final separator.
    std::string MakeDir(const std::string& name) const
    {
        fs::create_directories(fs::u8path(m_dir.File(name)));
        return m_dir.File(name);
    }

    TempDir m_dir;
};

// The two runs differ only in the separator at the end of the folder. Both copies hold the same
// bytes, because the file's number shows in its name alone, so the printed path is what proves
// that the second run went on to outpost009.
TEST_F(CliTest, GenerateWritesTheOutpostCopyByteForByteAndNeverOverwrites)
{
    // Given without a final separator: one is added.
    const std::string out = MakeDir("out");
    const std::string first = out + kSep + "outpost008.sqf";
    const std::string second = out + kSep + "outpost009.sqf";

    const CliRun run1 = RunCli(GenerateArgs(kOutpostPath, "5000", "2000", out));
    EXPECT_EQ(run1.exitCode, 0);
    EXPECT_EQ(run1.out, status::kFileCreated + first + "\n");
    EXPECT_EQ(run1.err, kOutpostReport);
    EXPECT_EQ(ReadBytes(first), kOutpostOutput);

    // Every run numbers from the template's name again and moves past the file that is there.
    const CliRun run2 = RunCli(GenerateArgs(kOutpostPath, "5000", "2000", out + kSep));
    EXPECT_EQ(run2.exitCode, 0);
    EXPECT_EQ(run2.out, status::kFileCreated + second + "\n");
    EXPECT_EQ(ReadBytes(second), kOutpostOutput);
    EXPECT_EQ(ReadBytes(first), kOutpostOutput);
}

TEST_F(CliTest, GenerateReadsNumbersByTheFieldRulesAndKeepsUtf8Paths)
{
    // "5d3" is 5000 and " 2e3 " is 2000, as typed into the window's edits. The names hold characters of no ANSI
    // code page, one of them beyond 16 bits.
    const std::string out = MakeDir("Ausgabe \xC3\xA9\xE2\x82\xAC");
    // The folder of the template and the output folder are named differently, so reading a path
    // and writing one are both tried with such characters. The printed line must give the output
    // path back byte for byte.
    const std::string folder = "Vorlage \xC5\x81 \xF0\x9D\x84\x9E";
    MakeDir(folder);
    const std::string templatePath = m_dir.Write(folder + "/outpost007.sqf", ReadBytes(kOutpostPath));

    const CliRun run = RunCli(GenerateArgs(templatePath, "5d3", " 2e3 ", out));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, status::kFileCreated + out + kSep + "outpost008.sqf\n");
    EXPECT_EQ(ReadBytes(out + kSep + "outpost008.sqf"), kOutpostOutput);
}

TEST_F(CliTest, GenerateTakesTheWayYIsCountedFromTheCommandLine)
{
    // Each of these asks for script Y 13350, the outpost copy's new centre.
    const std::vector<std::vector<std::string>> yOptions = {
        {"--south-to-north", "13350"},
        {"--north-to-south", "2000", "--north-to-south-origin", "15350"},
        {"--north-to-south", "7110", "--north-to-south-origin", "20460"},
        {"--north-to-south-origin", "1.5d4", "--north-to-south", "1650"},
        {"--north-to-south", "-3350", "--north-to-south-origin", "10000"},
    };
    // The five spellings lead to one Y: 13350 itself, 15350 - 2000, 20460 - 7110, 15000 - 1650 and
    // 10000 + 3350. Two of them also put the origin before or after the value it belongs to, so
    // the order of the options must not matter. Each round has its own folders, which keeps the
    // copy's name at outpost008.
    for (std::size_t i = 0; i < yOptions.size(); ++i) {
        const std::string out = MakeDir("out" + std::to_string(i));
        const CliRun run =
            RunCli(With({"generate", kOutpostPath, "--west-to-east", "5000", "--output-dir", out}, yOptions[i]));
        EXPECT_EQ(run.exitCode, 0) << yOptions[i][1] << run.err;
        EXPECT_EQ(ReadBytes(out + kSep + "outpost008.sqf"), kOutpostOutput) << yOptions[i][1];

        // A turn goes about that same new centre, whichever way its Y was given.
        const std::string turnedOut = MakeDir("turned" + std::to_string(i));
        const CliRun turned = RunCli(
            With({"generate", kOutpostPath, "--west-to-east", "5000", "--rotate", "90", "--output-dir", turnedOut},
                 yOptions[i]));
        EXPECT_EQ(turned.exitCode, 0) << yOptions[i][1] << turned.err;
        const std::string copy = ReadBytes(turnedOut + kSep + "outpost008.sqf");
        EXPECT_NE(copy.find("// the new base center is   5000.0000 , 13350.0000\r\n"
                            "// the rotation is          90.0000 deg clockwise\r\n"),
                  std::string::npos)
            << yOptions[i][1] << copy;
        // The object placed at 1400, 3800 lies 200 east and 400 north of the centre 1200, 3400. A
        // quarter turn clockwise makes that 400 east and 200 south, and from the new centre 5000,
        // 13350 this is 5400, 13150.
        EXPECT_NE(copy.find("_v setPos [ 5400.0000 , 13150.0000, 0];\r\n"), std::string::npos) << yOptions[i][1];
    }
}

// The coordinates go to stdout alone and the report to stderr, so a script can take the centre
// from the output as it is. The centre is the middle of the template's two positions, 1000, 3000
// and 1400, 3800.
TEST_F(CliTest, CenterPrintsTheTemplateCentre)
{
    const CliRun run = RunCli({"center", kOutpostPath});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "1200.0000 , 3400.0000\n");
    EXPECT_EQ(run.err, kOutpostReport);
}

// The builder predicts the whole copy, so a single comparison covers the moved numbers and each
// byte between them. The report is then compared whole as well, which ties the counts of
// positions, of those left alone and of sea-level heights to the script.
TEST_F(CliTest, GenerateMovesEveryObjectOfARealScriptAndNamesTheLinesLeftAlone)
{
    const ScriptBuilder script = CheckpointKilo();
    // This stops the test early if the script shrinks: with few positions the comparisons below
    // would still pass but would say little.
    ASSERT_GE(script.Values().positions.size(), 40u);
    const std::string templatePath = m_dir.Write("kilo014.sqf", script.Bytes(true));
    const std::string out = MakeDir("out");

    const CliRun run = RunCli(GenerateArgs(templatePath, "2500.5", "12000.25", out));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, status::kFileCreated + out + kSep + "kilo015.sqf\n");

    const Move move = MoveOf(script, 2500.5, 12000.25);
    const float centerX = move.centerX;
    const float centerY = move.centerY;
    // The new centre is written out as numbers here, 15350 - 12000.25 = 3349.75, so that a mistake
    // in MoveOf cannot hide by being repeated in the expectation.
    EXPECT_NE(move.header.find("// the new base center is   2500.5000 , 3349.7500\r\n"), std::string::npos);
    EXPECT_EQ(ReadBytes(out + kSep + "kilo015.sqf"),
              move.header + "\r\n" + script.CopyBody(move.offsetX, move.offsetY));

    std::string lines;
    for (const std::size_t line : script.UnmovedLines()) {
        lines += (lines.empty() ? "" : ", ") + std::to_string(line);
    }
    // The joined list comes from the builder's own line counting, and this fixed text checks that
    // counting before the list is used in the report below.
    EXPECT_EQ(lines, "21, 36, 51, 66, 77");
    EXPECT_EQ(run.err, "Positions: " + std::to_string(script.Values().positions.size()) + ", center: " +
                           FormatCoordinatePair(centerX, centerY) + "\nWarning: " + std::to_string(script.Unmoved()) +
                           " positions will not move, on lines " + lines +
                           ".\nHeights: 9 sea-level positions will follow the ground.\n"
                           "Warning: 1 name will be the same in every copy: kilo_hq.\n");
}

/** A composition script as mission makers write them, with the kinds of lines a copy has to read rightly. */
struct NovemberScript
{
    // The line numbers beside the script are read from LineCount right after a line was ended, so
    // they count from 1 and name the line just written. Tests build their expected reports from
    // them and need no change when the script grows.
    ScriptBuilder script;
    std::vector<std::size_t> placeholderLines;
    std::size_t lookAlikeLine = 0;
    std::size_t flagLine = 0;
    std::size_t markerLine = 0; // where the marker nov_hq is made
};

// The script mixes positions that move with look-alikes that must not: commented-out code,
// placeholders at 0, 0, 0, a plain array and a marker's place read back. The look-alikes are
// written as fixed text, so they take no part in the expected centre. That centre is 11528.25,
// 9434.5, from X 11480.25 to 11576.25 and Y 9400.5 to 9468.5.
NovemberScript OutpostNovember()
{
    NovemberScript n;
    ScriptBuilder& b = n.script;
    // A position inside a block comment is no position. If the 1000, 1000 of the draft were
    // counted, the box would reach far to the south-west and the centre in the copy's header would
    // be wrong.
    b.Line("/*");
    b.Line("    Outpost November, spawned by the server");
    b.Line("    _old setPos [1000, 1000, 0]; // the first draft");
    b.Line("*/");
    b.Line("if (!isServer) exitWith {};");
    // The position is held by a variable and moves where the variable is set. The two lines that
    // use it, once as _hqPos and once as _HQPOS, then need no change and must raise no warning, as
    // names in these scripts are the same in any case.
    b.Text("private _hqPos = [").At("11533.004", " 9433.5479").Text(", 0];").EndLine();
    b.Line("_hq = \"Land_Cargo_HQ_V1_F\" createVehicle _hqPos; _hq setDir 90;");
    b.Line("_grp = createGroup west;");
    b.Line("\"B_officer_F\" createUnit [_HQPOS, _grp];");
    // The marker is created on this line and its number is kept, because the report names nov_hq
    // as a name that each copy would share. The same string appears again with setMarkerDir and in
    // the flag's line, where renaming has to reach it too.
    b.Text("_m = createMarker [\"nov_hq\", [").At("11530", " 9430").Text("]]; \"nov_hq\" setMarkerDir 45;").EndLine();
    n.markerLine = b.LineCount();
    b.Line("private _initCodes = [];");
    const char* const types[] = {"Land_HBarrier_5_F", "Land_BagFence_Long_F", "Land_Razorwire_F"};
    for (int i = 0; i < 25; ++i) {
        const std::string k = std::to_string(i);
        const std::string x = std::to_string(11480 + i * 4) + ".25";
        const std::string y = std::to_string(9400 + (i * 13) % 70) + ".5";
        const std::string type = types[i % 3];
        switch (i % 5) {
        case 0: // the editor's export: created at the ground, then placed above the sea
            // The same X and Y are written twice, and only the second place carries a height above
            // the sea. This form comes up for i = 0, 5, 10, 15 and 20, hence the 5 sea-level
            // positions in the expected reports. The round i = 0 also sets the western and
            // southern edges of the box.
            b.Text("_o" + k + " = createVehicle [\"" + type + "\", [")
                .At(x, " " + y)
                .Text(", 0], [], 0, \"CAN_COLLIDE\"]; _o" + k + " setPosWorld [")
                .At(x, " " + y)
                .Text(", ")
                .Height("15.2145")
                .Text("];")
                .EndLine();
            break;
        case 1: // created at the map's corner, then placed
            // The corner 0, 0, 0 is fixed text: it is a stopgap until SETPOS places the object, so
            // it stays as it is and is reported as a note, not a warning. Counted as a position,
            // it would pull the centre halfway to the map's corner. The five lines are 13, 19, 25,
            // 31 and 37 of the script.
            b.Text("_o" + k + " = \"" + type + "\" createVehicle [0,0,0]; _o" + k + " SETPOS [")
                .At(x, y)
                .Text(", 0];")
                .EndLine();
            n.placeholderLines.push_back(b.LineCount());
            break;
        case 2: // a unit whose init string places it again
            // The second position sits inside a string that the script runs later. It has to move
            // with the first one, or the unit would walk back to the old base, and the doubled
            // quotes around Middle must stay doubled.
            b.Text("_u" + k + " = _grp createUnit [\"B_Soldier_F\", [")
                .At(x, " " + y)
                .Text(", 0], [], 0, \"NONE\"]; _initCodes set [count _initCodes, [_u" + k + ", \"this setPosATL [")
                .At(x, y)
                .Text(",0]; this setDir 320; this setUnitPos \"\"Middle\"\"\"]];")
                .EndLine();
            break;
        case 3: // an older place, commented out on the line
            // The commented-out place comes before the real one on the same line. Skipping the
            // whole line would lose a real position, and ignoring the comment marks would move
            // 6000, 6000 too, so the comment's end has to be found within the line.
            b.Text("/* _o" + k + " setPos [6000, 6000, 0]; */ _o" + k + " = createVehicle ['" + type + "', [")
                .At(" " + x + " ", y)
                .Text(", 0], [], 0, 'NONE'];")
                .EndLine();
            break;
        default: // a waypoint and a camera
            // A waypoint nests its position in another pair of brackets, and a camera has a height
            // that is not 0. Both are positions of the base and move like the objects.
            b.Text("_wp" + k + " = _grp addWaypoint [[").At(x, " " + y).Text(", 0], 0];").EndLine();
            b.Text("_cam" + k + " = \"camera\" camCreate [").At(x, " " + y).Text(", 10];").EndLine();
            break;
        }
    }
    // The trigger's area is also an array that starts with two numbers, but 5 and 20 are its size.
    // It is fixed text here, so a copy that moved it would fail the comparison.
    b.Text("_trg = createTrigger [\"EmptyDetector\", [")
        .At("11500", " 9420")
        .Text(", 0]]; _trg setTriggerArea [5, 20, 317.068, true, 5];")
        .EndLine();
    b.Text("_v setVehiclePosition [[").At("11510", " 9410").Text(", 0], [], 0, \"NONE\"];").EndLine();
    // The array has the shape of a position, yet it goes to a function of which the script shows
    // nothing. It is left alone and reported, so the user can decide. It lies outside the box, at
    // 11600.5, 9480.5, so counting it would shift the expected centre.
    b.Line("[[11600.5, 9480.5, 0], west, 4] call nov_fnc_spawnPatrol;");
    n.lookAlikeLine = b.LineCount();
    b.Line("_flag setPos (getMarkerPos \"nov_hq\");"); // it follows the marker
    n.flagLine = b.LineCount();
    // Two small numbers in an array are not reported as looking like a position: the expected
    // warning speaks of one array, the one handed to the patrol function.
    b.Line("_far = [1, 2];");
    b.Line("/* spare crates");
    b.Line("_c1 setPos [11540, 9440, 0];");
    b.Line("*/");
    return n;
}

// The copy is compared whole, and then the report with its details. The expected details are put
// together from the line numbers in NovemberScript, in the order in which the program prints them.
TEST_F(CliTest, GenerateMovesAWholeCompositionAndDetailsNameWhatStays)
{
    const NovemberScript november = OutpostNovember();
    const ScriptBuilder& script = november.script;
    ASSERT_GE(script.Values().positions.size(), 40u);
    const std::string templatePath = m_dir.Write("november001.sqf", script.Bytes(false));
    const std::string out = MakeDir("out");

    const CliRun run = RunCli(With(GenerateArgs(templatePath, "5000", "9000", out), {"--details"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Move move = MoveOf(script, 5000.0, 9000.0);
    const float centerX = move.centerX;
    const float centerY = move.centerY;
    const float offsetX = move.offsetX;
    const float offsetY = move.offsetY;
    const std::string header = move.header + "\r\n";
    // Every object moves by the offset, those in init strings and variables too; no other byte changes.
    EXPECT_EQ(ReadBytes(out + kSep + "november002.sqf"), header + script.CopyBody(offsetX, offsetY));

    std::string placeholders;
    std::string details;
    for (const std::size_t line : november.placeholderLines) {
        placeholders += (placeholders.empty() ? "" : ", ") + std::to_string(line);
    }
    const std::size_t flagLine = november.flagLine;
    // Going through the script line by line puts the entries in ascending order whatever their
    // kind: the placeholders on 13 to 37, then the array on 44 and the flag on 45.
    for (std::size_t line = 1; line <= script.LineCount(); ++line) {
        for (const std::size_t placeholder : november.placeholderLines) {
            details +=
                placeholder == line ? "line " + std::to_string(line) + ": placeholder: placeholder at 0 , 0\n" : "";
        }
        details +=
            line == november.lookAlikeLine ? "line " + std::to_string(line) + ": array: looks like a position\n" : "";
        details += line == flagLine ? "line " + std::to_string(line) + ": setPos: follows an object's position\n" : "";
    }
    details += "line " + std::to_string(november.markerLine) + ": name nov_hq: the same in every copy\n";
    EXPECT_EQ(run.err, "Positions: " + std::to_string(script.Values().positions.size()) +
                           ", center: " + FormatCoordinatePair(centerX, centerY) +
                           "\nWarning: 1 array looks like a position but will not move, " + "on line " +
                           std::to_string(november.lookAlikeLine) +
                           ".\nNote: " + std::to_string(november.placeholderLines.size()) +
                           " placeholder positions at 0 , 0 stay as they are, on lines " + placeholders +
                           ".\nHeights: 5 sea-level positions will follow the ground.\n"
                           "Warning: 1 name will be the same in every copy: nov_hq.\n" +
                           details);

    // Loading a template gives the same report whether a copy is made or not, so center must print
    // on stderr exactly what generate printed. The points command loads no template and refuses
    // the option as a usage error.
    const CliRun center = RunCli({"center", templatePath, "--details"});
    EXPECT_EQ(center.exitCode, 0);
    EXPECT_EQ(center.out, FormatCoordinatePair(centerX, centerY) + "\n");
    EXPECT_EQ(center.err, run.err);
    EXPECT_EQ(RunCli({"points", "--details"}).exitCode, 2);
}

TEST_F(CliTest, GenerateAddsTheGroundsHeightInEachModeAndRenamesOnRequest)
{
    // The reference is bound to a member of the returned object, which keeps that whole temporary
    // alive until the end of the test.
    const ScriptBuilder& script = OutpostNovember().script;
    const std::string templatePath = m_dir.Write("november001.sqf", script.Bytes(false));
    const std::string out = MakeDir("out");
    const Move move = MoveOf(script, 5000.0, 9000.0);
    const float offsetX = move.offsetX;
    const float offsetY = move.offsetY;
    const std::string& header = move.header;
    // In this mode the term added to a sea-level height is the ground's height at the new centre
    // less that at the old one, so it is the same for all objects and their relative heights are
    // kept. The new centre is 5000 and 15350 - 9000 = 6350, the old one 11528.25, 9434.5.
    const std::string shape = " + (getTerrainHeightASL [5000.0000, 6350.0000] - getTerrainHeightASL [" +
                              FormatCoordinate(move.centerX) + ", " + FormatCoordinate(move.centerY) + "])";
    const std::string asWritten;
    struct Mode
    {
        const char* name;
        // This is what CopyBody is to add to the heights above the sea; nullptr asks it for the
        // ground mode's own text, the one the tests without --heights expect.
        const std::string* term;
        const char* line;
    } const modes[] = {{"ground", nullptr, "follow the ground"},
                       {"shape", &shape, "keep the base's shape"},
                       {"absolute", &asWritten, "stay as written"}};
    // The copies land in one folder and are numbered on from november001, so the three modes give
    // 002, 003 and 004. The order of the table therefore decides which file is read for which
    // mode.
    int number = 2;
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        const CliRun run = RunCli(With(GenerateArgs(templatePath, "5000", "9000", out), {"--heights", mode.name}));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string name = "november00" + std::to_string(number++) + ".sqf";
        EXPECT_EQ(ReadBytes(out + kSep + name), header + "\r\n" + script.CopyBody(offsetX, offsetY, mode.term));
        EXPECT_NE(run.err.find(std::string("\nHeights: 5 sea-level positions will ") + mode.line + ".\n"),
                  std::string::npos);
    }
    // An unknown mode is a usage error and writes no file. The next run would otherwise find 005
    // taken, and its names would end in another number.
    EXPECT_EQ(RunCli(With(GenerateArgs(templatePath, "5000", "9000", out), {"--heights", "sea"})).exitCode, 2);

    // Unique names: the marker's name takes the file's number wherever it stands, the marker's text does not.
    const CliRun renamed = RunCli(With(GenerateArgs(templatePath, "5000", "9000", out), {"--unique-names"}));
    ASSERT_EQ(renamed.exitCode, 0) << renamed.err;
    std::string expected = header + "// the names end in         _005\r\n\r\n" + script.CopyBody(offsetX, offsetY);
    // The search includes both quotes, eight characters in all, and the number goes in at offset
    // 7, just before the closing quote: "nov_hq" becomes "nov_hq_005". A longer name that only
    // begins with nov_hq would not match.
    for (std::size_t at = 0; (at = expected.find("\"nov_hq\"", at)) != std::string::npos; at += 8) {
        expected.insert(at + 7, "_005");
    }
    EXPECT_EQ(ReadBytes(out + kSep + "november005.sqf"), expected);
}

// A base as the editor exports it: a gate and its trigger, snipers whose init strings name each other, layers kept
// in missionNamespace, a marker, an action, and text that speaks of the gate.
constexpr const char* kEditorExport =
    "// exported from the editor\r\n"
    "private _this = \"Land_BarGate_F\" createVehicle [6100, 10250, 0];\r\n"
    "gate_main = _this; // the bar gate\r\n"
    "missionNamespace setVariable [\"layer_gate\", [_this], true];\r\n"
    "_this = createTrigger [\"EmptyDetector\", [6110, 10255, 0], true];\r\n"
    "trg_Gate = _this;\r\n"
    "_this setTriggerStatements [\"this && alive gate_main\", \"call{gate_main animate [\"\"Door_1_rot\"\", 1]; "
    "hint \"\"the gate opens\"\"}\", \"Gate_Main animate [\"\"Door_1_rot\"\", 0]\"];\r\n"
    "_grp = createGroup west;\r\n"
    "_this = _grp createUnit [\"B_sniper_F\", [6120, 10260, 0], [], 0, \"CAN_COLLIDE\"];\r\n"
    "sniper_1 = _this;\r\n"
    "[_this, \"this doWatch sniper_2; [sniper_1, sniper_2] joinSilent group this\"] call BIS_fnc_initVehicle;\r\n"
    "_this = _grp createUnit [\"B_spotter_F\", [6122, 10261, 0], [], 0, \"CAN_COLLIDE\"];\r\n"
    "sniper_2 = _this;\r\n"
    "_this setVehicleInit \"BIS_grpSnipers = group this; this doWatch sniper_1\";\r\n"
    "missionNamespace setVariable [\"layer_snipers\", [sniper_1, sniper_2], true];\r\n"
    "_m = createMarker [\"mrk_gate\", getPos gate_main]; \"mrk_gate\" setMarkerText \"Gate\";\r\n"
    "sniper_1 addAction [\"Open the gate\", \"gate_main animate ['Door_1_rot', 1]; deleteVehicle trg_gate\"];\r\n"
    "{ _x hideObject true } forEach (missionNamespace getVariable \"layer_snipers\"); hint \"open the gate\";\r\n"
    "[] spawn { waitUntil { triggerActivated trg_gate }; BIS_grpSnipers setBehaviour \"STEALTH\" };\r\n";

// The names --details lists, and what it says of each.
std::map<std::string, std::string> DetailedNames(const std::string& err)
{
    std::map<std::string, std::string> names;
    for (std::size_t at = 0; (at = err.find(": name ", at)) != std::string::npos;) {
        const std::size_t name = at + 7;
        const std::size_t colon = err.find(": ", name);
        const std::size_t end = err.find('\n', colon);
        names[err.substr(name, colon - name)] = err.substr(colon + 2, end - colon - 2);
        at = end;
    }
    return names;
}

// How often the name stands as a whole word, in any case, in the copy's lines outside "//" comments.
std::size_t WholeWordUses(const std::string& copy, const std::string& name)
{
    // These scripts do not tell upper from lower case, so name and text are both lowered before
    // they are compared: trg_Gate and trg_gate are one name. The unsigned char is needed because
    // tolower is undefined for negative values, which the bytes of UTF-8 text can be.
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    // An underscore is part of a word. With that, sniper_1 is not found inside sniper_1_002, and
    // the tests can tell a name that was left behind from one that took its number.
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; };
    const std::string wanted = lower(name);
    std::size_t uses = 0;
    for (std::size_t begin = 0; begin < copy.size();) {
        // The last line may have no line end; its end is then the end of the text.
        std::size_t end = copy.find('\n', begin);
        end = end == std::string::npos ? copy.size() : end;
        // The line is cut at the first "//" that belongs to it. The search may return a place on a
        // later line or none at all, and both are greater than end, so the smaller of the two is
        // the right limit. Without the cut, a name in a remark such as "// the bar gate" could
        // count as a use.
        const std::string line = lower(copy.substr(begin, std::min(copy.find("//", begin), end) - begin));
        for (std::size_t at = 0; (at = line.find(wanted, at)) != std::string::npos; at += wanted.size()) {
            const std::size_t after = at + wanted.size();
            uses += (at == 0 || !word(line[at - 1])) && (after == line.size() || !word(line[after])) ? 1 : 0;
        }
        begin = end + 1;
    }
    return uses;
}

// The runs share one output folder and their order sets the numbers: two plain runs give gate002
// and gate003, the two with kept names gate004 and gate005. The refused runs at the end must leave
// gate006 free.
TEST_F(CliTest, UniqueNamesReachEveryUseOfAnEditorExportAndKeptNamesStay)
{
    const std::string templatePath = m_dir.Write("gate001.sqf", kEditorExport);
    const std::string out = MakeDir("out");
    const auto generate = [&](const std::vector<std::string>& more) {
        return RunCli(
            With(GenerateArgs(templatePath, "5000", "9000", out), With({"--unique-names", "--details"}, more)));
    };
    const CliRun first = generate({});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::map<std::string, std::string> names = DetailedNames(first.err);
    // Names are listed as the template spells them where they are set, so trg_Gate keeps its
    // capital although later lines write trg_gate. They come from different kinds of places:
    // assignments, missionNamespace, an init string and a marker.
    const std::set<std::string> expected{"gate_main", "layer_gate",     "trg_Gate",      "sniper_1",
                                         "sniper_2",  "BIS_grpSnipers", "layer_snipers", "mrk_gate"};
    std::set<std::string> listed;
    for (const auto& [name, what] : names) {
        listed.insert(name);
        EXPECT_EQ(what, "ends in the copy's number") << name;
    }
    EXPECT_EQ(listed, expected);
    EXPECT_NE(first.err.find("\nNames: 8 names will end in the copy's number.\n"), std::string::npos) << first.err;
    EXPECT_EQ(first.err.find("will not move"), std::string::npos) << first.err; // the marker follows the gate
    EXPECT_NE(first.err.find(": createMarker: follows an object's position\n"), std::string::npos) << first.err;

    const CliRun second = generate({});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const std::string copy2 = ReadBytes(out + kSep + "gate002.sqf");
    const std::string copy3 = ReadBytes(out + kSep + "gate003.sqf");
    // Two copies are compared because one alone could not show that they are independent. For
    // gate_main, copy 2 must hold gate_main_002 and neither the bare name nor gate_main_003, and
    // copy 3 must hold no gate_main_002.
    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        // Every use took the number, and no copy reaches a name of the other.
        EXPECT_EQ(WholeWordUses(copy2, name), 0u);
        EXPECT_GT(WholeWordUses(copy2, name + "_002"), 0u);
        EXPECT_EQ(WholeWordUses(copy3, name + "_002"), 0u);
        EXPECT_EQ(WholeWordUses(copy2, name + "_003"), 0u);
    }
    // Text stays text, and a string's quotes stay doubled.
    EXPECT_NE(copy2.find("hint \"\"the gate opens\"\"}\", \"Gate_Main_002 animate [\"\"Door_1_rot\"\", 0]\"];"),
              std::string::npos);
    // The word gate is also part of messages and of the marker's label. These are for the player
    // to read, and only names of the script's own objects may take the number.
    EXPECT_NE(copy2.find("hint \"open the gate\";"), std::string::npos);
    EXPECT_NE(copy2.find("setMarkerText \"Gate\";"), std::string::npos);
    EXPECT_NE(copy2.find("gate_main_002 = _this; // the bar gate\r\n"), std::string::npos);

    // Kept names stay as they are everywhere, and only they.
    struct Keep
    {
        // The names are passed as a user may type them: in another case, in any order and with a
        // blank after the comma. The expected header gives the template's spelling, so SNIPER_1
        // shows as sniper_1, and it puts layer_gate before mrk_gate although they were typed the
        // other way round.
        const char* names;
        std::set<std::string> kept;
        const char* header;
    } const keeps[] = {
        {"SNIPER_1", {"sniper_1"}, "// the names end in         _004, but for sniper_1\r\n"},
        {"mrk_gate, layer_gate",
         {"mrk_gate", "layer_gate"},
         "// the names end in         _005, but for layer_gate, mrk_gate\r\n"},
    };
    int number = 4;
    for (const Keep& keep : keeps) {
        SCOPED_TRACE(keep.names);
        const CliRun run = generate({"--keep-names", keep.names});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string copy = ReadBytes(out + kSep + "gate00" + std::to_string(number++) + ".sqf");
        EXPECT_NE(copy.find(keep.header), std::string::npos) << copy.substr(0, 300);
        for (const auto& [name, what] : DetailedNames(run.err)) {
            const bool kept = keep.kept.count(name) != 0;
            EXPECT_EQ(what, kept ? "kept" : "ends in the copy's number") << name;
            // A kept name must still be found as a whole word in the copy, and a renamed one must
            // be gone. One comparison covers both directions, so keeping too many names fails as
            // surely as keeping too few.
            EXPECT_EQ(WholeWordUses(copy, name) > 0, kept) << name;
        }
        EXPECT_NE(run.err.find(std::to_string(keep.kept.size()) +
                               (keep.kept.size() == 1 ? " name is kept" : " names are kept") +
                               " and will be the same in every copy: "),
                  std::string::npos)
            << run.err;
    }

    // A name that is not the template's, or names to keep without renaming, is a usage error; nothing is written.
    const std::string gen = " (kestrovan-cli generate --help shows the usage)\n";
    const struct Refusal
    {
        std::vector<std::string> args;
        std::string err;
    } refusals[] = {
        {{"--unique-names", "--keep-names", "sniper_1,sniper_9"},
         "kestrovan-cli: --keep-names: sniper_9 is not a name of the template" + gen},
        {{"--keep-names", "sniper_1"}, "kestrovan-cli: --keep-names: goes with --unique-names" + gen},
        {{"--unique-names", "--keep-names", "sniper_1,,gate_main"},
         "kestrovan-cli: --keep-names: an empty name in \"sniper_1,,gate_main\"" + gen},
    };
    // The three refusals are usage errors with exit code 2 and one line that quotes the option.
    // The whole list of names is checked first: sniper_1 is valid in the first case, yet sniper_9
    // beside it stops the run.
    for (const Refusal& refusal : refusals) {
        const CliRun run = RunCli(With(GenerateArgs(templatePath, "5000", "9000", out), refusal.args));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, refusal.err);
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(out + kSep + "gate006.sqf")));
}

TEST_F(CliTest, GenerateAtPointsWritesACopyAtEveryPointOfAPointsFile)
{
    const std::string out = MakeDir("out");
    const std::string points = m_dir.Write("line.txt", "5000.0000 , 6000.0000\r\n5000.0000 , 6400.0000\r\n\r\n");
    const CliRun run = RunCli(
        {"generate", kOutpostPath, "--at-points", points, "--rotate", "10", "--turn-with-line", "--output-dir", out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, status::kFileCreated + out + kSep + "outpost008.sqf\nCopies: 2\n");
    // The line runs north, so the copies turn by the typed 10 degrees only; each is generate's copy at its point.
    std::string expected;
    // The expected file is built from single runs, one per point, each in its own folder, and
    // their copies are joined in the order of the points. The line from 5000, 6000 to 5000, 6400
    // heads due north, which is a bearing of 0, so --turn-with-line adds nothing to the 10
    // degrees.
    for (const char* y : {"6000", "6400"}) {
        const std::string single = MakeDir(std::string("single") + y);
        ASSERT_EQ(RunCli({"generate", kOutpostPath, "--west-to-east", "5000", "--south-to-north", y, "--rotate", "10",
                          "--output-dir", single})
                      .exitCode,
                  0);
        expected += ReadBytes(single + kSep + "outpost008.sqf");
    }
    EXPECT_EQ(ReadBytes(out + kSep + "outpost008.sqf"), expected);
    // A points file whose lines end in CR alone holds the same points.
    const std::string crPoints = m_dir.Write("line-cr.txt", "5000.0000 , 6000.0000\r5000.0000 , 6400.0000\r\r");
    const std::string crOut = MakeDir("out-cr");
    ASSERT_EQ(RunCli({"generate", kOutpostPath, "--at-points", crPoints, "--rotate", "10", "--turn-with-line",
                      "--output-dir", crOut})
                  .exitCode,
              0);
    EXPECT_EQ(ReadBytes(crOut + kSep + "outpost008.sqf"), expected);

    // Refused whole, with nothing written: a line that is no point, no points, a point out of range, a centre too.
    const std::string bad = m_dir.Write("bad.txt", "5000 , 6000\nroad end\n");
    const std::string empty = m_dir.Write("empty.txt", "\r\n");
    const std::string distant = m_dir.Write("far.txt", "5000 , 6000\n3e9 , 6000\n");
    const std::string refused = MakeDir("refused");
    struct Refusal
    {
        // These are added to a command that already has a template and an output folder. The last
        // two cases check the options against each other, so they end with 2, whereas the first
        // three are about what the file holds and end with 1.
        std::vector<std::string> args;
        int exitCode;
        std::string err; // the last line of stderr
    } const refusals[] = {
        {{"--at-points", bad}, 1, "Error: not a point on line 2 of " + bad + ".\n"},
        {{"--at-points", empty}, 1, "Error: no points in " + empty + ".\n"},
        {{"--at-points", distant},
         1,
         "Error: new center out of range.\n"
         "a copy at one of the points would put positions beyond what a script position can hold\n"},
        {{"--at-points", points, "--west-to-east", "5"}, 2, ""},
        {{"--turn-with-line", "--west-to-east", "5", "--south-to-north", "5"}, 2, ""},
    };
    for (const Refusal& r : refusals) {
        std::vector<std::string> args = {"generate", kOutpostPath, "--output-dir", refused};
        args.insert(args.end(), r.args.begin(), r.args.end());
        const CliRun result = RunCli(args);
        EXPECT_EQ(result.exitCode, r.exitCode) << r.args[0];
        // Where no text is given, the exit code alone is checked. The size is asserted before the
        // subtraction, because a shorter stderr would make the unsigned start position wrap round.
        if (!r.err.empty()) {
            ASSERT_GE(result.err.size(), r.err.size());
            EXPECT_EQ(result.err.substr(result.err.size() - r.err.size()), r.err);
        }
        EXPECT_TRUE(IsEmptyDir(refused));
    }
}

// A turned copy is not compared byte for byte. Its numbers are read back and checked by what a
// rotation must preserve: distances between positions, one common change in all bearings and
// headings, and the length of vectors. Rounding in the last digit then does not matter, while a
// wrong centre or sense of turning does.
TEST_F(CliTest, GenerateTurnsARealScriptWithEveryHeading)
{
    const ScriptBuilder script = CheckpointKilo();
    const std::string templatePath = m_dir.Write("kilo014.sqf", script.Bytes(true));
    const std::string out = MakeDir("out");

    const CliRun run = RunCli(With(GenerateArgs(templatePath, "2500.5", "12000.25", out), {"--rotate", "37.5"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string copy = ReadBytes(out + kSep + "kilo015.sqf");

    // Six header lines, the fourth new one saying the turn; then every line of the script, where only the numbers
    // of positions and headings may differ.
    std::size_t bodyStart = 0;
    // Each round moves past one line end. The six lines are the empty one that opens the header,
    // the original centre, the offset, the new centre, the rotation and the empty one that closes
    // it.
    for (int i = 0; i < 6; ++i) {
        bodyStart = copy.find("\r\n", bodyStart) + 2;
    }
    const std::string header = copy.substr(0, bodyStart);
    EXPECT_NE(header.find("\r\n// the new base center is   2500.5000 , 3349.7500\r\n"
                          "// the rotation is          37.5000 deg clockwise\r\n\r\n"),
              std::string::npos)
        << header;
    ScriptBuilder::CopyValues turned;
    // ReadCopy follows the script's own text and collects the numbers in between. It also proves
    // that nothing but numbers changed. The sizes are asserted afterwards, since the loops below
    // use one index for both lists.
    ASSERT_TRUE(script.ReadCopy(std::string_view(copy).substr(bodyStart), turned)) << copy;
    const ScriptBuilder::CopyValues& original = script.Values();
    ASSERT_EQ(turned.positions.size(), original.positions.size());
    ASSERT_EQ(turned.headings.size(), original.headings.size());
    ASSERT_EQ(turned.vectors.size(), original.vectors.size());

    // Every distance between two objects is kept to within 0.01 m.
    const auto distance = [](const ScriptBuilder::Pair& p, const ScriptBuilder::Pair& q) {
        return std::hypot(static_cast<double>(p.first) - q.first, static_cast<double>(p.second) - q.second);
    };
    for (std::size_t i = 0; i < original.positions.size(); ++i) {
        // Starting at i + 1 takes each pair once and leaves out the distance of a position to
        // itself.
        for (std::size_t j = i + 1; j < original.positions.size(); ++j) {
            EXPECT_NEAR(distance(turned.positions[i], turned.positions[j]),
                        distance(original.positions[i], original.positions[j]), 0.01)
                << i << " " << j;
        }
    }
    const auto bearing = [](const ScriptBuilder::Pair& from, const ScriptBuilder::Pair& to) {
        // The arguments are the east and the north difference in that order, the reverse of the
        // usual mathematical use. The result is then 0 for north and grows clockwise, as headings
        // in the scripts do: a point due east gives atan2(1, 0), which is 90 degrees.
        return std::atan2(static_cast<double>(to.first) - from.first, static_cast<double>(to.second) - from.second) *
               180.0 / 3.14159265358979323846;
    };
    // Adding two full circles keeps the value given to fmod positive, since fmod would hand on a
    // negative sign. A heading that went from 341.1 to 18.6 gives -322.5 + 720 = 397.5, and the
    // remainder is 37.5.
    const auto turnOf = [](double before, double after) { return std::fmod(after - before + 720.0, 360.0); };
    // Bearings seen from the mine at the edge of the base turn by 37.5 degrees too.
    const auto& mineBefore = original.positions.back();
    const auto& mineAfter = turned.positions.back();
    for (std::size_t i = 0; i < original.positions.size(); ++i) {
        // Close to the mine a bearing is ruled by rounding: at 5 metres, 0.01 degrees is less than
        // a millimetre. The condition also leaves out the mine itself, which has no direction from
        // its own place.
        if (distance(original.positions[i], mineBefore) > 5.0) {
            EXPECT_NEAR(turnOf(bearing(mineBefore, original.positions[i]), bearing(mineAfter, turned.positions[i])),
                        37.5, 0.01)
                << i;
        }
    }

    // Every setDir grows by 37.5, modulo 360; every direction vector keeps its unit length.
    for (std::size_t i = 0; i < original.headings.size(); ++i) {
        // Beyond the right difference, the written heading has to lie in one circle: 341.1 must
        // come out as 18.6, not as 378.6, and -15 as 22.5.
        EXPECT_GE(turned.headings[i], 0.0f);
        EXPECT_LT(turned.headings[i], 360.0f);
        EXPECT_NEAR(turnOf(original.headings[i], turned.headings[i]), 37.5, 0.0002) << original.headings[i];
    }
    for (std::size_t i = 0; i < original.vectors.size(); ++i) {
        const auto& [a, b] = original.vectors[i];
        const auto& [turnedA, turnedB] = turned.vectors[i];
        // Only the first two components are recorded. The square of the third follows from the
        // length of 1 and does not change in a turn about the vertical: for the gate's 0 and
        // 0.0998 it is about 0.99. Added to the turned pair, it must give the length 1 again.
        const double c2 = 1.0 - static_cast<double>(a) * a - static_cast<double>(b) * b; // the vectors are unit ones
        EXPECT_NEAR(std::sqrt(static_cast<double>(turnedA) * turnedA + static_cast<double>(turnedB) * turnedB + c2),
                    1.0, 5e-4)
            << a << ", " << b;
    }

    // The report names the lines where positions or headings stay, after what loading found.
    const auto list = [](const std::vector<std::size_t>& lines) {
        std::string text;
        for (const std::size_t line : lines) {
            text += (text.empty() ? "" : ", ") + std::to_string(line);
        }
        return text;
    };
    // The 7 are the 5 positions that stay, the lamp's heading, which is computed from the HQ, and
    // the flag's up vector. Positions are counted again in the second warning because neither a
    // move nor a turn can reach them.
    EXPECT_EQ(script.Stuck(), 7);
    const std::string lastLines = "Warning: 5 positions will not move, on lines " + list(script.UnmovedLines()) +
                                  ".\nHeights: 9 sea-level positions will follow the ground.\n"
                                  "Warning: 1 name will be the same in every copy: kilo_hq.\n"
                                  "Warning: 7 positions or headings will not move, on lines " +
                                  list(script.StuckLines()) + ".\n";
    EXPECT_EQ(list(script.StuckLines()), "9, 21, 36, 51, 66, 74, 77");
    ASSERT_GE(run.err.size(), lastLines.size());
    // Only the end of stderr is compared, as the line with the count and centre comes before it
    // and is covered by the test without a turn.
    EXPECT_EQ(run.err.substr(run.err.size() - lastLines.size()), lastLines);
}

// The picture's path is put last on purpose: further options go in before it, and tests that print
// args.back() then show the file concerned.
std::vector<std::string> PreviewArgs(const std::string& templatePath, const std::string& file,
                                     const std::vector<std::string>& more = {})
{
    return With(With({"preview", templatePath}, more), {"--output", file});
}

// How many times the text holds the part.
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST_F(CliTest, GenerateTurnsByTheAngleReducedBeforeItIsRounded)
{
    // Rounded to a float first, 999999999 would be 1e9 and turn by 280. Up to 1e19 either way, the angle is reduced
    // modulo 360 in double: each turns exactly as the angle it names.
    const struct
    {
        // The second number is the first reduced to one circle: 999999999 - 2777777 * 360 = 279,
        // and 720000003.75 - 2000000 * 360 = 3.75. For negative angles the remainder is taken up
        // from below, so -1e9 leaves -280, which turns like 80.
        const char* typed;
        const char* same;
    } cases[] = {{"999999999", "279"}, {"-999999999", "81"},     {"1e9", "280"},
                 {"-1e9", "80"},       {"720000003.75", "3.75"}, {"1e19", "280"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The two runs write to folders of their own, so both copies are called outpost008 and can
        // be compared directly. The folder's name holds the angle to keep the cases apart.
        const std::string typed = MakeDir(std::string("typed") + c.typed);
        const std::string same = MakeDir(std::string("same") + c.typed);
        ASSERT_EQ(RunCli(With(GenerateArgs(kOutpostPath, "5000", "2000", typed), {"--rotate", c.typed})).exitCode, 0);
        ASSERT_EQ(RunCli(With(GenerateArgs(kOutpostPath, "5000", "2000", same), {"--rotate", c.same})).exitCode, 0);
        EXPECT_EQ(ReadBytes(typed + kSep + "outpost008.sqf"), ReadBytes(same + kSep + "outpost008.sqf"));
    }
}

TEST_F(CliTest, PreviewWritesAPictureOfTheTemplateAndTheCopy)
{
    struct Case
    {
        // Without a new centre or a rotation the picture shows the template alone. A rotation by
        // itself is enough for a copy, which is then turned where it stands, and the flag says
        // which of the two groups of shapes to expect.
        const char* name;
        std::vector<std::string> options;
        bool copy;
    };
    const Case cases[] = {
        {"the template alone", {}, false},
        {"moved and turned", {"--west-to-east", "5000", "--north-to-south", "2000", "--rotate", "37.5"}, true},
        {"North-to-South Y with its own origin",
         {"--west-to-east", "1300", "--north-to-south", "100", "--north-to-south-origin", "3600"},
         true},
        {"turned in place", {"--rotate", "-90"}, true},
        {"Y from the south", {"--west-to-east", "1300", "--south-to-north", "3500"}, true},
    };
    // The number makes each file name new, as preview refuses to write over a file that is there.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder that is not there yet, and a name beyond ASCII.
        const std::string file = m_dir.File("pictures") + kSep + "vorschau-\xc3\xbc" + std::to_string(++n) + ".svg";
        const CliRun run = RunCli(PreviewArgs(kOutpostPath, file, c.options));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, status::kFileCreated + file + "\n");
        EXPECT_EQ(run.err, kOutpostReport);
        const std::string svg = ReadBytes(file);
        // A reverse search that may start only at 0 can match nothing but the beginning, so this
        // asks whether the file starts with these bytes.
        EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<svg ", 0), 0u);
        EXPECT_EQ(Count(svg, "</svg>"), 1u);
        EXPECT_EQ(Count(svg, "<g id=\"template\""), 1u);
        EXPECT_EQ(Count(svg, "<g id=\"copy\""), c.copy ? 1u : 0u);
        // Two positions in the template, as many in the copy, each a dot; and the ground.
        EXPECT_EQ(Count(svg, "<rect "), c.copy ? 5u : 3u);
    }
}

/** The grid's Y values along the left edge read in the convention the centre was given in. */
TEST_F(CliTest, PreviewGridCountsYAsTheCentreWasGiven)
{
    // The Y values of the grid's labels at the left edge.
    const auto leftLabels = [this](const std::vector<std::string>& options, const std::string& name) {
        const std::string file = m_dir.File(name);
        const CliRun run = RunCli(PreviewArgs(kOutpostPath, file, options));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const std::string svg = ReadBytes(file);
        std::vector<long> values;
        const std::string start = "x=\"2.00\" y=\"";
        // The search begins at the grid's group and looks for texts at the left margin by their x
        // attribute. The label's number stands between the end of the tag and the next one and is
        // read as a whole number.
        for (std::size_t at = svg.find(start, svg.find("<g id=\"grid\"")); at != std::string::npos;
             at = svg.find(start, at + 1)) {
            const std::size_t text = svg.find('>', at) + 1;
            values.push_back(std::stol(svg.substr(text, svg.find('<', text) - text)));
        }
        return values;
    };
    // The same copy, its Y typed from the south and North-to-South from 10000.
    const std::vector<long> south = leftLabels({"--west-to-east", "1300", "--south-to-north", "3500"}, "s.svg");
    const std::vector<long> north =
        leftLabels({"--west-to-east", "1300", "--north-to-south", "6500", "--north-to-south-origin", "10000"}, "n.svg");
    ASSERT_FALSE(south.empty());
    ASSERT_EQ(north.size(), south.size());
    // Both runs put the copy at the same place, since 10000 - 6500 = 3500, so the grid lines are
    // the same and only their labels differ. A line labelled 3500 when Y counts from the south
    // must read 6500 when it counts from 10000 in the north.
    for (std::size_t i = 0; i < south.size(); ++i) {
        EXPECT_EQ(north[i], 10000 - south[i]) << i;
    }
}

// A preview does not look for a free name as generate does, because the user has named the file.
// It fails, says which file is in the way and leaves its bytes alone. The template was read before
// that, so its report still comes first.
TEST_F(CliTest, PreviewNeverOverwritesAFile)
{
    const std::string file = m_dir.Write("taken.svg", "mine\r\n");
    const CliRun run = RunCli(PreviewArgs(kOutpostPath, file, {"--rotate", "90"}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, kOutpostReport + status::kCannotCreateFile + file + "\n" + file + ": already exists\n");
    EXPECT_EQ(ReadBytes(file), "mine\r\n");
}

// With an anchor, that point and not the centre of the box lands on the new centre, so the offset
// is 5000 - 1400 = 3600 and 13350 - 3800 = 9550. The other object, at 1000, 3000, goes to 4600,
// 12550. Turned by 90 degrees, its distance of 400 west and 800 south becomes 800 west and 400
// north, which is 4200, 13750.
TEST_F(CliTest, AnAnchorGoesToTheNewCentreAndTheCopyTurnsAboutIt)
{
    const std::string out = MakeDir("out");
    const std::string header = "\r\n// the anchor is            1400.0000 , 3800.0000\r\n"
                               "// the calculated offset is 3600.0000 , 9550.0000\r\n"
                               "// the new base center is   5000.0000 , 13350.0000\r\n";
    const struct
    {
        std::vector<std::string> more;
        std::string header;
        std::string body;
    } cases[] = {
        {{"--anchor", "1400,3800"},
         header + "\r\n",
         "_v = createVehicle [_t, [ 4600.0000 , 12550.0000, 0], [], 0, _m];\r\n"
         "_v setPos [ 5000.0000 , 13350.0000, 0];\r\n"},
        // Blanks around the numbers are no part of them, and the field rules read them.
        {{"--anchor", " 14d2 , 3.8e3 ", "--rotate", "90"},
         header + "// the rotation is          90.0000 deg clockwise\r\n\r\n",
         "_v = createVehicle [_t, [ 4200.0000 , 13750.0000, 0], [], 0, _m];\r\n"
         "_v setPos [ 5000.0000 , 13350.0000, 0];\r\n_v setDir 180.0000;\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.more.back());
        const CliRun run = RunCli(With(GenerateArgs(kOutpostPath, "5000", "2000", out), c.more));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, kOutpostReport);
        // Both cases write to the same folder and get different numbers, so the file's path is
        // taken from what the program printed: the fixed words in front and the line end behind
        // are cut off.
        const std::string copy = ReadBytes(run.out.substr(
            std::string(status::kFileCreated).size(), run.out.size() - 1 - std::string(status::kFileCreated).size()));
        EXPECT_EQ(copy.substr(0, c.header.size()), c.header);
        EXPECT_EQ(copy.substr(c.header.size(), c.body.size()), c.body);
    }

    // The copy at the points puts the same anchor on every point.
    const std::string points = m_dir.Write("road.txt", "6000.0000 , 7000.0000\r\n8000.0000 , 9000.0000\r\n");
    // The anchor is the place of the template's first object, so that object must stand exactly on
    // each point of the file, once per copy. The header with the anchor is repeated as well,
    // because each copy brings its own.
    const CliRun atPoints = RunCli(
        {"generate", kOutpostPath, "--at-points", points, "--anchor", "1000,3000", "--output-dir", MakeDir("points")});
    ASSERT_EQ(atPoints.exitCode, 0) << atPoints.err;
    const std::string copies = ReadBytes(m_dir.File("points") + kSep + "outpost008.sqf");
    EXPECT_EQ(Count(copies, "// the anchor is            1000.0000 , 3000.0000\r\n"), 2u);
    EXPECT_EQ(Count(copies, "[ 6000.0000 , 7000.0000, 0]"), 1u);
    EXPECT_EQ(Count(copies, "[ 8000.0000 , 9000.0000, 0]"), 1u);

    // In the preview the anchor is ringed, on the template and on the copy; turned in place, about the anchor.
    const std::string svg = m_dir.File("anchor.svg");
    const CliRun preview = RunCli(PreviewArgs(kOutpostPath, svg, {"--anchor", "1400,3800", "--rotate", "90"}));
    ASSERT_EQ(preview.exitCode, 0) << preview.err;
    const std::string picture = ReadBytes(svg);
    EXPECT_EQ(Count(picture, "<g id=\"anchor\""), 1u);
    const std::size_t ring = picture.find("<g id=\"anchor\"");
    // The rings are counted within the anchor's group alone, up to its closing tag, so that
    // circles elsewhere in the picture cannot add to the two.
    EXPECT_EQ(Count(picture.substr(ring, picture.find("</g>", ring) - ring), "<circle "), 2u);

    // Two plain numbers, else a usage error that names the value; nothing is written.
    const std::string gen = " (kestrovan-cli generate --help shows the usage)";
    // The list goes through the ways to miss the form X,Y: one number, three, another separator, a
    // word, an empty half, brackets and nothing at all. The message quotes the value as typed.
    // MakeDir runs again for each one and finds the folder already there.
    for (const char* bad : {"1400", "1400,3800,0", "1400;3800", "abc,1", "1,", "[1400, 3800]", ""}) {
        SCOPED_TRACE(bad);
        const CliRun run =
            RunCli(With(GenerateArgs(kOutpostPath, "5000", "2000", MakeDir("refused")), {"--anchor", bad}));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "kestrovan-cli: --anchor: not two numbers X,Y: \"" + std::string(bad) + "\"" + gen + "\n");
        EXPECT_TRUE(IsEmptyDir(m_dir.File("refused")));
    }
    const CliRun centre = RunCli({"center", kOutpostPath, "--anchor", "1,2"});
    EXPECT_EQ(centre.exitCode, 2);
    EXPECT_EQ(centre.err, "kestrovan-cli: unknown option --anchor (kestrovan-cli center --help shows the usage)\n");
}

TEST_F(CliTest, PreviewPutsTheMapPictureBeneathByReference)
{
    std::string png = "\x89PNG\r\n\x1a\n";
    // The length has to be given, because the zero bytes would otherwise end the string at once.
    // What stands here is the start of a PNG header with a width and height of 1024 each and no
    // pixels after it, which is enough for a check that reads only the size.
    png += std::string("\0\0\0\x0dIHDR\0\0\x04\0\0\0\x04\0", 16);
    MakeDir("maps");
    const std::string map = m_dir.Write("maps/terrain map.png", png);
    const std::string svg = m_dir.File("pictures") + kSep + "with map.svg";
    const CliRun run = RunCli(PreviewArgs(kOutpostPath, svg, {"--map", map, "--map-size", "8192"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string picture = ReadBytes(svg);
    EXPECT_EQ(Count(picture, "<image id=\"map\""), 1u);
    // By its path from the picture's own folder, so that the two can be moved together.
    EXPECT_EQ(Count(picture, " href=\"../maps/terrain%20map.png\" xlink:href=\"../maps/terrain%20map.png\""), 1u);
    // SVG paints in the order of the file. The map has to come before the template's shapes, or it
    // would cover them.
    EXPECT_LT(picture.find("<image id=\"map\""), picture.find("<g id=\"template\""));

    // A picture that is not there, not a picture, or not square is refused before anything is written.
    const std::string pre = " (kestrovan-cli preview --help shows the usage)";
    std::string wide = png;
    // The width begins at byte 16 of the file with its highest byte first. Changing byte 18 from 4
    // to 8 doubles it, so the picture is 2048 by 1024 and no longer square, as the expected
    // message says.
    wide[18] = '\x08';
    const std::string notSquare = m_dir.Write("wide.png", wide);
    const std::string text = m_dir.Write("notes.png", "not a picture");
    const struct
    {
        std::vector<std::string> options;
        int exitCode;
        std::string err;
    } refusals[] = {
        {{"--map", m_dir.File("missing.png"), "--map-size", "100"},
         1,
         kOutpostReport + "Error: cannot read map picture.\n" + m_dir.File("missing.png") + ": no such file\n"},
        {{"--map", text, "--map-size", "100"},
         1,
         kOutpostReport + "Error: cannot read map picture.\n" + text + ": is not a PNG or JPEG picture\n"},
        {{"--map", notSquare, "--map-size", "100"},
         1,
         kOutpostReport + "Error: cannot read map picture.\n" + notSquare +
             ": is 2048 by 1024 pixels, not square (a map picture covers the terrain's square)\n"},
        {{"--map", map}, 2, "kestrovan-cli: --map requires --map-size" + pre + "\n"},
        {{"--map-size", "100"}, 2, "kestrovan-cli: --map-size requires --map" + pre + "\n"},
        {{"--map", map, "--map-size", "-5"},
         2,
         "kestrovan-cli: --map-size: not a size in metres above 0: \"-5\"" + pre + "\n"},
    };
    // Cases with exit code 1 show the template's report before the error, as the map is looked at
    // after the template was read. Those with 2 do not, because the options are checked before any
    // file is opened. One file name serves all cases, since none may create it.
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.options.back());
        const std::string file = m_dir.File("refused.svg");
        const CliRun refused = RunCli(PreviewArgs(kOutpostPath, file, r.options));
        EXPECT_EQ(refused.exitCode, r.exitCode);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err, r.err);
        EXPECT_FALSE(fs::exists(fs::u8path(file)));
    }
}

TEST_F(CliTest, PointsPrintTheLinesOfTheList)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string out;
    };
    // The angle is counted clockwise from north, so 45 degrees adds 10 * sin 45 = 7.0711 to X and
    // as much to Y. The case at 15350 shows the rounding: each point is the one before plus the
    // step, in single precision. The steps end in .0996, .1992 and .2988, where a direct 15350 + 3
    // * 0.1 would print .2998.
    const std::vector<Case> cases = {
        {PointsArgs("100", "200", "10", "45", "2"), "107.0711 , 207.0711\n114.1421 , 214.1421\n"},
        {PointsArgs("0", "0", "10", "-45", "1"), "-7.0711 , 7.0711\n"},
        {PointsArgs("0", "0", "10", "90", "2"), "10.0000 , -0.0000\n20.0000 , -0.0000\n"},
        {PointsArgs("15350", "15350", "0.1", "0", "3"),
         "15350.0000 , 15350.0996\n15350.0000 , 15350.1992\n15350.0000 , 15350.2988\n"},
        // "1d2" is 100; blanks around a number are no part of it.
        {PointsArgs("0", "0", "1d2", "0", " 2 "), "0.0000 , 100.0000\n0.0000 , 200.0000\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, 0) << c.args[6] << " " << c.args[10];
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
    }
}

// Unlike a copy or a preview, a list of points replaces the file that is there. In the file the
// lines end in CR LF, on stdout in LF alone, and stdout then carries just the line that names the
// file.
TEST_F(CliTest, PointsWithOutputReplaceTheFileWithCrLfLines)
{
    const std::string file = m_dir.Write("points.txt", "old content that must go\r\n");

    const CliRun run = RunCli(With(PointsArgs("100", "200", "10", "45", "2"), {"--output", file}));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, status::kFileCreated + file + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadBytes(file), "107.0711 , 207.0711\r\n114.1421 , 214.1421\r\n");
}

TEST_F(CliTest, RefusalsAndFailuresPrintTheWindowTextAndExitOne)
{
    const std::string out = MakeDir("out");
    const std::string blocker = m_dir.Write("plain-file", "not a directory");
    const std::string empty = m_dir.Write("empty007.sqf", "");
    const std::string missing = m_dir.File("missing007.sqf");
    struct Case
    {
        std::vector<std::string> args;
        std::string err;
    };
    const std::string loaded = kOutpostReport;
    // The points checks come in a fixed order, distance, then angle, then count, and several cases
    // break more than one rule to show which is reported. A distance of -0 is too small, not
    // negative, and an angle of 180 passes while 180.0001 does not. The value 1e39 is read as a
    // number but is beyond what single precision can hold.
    const std::vector<Case> cases = {
        {PointsArgs("0", "0", "-1", "0", "1"), status::kNegativeDistance},
        // Only the first failed check is reported.
        {PointsArgs("0", "0", "-1", "270", "0"), status::kNegativeDistance},
        {PointsArgs("0", "0", "-0", "0", "1"), status::kDistanceTooSmall},
        {PointsArgs("0", "0", "1e-8", "0", "1"), status::kDistanceTooSmall},
        {PointsArgs("0", "0", "10", "180.0001", "0"), status::kAngleTooLarge},
        {PointsArgs("0", "0", "10", "180", "0"), status::kTooFewPoints},
        {PointsArgs("0", "0", "10", "0", "100001"), status::kTooManyPoints},
        // The whole value is read, however long, not only its first 39 characters (19 for the count).
        {PointsArgs("0", "0", std::string(39, '0') + "1", "0", "1"), std::string()},
        {PointsArgs("1e39", "0", "10", "0", "1"), status::kCoordinatesOutOfRange},
        // Each error is followed by the line that says what and why, naming the path.
        {With(PointsArgs("0", "0", "10", "0", "1"), {"--output", out}),
         status::kCannotCreateFile + out + "\n" + out + ": is a folder"},
        {With(PointsArgs("0", "0", "10", "0", "1"), {"--output", blocker + kSep + "p.txt"}),
         status::kCannotCreateFolder + blocker + "\n" + blocker + ": is a file, not a folder"},
        {{"center", missing}, status::kCannotReadTemplate + std::string("\n") + missing + ": no such file"},
        {{"center", empty}, status::kCannotReadTemplate + std::string("\n") + empty + ": is empty"},
        {GenerateArgs(missing, "0", "0", out),
         status::kCannotReadTemplate + std::string("\n") + missing + ": no such file"},
        {GenerateArgs(empty, "0", "0", out), status::kCannotReadTemplate + std::string("\n") + empty + ": is empty"},
        // A template that was read is reported before the failure.
        {GenerateArgs(kOutpostPath, "1e39", "0", out),
         loaded + status::kCenterOutOfRange +
             "\nthe new centre 1e39 , 0 would put positions beyond what a script position can hold"},
        {GenerateArgs(kOutpostPath, "0", "0", blocker),
         loaded + status::kCannotCreateFolder + blocker + "\n" + blocker + ": already exists"},
        {GenerateArgs(kOutpostPath, "0", "0", blocker + kSep + "out"),
         loaded + status::kCannotCreateFolder + blocker + kSep + "out\n" + blocker + ": is a file, not a folder"},
        {PreviewArgs(missing, out + kSep + "p.svg"),
         status::kCannotReadTemplate + std::string("\n") + missing + ": no such file"},
        {PreviewArgs(kOutpostPath, out + kSep + "p.svg", {"--west-to-east", "1e39", "--south-to-north", "0"}),
         loaded + status::kCenterOutOfRange +
             "\nthe new centre 1e39 , 0 would put positions beyond what a script position can hold"},
        {PreviewArgs(kOutpostPath, out), loaded + status::kCannotCreateFile + out + "\n" + out + ": is a folder"},
        {PreviewArgs(kOutpostPath, blocker + kSep + "p.svg"),
         loaded + status::kCannotCreateFolder + blocker + "\n" + blocker + ": is a file, not a folder"},
    };
    for (const auto& c : cases) {
        // The case with the distance of forty characters is expected to succeed, so it does not
        // fit the checks of this loop and is run by itself below.
        if (c.err.empty()) {
            continue;
        }
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err + "\n");
    }
    // All refused runs were given this folder or one beside it, and a failure must not leave a
    // half-written or empty file behind.
    EXPECT_TRUE(IsEmptyDir(out));
    // The distance is 39 zeros followed by a 1. Cut after 39 characters it would be 0 and refused
    // as too small; read whole it is 1, and the point lies one metre north.
    const CliRun longValue = RunCli(PointsArgs("0", "0", std::string(39, '0') + "1", "0", "1"));
    EXPECT_EQ(longValue.exitCode, 0) << longValue.err;
    EXPECT_EQ(longValue.out, "0.0000 , 1.0000\n");
}

// Two levels are missing in each path, and the file must still be written. The folders are left to
// the program, so m_dir.File is used here and not MakeDir, which would create them.
TEST_F(CliTest, MissingOutputFoldersAreMadeWithTheFirstFile)
{
    const std::string out = m_dir.File("gone") + kSep + "deeper";
    const CliRun generated = RunCli(GenerateArgs(kOutpostPath, "5000", "2000", out));
    EXPECT_EQ(generated.exitCode, 0) << generated.err;
    EXPECT_EQ(generated.out, status::kFileCreated + out + kSep + "outpost008.sqf\n");
    EXPECT_EQ(ReadBytes(out + kSep + "outpost008.sqf"), kOutpostOutput);

    const std::string file = m_dir.File("also") + kSep + "gone" + kSep + "points.txt";
    const CliRun points = RunCli(With(PointsArgs("0", "0", "10", "0", "1"), {"--output", file}));
    EXPECT_EQ(points.exitCode, 0) << points.err;
    EXPECT_EQ(ReadBytes(file), "0.0000 , 10.0000\r\n");
}

TEST_F(CliTest, UsageErrorsExitTwoWithOneLineAndDoNothing)
{
    const std::string out = MakeDir("out");
    // This path has two uses, and in both the file must not exist. As an output it must not be
    // created when another option is wrong. As a points file it shows that a bad --rotate is
    // reported before the file is looked for.
    const std::string points = m_dir.File("points.txt");
    // The line names the option and the value; the usage is one --help away, not printed.
    const std::string all = " (kestrovan-cli --help shows the usage)";
    const std::string gen = " (kestrovan-cli generate --help shows the usage)";
    const std::string cen = " (kestrovan-cli center --help shows the usage)";
    const std::string pts = " (kestrovan-cli points --help shows the usage)";
    const std::string pre = " (kestrovan-cli preview --help shows the usage)";
    // Each entry pairs an argument list with the one line expected on stderr, without the
    // program's name in front. The end of the line points to the help of the command in question,
    // or to the general help if no command was recognised.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "missing command" + all},
        {{"frobnicate"}, "unknown command frobnicate" + all},
        {{"--frobnicate"}, "unknown option --frobnicate" + all},
        {{"--version", "extra"}, "unknown command extra" + all},
        {{"center"}, "missing TEMPLATE" + cen},
        {{"center", kOutpostPath, kOutpostPath}, "unexpected argument " + kOutpostPath + cen},
        {{"center", kOutpostPath, "--output-dir", out}, "unknown option --output-dir" + cen},
        {{"generate", "--west-to-east", "1", "--north-to-south", "1", "--output-dir", out}, "missing TEMPLATE" + gen},
        {{"generate", kOutpostPath, "--west-to-east", "1", "--output-dir", out},
         "missing option --north-to-south or --south-to-north" + gen},
        {{"generate", kOutpostPath, "--north-to-south", "1", "--output-dir", out, "--west-to-east"},
         "option --west-to-east needs a value" + gen},
        {With(GenerateArgs(kOutpostPath, "1", "1", out), {"--rotate", "abc"}), "--rotate: not a number: \"abc\"" + gen},
        {With(GenerateArgs(kOutpostPath, "1", "1", out), {"--rotate"}), "option --rotate needs a value" + gen},
        // A turn is a finite number of at most 1e19 degrees either way; inf and nan are no numbers at all.
        {With(GenerateArgs(kOutpostPath, "1", "1", out), {"--rotate", "1e300"}),
         "--rotate: not an angle: \"1e300\"" + gen},
        {With(GenerateArgs(kOutpostPath, "1", "1", out), {"--rotate", "-1e300"}),
         "--rotate: not an angle: \"-1e300\"" + gen},
        {With(GenerateArgs(kOutpostPath, "1", "1", out), {"--rotate", "1e400"}),
         "--rotate: not an angle: \"1e400\"" + gen},
        {With(GenerateArgs(kOutpostPath, "1", "1", out), {"--rotate", "2e19"}),
         "--rotate: not an angle: \"2e19\"" + gen},
        {With(GenerateArgs(kOutpostPath, "1", "1", out), {"--rotate", "-1.0000001e19"}),
         "--rotate: not an angle: \"-1.0000001e19\"" + gen},
        {With(GenerateArgs(kOutpostPath, "1", "1", out), {"--rotate", "inf"}), "--rotate: not a number: \"inf\"" + gen},
        {With(GenerateArgs(kOutpostPath, "1", "1", out), {"--rotate", "-nan"}),
         "--rotate: not a number: \"-nan\"" + gen},
        {{"generate", kOutpostPath, "--at-points", points, "--rotate", "1e300", "--output-dir", out},
         "--rotate: not an angle: \"1e300\"" + gen},
        {With(GenerateArgs(kOutpostPath, "1", "1", out), {"--rotate", "1", "--rotate", "2"}),
         "option --rotate given twice" + gen},
        {{"center", kOutpostPath, "--rotate", "90"}, "unknown option --rotate" + cen},
        {With(GenerateArgs(kOutpostPath, "1", "1", out), {"--west-to-east", "1"}),
         "option --west-to-east given twice" + gen},
        // Numbers are whole or refused: a typo never passes as a smaller number.
        {GenerateArgs(kOutpostPath, "abc", "1", out), "--west-to-east: not a number: \"abc\"" + gen},
        {GenerateArgs(kOutpostPath, "6o00", "1", out), "--west-to-east: not a number: \"6o00\"" + gen},
        {GenerateArgs(kOutpostPath, "12abc", "1", out), "--west-to-east: not a number: \"12abc\"" + gen},
        {GenerateArgs(kOutpostPath, "1", "", out), "--north-to-south: not a number: \"\"" + gen},
        {GenerateArgs(kOutpostPath, "1", "1", ""), "--output-dir: needs a directory" + gen},
        {With(GenerateArgs(kOutpostPath, "1", "1", out), {"--south-to-north", "1"}),
         "options --north-to-south and --south-to-north exclude each other" + gen},
        {With(GenerateArgs(kOutpostPath, "1", "1", out), {"--north-to-south-origin", "north"}),
         "--north-to-south-origin: not a number: \"north\"" + gen},
        {With(GenerateArgs(kOutpostPath, "1", "1", out), {"--north-to-south-origin", ""}),
         "--north-to-south-origin: not a number: \"\"" + gen},
        {With(GenerateArgs(kOutpostPath, "1", "1", out), {"--north-to-south-origin", "1e39"}),
         "--north-to-south-origin: beyond single precision: \"1e39\"" + gen},
        {{"generate", kOutpostPath, "--west-to-east", "1", "--south-to-north", "1", "--north-to-south-origin", "9",
          "--output-dir", out},
         "--north-to-south-origin requires --north-to-south" + gen},
        {{"generate", kOutpostPath, "--west-to-east", "1", "--south-to-north", "", "--output-dir", out},
         "--south-to-north: not a number: \"\"" + gen},
        {{"generate", kOutpostPath, "--west-to-east", "1", "--north-to-south-origin", "9", "--output-dir", out},
         "--north-to-south-origin requires --north-to-south" + gen},
        {{"points", "--origin-x", "0", "--origin-y", "0", "--distance", "10", "--angle", "0"},
         "missing option --count" + pts},
        {With(PointsArgs("0", "0", "10", "0", "1"), {"--output-dir", out}), "unknown option --output-dir" + pts},
        {With(PointsArgs("0", "0", "10", "0", "1"), {"extra"}), "unexpected argument extra" + pts},
        {With(PointsArgs("0", "0", "10", "0", "1"), {"--output"}), "option --output needs a value" + pts},
        {With(PointsArgs("0", "0", "10", "0", "1"), {"--output", ""}), "--output: needs a file name" + pts},
        {PointsArgs("0", "0", ".", "0", "1"), "--distance: not a number: \".\"" + pts},
        {PointsArgs("0", "abc", "10", "0", "1"), "--origin-y: not a number: \"abc\"" + pts},
        {PointsArgs("0", "0", "10", "0", "abc"), "--count: not a whole number: \"abc\"" + pts},
        {PointsArgs("0", "0", "10", "0", "2.9"), "--count: not a whole number: \"2.9\"" + pts},
        {PointsArgs("0", "0", "10", "0", "12abc"), "--count: not a whole number: \"12abc\"" + pts},
        {PointsArgs("0", "0", "10", "0", ""), "--count: not a whole number: \"\"" + pts},
        {With(PointsArgs("0", "0", "10", "0", "abc"), {"--output", points}),
         "--count: not a whole number: \"abc\"" + pts},
        {{"preview", kOutpostPath}, "missing option --output" + pre},
        {{"preview", "--output", points}, "missing TEMPLATE" + pre},
        {PreviewArgs(kOutpostPath, ""), "--output: needs a file name" + pre},
        {PreviewArgs(kOutpostPath, points, {"--west-to-east", "1"}),
         "missing option --north-to-south or --south-to-north" + pre},
        {PreviewArgs(kOutpostPath, points, {"--north-to-south", "1"}), "missing option --west-to-east" + pre},
        {PreviewArgs(kOutpostPath, points, {"--north-to-south-origin", "9"}),
         "--north-to-south-origin requires --north-to-south" + pre},
        {PreviewArgs(kOutpostPath, points, {"--west-to-east", "1", "--north-to-south", "1", "--south-to-north", "1"}),
         "options --north-to-south and --south-to-north exclude each other" + pre},
        {PreviewArgs(kOutpostPath, points, {"--rotate", "abc"}), "--rotate: not a number: \"abc\"" + pre},
        {PreviewArgs(kOutpostPath, points, {"--rotate", "1e300"}), "--rotate: not an angle: \"1e300\"" + pre},
        {PreviewArgs(kOutpostPath, points, {"--output-dir", out}), "unknown option --output-dir" + pre},
    };
    for (const auto& [args, line] : cases) {
        const CliRun run = RunCli(args);
        // The arguments are shown in brackets so that an empty one, or one with blanks, can be
        // seen in a failure message.
        std::string shown;
        for (const auto& arg : args) {
            shown += " [" + arg + "]";
        }
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_EQ(run.err, "kestrovan-cli: " + line + "\n") << shown;
    }
    EXPECT_TRUE(IsEmptyDir(out));
    EXPECT_FALSE(fs::exists(fs::u8path(points)));
}

TEST_F(CliTest, HelpAndVersionPrintOnStdoutAndExitZero)
{
    // Each command has a usage of its own.
    const CliRun points = RunCli({"points", "--help"});
    EXPECT_EQ(points.exitCode, 0);
    EXPECT_NE(points.out.find("Usage: kestrovan-cli points [OPTIONS]"), std::string::npos) << points.out;
    for (const char* option : {"--origin-x", "--origin-y", "--distance", "--angle", "--count", "--output"}) {
        EXPECT_NE(points.out.find(option), std::string::npos) << option;
    }
    // An option of another command must be missing from this help, which a shared text for all
    // commands would not satisfy.
    EXPECT_EQ(points.out.find("--west-to-east"), std::string::npos);
    const CliRun generate = RunCli({"generate", "--help"});
    EXPECT_EQ(generate.exitCode, 0);
    EXPECT_NE(generate.out.find("Usage: kestrovan-cli generate"), std::string::npos) << generate.out;
    EXPECT_NE(generate.out.find("--south-to-north"), std::string::npos);
    for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}}) {
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out.rfind("Usage:\n", 0), 0u);
        EXPECT_NE(run.out.find("kestrovan-cli generate TEMPLATE --west-to-east X --north-to-south Y "
                               "[--north-to-south-origin V] [--rotate DEG] [--output-dir DIR] [--details]\n"),
                  std::string::npos);
        EXPECT_NE(run.out.find("kestrovan-cli generate TEMPLATE --west-to-east X --south-to-north Y [--rotate DEG] "
                               "[--output-dir DIR]\n                         [--details]\n"),
                  std::string::npos);
        EXPECT_NE(run.out.find("kestrovan-cli preview TEMPLATE "), std::string::npos);
        EXPECT_EQ(run.err, "");
    }
    // The build tree is a portable program: SystemData sits beside the executable.
    const std::string bin = fs::u8path(kCli).parent_path().make_preferred().u8string() + kSep;
    const CliRun version = RunCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The whole text is compared, so the order of the lines is fixed too. The folders end in a
    // separator and the defaults file does not.
    EXPECT_EQ(version.out, std::string("kestrovan-cli ") + KESTROVAN_VERSION + "\n" +
                               "Layout: portable; output folder: " + bin + "Output" + kSep + "\n" +
                               "Defaults file: " + bin + "SystemData" + kSep + "Kestrovan.defaults\n" +
                               "Configuration folder: " + bin + "SystemData" + kSep + "\n");
}

#ifdef _WIN32
TEST_F(CliTest, AnOutputDirectoryTypedWithABackslashBeforeItsClosingQuoteIsUsed)
{
    // What cmd.exe users type: --output-dir "C:\Out\". The backslash escapes the quote, and the program is given
    // C:\Out" for the directory, followed by blanks when a redirection came after it.
    const std::string out = MakeDir("Ausgabe \xC5\x81");
    // The output directory is not passed through ShellQuote, which would double the backslash
    // before the closing quote and so remove the very case under test. The rest of the line is
    // quoted as usual, and the raw variant of RunProgram passes it on unchanged.
    const std::string args = " generate " + ShellQuote(kOutpostPath) + " --west-to-east 5000 --north-to-south 2000";
    for (const std::string& typed : {"\"" + out + "\\\"", "\"" + out + "\\\"  "}) {
        SCOPED_TRACE(typed);
        const CliRun run = RunProgramWithRawArguments(kCli, args + " --output-dir " + typed);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, status::kFileCreated + out + kSep + "outpost008.sqf\n");
        EXPECT_EQ(ReadBytes(out + kSep + "outpost008.sqf"), kOutpostOutput);
        // The copy is removed so that the second spelling is again expected to write outpost008.
        fs::remove(fs::u8path(out + kSep + "outpost008.sqf"));
    }
}

TEST_F(CliTest, DeviceNamesAreRefusedWithTheUsualLines)
{
    // Run from a folder of their own: a device must not turn into a file there, nor leave a temporary one.
    CliStart start;
    // A relative name such as con.sqf is resolved in the working directory. With an empty folder
    // there, a file made by mistake shows at the end of the test.
    start.workingDirectory = MakeDir("cwd");
    const std::string out = MakeDir("out");
    struct Case
    {
        std::vector<std::string> args;
        std::string err;
    };
    // The line after the error says that the name is a device.
    const auto device = [](const std::string& error, const std::string& name) {
        return error + "\n" + name + ": is a device, not a file";
    };
    const std::vector<Case> cases = {
        {{"center", "NUL"}, device(status::kCannotReadTemplate, "NUL")},
        {{"center", "CON"}, device(status::kCannotReadTemplate, "CON")},
        {{"center", "con.sqf"}, device(status::kCannotReadTemplate, "con.sqf")},
        {GenerateArgs("NUL", "0", "0", out), device(status::kCannotReadTemplate, "NUL")},
        {GenerateArgs("con.sqf", "0", "0", out), device(status::kCannotReadTemplate, "con.sqf")},
        {GenerateArgs(kOutpostPath, "0", "0", "NUL"),
         kOutpostReport + device(status::kCannotCreateFolder + std::string("NUL"), "NUL")},
        {With(PointsArgs("0", "0", "10", "0", "1"), {"--output", "NUL"}),
         device(std::string(status::kCannotCreateFile) + "NUL", "NUL")},
        {With(PointsArgs("0", "0", "10", "0", "1"), {"--output", "CON"}),
         device(std::string(status::kCannotCreateFile) + "CON", "CON")},
    };
    // The exit code is 1 and not 2, as the arguments are well formed and it is the device that
    // cannot be used. Where a device is the output folder, the template has been read by then and
    // its report comes first.
    for (const auto& c : cases) {
        const CliRun run = RunProgram(kCli, c.args, start);
        EXPECT_EQ(run.exitCode, 1) << c.err;
        EXPECT_EQ(run.out, "") << c.err;
        EXPECT_EQ(run.err, c.err + "\n");
    }
    EXPECT_TRUE(IsEmptyDir(start.workingDirectory));
    EXPECT_TRUE(IsEmptyDir(out));
}

TEST_F(CliTest, TheConsoleKeepsItsCodePage)
{
    // kestrovan-cli writes UTF-8 to the console it shares with the shell that started it, and gives the console
    // its own code page back when it ends.
    if (GetConsoleOutputCP() == 0) {
        // A result of 0 means that this process has no console, so one is made for the child to
        // share.
        ASSERT_TRUE(AllocConsole());
    }
    const UINT before = GetConsoleOutputCP();
    ASSERT_TRUE(SetConsoleOutputCP(850));
    const CliRun run = RunCli({"center", kOutpostPath});
    const UINT after = GetConsoleOutputCP();
    // The old code page is put back before the checks, so that the console is not left at 850
    // whatever they find. The value to test was read just before.
    SetConsoleOutputCP(before);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(after, 850u);
}
#endif

#ifdef __linux__
// The device /dev/full accepts being opened and fails each write as if the disk were full. The
// program must notice that its points were lost and not end with 0, and the message goes to
// stderr, which still works.
TEST_F(CliTest, AFailedWriteToStdoutIsReported)
{
    CliStart start;
    start.stdoutPath = "/dev/full";
    const CliRun run = RunProgram(kCli, PointsArgs("0", "0", "10", "0", "3"), start);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Error: cannot write to standard output.\n");
}
#endif

/** A program folder of its own, named with characters beyond the ANSI code pages: a copy of the binary next to
 * a SystemData/ the test writes. */
class ConfiguredDirectoryTest : public ::testing::Test
{
protected:
    // The member m_programDir is built from m_dir, so m_dir has to stay declared before it. The
    // binary is copied because the program takes its configuration from its own folder, and a test
    // could not write one into the build tree without touching the other tests. Output is made in
    // advance, so that a test can ask whether it is still empty.
    ConfiguredDirectoryTest() : m_programDir(m_dir.File(kProgramFolder) + kSep)
    {
        fs::create_directories(fs::u8path(m_programDir + "SystemData"));
        fs::create_directories(fs::u8path(m_programDir + "Output"));
        m_programName = fs::u8path(kCli).filename().u8string();
        m_program = m_programDir + m_programName;
        fs::copy_file(fs::u8path(kCli), fs::u8path(m_program));
    }

    // A file of SystemData/, by its name inside the scratch directory.
    static std::string SystemFile(const std::string& name)
    {
        // The result is relative to the scratch directory and uses plain slashes, as m_dir.Write
        // and m_dir.File take it. Expected messages use m_programDir with the platform's separator
        // instead.
        return std::string(kProgramFolder) + "/SystemData/" + name;
    }
    void WriteDefaults(const std::string& text) const { m_dir.Write(SystemFile("Kestrovan.defaults"), text); }
    void WriteProgramConfig(const std::string& text) const { m_dir.Write(SystemFile("Kestrovan.cfg"), text); }
    std::string ProgramConfig() const { return ReadBytes(m_dir.File(SystemFile("Kestrovan.cfg"))); }
    void RemoveSystemFile(const std::string& name) const { fs::remove(fs::u8path(m_dir.File(SystemFile(name)))); }
    // This only forms the path, with a separator at its end, and creates nothing. Tests can
    // therefore name a folder that the program is to make itself.
    std::string OutputDir(const std::string& name) const { return m_programDir + name + kSep; }

    // No --output-dir is given, so the folder must come from the configuration. The Y of 2000
    // leads to the known outpost copy only while the configured origin is 15350.
    CliRun Generate(const std::string& program, const CliStart& start = CliStart()) const
    {
        return RunProgram(program, {"generate", kOutpostPath, "--west-to-east", "5000", "--north-to-south", "2000"},
                          start);
    }
    CliRun Generate() const { return Generate(m_program); }

    // The literal is split in two because a hexadecimal escape takes in all hexadecimal digits
    // that follow. Written together, the letter d would become part of the escape before it.
    static constexpr const char* kProgramFolder = "Werkzeuge \xC5\x81\xC3\xB3"
                                                  "d\xC5\xBA \xF0\x9D\x84\x9E";

    TempDir m_dir;
    std::string m_programDir; // ends with a separator
    std::string m_programName;
    std::string m_program;
};

TEST_F(ConfiguredDirectoryTest, GenerateWritesIntoTheConfiguredOutputDirectory)
{
    WriteDefaults(kDefaultsText);
    WriteProgramConfig("// nothing overridden\r\n");

    const CliRun run = Generate();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The defaults name the folder Output, and since that is a relative name it is taken from the
    // program's folder, not from the working directory.
    EXPECT_EQ(run.out, status::kFileCreated + OutputDir("Output") + "outpost008.sqf\n");
    EXPECT_EQ(ReadBytes(OutputDir("Output") + "outpost008.sqf"), kOutpostOutput);
    // Nothing was overridden, so the program configuration file is left exactly as it was.
    EXPECT_EQ(ProgramConfig(), "// nothing overridden\r\n");
}

TEST_F(ConfiguredDirectoryTest, TheProgramFolderIsFoundHoweverTheProgramIsStarted)
{
    WriteDefaults(kDefaultsText);
    WriteProgramConfig("// nothing overridden\r\n");
    const std::string elsewhere = m_dir.File("elsewhere");
    fs::create_directories(fs::u8path(elsewhere));

    struct Case
    {
        const char* how;
        std::string program;
        std::string workingDirectory;
        std::string pathPrefix;
    };
    // The working directory and PATH are chosen so that each start has one right answer. The
    // relative start goes up from Output to the binary, and the one through PATH gives a bare name
    // that only the added folder can resolve. A program that trusted its working directory would
    // look for SystemData in the wrong place.
    const std::vector<Case> cases = {
        {"by its absolute path", m_program, elsewhere, ""},
        {"by a relative path", ".." + kSep + m_programName, m_programDir + "Output", ""},
        {"through PATH", "kestrovan-cli", elsewhere, m_programDir},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CliStart start;
        start.workingDirectory = c.workingDirectory;
        start.pathPrefix = c.pathPrefix;
        const CliRun run = Generate(c.program, start);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const std::string written = OutputDir("Output") + "outpost008.sqf";
        EXPECT_EQ(run.out, status::kFileCreated + written + "\n");
        EXPECT_EQ(ReadBytes(written), kOutpostOutput);
        // Removing the copy lets the next case expect outpost008 again.
        fs::remove(fs::u8path(written));
    }
    EXPECT_TRUE(IsEmptyDir(elsewhere));
}

TEST_F(ConfiguredDirectoryTest, TheProgramConfigurationOverridesAndIsNeverWritten)
{
    WriteDefaults(kDefaultsText);
    const struct
    {
        std::string programConfig;
        std::string outputFolder;
    } cases[] = {
        {"// moved elsewhere\r\n[OUTPUT_PATH] = Elsewhere\r\n[SYSTEM_PATH] = SystemData\r\n", "Elsewhere"},
        // A pinned default, a comment and notes after the end stay byte for byte.
        {"// pin it\r\n[OUTPUT_PATH] = Output\r\n[POINTS_FILE] = mypoints.txt\r\n[END]\r\nnotes\r\n", "Output"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.programConfig);
        // The file is written anew for each case and read back after the run. The program has to
        // take the output folder from it without tidying it up, even where it repeats a default or
        // holds text after [END].
        WriteProgramConfig(c.programConfig);
        const std::string written = OutputDir(c.outputFolder) + "outpost008.sqf";
        const CliRun run = Generate();
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, status::kFileCreated + written + "\n");
        EXPECT_EQ(ProgramConfig(), c.programConfig);
        fs::remove(fs::u8path(written));
        // In the first case the copy went to Elsewhere, and in the second it has just been
        // removed, so Output must be empty in both.
        EXPECT_TRUE(IsEmptyDir(OutputDir("Output")));
    }
}

TEST_F(ConfiguredDirectoryTest, GenerateCountsYFromTheConfiguredOrigin)
{
    struct Case
    {
        std::string programConfig;
        std::vector<std::string> yOptions;
    };
    // Each asks for script Y 13350, the outpost copy's new centre; a key missing keeps 15350.
    const std::vector<Case> cases = {
        {"// written before the key existed\r\n", {"--north-to-south", "2000"}},
        {"[NORTH_TO_SOUTH_ORIGIN] = 20460\r\n", {"--north-to-south", "7110"}},
        {"[NORTH_TO_SOUTH_ORIGIN] = (blank)\r\n", {"--north-to-south", "13350"}},
        // The command line wins over the configuration, whatever it holds.
        {"[NORTH_TO_SOUTH_ORIGIN] = 20460\r\n", {"--north-to-south", "2000", "--north-to-south-origin", "15350"}},
        {"[NORTH_TO_SOUTH_ORIGIN] = far north\r\n", {"--south-to-north", "13350"}},
        {"[NORTH_TO_SOUTH_ORIGIN] = far north\r\n", {"--north-to-south", "7110", "--north-to-south-origin", "20460"}},
    };
    WriteDefaults(kDefaultsText);
    // The configured origin is used only when a North-to-South Y is given without an origin of its
    // own: 20460 - 7110 = 13350. Left blank, the typed 13350 is the script Y as it stands. A value
    // that is no number does no harm as long as the command line makes it unnecessary, which the
    // last two cases show.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        WriteProgramConfig(cases[i].programConfig);
        const std::string out = OutputDir("Output") + "outpost008.sqf";
        const CliRun run =
            RunProgram(m_program, With({"generate", kOutpostPath, "--west-to-east", "5000"}, cases[i].yOptions));
        EXPECT_EQ(run.exitCode, 0) << i << run.err;
        EXPECT_EQ(ReadBytes(out), kOutpostOutput) << i;
        fs::remove(fs::u8path(out));
    }

    // An origin that is no number refuses with the window's text and writes nothing.
    WriteProgramConfig("[NORTH_TO_SOUTH_ORIGIN] = far north\r\n");
    // Here the Y of 2000 does need the configured origin. Falling back to 15350 would put the copy
    // somewhere the user did not ask for, so the run is refused with the key, the file and the
    // value.
    const CliRun run = Generate();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, std::string(status::kNoNorthToSouthOrigin) + "\n[NORTH_TO_SOUTH_ORIGIN] in " + m_programDir +
                           "SystemData" + kSep + "Kestrovan.cfg is not a number: \"far north\"\n");
    EXPECT_TRUE(IsEmptyDir(OutputDir("Output")));
}

TEST_F(ConfiguredDirectoryTest, AConfigurationWithoutAnOutputDirectoryIsReported)
{
    struct Case
    {
        const char* defaults;      // nullptr: no defaults file
        const char* programConfig; // nullptr: no program configuration file
        std::string err;
    };
    // Each error is followed by the line that says why, naming the file or the key.
    const std::string defaults = m_programDir + "SystemData" + kSep + "Kestrovan.defaults";
    const std::string config = m_programDir + "SystemData" + kSep + "Kestrovan.cfg";
    // The cases go through the ways to end up without an output folder: either file missing, a
    // blank system path, a key set in neither file and a key blanked by the program's own file.
    // The last shows that a blank value overrides the default and does not fall back to it.
    const std::vector<Case> cases = {
        {nullptr, "// empty\r\n", status::kConfigReadFail + std::string("\n") + defaults + ": no such file"},
        {kDefaultsText, nullptr, status::kConfigReadFail + std::string("\n") + config + ": no such file"},
        {"[PROGRAM_CONFIG_FILE_NAME] = Kestrovan.cfg\r\n[SYSTEM_PATH] = (blank)\r\n[OUTPUT_PATH] = Output\r\n",
         "// empty\r\n", status::kNoSystemPath + std::string("\n[SYSTEM_PATH] in ") + defaults + " is empty"},
        {"[PROGRAM_CONFIG_FILE_NAME] = Kestrovan.cfg\r\n[SYSTEM_PATH] = SystemData\r\n", "// empty\r\n",
         status::kNoOutputPath + std::string("\n[OUTPUT_PATH] is set in neither ") + defaults + " nor " + config},
        {kDefaultsText, "[OUTPUT_PATH] = (blank)\r\n",
         status::kNoOutputPath + std::string("\n[OUTPUT_PATH] in ") + config + " is empty"},
    };
    for (const auto& c : cases) {
        // Both files are removed first, so that a case with nullptr really runs without that file
        // and not with the one of the case before. Removing a file that is not there is no error.
        RemoveSystemFile("Kestrovan.defaults");
        RemoveSystemFile("Kestrovan.cfg");
        if (c.defaults != nullptr) {
            WriteDefaults(c.defaults);
        }
        if (c.programConfig != nullptr) {
            WriteProgramConfig(c.programConfig);
        }
        const CliRun run = Generate();
        EXPECT_EQ(run.exitCode, 1) << c.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err + "\n");
        EXPECT_TRUE(IsEmptyDir(OutputDir("Output")));
    }

    // With --output-dir a configuration that is not there is not needed.
    fs::remove_all(fs::u8path(m_programDir + "SystemData"));
    // A missing configuration is forgiven here because the command line gives the folder. The next
    // test shows that one which is there but cannot be read is refused even then.
    const CliRun run = RunProgram(m_program, GenerateArgs(kOutpostPath, "5000", "2000", OutputDir("Output")));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(OutputDir("Output") + "outpost008.sqf"), kOutpostOutput);
}

TEST_F(ConfiguredDirectoryTest, AConfigurationThatCannotBeReadIsRefusedWhateverTheOptions)
{
    // The configured origin is 20460: passed over, the shipped 15350 would put the copy 5 km further south.
    const std::string config = m_programDir + "SystemData" + kSep + "Kestrovan.cfg";
    const std::string defaults = m_programDir + "SystemData" + kSep + "Kestrovan.defaults";
    const std::string out = OutputDir("Elsewhere");
    const std::string svg = out + "p.svg";
    const std::string points = m_dir.Write("points.txt", "5000 , 6000\r\n");
    // The runs differ in how much they need from the configuration, from the output folder and
    // origin in the first to nothing in the fourth, which gives its Y from the south and its own
    // folder. All must be refused alike.
    const std::vector<std::vector<std::string>> runs = {
        {"generate", kOutpostPath, "--west-to-east", "5000", "--north-to-south", "7110"},
        {"generate", kOutpostPath, "--west-to-east", "5000", "--north-to-south", "7110", "--output-dir", out},
        {"generate", kOutpostPath, "--west-to-east", "5000", "--north-to-south", "2000", "--north-to-south-origin",
         "15350", "--output-dir", out},
        {"generate", kOutpostPath, "--west-to-east", "5000", "--south-to-north", "13350", "--output-dir", out},
        {"generate", kOutpostPath, "--at-points", points, "--output-dir", out},
        PreviewArgs(kOutpostPath, svg, {"--west-to-east", "5000", "--north-to-south", "7110"}),
    };
    // The folder Elsewhere must not even exist after a refusal, so the configuration has to be
    // read before any folder is made. The check holds for each state in turn, and the later
    // successful run relies on it as well.
    const auto refusesAll = [&](const std::string& reason) {
        for (const auto& args : runs) {
            SCOPED_TRACE(args.back());
            const CliRun run = RunProgram(m_program, args);
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, status::kConfigReadFail + std::string("\n") + reason + "\n");
            EXPECT_FALSE(fs::exists(fs::u8path(out)));
            EXPECT_TRUE(IsEmptyDir(OutputDir("Output")));
        }
    };
    WriteDefaults(kDefaultsText);
    // A folder under the file's name is there but cannot be read as a file. It has to be removed
    // again before the real file can be written, and the same is then done with the defaults.
    fs::create_directory(fs::u8path(config));
    refusesAll(config + ": is a folder");
    fs::remove(fs::u8path(config));
    WriteProgramConfig("[NORTH_TO_SOUTH_ORIGIN] = 20460\r\n");
    RemoveSystemFile("Kestrovan.defaults");
    fs::create_directory(fs::u8path(defaults));
    refusesAll(defaults + ": is a folder");
    fs::remove(fs::u8path(defaults));
    WriteDefaults(kDefaultsText);

#ifndef _WIN32
    // Root reads any file: the unreadable one is tried as an ordinary user.
    fs::permissions(fs::u8path(config), fs::perms::none);
    // The runs happen inside the call, so the program starts with the ordinary user's rights and
    // the closed permissions take effect.
    RunAsOrdinaryUser([&] { refusesAll(config + ": permission denied"); });
    fs::permissions(fs::u8path(config), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
#endif
    // Readable, the same runs write the copy the configuration asks for.
    const CliRun run = RunProgram(m_program, runs[1]);
    // The configured origin is now used: 20460 - 7110 = 13350 gives the known copy, where 15350
    // would have given Y 8240.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(out + "outpost008.sqf"), kOutpostOutput);
}

TEST_F(ConfiguredDirectoryTest, VersionSaysWhyTheConfigurationGivesNoOutputFolder)
{
    WriteDefaults(kDefaultsText);
    const std::string config = m_programDir + "SystemData" + kSep + "Kestrovan.cfg";
    // The expected text is split because the reason stands in the middle, in place of the output
    // folder that the first line would otherwise name. The exit code stays 0: asking for the
    // version is also how a user finds out what is wrong.
    const std::string head = std::string("kestrovan-cli ") + KESTROVAN_VERSION + "\nLayout: portable\n";
    const std::string tail = "Defaults file: " + m_programDir + "SystemData" + kSep + "Kestrovan.defaults\n" +
                             "Configuration folder: " + m_programDir + "SystemData" + kSep + "\n";
    fs::create_directory(fs::u8path(config));
    const CliRun folder = RunProgram(m_program, {"--version"});
    EXPECT_EQ(folder.exitCode, 0);
    EXPECT_EQ(folder.out, head + status::kConfigReadFail + "\n" + config + ": is a folder\n" + tail);
    fs::remove(fs::u8path(config));
    WriteProgramConfig("[OUTPUT_PATH] = (blank)\r\n");
    const CliRun blank = RunProgram(m_program, {"--version"});
    EXPECT_EQ(blank.out, head + status::kNoOutputPath + "\n[OUTPUT_PATH] in " + config + " is empty\n" + tail);
}

TEST_F(ConfiguredDirectoryTest, EmptyAndCarriageReturnConfigurationsAreUsed)
{
    WriteDefaults(kDefaultsText);
    // An empty file is a configuration that sets nothing.
    WriteProgramConfig("");
    const CliRun empty = Generate();
    EXPECT_EQ(empty.exitCode, 0) << empty.err;
    EXPECT_EQ(ReadBytes(OutputDir("Output") + "outpost008.sqf"), kOutpostOutput);
    EXPECT_EQ(ProgramConfig(), "");

    // Lines ended by CR alone: every key counts, and no folder is named after the rest of the file.
    const std::string mac = "// mine\r[OUTPUT_PATH] = Mine\r[NORTH_TO_SOUTH_ORIGIN] = 20460\r";
    // If a lone CR did not end a line, the first line would be a comment that runs to the end of
    // the file and neither key would count. The Y of 7110 gives the known copy only with the
    // origin 20460 from the last line.
    WriteProgramConfig(mac);
    const CliRun run =
        RunProgram(m_program, {"generate", kOutpostPath, "--west-to-east", "5000", "--north-to-south", "7110"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, status::kFileCreated + OutputDir("Mine") + "outpost008.sqf\n");
    EXPECT_EQ(ReadBytes(OutputDir("Mine") + "outpost008.sqf"), kOutpostOutput);
    // The names in the program folder are compared as a whole set, so a stray folder made from a
    // badly split line would show, whatever its name.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::u8path(m_programDir))) {
        names.insert(entry.path().filename().u8string());
    }
    EXPECT_EQ(names, (std::set<std::string>{"Mine", "Output", "SystemData", m_programName}));
    EXPECT_EQ(ProgramConfig(), mac);
}

#ifndef _WIN32
/** An installed program: the binary in <prefix>/bin, the defaults in <prefix>/share/kestrovan, no SystemData beside
 *  the binary, and a user of its own whose HOME and XDG_* this test sets for the runs. */
class InstalledCliTest : public ::testing::Test
{
protected:
    InstalledCliTest()
    {
        // The order matters at two points. The binary and the defaults must be in place before the
        // prefix is listed at the end, or they would later look like changes. The environment is
        // set before any run, because the program inherits it from this process.
        fs::create_directories(m_dir.Path() / "prefix" / "bin");
        fs::create_directories(m_dir.Path() / "prefix" / "share" / "kestrovan");
        fs::create_directories(m_dir.Path() / "home");
        m_program = m_dir.File("prefix/bin/kestrovan-cli");
        fs::copy_file(fs::u8path(kCli), fs::u8path(m_program));
        m_dir.Write("prefix/share/kestrovan/Kestrovan.defaults", kDefaultsText);
        SaveAndSet("HOME", m_dir.File("home"));
        SaveAndSet("XDG_CONFIG_HOME", std::nullopt);
        SaveAndSet("XDG_DATA_HOME", std::nullopt);
        m_prefixBefore = Listing(m_dir.Path() / "prefix");
    }
    ~InstalledCliTest() override
    {
        // The environment belongs to the whole test process, so each variable gets its earlier
        // value back, or is removed if it was not set.
        for (const auto& [name, value] : m_saved) {
            Set(name, value);
        }
    }

    // No value means that the variable does not exist, which is not the same as an empty one, so
    // it is removed and not set to nothing.
    static void Set(const std::string& name, const std::optional<std::string>& value)
    {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    void SaveAndSet(const std::string& name, const std::optional<std::string>& value)
    {
        // The value is saved on the first call alone. The constructor has already saved the XDG
        // variables when a test sets them again, and saving once more would store the test's value
        // and restore that. The text is copied, as the pointer from getenv may not outlive a later
        // setenv.
        if (m_saved.count(name) == 0) {
            const char* old = std::getenv(name.c_str());
            m_saved[name] = old == nullptr ? std::nullopt : std::optional<std::string>(old);
        }
        Set(name, value);
    }

    // Every path below the folder with its size, so that a change anywhere shows.
    static std::set<std::string> Listing(const fs::path& root)
    {
        std::set<std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            entries.insert(entry.path().u8string() + " " +
                           (entry.is_regular_file() ? std::to_string(entry.file_size()) : std::string("dir")));
        }
        return entries;
    }

    CliRun Generate() const
    {
        return RunProgram(m_program, {"generate", kOutpostPath, "--west-to-east", "5000", "--north-to-south", "2000"});
    }

    TempDir m_dir;
    std::string m_program;
    std::set<std::string> m_prefixBefore;
    // The variables' values from before this test, by name; no value stands for a variable that
    // was not set.
    std::map<std::string, std::optional<std::string>> m_saved;
};

// The version is asked first, while home is still empty, so the check after it shows that finding
// the folders does not create them. The copy then goes below .local/share, as neither XDG variable
// is set, and the prefix is listed again to show that nothing in it changed.
TEST_F(InstalledCliTest, OutputGoesToTheUsersDataFolderAndNothingToThePrefix)
{
    const std::string output = m_dir.File("home/.local/share/kestrovan/Output") + kSep;
    const CliRun version = RunProgram(m_program, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("kestrovan-cli ") + KESTROVAN_VERSION + "\n" +
                               "Layout: installed; output folder: " + output + "\n" +
                               "Defaults file: " + m_dir.File("prefix/share/kestrovan/Kestrovan.defaults") + "\n" +
                               "Configuration folder: " + m_dir.File("home/.config/kestrovan") + kSep + "\n");
    // Asking made nothing.
    EXPECT_TRUE(IsEmptyDir(m_dir.File("home")));

    const CliRun run = Generate();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, status::kFileCreated + output + "outpost008.sqf\n");
    EXPECT_EQ(ReadBytes(output + "outpost008.sqf"), kOutpostOutput);
    // Nothing was overridden, so no configuration file was made.
    EXPECT_FALSE(fs::exists(m_dir.Path() / "home" / ".config"));
    EXPECT_EQ(Listing(m_dir.Path() / "prefix"), m_prefixBefore);
}

TEST_F(InstalledCliTest, XdgFoldersHoldTheConfigurationWhichIsOnlyRead)
{
    SaveAndSet("XDG_CONFIG_HOME", m_dir.File("xdg-config"));
    SaveAndSet("XDG_DATA_HOME", m_dir.File("xdg-data"));
    fs::create_directories(m_dir.Path() / "xdg-config" / "kestrovan");
    const std::string userConfig = m_dir.File("xdg-config/kestrovan/Kestrovan.cfg");
    struct Case
    {
        std::string outputPath; // as the user writes it
        std::string folder;     // where the copy lands
    };
    // A relative folder is taken from the user's data folder, while an absolute one is used as it
    // stands. The two copies land in different places, so both are outpost008 without any clearing
    // up.
    const Case cases[] = {
        {"Missions", m_dir.File("xdg-data/kestrovan/Missions")},
        {m_dir.File("anywhere/out"), m_dir.File("anywhere/out")},
    };
    for (const auto& c : cases) {
        const std::string config = "// my own folder\r\n[OUTPUT_PATH] = " + c.outputPath + "\r\n";
        m_dir.Write("xdg-config/kestrovan/Kestrovan.cfg", config);
        const CliRun run = Generate();
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, status::kFileCreated + c.folder + kSep + "outpost008.sqf\n");
        EXPECT_EQ(ReadBytes(userConfig), config);
    }
    // With both XDG variables set, nothing may be made below HOME.
    EXPECT_TRUE(IsEmptyDir(m_dir.File("home")));
    EXPECT_EQ(Listing(m_dir.Path() / "prefix"), m_prefixBefore);

    // A folder that cannot be made is named, and nothing is written.
    m_dir.Write("blocker", "x");
    m_dir.Write("xdg-config/kestrovan/Kestrovan.cfg", "[OUTPUT_PATH] = " + m_dir.File("blocker/out") + "\r\n");
    // The folder anywhere below the blocker cannot be made, since blocker is a plain file. The
    // message gives the folder that was wanted first and then the part of the path that stands in
    // the way.
    const CliRun refused = Generate();
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, kOutpostReport + status::kCannotCreateFolder + m_dir.File("blocker/out") + "\n" +
                               m_dir.File("blocker") + ": is a file, not a folder\n");
}
#endif

#ifndef _WIN32
// Long enough for any run that works; a run that blocks on a FIFO is ended there and fails its test.
CliStart WithinTimeLimit()
{
    CliStart start;
    start.timeLimitSeconds = 30;
    return start;
}

TEST_F(CliTest, AFifoIsRefusedAsATemplateAPointsFileOrAnOutputAndNeverBlocks)
{
    const std::string fifo = m_dir.File("f.sqf");
    // Opening a FIFO to read waits until someone opens it to write, and nobody does here. A
    // program that simply opened its input would hang, so it has to find out what kind of file it
    // is beforehand.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string points = m_dir.File("road.txt");
    ASSERT_EQ(::mkfifo(points.c_str(), 0600), 0);
    const std::string out = MakeDir("out");
    const std::string cannotRead = status::kCannotReadTemplate + std::string("\n") + fifo + ": is not a regular file\n";
    struct Case
    {
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"center", fifo}, cannotRead},
        {GenerateArgs(fifo, "5000", "2000", out), cannotRead},
        {With(GenerateArgs(fifo, "5000", "2000", out), {"--heights", "shape", "--rotate", "30"}), cannotRead},
        {PreviewArgs(fifo, out + kSep + "p.svg"), cannotRead},
        {PreviewArgs(fifo, out + kSep + "p.svg", {"--west-to-east", "5000", "--south-to-north", "2000"}), cannotRead},
        {{"generate", kOutpostPath, "--at-points", points, "--output-dir", out},
         status::kCannotReadPointsFile + points + "\n" + points + ": is not a regular file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        const CliRun run = RunProgram(kCli, c.args, WithinTimeLimit());
        // This check comes first so that a hanging program is named as such. Without it the
        // failure would only show 124 where 1 was expected.
        EXPECT_NE(run.exitCode, kTimedOut) << "it blocked";
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_TRUE(IsEmptyDir(out));
    EXPECT_TRUE(fs::is_fifo(fs::u8path(fifo)));
}

TEST_F(CliTest, AnOutputThroughASymlinkThatLoopsOrLeadsNowhereIsNamed)
{
    const std::string loop = m_dir.File("loop");
    fs::create_symlink("loop", fs::u8path(loop));
    const std::string dangling = m_dir.File("dangling");
    const std::string gone = m_dir.File("gone") + kSep + "out";
    // The link's target lies in a folder that does not exist either. The last check of the test
    // looks for that folder, because making the output through the link would have created it.
    fs::create_symlink(fs::u8path(gone), fs::u8path(dangling));
    const std::string loops = loop + ": too many levels of symbolic links\n";
    struct Case
    {
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        // The reason is the loop, not "already exists".
        {GenerateArgs(kOutpostPath, "5000", "2000", loop),
         kOutpostReport + status::kCannotCreateFolder + loop + "\n" + loops},
        {GenerateArgs(kOutpostPath, "5000", "2000", loop + kSep + "sub"),
         kOutpostReport + status::kCannotCreateFolder + loop + kSep + "sub\n" + loops},
        {GenerateArgs(kOutpostPath, "5000", "2000", dangling), kOutpostReport + status::kCannotCreateFolder + dangling +
                                                                   "\n" + dangling + ": points to " + gone +
                                                                   ", which does not exist\n"},
        // The reason is the loop, not "permission denied".
        {With(PointsArgs("0", "0", "10", "0", "1"), {"--output", loop}),
         status::kCannotCreateFile + loop + "\n" + loops},
        {With(PointsArgs("0", "0", "10", "0", "1"), {"--output", loop + kSep + "p.txt"}),
         status::kCannotCreateFolder + loop + "\n" + loops},
        {PreviewArgs(kOutpostPath, loop), kOutpostReport + status::kCannotCreateFile + loop + "\n" + loops},
    };
    // Each case uses the link itself as the output or as a folder on the way to it. The commands
    // that load a template print its report first, and those that make points have nothing to
    // report.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_FALSE(fs::exists(fs::u8path(m_dir.File("gone"))));
}

TEST_F(CliTest, APointsFileInAFolderThatTakesNoFilesBlamesTheFolder)
{
    const std::string folder = MakeDir("shut");
    const std::string file = m_dir.Write("shut/points.txt", "1.0000 , 2.0000\r\n");
    // The file itself is open to everyone, and the folder then loses its write permission for
    // everyone. Whatever refuses the run can then only be the folder, which is what the message
    // has to say.
    fs::permissions(fs::u8path(file), fs::perms::all);
    fs::permissions(fs::u8path(folder),
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    // The ordinary user must be able to pass through the scratch directory, or the run would
    // already fail above the folder under test.
    fs::permissions(m_dir.Path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    RunAsOrdinaryUser([&] {
        const CliRun run = RunCli(With(PointsArgs("0", "0", "10", "0", "1"), {"--output", file}));
        EXPECT_EQ(run.exitCode, 1);
        // The folder is blamed, not the file ("PATH: cannot be written").
        EXPECT_EQ(run.err, status::kCannotCreateFile + file + "\n" + folder + ": permission denied\n");
    });
    // The old list must be whole after the refusal: the program may not empty the file before it
    // knows that it can put the new one in place.
    EXPECT_EQ(ReadBytes(file), "1.0000 , 2.0000\r\n");
}

TEST_F(ConfiguredDirectoryTest, AFifoAsTheConfigurationIsRefusedAndNeverBlocks)
{
    WriteDefaults(kDefaultsText);
    const std::string config = m_programDir + "SystemData" + kSep + "Kestrovan.cfg";
    ASSERT_EQ(::mkfifo(config.c_str(), 0600), 0);
    // The program's own configuration is the FIFO here, so this goes through a different reader
    // than the templates and points files of the test above, with the same limit of 30 seconds.
    const CliRun run = Generate(m_program, WithinTimeLimit());
    EXPECT_NE(run.exitCode, kTimedOut) << "it blocked";
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, status::kConfigReadFail + std::string("\n") + config + ": is not a regular file\n");
    EXPECT_TRUE(IsEmptyDir(OutputDir("Output")));

    // The other commands that read the configuration do not block either.
    const CliRun preview = RunProgram(m_program,
                                      {"preview", kOutpostPath, "--west-to-east", "5000", "--north-to-south", "2000",
                                       "--output", m_dir.File("p.svg")},
                                      WithinTimeLimit());
    // For these two commands only the end within the limit is checked, not how they end.
    EXPECT_NE(preview.exitCode, kTimedOut) << "it blocked";
    const CliRun version = RunProgram(m_program, {"--version"}, WithinTimeLimit());
    EXPECT_NE(version.exitCode, kTimedOut) << "it blocked";
    EXPECT_TRUE(fs::is_fifo(fs::u8path(config)));
}
#endif

} // namespace
} // namespace kestrovan::testing
