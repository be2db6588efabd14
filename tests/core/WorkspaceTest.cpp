// The window's state and rules without a window: starting, loading and reloading, the prefilled centre, strict
// numbers, the Y convention, reason lines, line kinds and what Enter does.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "OutpostTemplate.h"
#include "ProgramFolder.h"
#include "ReportTexts.h"
#include "TempDir.h"
#include "preview/Footprint.h"
#include "text/StatusTexts.h"
#include "workspace/Workspace.h"

using namespace kestrovan;
using namespace kestrovan::testing;

namespace {

// The shared test defaults, with the Y origin the cases count from.
const std::string kDefaults = DefaultsWithLine("[NORTH_TO_SOUTH_ORIGIN] = 15350\r\n");
// A second template whose centre lies 13.7 km from the outpost's.
constexpr const char* kFarTemplate = "_v = createVehicle [_t, [14000, 9000, 0], [], 0, _m];\r\n"
                                     "_v setPos [14200, 9400, 0];\r\n";

/** The shared program folder, with templates beside SystemData. */
struct Program
{
    ProgramFolder dir;
    explicit Program(const std::string& config = "// mine\r\n", const std::string& defaults = kDefaults)
        : dir("program", defaults, config)
    {
        dir.Write("outpost007.sqf", kOutpostTemplate);
        dir.Write("far001.sqf", kFarTemplate);
    }
    // With the platform's separators, as the program reports paths.
    std::string Path(const std::string& name) const { return dir.File(name); }
};

// The centre fields after a load, as the window would show them.
void Fill(Workspace& work, CentreFields& fields)
{
    const Workspace::CentreTexts texts = work.FillCentre(fields.x, fields.y);
    fields.x = texts.x.value_or(fields.x);
    fields.y = texts.y.value_or(fields.y);
}

TEST(Workspace, StartsReadyAndSaysWhyItCannot)
{
    Program program;
    Workspace work;
    const ReportLines lines = work.Start(program.dir.DirWithSeparator());
    Program folderConfig;
    std::filesystem::remove(folderConfig.Path("SystemData/Kestrovan.cfg"));
    std::filesystem::create_directory(folderConfig.Path("SystemData/Kestrovan.cfg"));
    Workspace unconfigured;
    EXPECT_EQ(Texts(unconfigured.Start(folderConfig.dir.DirWithSeparator())),
              (std::vector<std::string>{status::kConfigReadFail,
                                        folderConfig.Path("SystemData/Kestrovan.cfg") + ": is a folder"}));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (ReportLine{ReportLine::Kind::Info, status::kInitOk}));
    EXPECT_EQ(work.State(), Workspace::Enabling::Ready);
    EXPECT_EQ(work.OutputDirectory(),
              program.dir.DirWithSeparator() + "Output" + std::string(1, std::filesystem::path::preferred_separator));

    // The origin's reason names the file that gives the value: the user's file, or else the defaults.
    Program broken("[NORTH_TO_SOUTH_ORIGIN] = abc\r\n");
    Workspace failed;
    EXPECT_EQ(failed.Start(broken.dir.DirWithSeparator()),
              (ReportLines{{ReportLine::Kind::Error, status::kNoNorthToSouthOrigin},
                           {ReportLine::Kind::Reason, "[NORTH_TO_SOUTH_ORIGIN] in " +
                                                          broken.Path("SystemData/Kestrovan.cfg") +
                                                          " is not a number: \"abc\""}}));
    EXPECT_EQ(failed.State(), Workspace::Enabling::InitializationFailed);
    std::string defaults = kDefaults;
    defaults.replace(defaults.find("15350"), 5, "x1");
    Program brokenDefaults("// mine\r\n", defaults);
    Workspace failedByDefaults;
    EXPECT_EQ(Texts(failedByDefaults.Start(brokenDefaults.dir.DirWithSeparator())).back(),
              "[NORTH_TO_SOUTH_ORIGIN] in " + brokenDefaults.Path("SystemData/Kestrovan.defaults") +
                  " is not a number: \"x1\"");
}

