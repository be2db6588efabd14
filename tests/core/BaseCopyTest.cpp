/*
 * Checks the writing of a moved and turned copy of a template by comparing bytes on disk with
 * expected text. Fixture puts a template and an Output directory into a temporary directory and
 * parses the template once; Generate turns the typed values into a request and passes it to
 * WriteBaseCopy with the parsed template. The caller's number goes by reference from one press to
 * the next, so the order of presses decides the file names. Refusals and failures are also checked
 * for what they leave on disk. The later tests call WriteBaseCopy and ParsedTemplate without
 * Generate, one of them against a separate reference reading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>

#include "FailingFileSystem.h"
#include "OutpostTemplate.h"
#include "ReferenceTemplate.h"
#include "TempDir.h"
#include "template/BaseCopy.h"
#include "template/ParsedTemplate.h"
#include "template/YRule.h"
#include "text/TextFileWriter.h"

using namespace kestrovan;
using kestrovan::testing::ReadBytes;
using kestrovan::testing::TempDir;

namespace {

using kestrovan::testing::kOutpostCopy;
using kestrovan::testing::kOutpostTemplate;

/** A template on disk, loaded, and an output directory beside it. */
struct Fixture
{
    TempDir dir;
    std::string templatePath;
    ParsedTemplate loaded;
    // Ends in a slash, because the tests build each expected path by appending the bare file name
    // to it.
    std::string outputDir;

    explicit Fixture(const std::string& templateName = "outpost007.sqf", const std::string& text = kOutpostTemplate)
    {
        // Made before the template is written, since a template name may itself lie under Output,
        // as "Output/outpost007.sqf" does.
        std::filesystem::create_directory(dir.Path() / "Output");
        templatePath = dir.Write(templateName, text);
        loaded = ParsedTemplate::Read(templatePath);
        outputDir = dir.File("Output") + "/";
    }

    // The number is both input and output. At 0 the count starts from the template's own number;
    // any other value is the last number used. With outpost007 and 0, the first press writes 008
    // and the second 009, so a test that wants successive presses must pass the same variable.
    BaseCopyResult Generate(std::int32_t& number, float x = 5000.0f, double northToSouth = 2000.0,
                            float rotation = 0.0f, const YRule& origin = YRule(),
                            const FileSystem& files = FileSystem::Real()) const
    {
        BaseCopyRequest request;
        request.newCenter.x = x;
        // The typed value counts from north to south while script Y grows northwards. With the
        // default rule 2000 becomes 15350 - 2000 = 13350.
        request.newCenter.y = origin.ScriptY(northToSouth);
        request.rotation = rotation;
        request.templatePath = templatePath;
        request.outputDirectory = outputDir;
        return WriteBaseCopy(request, loaded, number, files);
    }
};

TEST(WriteBaseCopy, WritesTheOutpostCopyByteForByte)
{
    Fixture f;
    std::int32_t number = 0;
    const BaseCopyResult first = f.Generate(number);
    ASSERT_EQ(first.status, BaseCopyResult::Status::Created);
    EXPECT_EQ(first.path, f.outputDir + "outpost008.sqf");
    EXPECT_EQ(first.outcome.StatusLine(), "File created: " + f.outputDir + "outpost008.sqf");
    EXPECT_EQ(ReadBytes(first.path), kOutpostCopy);
    // The offset is the new centre less the template's centre at 1200 , 3400: 5000 - 1200 = 3800
    // and 13350 - 3400 = 9950.
    EXPECT_EQ(first.newCenterY, 13350.0f);
    EXPECT_EQ(first.offsetX, 3800.0f);
    EXPECT_EQ(first.offsetY, 9950.0f);

    // The same request again takes the next number. Neither the number nor the file name goes into
    // the text, so both copies hold the same bytes.
    const BaseCopyResult second = f.Generate(number);
    EXPECT_EQ(second.path, f.outputDir + "outpost009.sqf");
    EXPECT_EQ(ReadBytes(second.path), kOutpostCopy);
    EXPECT_EQ(ReadBytes(f.templatePath), kOutpostTemplate);
}

// The worked example with a heading of each kind.
const std::string kTurnableTemplate =
    std::string(kOutpostTemplate) + "_v setVectorDirAndUp [[0, 1, 0], [0, 0, 1]]; _v setDir (getDir _hq);\r\n";

