// Files that arrive from anywhere: each gives an exact, defined result, never a crash, a hang or a partial file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "DefaultsText.h"
#include "FailingFileSystem.h"
#include "TempDir.h"
#include "config/ConfigStore.h"
#include "points/PointLine.h"
#include "points/PointsFile.h"
#include "template/BaseCopy.h"
#include "template/ParsedTemplate.h"
#include "template/TemplateReport.h"
#include "template/YRule.h"
#include "text/NumberText.h"
#include "text/TextFileWriter.h"

namespace kestrovan {
namespace {

namespace fs = std::filesystem;
using testing::kDefaultsText;
using testing::ReadBytes;
using testing::TempDir;

// The header of a copy whose new centre is the template's own, so that nothing moves.
std::string UnmovedHeader(const std::string& center)
{
    return "\r\n"
           "// the original center is   " +
           center +
           "\r\n"
           "// the calculated offset is 0.0000 , 0.0000\r\n"
           "// the new base center is   " +
           center + "\r\n\r\n";
}

std::set<std::string> Listing(const fs::path& dir)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().u8string());
    }
    return names;
}

/** A template written from raw bytes, loaded, and copied into an output directory beside it. */
struct TemplateRun
{
    TempDir dir;
    std::string templatePath;
    std::string outputDir;
    ParsedTemplate loaded;

    explicit TemplateRun(const std::string& bytes, const std::string& name = "base007.sqf")
    {
        fs::create_directory(dir.Path() / "Output");
        templatePath = dir.Write(name, bytes);
        outputDir = dir.File("Output") + "/";
        loaded = ParsedTemplate::Read(templatePath);
    }

    // typedX and typedNorthToSouth as the user types them; 15350 - typedNorthToSouth is the new script Y.
    BaseCopyResult Generate(float typedX, float typedNorthToSouth, const FileSystem& files = FileSystem::Real()) const
    {
        BaseCopyRequest request;
        request.newCenter.x = typedX;
        request.newCenter.y = YRule().ScriptY(typedNorthToSouth);
        request.templatePath = templatePath;
        request.outputDirectory = outputDir;
        std::int32_t number = 0;
        return WriteBaseCopy(request, loaded, number, files);
    }

    // A copy onto the template's own centre: positions are rewritten in four decimals but not moved.
    BaseCopyResult GenerateUnmoved() const
    {
        return Generate(loaded.CenterX(), static_cast<float>(kNorthToSouthOrigin - loaded.CenterY()));
    }
};