TEST(Workspace, PrefilledCentreFollowsTheNextTemplate)
{
    Program program;
    Workspace work;
    work.Start(program.dir.DirWithSeparator());
    CentreFields fields;
    ASSERT_EQ(Texts(work.Open(program.Path("outpost007.sqf"))).front(), status::kTemplateLoaded);
    Fill(work, fields);
    EXPECT_EQ(fields.x, "1200");
    EXPECT_EQ(fields.y, "11950"); // 15350 - 3400
    EXPECT_TRUE(work.CentrePrefilled(Workspace::Axis::X));

    // RESET and another template: the filled-in values go, and Generate without edits copies it in place.
    work.Reset();
    EXPECT_EQ(work.State(), Workspace::Enabling::Ready);
    work.Open(program.Path("far001.sqf"));
    Fill(work, fields);
    EXPECT_EQ(fields.x, "14100");
    EXPECT_EQ(fields.y, "6150"); // 15350 - 9200
    EXPECT_EQ(Texts(work.Generate(fields)).back(), status::kFileCreated + program.Path("Output/far002.sqf"));
    EXPECT_NE(ReadBytes(program.Path("Output/far002.sqf")).find("the new base center is   14100.0000 , 9200.0000"),
              std::string::npos);

    // A typed value stays; a remembered one is the user's only.
    work.CentreTyped(Workspace::Axis::X);
    fields.x = "5000";
    work.Open(program.Path("outpost007.sqf"));
    Fill(work, fields);
    EXPECT_EQ(fields.x, "5000");
    EXPECT_EQ(fields.y, "11950");
    EXPECT_EQ(work.RememberedCentre(Workspace::Axis::X, fields.x), "5000");
    EXPECT_EQ(work.RememberedCentre(Workspace::Axis::Y, fields.y), "");
    // A typed field emptied by the user takes the centre again.
    work.CentreTyped(Workspace::Axis::X);
    fields.x = " ";
    work.Open(program.Path("far001.sqf"));
    Fill(work, fields);
    EXPECT_EQ(fields.x, "14100");
}

TEST(Workspace, NumbersAreWholeOrRefused)
{
    Program program;
    Workspace work;
    work.Start(program.dir.DirWithSeparator());
    work.Open(program.Path("outpost007.sqf"));
    const struct
    {
        CentreFields fields;
        std::vector<std::string> lines;
    } cases[] = {
        {{"6o00", "2000", ""}, {"Error: West-to-East X is not a number: \"6o00\"."}},
        {{"5000", "", ""}, {"Error: North-to-South Y is empty."}},
        {{"5000", "2000", "12abc"}, {"Error: Rotation, CW, deg is not a number: \"12abc\"."}},
        // Far beyond any angle: refused as a rotation, not blamed on the new centre.
        {{"5000", "2000", "1e300"}, {"Error: Rotation, CW, deg is not an angle: \"1e300\"."}},
        {{"", "2000x", " "},
         {"Error: West-to-East X is empty.", "Error: North-to-South Y is not a number: \"2000x\"."}},
    };
    for (const auto& c : cases) {
        const ReportLines lines = work.Generate(c.fields);
        EXPECT_EQ(Texts(lines), c.lines) << c.fields.x;
        EXPECT_EQ(lines.front().kind, ReportLine::Kind::Error);
        EXPECT_FALSE(work.PreviewMotion(c.fields).has_value());
    }
    EXPECT_TRUE(std::filesystem::is_empty(program.Path("Output")));
    EXPECT_TRUE(work.PreviewMotion({"5000", "2000", " "}).has_value());
    EXPECT_EQ(Texts(work.Generate({" 5000 ", "2d3", ""})),
              std::vector<std::string>{status::kFileCreated + program.Path("Output/outpost008.sqf")});
    EXPECT_EQ(ReadBytes(program.Path("Output/outpost008.sqf")), kOutpostCopy);

    const struct
    {
        PointFields fields;
        std::vector<std::string> lines;
    } points[] = {
        {{"0", "0", "10", "90", "3"}, {}},
        {{"0", "0", "", "90", "3"}, {"Error: Distance is empty."}},
        {{"0", "O", "10", "90", "2.9"},
         {"Error: Origin Y is not a number: \"O\".", "Error: Number of Points is not a whole number: \"2.9\"."}},
        {{"0", "0", "-1", "90", "3"}, {status::kNegativeDistance}},
    };
    for (const auto& c : points) {
        const PointLineResult made = work.MakePoints(c.fields);
        EXPECT_EQ(Texts(made.outcome.lines), c.lines) << c.fields.originY;
        EXPECT_EQ(!made.outcome.ok, !c.lines.empty());
        for (const ReportLine& line : made.outcome.lines) {
            EXPECT_EQ(line.kind, ReportLine::Kind::Error);
        }
    }
}