// The setPos lies 200 east and 400 north of the centre. At 30 degrees it moves to 200 * 0.8660 +
// 400 * 0.5 = 373.205 east and 400 * 0.8660 - 200 * 0.5 = 246.410 north, which gives 5373.2050 ,
// 13596.4101. A numeric setDir gains the angle, the direction vectors turn, and the heading
// computed by getDir keeps its text.
TEST(WriteBaseCopy, TurnsTheBaseAboutItsCentreWithEveryHeading)
{
    const std::string header = "\r\n"
                               "// the original center is   1200.0000 , 3400.0000\r\n"
                               "// the calculated offset is 3800.0000 , 9950.0000\r\n"
                               "// the new base center is   5000.0000 , 13350.0000\r\n";
    struct Case
    {
        // Degrees clockwise, before reduction. The header shows the reduced angle: -450 + 720 =
        // 270, and there the heading 90 + 270 = 360 wraps to 0.
        float rotation;
        std::string copy; // after the three header lines; the non-quarter angle's numbers were worked out apart
    };
    const Case cases[] = {
        {30.0f, "// the rotation is          30.0000 deg clockwise\r\n\r\n"
                "_v = createVehicle [_t, [ 4626.7949 , 13103.5898, 0], [], 0, _m];\r\n"
                "_v setPos [ 5373.2050 , 13596.4101, 0];\r\n"
                "_v setDir 120.0000;\r\n"
                "};\r\n\r\n"
                "_v setVectorDirAndUp [[0.5000, 0.8660, 0], [0.0000, 0.0000, 1]]; _v setDir (getDir _hq);\r\n"},
        {90.0f, "// the rotation is          90.0000 deg clockwise\r\n\r\n"
                "_v = createVehicle [_t, [ 4600.0000 , 13550.0000, 0], [], 0, _m];\r\n"
                "_v setPos [ 5400.0000 , 13150.0000, 0];\r\n"
                "_v setDir 180.0000;\r\n"
                "};\r\n\r\n"
                "_v setVectorDirAndUp [[1.0000, 0.0000, 0], [0.0000, 0.0000, 1]]; _v setDir (getDir _hq);\r\n"},
        {-450.0f, "// the rotation is          270.0000 deg clockwise\r\n\r\n"
                  "_v = createVehicle [_t, [ 5400.0000 , 13150.0000, 0], [], 0, _m];\r\n"
                  "_v setPos [ 4600.0000 , 13550.0000, 0];\r\n"
                  "_v setDir 0.0000;\r\n"
                  "};\r\n\r\n"
                  "_v setVectorDirAndUp [[-1.0000, 0.0000, 0], [0.0000, 0.0000, 1]]; _v setDir (getDir _hq);\r\n"},
        // Whole turns are no turn: today's copy, without a fourth header line.
        {720.0f, "\r\n"
                 "_v = createVehicle [_t, [ 4800.0000 , 12950.0000, 0], [], 0, _m];\r\n"
                 "_v setPos [ 5200.0000 , 13750.0000, 0];\r\n"
                 "_v setDir 90;\r\n"
                 "};\r\n\r\n"
                 "_v setVectorDirAndUp [[0, 1, 0], [0, 0, 1]]; _v setDir (getDir _hq);\r\n"},
    };
    for (const auto& c : cases) {
        Fixture f("outpost007.sqf", kTurnableTemplate);
        std::int32_t number = 0;
        const BaseCopyResult r = f.Generate(number, 5000.0f, 2000.0f, c.rotation);
        ASSERT_EQ(r.status, BaseCopyResult::Status::Created) << c.rotation;
        // 720 is the one case here that reduces to zero, so it alone must report no rotation. Its
        // numbers keep the template's spelling, such as 90 rather than 90.0000.
        EXPECT_EQ(r.rotated, c.rotation != 720.0f);
        EXPECT_EQ(ReadBytes(r.path), header + c.copy) << c.rotation;
    }

    // -90 and 270 are the same turn; 0 and 720 give the worked example byte for byte.
    Fixture f;
    std::int32_t number = 0;
    // Each call writes a file of its own, so it does not matter which argument the compiler
    // evaluates first. The texts agree because both headers show 270.
    EXPECT_EQ(ReadBytes(f.Generate(number, 5000.0f, 2000.0f, -90.0f).path),
              ReadBytes(f.Generate(number, 5000.0f, 2000.0f, 270.0f).path));
    EXPECT_EQ(ReadBytes(f.Generate(number, 5000.0f, 2000.0f, 720.0f).path), kOutpostCopy);
    // Negative zero must not pass for a turn, or the copy would gain a rotation line and
    // reformatted headings.
    EXPECT_EQ(ReadBytes(f.Generate(number, 5000.0f, 2000.0f, -0.0f).path), kOutpostCopy);
}