TEST(HostileTemplate, BinaryFileKeepsItsMeaningfulLinesByteForByte)
{
    // A PNG header: CR LF and LF end lines, zero bytes are text like any other.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20);
    // Every byte value once: the first line starts with a zero byte; the second keeps its inner CR.
    std::string allBytes;
    for (int c = 0; c < 256; ++c) {
        allBytes += static_cast<char>(c);
    }
    const std::string firstLine = allBytes.substr(0, 10);
    const std::string secondLine = allBytes.substr(11); // after the LF at 10

    struct Case
    {
        const char* name;
        std::string bytes;
        std::string body;
    } const cases[] = {
        {"png", png, "\x89PNG\r\n\x1a\r\n" + png.substr(8) + "\r\n"},
        {"all bytes", allBytes, firstLine + "\r\n" + secondLine + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateRun run(c.bytes);
        EXPECT_TRUE(run.loaded.Readable());
        const BaseCopyResult r = run.GenerateUnmoved();
        ASSERT_EQ(r.status, BaseCopyResult::Status::Created);
        EXPECT_EQ(ReadBytes(r.path), UnmovedHeader("0.0000 , 0.0000") + c.body);
        EXPECT_EQ(ReadBytes(run.templatePath), c.bytes);
    }
}

TEST(HostileTemplate, ZeroByteIsTextAndTheRestOfItsLineIsRead)
{
    const char kBytes[] = "_v setPos [1, 2, 0];\0 _w setPos [9, 9, 9];\r\n"
                          "hint 'a\0b';\r\n"
                          "\0_v setPos [5, 5, 0];\r\n"
                          "_v setPos [1\0, 8, 0];\r\n"
                          "_v setPos [3, 4\0, 0];\r\n";
    const std::string bytes(kBytes, sizeof kBytes - 1);
    TemplateRun run(bytes);
    ASSERT_EQ(run.loaded.size(), 5u);
    // A zero byte is no digit and no blank: a number it touches is no plain number.
    EXPECT_EQ(run.loaded.Report().positions, 3u);
    EXPECT_EQ(run.loaded.Report().DetailLines(false),
              (std::vector<std::string>{"line 4: setPos: X or Y is not a plain number",
                                        "line 5: setPos: X or Y is not a plain number"}));
    EXPECT_EQ(run.loaded.CenterX(), 5.0f);
    EXPECT_EQ(run.loaded.CenterY(), 5.5f);
    const BaseCopyResult r = run.GenerateUnmoved();
    ASSERT_EQ(r.status, BaseCopyResult::Status::Created);
    const std::string body("_v setPos [ 1.0000 , 2.0000, 0];\0 _w setPos [ 9.0000 , 9.0000, 9];\r\n"
                           "hint 'a\0b';\r\n"
                           "\0_v setPos [ 5.0000 , 5.0000, 0];\r\n"
                           "_v setPos [1\0, 8, 0];\r\n"
                           "_v setPos [3, 4\0, 0];\r\n",
                           sizeof "_v setPos [ 1.0000 , 2.0000, 0];\0 _w setPos [ 9.0000 , 9.0000, 9];\r\n"
                                  "hint 'a\0b';\r\n"
                                  "\0_v setPos [ 5.0000 , 5.0000, 0];\r\n"
                                  "_v setPos [1\0, 8, 0];\r\n"
                                  "_v setPos [3, 4\0, 0];\r\n" -
                               1);
    EXPECT_EQ(ReadBytes(r.path), UnmovedHeader("5.0000 , 5.5000") + body);
}

TEST(HostileTemplate, TenMegabyteLineIsCopiedWholeOrNotAtAll)
{
    const std::string tail = "; // " + std::string(std::size_t{10} * 1024 * 1024, 'x');
    // One line, no line end at all.
    TemplateRun run("_v setPos [100, 200, 0]" + tail);
    ASSERT_EQ(run.loaded.size(), 1u);
    ASSERT_EQ(run.loaded.Report().positions, 1u);

    const BaseCopyResult moved = run.Generate(150.0f, 15350.0f - 260.0f);
    ASSERT_EQ(moved.status, BaseCopyResult::Status::Created);
    EXPECT_EQ(ReadBytes(moved.path), "\r\n"
                                     "// the original center is   100.0000 , 200.0000\r\n"
                                     "// the calculated offset is 50.0000 , 60.0000\r\n"
                                     "// the new base center is   150.0000 , 260.0000\r\n"
                                     "\r\n"
                                     "_v setPos [ 150.0000 , 260.0000, 0]" +
                                         tail + "\r\n");

    // A write that fails half way through the long line leaves no file behind.
    fs::remove(fs::u8path(moved.path));
    kestrovan::testing::FailingFileSystem failing;
    failing.failAfterBytes = 5LL * 1024 * 1024;
    const BaseCopyResult failed = run.Generate(150.0f, 15350.0f - 260.0f, failing);
    EXPECT_EQ(failed.status, BaseCopyResult::Status::CannotCreate);
    EXPECT_EQ(failed.outcome.StatusLine(), "Error: cannot create file: " + run.outputDir + "base008.sqf");
    EXPECT_TRUE(fs::is_empty(run.dir.Path() / "Output"));
}

// Lines of a megabyte built to make a scanner walk the same bytes again and again: every command's array left
// open, arrays nested a hundred thousand deep, a line of quotes, and commands one after the other. Each is read,
// counted and copied exactly; that it is also quick is shown by the benchmark's hostile line and the fuzzers'
// time-out, not timed here.
TEST(HostileTemplate, MegabyteLinesOfBracketsQuotesAndCommandsAreReadExactly)
{
    constexpr std::size_t kSize = std::size_t{1} << 20;
    const auto repeated = [](const std::string& piece, std::size_t times) {
        std::string text;
        text.reserve(piece.size() * times);
        for (std::size_t i = 0; i < times; ++i) {
            text += piece;
        }
        return text;
    };
    const std::size_t nested = kSize / 16;
    struct Case
    {
        const char* name;
        std::string line;
        std::uint64_t positions;
        std::uint64_t unmoved;
    } const cases[] = {
        {"unclosed arrays", repeated("setPos [", kSize / 8), 0, kSize / 8},
        {"nested creating commands", repeated("createVehicle [", nested) + "1, 2" + repeated("]", nested), 1,
         nested - 1},
        {"nested brackets", "_v setPos " + repeated("[(", kSize / 2) + "1, 2" + repeated(")]", kSize / 2), 0, 1},
        {"quotes", repeated("\"", kSize), 0, 0},
        {"commands in strings", repeated("'setPos _p' ", kSize / 12), 0, kSize / 12},
        {"positions in strings", repeated("'setPos [1, 2]' ", kSize / 16), kSize / 16, 0},
        {"strings in strings", "hint " + repeated("\"", kSize - 1) + "setPos [1, 2]", 1, 0},
        {"headings without a number", repeated("setDir ", kSize / 7), 0, 0},
        {"positions", repeated("_v setPos [1, 2]; ", kSize / 18), kSize / 18, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateRun run(c.line + "\n");
        ASSERT_TRUE(run.loaded.Readable());
        EXPECT_EQ(run.loaded.Report().positions, c.positions);
        EXPECT_EQ(run.loaded.Report().unmovedPositions, c.unmoved);
        const ParsedTemplate counted = ParsedTemplate::Read(run.templatePath, ParsedTemplate::Keep::Nothing);
        EXPECT_EQ(counted.Report().positions, c.positions);
        EXPECT_EQ(counted.Report().unmovedPositions, c.unmoved);
        if (c.positions == 0) {
            const BaseCopyResult r = run.GenerateUnmoved();
            ASSERT_EQ(r.status, BaseCopyResult::Status::Created);
            EXPECT_TRUE(ReadBytes(r.path) == UnmovedHeader("0.0000 , 0.0000") + c.line + "\r\n");
        }
    }
}

// A line with far more tokens than code holds (three megabytes of "[") is refused before its tokens take many times
// its size; the line before it, and a copy, never see it. The memory it costs is a benchmark figure.
TEST(HostileTemplate, ALineOfNothingButBracketsBeyondTheTokenLimitIsRefused)
{
    TemplateRun run("_v setPos [1, 2];\n" + std::string(std::size_t(3) << 20, '[') + "\n");
    EXPECT_FALSE(run.loaded.Readable());
    EXPECT_EQ(run.loaded.FailureReason(), run.templatePath + ": is too large for the memory there is");
    const BaseCopyResult r = run.GenerateUnmoved();
    EXPECT_EQ(r.status, BaseCopyResult::Status::CannotRead);
    EXPECT_TRUE(fs::is_empty(run.dir.Path() / "Output"));
}

TEST(HostileTemplate, InvalidUtf8IsCarriedThroughUnchanged)
{
    const std::string bytes = "hint '\xC3\x28\xFF\xFE';\r\n"
                              "_v setPos [10, 20, 0]; // \xE2\x82\r\n"
                              "\xED\xA0\x80 setPos [30, 40, 0];\r\n";
    TemplateRun run(bytes);
    const BaseCopyResult r = run.GenerateUnmoved();
    ASSERT_EQ(r.status, BaseCopyResult::Status::Created);
    EXPECT_EQ(ReadBytes(r.path), UnmovedHeader("20.0000 , 30.0000") +
                                     "hint '\xC3\x28\xFF\xFE';\r\n"
                                     "_v setPos [ 10.0000 , 20.0000, 0]; // \xE2\x82\r\n"
                                     "\xED\xA0\x80 setPos [ 30.0000 , 40.0000, 0];\r\n");
}

TEST(HostileTemplate, CarriageReturnsAloneDoNotEndLines)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::string center;
        std::string body;
    } const cases[] = {
        // The whole file is one line, and it starts with "//": a comment, so nothing is kept.
        {"starts with a comment", "// outpost\r_v setPos [1, 2, 0];\r_v setDir 90;\r", "0.0000 , 0.0000", ""},
        // One line with two positions; the CRs are carried unchanged.
        {"positions", "_v setPos [1, 2, 0];\r_v setPos [3, 4, 0];\r", "2.0000 , 3.0000",
         "_v setPos [ 1.0000 , 2.0000, 0];\r_v setPos [ 3.0000 , 4.0000, 0];\r\n"},
        {"mixed with CR LF", "hint 'a';\rhint 'b';\r\n};\r\r\n", "0.0000 , 0.0000", "hint 'a';\rhint 'b';\r\n};\r\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateRun run(c.bytes);
        EXPECT_TRUE(run.loaded.Readable());
        const BaseCopyResult r = run.GenerateUnmoved();
        ASSERT_EQ(r.status, BaseCopyResult::Status::Created);
        EXPECT_EQ(ReadBytes(r.path), UnmovedHeader(c.center) + c.body);
    }
}

TEST(HostileTemplate, KeywordLinesWithoutAPositionStayPlain)
{
    const std::vector<std::string> lines = {
        "setPos",
        "createVehicle",
        "[",
        "]",
        "setPos [",
        "setPos [,",
        "setPos [1,",
        "setPos [1,2",
        "setPos [,2]",
        "setPos []",
        "setPos [[]]",
        "setPos [1e,",
        "createVehicle [",
        "createVehicle [[",
        "createVehicle [[1,2",
        "createVehicle setPos",
        ",",
        "setPos ,1,2]",
        "};",
    };
    std::string bytes;
    std::string body;
    for (const auto& line : lines) {
        bytes += line + "\n";
        body += line + "\r\n";
    }
    body += "\r\n"; // after the bare "};"
    TemplateRun run(bytes);
    ASSERT_EQ(run.loaded.size(), lines.size());
    EXPECT_EQ(run.loaded.Report().positions, 0u);
    const BaseCopyResult r = run.GenerateUnmoved();
    ASSERT_EQ(r.status, BaseCopyResult::Status::Created);
    EXPECT_EQ(ReadBytes(r.path), UnmovedHeader("0.0000 , 0.0000") + body);
}

TEST(HostileTemplate, ExtremeNumbersGiveAFileOrTheRangeError)
{
    // Beyond float range a coordinate is infinite: no shifted copy can show it.
    for (const char* x : {"1e39", "-1e39", "340282356779733661637539395458142568448", "1e99999"}) {
        SCOPED_TRACE(x);
        TemplateRun run(std::string("_v setPos [1, 2, 0];\n_v setPos [") + x + ", 5, 0];\n");
        const BaseCopyResult r = run.Generate(0.0f, 0.0f);
        EXPECT_EQ(r.status, BaseCopyResult::Status::OutOfRange);
        EXPECT_EQ(r.outcome.StatusLine(), "Error: new center out of range.");
        EXPECT_TRUE(fs::is_empty(run.dir.Path() / "Output"));
    }

    // -0 and the smallest float are ordinary, if tiny, coordinates.
    TemplateRun run("_v setPos [-0, 1e-45, 0];\n_v = createVehicle [_t, [-0.0, -1e-45, 7], [], 0, _m];\n");
    ASSERT_EQ(run.loaded.size(), 2u);
    EXPECT_EQ(run.loaded.Report().positions, 2u);
    const BaseCopyResult r = run.Generate(100.0f, 0.0f);
    ASSERT_EQ(r.status, BaseCopyResult::Status::Created);
    EXPECT_EQ(ReadBytes(r.path), "\r\n"
                                 "// the original center is   0.0000 , 0.0000\r\n"
                                 "// the calculated offset is 100.0000 , 15350.0000\r\n"
                                 "// the new base center is   100.0000 , 15350.0000\r\n"
                                 "\r\n"
                                 "_v setPos [ 100.0000 , 15350.0000, 0];\r\n"
                                 "_v = createVehicle [_t, [ 100.0000 , 15350.0000, 7], [], 0, _m];\r\n");

    // The largest float that still has a 32-bit whole part, moved past it: refused, not printed wrongly.
    TemplateRun edge("_v setPos [2147483520, 0, 0];\n");
    EXPECT_EQ(edge.GenerateUnmoved().status, BaseCopyResult::Status::Created);
    EXPECT_EQ(edge.Generate(2147483647.0f, 15350.0f).status, BaseCopyResult::Status::OutOfRange);
}

TEST(HostilePointInputs, ExtremeNumbersGiveLinesOrOneRefusal)
{
    struct Case
    {
        const char* x0;
        const char* y0;
        const char* distance;
        const char* angle;
        const char* count;
        std::vector<std::string> lines; // empty: refused
        const char* refusal;
    } const cases[] = {
        {"-0", "-0", "10", "0", "1", {"0.0000 , 10.0000"}, ""},
        {"0", "0", "10", "-0", "1", {"0.0000 , 10.0000"}, ""},
        {"1e-45", "-1e-45", "10", "0", "2", {"0.0000 , 10.0000", "0.0000 , 20.0000"}, ""},
        {"0", "0", "1e-45", "0", "1", {}, "Distance value too small."},
        {"0", "0", "-1e-45", "0", "1", {}, "Cannot use negative distance."},
        {"0", "0", "-0", "0", "1", {}, "Distance value too small."},
        {"0", "0", "10", "340282356779733661637539395458142568448", "1", {}, "Angle > 180."},
        {"0", "0", "10", "1e39", "1", {}, "Angle > 180."},
        // Minus infinity passes the angle check; its sine is no number.
        {"0", "0", "10", "-1e39", "1", {}, "Coordinates out of range."},
        {"0", "0", "340282356779733661637539395458142568448", "0", "1", {}, "Coordinates out of range."},
        {"1e39", "0", "10", "0", "1", {}, "Coordinates out of range."},
        {"0", "-340282356779733661637539395458142568448", "10", "0", "1", {}, "Coordinates out of range."},
        // The count reads by the integer rules: "1e39" is 1, a huge number saturates.
        {"0", "0", "10", "90", "1e39", {"10.0000 , -0.0000"}, ""},
        {"0", "0", "10", "0", "340282356779733661637539395458142568448", {}, "Points > 100000"},
        {"0", "0", "10", "0", "-0", {}, "Points < 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x0) + " " + c.y0 + " " + c.distance + " " + c.angle + " " + c.count);
        const PointLineResult r = MakePointLine(ReadFloat(c.x0), ReadFloat(c.y0), ReadFloat(c.distance),
                                                ReadFloat(c.angle), ReadInteger(c.count));
        EXPECT_EQ(!r.outcome.ok, c.lines.empty());
        EXPECT_EQ(r.outcome.StatusLine(), c.refusal);
        EXPECT_EQ(r.lines, c.lines);
    }
}

TEST(HostileTemplate, NonAsciiTemplatePathGivesANonAsciiOutputName)
{
    TempDir dir;
    const std::string folder = "Bas\xC3\xA9 \xC5\x81\xC3\xB3"
                               "d\xC5\xBA \xE2\x82\xAC";
    fs::create_directories(dir.Path() / fs::u8path(folder) / fs::u8path("Ausgabe \xC3\xA4"));
    const std::string templatePath = dir.Write(folder + "/au\xC3\x9F"
                                                        "enposten007.sqf",
                                               "// x\r\n_v setPos [1400, 3800, 0];\r\n};\r\n");
    const ParsedTemplate loaded = ParsedTemplate::Read(templatePath);
    ASSERT_TRUE(loaded.Readable());
    BaseCopyRequest request;
    request.newCenter.x = 5000.0f;
    request.newCenter.y = YRule().ScriptY(2000.0f);
    request.templatePath = templatePath;
    request.outputDirectory = dir.File(folder + "/Ausgabe \xC3\xA4") + "/";
    std::int32_t number = 0;
    const BaseCopyResult r = WriteBaseCopy(request, loaded, number);
    ASSERT_EQ(r.status, BaseCopyResult::Status::Created);
    EXPECT_EQ(r.path, request.outputDirectory + "au\xC3\x9F"
                                                "enposten008.sqf");
    EXPECT_EQ(r.outcome.StatusLine(), "File created: " + r.path);
    EXPECT_EQ(ReadBytes(r.path), "\r\n"
                                 "// the original center is   1400.0000 , 3800.0000\r\n"
                                 "// the calculated offset is 3600.0000 , 9550.0000\r\n"
                                 "// the new base center is   5000.0000 , 13350.0000\r\n"
                                 "\r\n"
                                 "_v setPos [ 5000.0000 , 13350.0000, 0];\r\n"
                                 "};\r\n"
                                 "\r\n");
}

TEST(HostileTemplate, OutputDirectoryThatCannotTakeTheFile)
{
    TemplateRun run("_v setPos [1, 2, 0];\n");
    // The output directory is a regular file: nothing can be created below it, and the file stays as it was.
    const std::string plain = run.dir.Write("plain", "not a directory");
    run.outputDir = plain + "/";
    const BaseCopyResult r = run.GenerateUnmoved();
    EXPECT_EQ(r.status, BaseCopyResult::Status::CannotCreate);
    EXPECT_EQ(r.outcome.StatusLine(), "Error: cannot create folder: " + plain);
    EXPECT_EQ(ReadBytes(plain), "not a directory");

    // The output directory is missing: it is made with the first file.
    run.outputDir = run.dir.File("missing/deeper") + "/";
    EXPECT_EQ(run.GenerateUnmoved().status, BaseCopyResult::Status::Created);
    EXPECT_EQ(Listing(run.dir.Path() / "missing" / "deeper"), (std::set<std::string>{"base008.sqf"}));

    // The output name is taken by a directory: it is passed over like a file of that name and left alone.
    run.outputDir = run.dir.File("Output") + "/";
    fs::create_directory(run.dir.Path() / "Output" / "base008.sqf");
    run.dir.Write("Output/base008.sqf/inside.txt", "kept");
    const BaseCopyResult next = run.GenerateUnmoved();
    ASSERT_EQ(next.status, BaseCopyResult::Status::Created);
    EXPECT_EQ(next.path, run.outputDir + "base009.sqf");
    EXPECT_EQ(ReadBytes(run.dir.File("Output/base008.sqf/inside.txt")), "kept");
    EXPECT_EQ(Listing(run.dir.Path() / "Output"), (std::set<std::string>{"base008.sqf", "base009.sqf"}));
}

/** A defaults file and the program file it names, in their own directory. */
class HostileConfig : public ::testing::Test
{
protected:
    std::string Write(const std::string& name, const std::string& bytes) const { return m_dir.Write(name, bytes); }
    std::string PathOf(const std::string& name) const { return m_dir.File(name); }

    TempDir m_dir;
};

TEST_F(HostileConfig, ProgramFileNameThatNamesADirectory)
{
    fs::create_directory(m_dir.Path() / "sub");
    Write("sub/inside.cfg", "[OUTPUT_PATH] = Inside\r\n");
    for (const char* name : {"sub", "sub/", ".", "sub/..", "sub/inside.cfg/x"}) {
        SCOPED_TRACE(name);
        const std::string defaults = PathOf("Kestrovan.defaults");
        Write("Kestrovan.defaults",
              std::string("[PROGRAM_CONFIG_FILE_NAME] = ") + name + "\r\n[OUTPUT_PATH] = Output\r\n");
        {
            ConfigStore store(defaults);
            EXPECT_TRUE(store.DefaultsLoaded());
            EXPECT_FALSE(store.ProgramConfigLoaded());
            EXPECT_EQ(store.ProgramConfigPath(), PathOf(name));
            EXPECT_EQ(store.GetValue("OUTPUT_PATH"), "Output");
            EXPECT_FALSE(store.WriteProgramConfig());
        }
        EXPECT_TRUE(fs::is_directory(m_dir.Path() / "sub"));
        EXPECT_EQ(ReadBytes(PathOf("sub/inside.cfg")), "[OUTPUT_PATH] = Inside\r\n");
        EXPECT_EQ(Listing(m_dir.Path()), (std::set<std::string>{"Kestrovan.defaults", "sub"}));
    }
}

TEST_F(HostileConfig, DefaultsPathThatIsADirectory)
{
    fs::create_directory(m_dir.Path() / "Kestrovan.defaults");
    Write("Kestrovan.cfg", "[OUTPUT_PATH] = Missions\r\n");
    for (const std::string& path : {PathOf("Kestrovan.defaults"), m_dir.DirWithSeparator()}) {
        SCOPED_TRACE(path);
        {
            ConfigStore store(path);
            EXPECT_FALSE(store.DefaultsLoaded());
            EXPECT_FALSE(store.ProgramConfigLoaded());
            EXPECT_TRUE(store.Entries().empty());
            EXPECT_EQ(store.GetValue("OUTPUT_PATH"), "");
        }
        EXPECT_TRUE(fs::is_directory(m_dir.Path() / "Kestrovan.defaults"));
        EXPECT_EQ(ReadBytes(PathOf("Kestrovan.cfg")), "[OUTPUT_PATH] = Missions\r\n");
    }
}

TEST_F(HostileConfig, LongFileNamesThatCanBeReadCanBeRewritten)
{
    // 250 bytes is a legal file name; the temporary file of the rewrite must fit the same limit.
    const std::string name(250, 'n');
    Write("Kestrovan.defaults", "[PROGRAM_CONFIG_FILE_NAME] = " + name + "\r\n[OUTPUT_PATH] = Output\r\n");
    Write(name, "[OUTPUT_PATH] = Missions\r\n");
    {
        ConfigStore store(PathOf("Kestrovan.defaults"));
        ASSERT_TRUE(store.ProgramConfigLoaded());
        EXPECT_EQ(store.GetValue("OUTPUT_PATH"), "Missions");
        EXPECT_TRUE(store.SetValue("POINTS_FILE", "mine.txt"));
        EXPECT_TRUE(store.WriteProgramConfig());
    }
    EXPECT_EQ(ReadBytes(PathOf(name)), "[OUTPUT_PATH] = Missions\r\n[POINTS_FILE] = mine.txt\r\n");

    const std::string points(250, 'p');
    const Outcome r = WritePointsFile(PathOf(points), {"0.0000 , 10.0000"});
    EXPECT_TRUE(r.ok) << r.StatusLine();
    EXPECT_EQ(ReadBytes(PathOf(points)), "0.0000 , 10.0000\r\n");
    EXPECT_EQ(Listing(m_dir.Path()), (std::set<std::string>{"Kestrovan.defaults", name, points}));
}

TEST_F(HostileConfig, OddBytesInEntriesAreKeptOrCutExactly)
{
    const std::string defaults = PathOf("Kestrovan.defaults");
    Write("Kestrovan.defaults", kDefaultsText);
    const std::string big(std::size_t{10} * 1024 * 1024, 'v');
    const char kOdd[] = "[OUTPUT_PATH] = Mis\0sions\r\n"
                        "[SYSTEM_PATH] = \xFF\xFE\xC3\x28\r\n"
                        "[\0NUL] = cut before the key closes\r\n"
                        "[CR] = a\rb\r\r\n";
    Write("Kestrovan.cfg", std::string(kOdd, sizeof kOdd - 1) + "[BIG] = " + big + "\r\n");
    {
        ConfigStore store(defaults);
        ASSERT_TRUE(store.ProgramConfigLoaded());
        EXPECT_EQ(store.GetValue("OUTPUT_PATH"), "Mis");
        EXPECT_EQ(store.GetValue("SYSTEM_PATH"), "\xFF\xFE\xC3\x28");
        EXPECT_FALSE(store.HasKey(std::string("\0NUL", 4)));
        EXPECT_EQ(store.GetValue("CR"), "a"); // a lone CR ends the line; "b" is a line of its own
        EXPECT_EQ(store.GetValue("BIG"), big);
    }
    // Nothing was changed, so the user's file stays byte for byte, odd bytes and all.
    EXPECT_TRUE(ReadBytes(PathOf("Kestrovan.cfg")) == std::string(kOdd, sizeof kOdd - 1) + "[BIG] = " + big + "\r\n");
}

TEST_F(HostileConfig, LinesHoldingOnlyAKeyOrAMarker)
{
    Write("Kestrovan.defaults", "[PROGRAM_CONFIG_FILE_NAME] =\r\n"
                                "[OUTPUT_PATH]\r\n"
                                "[SYSTEM_PATH] =   \r\n"
                                "=\r\n"
                                "[\r\n"
                                "]\r\n"
                                "[]\r\n"
                                "[END] \r\n"
                                "[END]\r\n"
                                "[POINTS_FILE] = after the end\r\n");
    ConfigStore store(PathOf("Kestrovan.defaults"));
    EXPECT_TRUE(store.DefaultsLoaded());
    EXPECT_FALSE(store.ProgramConfigLoaded()); // the name is empty
    EXPECT_EQ(store.ProgramConfigPath(), "");
    std::vector<std::pair<std::string, std::string>> entries;
    for (const ConfigEntry& entry : store.Entries()) {
        entries.emplace_back(entry.key, entry.value);
        EXPECT_FALSE(entry.overridden);
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"PROGRAM_CONFIG_FILE_NAME", ""},
        {"OUTPUT_PATH", "[OUTPUT_PATH]"}, // no "=": the whole line is the value
        {"SYSTEM_PATH", ""},
        {"END", "[END] "},
    };
    EXPECT_EQ(entries, expected);
}

} // namespace
} // namespace kestrovan