TEST(Workspace, TurnsByTheAngleReducedBeforeItIsRounded)
{
    Program program;
    Workspace work;
    work.Start(program.dir.DirWithSeparator());
    work.Open(program.Path("outpost007.sqf"));
    // 999999999 rounded to a float is 1e9, a turn of 280; reduced first, it is 279, as the CLI turns it.
    EXPECT_EQ(work.PreviewMotion({"5000", "2000", "999999999"})->rotation.degrees, 279.0);
    work.Generate({"5000", "2000", "999999999"});
    work.Generate({"5000", "2000", "279"});
    const std::string turned = ReadBytes(program.Path("Output/outpost008.sqf"));
    EXPECT_NE(turned.find("// the rotation is          279.0000 deg clockwise\r\n"), std::string::npos);
    EXPECT_EQ(turned, ReadBytes(program.Path("Output/outpost009.sqf")));
}

TEST(Workspace, EmptyAndCarriageReturnConfigurationsAreReadAndKeepTheirBytes)
{
    // An empty file is an empty configuration, as a missing one is where it may be missing.
    Program empty("");
    {
        Workspace work;
        EXPECT_EQ(Texts(work.Start(empty.dir.DirWithSeparator())).front(), status::kInitOk);
        work.SwitchConvention(YConvention::SouthToNorth, "2000");
        work.Finish();
    }
    EXPECT_EQ(ReadBytes(empty.Path("SystemData/Kestrovan.cfg")), "[Y_CONVENTION] = south-to-north\r\n");

    // Lines ended by CR alone, as some editors write them: each key is read, and a rewrite keeps the CRs.
    const std::string mac = "// mine\r[NORTH_TO_SOUTH_ORIGIN] = 20460\r[Y_CONVENTION] = south-to-north\r"
                            "[OUTPUT_PATH] = Mine\r[END]\rnotes\r";
    Program program(mac);
    {
        Workspace work;
        EXPECT_EQ(Texts(work.Start(program.dir.DirWithSeparator())).front(), status::kInitOk);
        EXPECT_EQ(work.Origin(), 20460.0);
        EXPECT_EQ(work.Convention(), YConvention::SouthToNorth);
        EXPECT_EQ(work.OutputDirectory(),
                  program.Path("Mine") + std::string(1, std::filesystem::path::preferred_separator));
        EXPECT_EQ(work.SwitchConvention(YConvention::NorthToSouth, "13350"), "7110");
        work.Finish();
    }
    std::string rewritten = mac;
    rewritten.replace(rewritten.find("south-to-north"), 14, "north-to-south");
    EXPECT_EQ(ReadBytes(program.Path("SystemData/Kestrovan.cfg")), rewritten);
}