TEST(WriteBaseCopy, RefusesATurnThatTakesAPositionOutOfRange)
{
    // 2e9 m across: moved as it is the base fits, turned a quarter its X span becomes a Y span past 2^31. Y is
    // not 0, since a position at 0 , 0 is a placeholder that does not move.
    Fixture f("far001.sqf", "_v setPos [0, 1, 0];\n_v setPos [2000000000, 1, 0];\n");
    std::int32_t number = 0;
    const float northToSouth = 15350.0f + 1.5e9f; // script Y -1.5e9
    // The centre is at X 1e9, so the eastern position lies 1e9 east of it. A quarter turn
    // clockwise puts it 1e9 south of the new centre, at Y -1.5e9 - 1e9 = -2.5e9, below -2^31.
    const BaseCopyResult turned = f.Generate(number, 1e9f, northToSouth, 90.0f);
    EXPECT_EQ(turned.status, BaseCopyResult::Status::OutOfRange);
    EXPECT_EQ(turned.outcome.StatusLine(), "Error: new center out of range.");
    EXPECT_TRUE(std::filesystem::is_empty(f.dir.Path() / "Output"));
    // The same centre without the turn keeps X between 0 and 2e9 and Y near -1.5e9, which shows
    // that the turn alone caused the refusal.
    EXPECT_EQ(f.Generate(number, 1e9f, northToSouth, 0.0f).status, BaseCopyResult::Status::Created);
}

// The stem ends at the first dot, and what follows is kept: outpost007.old.sqf gives
// outpost008.old.sqf. A stem of three or more characters gives up its last three to the number, so
// camp leaves c, and since "amp" is no number the count starts at 001. A shorter stem stays whole:
// ab gives ab001. A name without a dot serves as its own extension.
TEST(WriteBaseCopy, NamesOutputsFromTheTemplateName)
{
    struct Case
    {
        std::string templateName;
        std::vector<std::string> outputs; // successive presses
    };
    const Case cases[] = {
        {"camp.sqf", {"c001.sqf", "c002.sqf"}},
        {"base099.sqf", {"base100.sqf", "base101.sqf"}},
        {"base999.sqf", {"base1000.sqf"}},
        {"outpost007.old.sqf", {"outpost008.old.sqf"}},
        {"outpost007", {"outpost008.outpost007"}},
        {"ab.sqf", {"ab001.sqf", "ab002.sqf"}},
        {"x", {"x001.x"}},
        // The number part counts characters, not bytes, in UTF-8 names.
        {"Lager\xC3\xBC"
         "12.sqf",
         {"Lager001.sqf"}},
        {"\xC3\xA9t\xC3\xA9.sqf", {"001.sqf"}},
        {"\xE2\x82\xAC"
         "5.sqf",
         {"\xE2\x82\xAC"
          "5001.sqf"}},
        {"camp\xE2\x82\xAC"
         "07.sqf",
         {"camp001.sqf"}},
    };
    for (const auto& c : cases) {
        Fixture f(c.templateName);
        // Kept across the inner loop so that the presses count on. Three digits are the least
        // width, not a limit: 999 is followed by 1000.
        std::int32_t number = 0;
        for (const auto& expected : c.outputs) {
            const BaseCopyResult r = f.Generate(number);
            EXPECT_EQ(r.status, BaseCopyResult::Status::Created) << c.templateName;
            EXPECT_EQ(r.path, f.outputDir + expected) << c.templateName;
            // The path holds UTF-8 bytes, and u8path reads them as such even where the platform's
            // narrow encoding is another.
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(r.path))) << expected;
        }
    }
}