TEST(Workspace, ConventionSwitchKeepsThePlaceAndIsRemembered)
{
    Program program;
    {
        Workspace work;
        work.Start(program.dir.DirWithSeparator());
        EXPECT_EQ(work.Convention(), YConvention::NorthToSouth);
        EXPECT_STREQ(work.YLabel(), "North-to-South Y");
        EXPECT_EQ(work.SwitchConvention(YConvention::SouthToNorth, "2000"), "13350");
        EXPECT_STREQ(work.YLabel(), "South-to-North Y");
        EXPECT_EQ(work.SwitchConvention(YConvention::NorthToSouth, "13350"), "2000");
        EXPECT_EQ(work.SwitchConvention(YConvention::SouthToNorth, "-4746.7"), "20096.7");
        EXPECT_EQ(work.SwitchConvention(YConvention::NorthToSouth, "abc"), "abc");
        EXPECT_EQ(work.SwitchConvention(YConvention::SouthToNorth, "abc"), "abc");
        // South-to-North now: a copy at typed 13350 is the copy at North-to-South 2000.
        work.Open(program.Path("outpost007.sqf"));
        work.Generate({"5000", "13350", ""});
        EXPECT_EQ(ReadBytes(program.Path("Output/outpost008.sqf")), kOutpostCopy);
        work.Finish();
    }
    EXPECT_EQ(ReadBytes(program.Path("SystemData/Kestrovan.cfg")), "// mine\r\n[Y_CONVENTION] = south-to-north\r\n");
    Workspace again;
    again.Start(program.dir.DirWithSeparator());
    EXPECT_EQ(again.Convention(), YConvention::SouthToNorth);

    // A value of neither kind is said, and the default used.
    Program typo("[Y_CONVENTION] = southwards\r\n");
    Workspace warned;
    EXPECT_EQ(
        warned.Start(typo.dir.DirWithSeparator()).back(),
        (ReportLine{ReportLine::Kind::Warning, "Warning: [Y_CONVENTION] in " + typo.Path("SystemData/Kestrovan.cfg") +
                                                   " is neither north-to-south nor south-to-north: \"southwards\"; "
                                                   "North-to-South Y is used."}));
    EXPECT_EQ(warned.Convention(), YConvention::NorthToSouth);

    // Without an origin only South-to-North is offered, whatever the configuration remembers.
    Program noOrigin("[NORTH_TO_SOUTH_ORIGIN] = (blank)\r\n[Y_CONVENTION] = north-to-south\r\n");
    Workspace work;
    work.Start(noOrigin.dir.DirWithSeparator());
    EXPECT_FALSE(work.NorthToSouthOffered());
    EXPECT_EQ(work.Convention(), YConvention::SouthToNorth);
    EXPECT_EQ(work.SwitchConvention(YConvention::NorthToSouth, "100"), "100");
    EXPECT_EQ(work.Convention(), YConvention::SouthToNorth);
}

TEST(Workspace, EveryErrorIsFollowedByItsReason)
{
    Program program;
    Workspace work;
    work.Start(program.dir.DirWithSeparator());
    program.dir.Write("empty.sqf", "");
    std::filesystem::create_directory(program.dir.Path() / "folder.sqf");
    const struct
    {
        const char* name;
        const char* reason;
    } cases[] = {{"missing.sqf", ": no such file"}, {"folder.sqf", ": is a folder"}, {"empty.sqf", ": is empty"}};
    for (const auto& c : cases) {
        EXPECT_EQ(work.Open(program.Path(c.name)),
                  (ReportLines{{ReportLine::Kind::Error, status::kCannotReadTemplate},
                               {ReportLine::Kind::Reason, program.Path(c.name) + c.reason}}));
        EXPECT_EQ(work.State(), Workspace::Enabling::Ready);
    }

    // An output folder that is a file: the folder cannot be made, and the line after says why.
    std::filesystem::remove(program.Path("Output"));
    program.dir.Write("Output", "not a folder");
    work.Open(program.Path("outpost007.sqf"));
    const ReportLines lines = work.Generate({"5000", "2000", ""});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].kind, ReportLine::Kind::Error);
    EXPECT_EQ(lines[1], (ReportLine{ReportLine::Kind::Reason, program.Path("Output") + ": already exists"}));

    // A template that went missing before Generate: the old one stays, and the reason names the file.
    std::filesystem::remove(program.Path("outpost007.sqf"));
    EXPECT_EQ(work.Generate({"5000", "2000", ""}),
              (ReportLines{{ReportLine::Kind::Error, status::kCannotReadTemplate},
                           {ReportLine::Kind::Reason, program.Path("outpost007.sqf") + ": no such file"}}));
    EXPECT_TRUE(work.HasTemplate());
    // Reported once, not again while the file stays as it is.
    EXPECT_TRUE(work.ReloadIfChanged().empty());
}

TEST(Workspace, ReloadsAChangedTemplate)
{
    Program program;
    Workspace work;
    work.Start(program.dir.DirWithSeparator());
    work.Open(program.Path("outpost007.sqf"));
    const auto revision = work.TemplateRevision();
    EXPECT_TRUE(work.ReloadIfChanged().empty());
    program.dir.Write("outpost007.sqf", std::string(kFarTemplate) + "// longer now\r\n");
    EXPECT_EQ(Texts(work.ReloadIfChanged()).front(), status::kTemplateReloaded);
    EXPECT_EQ(work.CenterX(), 14100.0f);
    EXPECT_GT(work.TemplateRevision(), revision);
}

/** A template rewritten in place with its size and time kept: the copy finds another file and is refused, and the
 * next look at the file reads it again. */
TEST(Workspace, ASameSizeRewriteWithItsTimePutBackIsReadAgainBeforeTheCopy)
{
    Program program;
    Workspace work;
    work.Start(program.dir.DirWithSeparator());
    work.Open(program.Path("far001.sqf"));
    const auto path = std::filesystem::u8path(program.Path("far001.sqf"));
    const auto time = std::filesystem::last_write_time(path);
    std::string text = "_v setPos [14000, 9000, 0];\r\n";
    text += std::string(std::strlen(kFarTemplate) - text.size() - 2, ' ') + "\r\n";
    program.dir.Write("far001.sqf", text);
    std::filesystem::last_write_time(path, time);

    // As cp -p or rsync -a leave it: size and time as before. Its change time tells, so the copy is made of what
    // is on disk now, not of a mix of both (the copy's own check of the bytes is in ParsedTemplateTest).
    const std::vector<std::string> lines = Texts(work.Generate({"5000", "2000", ""}));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), status::kTemplateReloaded);
    EXPECT_EQ(lines.back(), status::kFileCreated + program.Path("Output/far002.sqf"));
    EXPECT_EQ(work.CenterX(), 14000.0f);
    EXPECT_NE(ReadBytes(program.Path("Output/far002.sqf")).find("// the original center is   14000.0000 , 9000.0000"),
              std::string::npos);
}

// The kind a line's text shows: "Error:" and the point line's refusals are errors, "Warning:" warnings, "Note:"
// notes; a line after an error that is none of these says why; anything else is plain information.
ReportLine::Kind KindShownBy(const std::string& text, const ReportLine* before)
{
    const auto starts = [&text](const char* prefix) { return text.rfind(prefix, 0) == 0; };
    if (starts("Error:")) {
        return ReportLine::Kind::Error;
    }
    if (starts("Warning:")) {
        return ReportLine::Kind::Warning;
    }
    if (starts("Note:")) {
        return ReportLine::Kind::Note;
    }
    for (const char* refusal : {status::kNegativeDistance, status::kDistanceTooSmall, status::kAngleTooLarge,
                                status::kTooFewPoints, status::kTooManyPoints, status::kCoordinatesOutOfRange}) {
        if (text == refusal) {
            return ReportLine::Kind::Error;
        }
    }
    return before != nullptr && before->kind == ReportLine::Kind::Error ? ReportLine::Kind::Reason
                                                                        : ReportLine::Kind::Info;
}

TEST(Workspace, LineKindsAndEnter)
{
    // Every line is given its kind where it is made; the kind must be the one its text shows.
    Program odd("[Y_CONVENTION] = sideways\r\n");
    odd.dir.Write("odd001.sqf", "_a setPos _p;\r\n_v setPos [0, 0, 0];\r\n_w setPos [10, 20, 0];\r\n"
                                "_m = createMarker [\"m\", [5, 5]];\r\n_x = [7, 8, 0];\r\n");
    std::vector<ReportLines> runs;
    {
        Workspace work;
        runs.push_back(work.Start(odd.dir.DirWithSeparator()));
        runs.push_back(work.Open(odd.Path("missing.sqf")));
        runs.push_back(work.Open(std::string()));
        runs.push_back(work.Open(odd.Path("odd001.sqf")));
        runs.push_back(work.SetMoveLookAlikes(true));
        runs.push_back(work.Generate({"5000", "2000", "30"}));
        runs.push_back(work.Generate({"x", "", "1e30"}));
        runs.push_back(work.Generate({"1e38", "2000", ""}));
        runs.push_back(work.ChooseAnchor(0));
        runs.push_back(work.UseBoxCentre());
        runs.push_back(work.MakePoints({"0", "0", "10", "0", "3"}).outcome.lines);
        runs.push_back(work.MakePoints({"0", "0", "-1", "0", "3"}).outcome.lines);
        runs.push_back(work.MakePoints({"", "0", "10", "0", "3"}).outcome.lines);
        runs.push_back(work.GenerateAtPoints({"", "", "45"}, "0", true));
        runs.push_back(work.GenerateAtPoints({"", "", "45"}, "x", true));
        runs.push_back(work.DumpPoints());
        std::filesystem::remove_all(odd.dir.Path() / "Output");
        odd.dir.Write("Output", "not a folder");
        runs.push_back(work.Generate({"5000", "2000", ""}));
        runs.push_back(work.DumpPoints());
    }
    std::set<ReportLine::Kind> kinds;
    for (const ReportLines& lines : runs) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].kind, KindShownBy(lines[i].text, i > 0 ? &lines[i - 1] : nullptr)) << lines[i].text;
            kinds.insert(lines[i].kind);
        }
    }
    // The runs hold lines of every kind.
    EXPECT_EQ(kinds.size(), 5u);

    Program program;
    Workspace work;
    using F = Workspace::Field;
    using C = Workspace::EnterCommand;
    EXPECT_EQ(work.CommandForEnter(F::TemplatePath), C::None); // not started
    work.Start(program.dir.DirWithSeparator());
    EXPECT_EQ(work.CommandForEnter(F::TemplatePath), C::LoadTypedPath);
    EXPECT_EQ(work.CommandForEnter(F::NewX), C::None);
    EXPECT_EQ(work.CommandForEnter(F::PointCount), C::MakePoints);
    work.Open(program.Path("outpost007.sqf"));
    EXPECT_EQ(work.CommandForEnter(F::TemplatePath), C::None);
    EXPECT_EQ(work.CommandForEnter(F::Rotation), C::Generate);
    EXPECT_EQ(work.CommandForEnter(F::OriginX), C::MakePoints);
}

} // namespace