TEST(WriteBaseCopy, NumberingGoesOnAcrossTemplates)
{
    Fixture outpost;
    std::int32_t number = 0;
    outpost.Generate(number);
    outpost.Generate(number);
    Fixture camp("camp020.sqf");
    // The running number 9 wins over the 020 in the template's name, so the next file is 010 and
    // not 021.
    EXPECT_EQ(camp.Generate(number).path, camp.outputDir + "camp010.sqf");
}

TEST(WriteBaseCopy, NeverOverwritesAnExistingFile)
{
    Fixture f;
    const std::string taken = f.outputDir + "outpost008.sqf";
    f.dir.Write("Output/outpost008.sqf", "earlier work");
    f.dir.Write("Output/outpost009.sqf", "more earlier work");
    std::int32_t number = 0;
    const BaseCopyResult r = f.Generate(number);
    EXPECT_EQ(r.path, f.outputDir + "outpost010.sqf");
    // The number ends at the one really used, not the first one tried: 8 and 9 are taken, so it
    // becomes 10 and the next press starts at 11.
    EXPECT_EQ(number, 10);
    EXPECT_EQ(ReadBytes(taken), "earlier work");
    EXPECT_EQ(ReadBytes(f.outputDir + "outpost009.sqf"), "more earlier work");
    EXPECT_EQ(f.Generate(number).path, f.outputDir + "outpost011.sqf");
}

TEST(WriteBaseCopy, NeverChangesTheTemplateInTheOutputDirectory)
{
    Fixture f("Output/outpost007.sqf");
    std::int32_t number = 6; // the next press would name the template itself
    const BaseCopyResult r = f.Generate(number);
    // Counting from 6 gives 007, which is taken by the template, so the search moves on to 008.
    EXPECT_EQ(r.path, f.outputDir + "outpost008.sqf");
    EXPECT_EQ(ReadBytes(f.templatePath), kOutpostTemplate);
}

TEST(WriteBaseCopy, MakesAMissingOutputFolderAndReportsOneThatCannotBeMade)
{
    Fixture f;
    // Two levels are missing here, so making just the last folder would not be enough.
    f.outputDir = f.dir.File("missing") + "/deeper/";
    std::int32_t number = 0;
    const BaseCopyResult made = f.Generate(number);
    EXPECT_EQ(made.status, BaseCopyResult::Status::Created);
    EXPECT_EQ(made.outcome.StatusLine(), "File created: " + f.outputDir + "outpost008.sqf");
    EXPECT_EQ(ReadBytes(f.outputDir + "outpost008.sqf"), kOutpostCopy);

    // A regular file where the folder should be: nothing is written and the number does not move.
    const std::string plain = f.dir.Write("plain", "x");
    f.outputDir = plain + "/out/";
    number = 0;
    const BaseCopyResult refused = f.Generate(number);
    EXPECT_EQ(refused.status, BaseCopyResult::Status::CannotCreate);
    // The message names the folder without the trailing slash that outputDir carries.
    EXPECT_EQ(refused.outcome.StatusLine(), "Error: cannot create folder: " + plain + "/out");
    // A failed press uses up no number; the next one would still start from the template's 007.
    EXPECT_EQ(number, 0);
    EXPECT_EQ(ReadBytes(plain), "x");

    // A range refusal comes first and makes no folder.
    f.outputDir = f.dir.File("never") + "/";
    // Infinity is refused before the folder is made, so a bad coordinate leaves no empty directory
    // behind.
    EXPECT_EQ(f.Generate(number, std::numeric_limits<float>::infinity()).status, BaseCopyResult::Status::OutOfRange);
    EXPECT_FALSE(std::filesystem::exists(f.dir.Path() / "never"));
}

TEST(WriteBaseCopy, LeavesNoPartialFileWhenAWriteOrTheSyncFails)
{
    for (const bool syncFails : {false, true}) {
        Fixture f;
        std::int32_t number = 0;
        kestrovan::testing::FailingFileSystem failing;
        // The three centre lines of the header alone come to more than 100 bytes, so this limit
        // falls inside the text and not after it.
        failing.failAfterBytes = syncFails ? -1 : 100;
        failing.failSyncs = syncFails;
        const BaseCopyResult r = f.Generate(number, 5000.0f, 2000.0, 0.0f, YRule(), failing);
        EXPECT_EQ(r.status, BaseCopyResult::Status::CannotCreate) << syncFails;
        EXPECT_EQ(r.outcome.StatusLine(), "Error: cannot create file: " + f.outputDir + "outpost008.sqf");
        // Even when just the sync fails, after the text has been written, the new file must be
        // gone again.
        EXPECT_TRUE(std::filesystem::is_empty(f.dir.Path() / "Output")) << syncFails;
    }
}