namespace {

TEST(Workspace, KeptNamesAreTheLoadedTemplatesAndTheirLinesSayWhatBecomesOfThem)
{
    Program program;
    program.dir.Write("tower001.sqf", "_m = createMarker [\"tower\", [6100, 10240]];\r\n"
                                      "_t setPosWorld [6110.5, 10250.5, 12.75]; gate = _t;\r\n");
    Workspace work;
    work.Start(program.dir.DirWithSeparator());
    work.SetCopyStyle(HeightMode::Ground, true);
    // Kept names of another template, and one this template no longer holds, change nothing here.
    work.SetKeptNames({{program.Path("far001.sqf"), {"tower"}}, {program.Path("tower001.sqf"), {"fuel"}}});
    const std::vector<std::string> loaded = Texts(work.Open(program.Path("tower001.sqf")));
    EXPECT_EQ(std::vector<std::string>(loaded.end() - 2, loaded.end()),
              (std::vector<std::string>{"Heights: 1 sea-level position will follow the ground.",
                                        "Names: 2 names will end in the copy's number."}));
    EXPECT_EQ(work.KeptOfTemplate(), (std::vector<bool>{false, false}));
    // Keeping one says only what becomes of the names; keeping none forgets the template.
    EXPECT_EQ(Texts(work.KeepNames({false, true})),
              (std::vector<std::string>{"Names: 1 name will end in the copy's number.",
                                        "Warning: 1 name is kept and will be the same in every copy: gate."}));
    EXPECT_EQ(work.KeptNames().at(program.Path("tower001.sqf")), std::vector<std::string>{"gate"});
    CentreFields fields{"5000", "5000", ""};
    work.Generate(fields);
    const std::string copy = ReadBytes(program.Path("Output/tower002.sqf"));
    EXPECT_NE(copy.find("// the names end in         _002, but for gate\r\n"), std::string::npos) << copy;
    EXPECT_NE(copy.find("; gate = _t;\r\n"), std::string::npos) << copy;
    EXPECT_EQ(Texts(work.KeepNames({false, false})),
              std::vector<std::string>{"Names: 2 names will end in the copy's number."});
    EXPECT_EQ(work.KeptNames().count(program.Path("tower001.sqf")), 0u);
}

} // namespace

namespace {

// Moved from the window's start-up tests, which keep one case of it: the window shows these lines as they come.
TEST(Workspace, AFailedStartSaysWhatAndWhyForEachBrokenConfiguration)
{
    const struct
    {
        const char* name;
        std::optional<std::string> defaults; // none: no defaults file
        bool withProgramConfig;
        const char* line;
        bool loadFailure;
        // {DEFAULTS} and {CONFIG} stand for the two files' paths.
        std::string reason;
    } cases[] = {
        {"no defaults file", std::nullopt, true, status::kConfigReadFail, true, "{DEFAULTS}: no such file"},
        {"no program configuration file", kDefaultsText, false, status::kConfigReadFail, true,
         "{CONFIG}: no such file"},
        {"program configuration file not named", DefaultsWith("[PROGRAM_CONFIG_FILE_NAME] = Kestrovan.cfg\r\n", ""),
         true, status::kConfigReadFail, true, "[PROGRAM_CONFIG_FILE_NAME] is not set in {DEFAULTS}"},
        {"SYSTEM_PATH missing", DefaultsWith("[SYSTEM_PATH] = SystemData\r\n", ""), true, status::kNoSystemPath, false,
         "[SYSTEM_PATH] is set in neither {DEFAULTS} nor {CONFIG}"},
        {"SYSTEM_PATH blank", DefaultsWith("= SystemData", "= (blank)"), true, status::kNoSystemPath, false,
         "[SYSTEM_PATH] in {DEFAULTS} is empty"},
        {"OUTPUT_PATH missing", DefaultsWith("[OUTPUT_PATH] = Output\r\n", ""), true, status::kNoOutputPath, false,
         "[OUTPUT_PATH] is set in neither {DEFAULTS} nor {CONFIG}"},
        {"NORTH_TO_SOUTH_ORIGIN not a number", DefaultsWithLine("[NORTH_TO_SOUTH_ORIGIN] = far north\r\n"), true,
         status::kNoNorthToSouthOrigin, false, "[NORTH_TO_SOUTH_ORIGIN] in {DEFAULTS} is not a number: \"far north\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Program program("// mine\r\n", c.defaults.value_or(""));
        if (!c.defaults) {
            std::filesystem::remove(program.Path("SystemData/Kestrovan.defaults"));
        }
        if (!c.withProgramConfig) {
            std::filesystem::remove(program.Path("SystemData/Kestrovan.cfg"));
        }
        std::string reason = c.reason;
        for (const auto& [mark, file] : {std::pair<std::string, std::string>{"{DEFAULTS}", "Kestrovan.defaults"},
                                         std::pair<std::string, std::string>{"{CONFIG}", "Kestrovan.cfg"}}) {
            const std::size_t at = reason.find(mark);
            if (at != std::string::npos) {
                reason.replace(at, mark.size(), program.Path("SystemData/" + file));
            }
        }
        Workspace work;
        EXPECT_EQ(work.Start(program.dir.DirWithSeparator()),
                  (ReportLines{{ReportLine::Kind::Error, c.line}, {ReportLine::Kind::Reason, reason}}));
        EXPECT_EQ(work.State(), Workspace::Enabling::InitializationFailed);
        EXPECT_FALSE(work.ConfigLoaded());
        EXPECT_EQ(work.LastError(), c.loadFailure ? status::kConfigLoadFailure : "");
        EXPECT_NE(work.Config(), nullptr);
        // The directories are resolved before the origin is read; up to the failing check, what was found is kept.
        EXPECT_EQ(work.OutputDirectory().empty(), c.line != std::string(status::kNoNorthToSouthOrigin));
    }
}

// Moved from the window's Y origin table, which keeps the cases of another origin and of none.
TEST(Workspace, WithoutAnOriginKeyTypedYCountsFromTheShippedOrigin)
{
    Program program("// mine\r\n", kDefaultsText);
    Workspace work;
    work.Start(program.dir.DirWithSeparator());
    EXPECT_EQ(work.Origin(), 15350.0);
    EXPECT_TRUE(work.NorthToSouthOffered());
    EXPECT_EQ(work.Convention(), YConvention::NorthToSouth);
    work.Open(program.Path("outpost007.sqf"));
    work.Generate({"5000", "2000", ""});
    EXPECT_NE(
        ReadBytes(program.Path("Output/outpost008.sqf")).find("// the new base center is   5000.0000 , 13350.0000\r\n"),
        std::string::npos);
}

// Moved from the window's Enter table, which keeps a row for each field: Enter in a centre field waits for a template.
TEST(Workspace, EnterInTheCentreFieldsWaitsForATemplate)
{
    Program program;
    Workspace work;
    work.Start(program.dir.DirWithSeparator());
    using F = Workspace::Field;
    for (const F field : {F::NewX, F::NewY, F::Rotation}) {
        EXPECT_EQ(work.CommandForEnter(field), Workspace::EnterCommand::None);
    }
    work.Open(program.Path("outpost007.sqf"));
    for (const F field : {F::NewX, F::NewY, F::Rotation}) {
        EXPECT_EQ(work.CommandForEnter(field), Workspace::EnterCommand::Generate);
    }
}

TEST(Workspace, BuildsThePreviewSceneAndSaysOnceWhatChanged)
{
    Program program;
    Workspace work;
    std::vector<Workspace::Change> changes;
    work.SetChangedCallback([&changes](Workspace::Change change) { changes.push_back(change); });
    work.Start(program.dir.DirWithSeparator());
    EXPECT_TRUE(changes.empty());

    // Opening clears the template before it reads the new one: the window hears of it once, when all is done.
    work.Open(program.Path("outpost007.sqf"));
    EXPECT_EQ(changes, std::vector<Workspace::Change>{Workspace::Change::Template});
    EXPECT_TRUE(work.Scene().original.any);
    EXPECT_FALSE(work.Scene().showCopy);

    const CentreFields fields{"5000", "2000", "30"};
    changes.clear();
    work.SetPreviewFields({fields, "90", true});
    EXPECT_EQ(changes, std::vector<Workspace::Change>{Workspace::Change::Scene});
    ASSERT_TRUE(work.Scene().showCopy);
    const Footprint copy = CopyFootprint(work.Scene().original, *work.PreviewMotion(fields));
    ASSERT_EQ(work.Scene().copy.dots.size(), copy.dots.size());
    for (std::size_t i = 0; i < copy.dots.size(); ++i) {
        EXPECT_EQ(work.Scene().copy.dots[i].x, copy.dots[i].x);
        EXPECT_EQ(work.Scene().copy.dots[i].y, copy.dots[i].y);
    }

    // A refused point line changes nothing; a line made is kept, drawn, and copied at.
    changes.clear();
    EXPECT_FALSE(work.MakePoints({"0", "0", "-1", "0", "3"}).outcome.ok);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(work.PointLines().empty());
    EXPECT_TRUE(work.MakePoints({"1000", "2000", "500", "90", "3"}).outcome.ok);
    EXPECT_EQ(changes, std::vector<Workspace::Change>{Workspace::Change::Scene});
    EXPECT_EQ(work.Scene().pointLine.size(), 3u);
    EXPECT_EQ(work.Scene().pointCopies.size(), 3u);
    EXPECT_FALSE(work.MakePoints({"0", "0", "10", "0", "0"}).outcome.ok);
    EXPECT_EQ(work.PointLines(),
              (std::vector<std::string>{"1500.0000 , 2000.0000", "2000.0000 , 2000.0000", "2500.0000 , 2000.0000"}));
    // The copies at points turn by the rotation and the line's bearing; a bearing that does not read draws none.
    work.SetPreviewFields({fields, "east", true});
    EXPECT_TRUE(work.Scene().pointCopies.empty());
    work.SetPreviewFields({fields, "east", false});
    EXPECT_EQ(work.Scene().pointCopies.size(), 3u);

    const std::vector<std::string> written = Texts(work.GenerateAtPoints(fields, "90", true));
    EXPECT_EQ(written,
              (std::vector<std::string>{status::kFileCreated + program.Path("Output/outpost008.sqf"), "Copies: 3"}));
    EXPECT_NE(
        ReadBytes(program.Path("Output/outpost008.sqf")).find("// the new base center is   2500.0000 , 2000.0000"),
        std::string::npos);

    changes.clear();
    work.ChooseAnchor(0);
    EXPECT_EQ(changes, std::vector<Workspace::Change>{Workspace::Change::Scene});
    ASSERT_TRUE(work.Scene().anchor.has_value());
    EXPECT_EQ(work.Scene().anchor->x, work.Anchor()->x);
    EXPECT_EQ(work.Scene().anchor->y, work.Anchor()->y);

    // RESET takes the template, its copies and the anchor away; the point line stays.
    changes.clear();
    work.Reset();
    EXPECT_EQ(changes, std::vector<Workspace::Change>{Workspace::Change::Template});
    EXPECT_FALSE(work.Scene().original.any);
    EXPECT_FALSE(work.Scene().showCopy);
    EXPECT_FALSE(work.Scene().anchor.has_value());
    EXPECT_TRUE(work.Scene().pointCopies.empty());
    EXPECT_EQ(work.Scene().pointLine.size(), 3u);
}

} // namespace