// An origin of 10240 turns a typed 2000 into 10240 - 2000 = 8240. A turn of 90 degrees then
// carries the offset 200 , 400 to 400 , -200, which puts the setPos at 5400 , 8040.
TEST(WriteBaseCopy, TheOriginTurnsTheTypedYIntoTheNewCentre)
{
    struct Case
    {
        std::string originValue;
        double typedY;
        float rotation;
        std::string newCenterLine;
        std::string setPosLine;
    };
    // The setPos lies 200 east and 400 north of the template's centre; a turn sets it down about the new centre
    // that the origin gives.
    const Case cases[] = {
        {"15350", 2000.0, 0.0f, "5000.0000 , 13350.0000", "[ 5200.0000 , 13750.0000, 0]"},
        {"10240", 2000.0, 0.0f, "5000.0000 , 8240.0000", "[ 5200.0000 , 8640.0000, 0]"},
        {"", 13350.0, 0.0f, "5000.0000 , 13350.0000", "[ 5200.0000 , 13750.0000, 0]"},
        {"", 2000.0, 0.0f, "5000.0000 , 2000.0000", "[ 5200.0000 , 2400.0000, 0]"},
        {"10240", 2000.0, 90.0f, "5000.0000 , 8240.0000", "[ 5400.0000 , 8040.0000, 0]"},
        {"", 2000.0, 180.0f, "5000.0000 , 2000.0000", "[ 4800.0000 , 1600.0000, 0]"},
    };
    for (const auto& c : cases) {
        Fixture f;
        std::int32_t number = 0;
        // The result of FromValue is dereferenced unchecked, so a value added to the table has to
        // be one that the rule accepts.
        const BaseCopyResult r = f.Generate(number, 5000.0f, c.typedY, c.rotation, *YRule::FromValue(c.originValue));
        ASSERT_EQ(r.status, BaseCopyResult::Status::Created) << c.originValue;
        EXPECT_EQ(r.rotated, c.rotation != 0.0f);
        const std::string copy = ReadBytes(r.path);
        EXPECT_NE(copy.find("// the new base center is   " + c.newCenterLine + "\r\n"), std::string::npos) << copy;
        EXPECT_NE(copy.find("_v setPos " + c.setPosLine + ";\r\n"), std::string::npos) << copy;
    }
}

TEST(WriteBaseCopy, RefusesCentersOutOfRange)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float x;
        float northToSouth;
    };
    // 2^31 itself is already out of range. The last value is within range as typed, but script Y
    // becomes 15350 + 2147480000, which is past 2^31; the check therefore has to look at the
    // converted centre.
    const Case cases[] = {{inf, 0.0f}, {0.0f, -inf}, {2147483648.0f, 0.0f}, {0.0f, -2147480000.0f}};
    for (const auto& c : cases) {
        Fixture f;
        std::int32_t number = 0;
        const BaseCopyResult r = f.Generate(number, c.x, c.northToSouth);
        EXPECT_EQ(r.status, BaseCopyResult::Status::OutOfRange) << c.x << " " << c.northToSouth;
        EXPECT_EQ(r.outcome.StatusLine(), "Error: new center out of range.");
        EXPECT_TRUE(std::filesystem::is_empty(f.dir.Path() / "Output"));
    }
}

TEST(WriteBaseCopy, WritesOnlyTheHeaderForAnEmptyTemplate)
{
    // With no positions the centre counts as 0 , 0, so the offset equals the new centre. The
    // comment line is not carried into the copy.
    Fixture f("empty001.sqf", "// nothing\r\n");
    std::int32_t number = 0;
    const BaseCopyResult r = f.Generate(number, 0.0f, 0.0f);
    EXPECT_EQ(ReadBytes(r.path), "\r\n"
                                 "// the original center is   0.0000 , 0.0000\r\n"
                                 "// the calculated offset is 0.0000 , 15350.0000\r\n"
                                 "// the new base center is   0.0000 , 15350.0000\r\n"
                                 "\r\n");
}

TEST(WriteBaseCopy, AddsAnEmptyLineOnlyAfterABareClosingBrace)
{
    // Just the first line is exactly a brace and a semicolon. A space before or after it, or a
    // comment behind it, stops the extra line. Each bare newline also comes out as a carriage
    // return and newline.
    Fixture f("brace001.sqf", "};\n}; \n };\n}; // end\n");
    std::int32_t number = 0;
    const std::string text = ReadBytes(f.Generate(number).path);
    EXPECT_NE(text.find("\r\n};\r\n\r\n}; \r\n };\r\n}; // end\r\n"), std::string::npos) << text;
}

} // namespace

namespace {

TEST(WriteBaseCopy, WritesWhatTheReferenceReadingWrites)
{
    // The last text mixes a negative number, an exponent, a line without a position, two commands
    // on one line and a missing final newline.
    const std::string templates[] = {
        kOutpostTemplate,
        "// nothing\r\n",
        "_v setPos [-150000, 2.5e3, 0];\n};\nhint 'x';\n_v = createVehicle [\"a\", [7, 8, 9], [], 0]; _v setDir 5;",
    };
    for (const auto& text : templates) {
        for (const float rotation : {0.0f, 37.5f}) {
            Fixture f("base007.sqf", text);
            std::int32_t number = 0;
            const BaseCopyResult written = f.Generate(number, 123.5f, -77.25f, rotation);
            ASSERT_EQ(written.status, BaseCopyResult::Status::Created);

            // Built by hand with the same values that Generate used, because both sides must work
            // from one request for the bytes to match. The output directory stays unset, as this
            // side returns text and is given no file to write.
            BaseCopyRequest request;
            request.newCenter.x = 123.5f;
            request.newCenter.y = YRule().ScriptY(-77.25f);
            request.rotation = rotation;
            request.templatePath = f.templatePath;
            EXPECT_EQ(ReadBytes(written.path),
                      reference::CopyTextOf(reference::LoadTemplateFile(f.templatePath), request))
                << text;
        }
    }
}

TEST(WriteBaseCopy, ReportsUnreadableTemplatesAndRange)
{
    TempDir dir;
    BaseCopyRequest request;
    // A file of zero bytes counts as unreadable, unlike one that holds just a comment, which still
    // yields a copy with a header.
    request.templatePath = dir.Write("empty001.sqf", "");
    request.outputDirectory = dir.DirWithSeparator();
    std::int32_t number = 0;
    const BaseCopyResult unreadable = WriteBaseCopy(request, ParsedTemplate::Read(request.templatePath), number);
    EXPECT_EQ(unreadable.status, BaseCopyResult::Status::CannotRead);
    EXPECT_EQ(unreadable.outcome.StatusLine(), "Error: cannot read template file.");

    request.templatePath = dir.Write("far001.sqf", "_v setPos [2147483000, 0, 0];\n_v setPos [-10, 0, 0];\n");
    // The centre X is about 1.07e9, so the offset is about 1.07e9 too and the eastern position
    // would land near 3.2e9.
    request.newCenter.x = 2147483000.0f; // moves the far corner past 2^31
    const BaseCopyResult far = WriteBaseCopy(request, ParsedTemplate::Read(request.templatePath), number);
    EXPECT_EQ(far.status, BaseCopyResult::Status::OutOfRange);
    // The output goes to the templates' own directory, so exactly the two templates may be there
    // after both refusals.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

TEST(ParsedTemplate, FindsTheSameCenterReadingForTheCentreOnly)
{
    TempDir dir;
    const std::string path = dir.Write("t.sqf", kOutpostTemplate);
    // Keeping nothing must still count the positions and widen the box. X runs from 1000 to 1400
    // and Y from 3000 to 3800, and the midpoints give the centre 1200 , 3400.
    const ParsedTemplate summary = ParsedTemplate::Read(path, ParsedTemplate::Keep::Nothing);
    const ParsedTemplate loaded = ParsedTemplate::Read(path);
    EXPECT_TRUE(summary.Readable());
    EXPECT_EQ(summary.size(), loaded.size());
    EXPECT_EQ(summary.CenterX(), 1200.0f);
    EXPECT_EQ(summary.CenterY(), 3400.0f);
    EXPECT_EQ(summary.Box().minX, 1000.0f);
    EXPECT_EQ(summary.Box().maxY, 3800.0f);
}

} // namespace
