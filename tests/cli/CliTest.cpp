#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/CliRunner.h"
#include "core/TempDir.h"
#include "core/WorkedExample.h"
#include "text/StatusTexts.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace kestrovan::testing {
namespace {

namespace fs = std::filesystem;

const std::string kCli = KESTROVAN_CLI_PATH;
const std::string kWorkedExample = std::string(KESTROVAN_EXAMPLES_DIR) + "/outpost007.sqf";
#ifdef _WIN32
const std::string kSep = "\\";
#else
const std::string kSep = "/";
#endif

const std::string kWorkedExampleOutput = kestrovan::testing::kWorkedExampleCopy;

CliRun RunCli(const std::vector<std::string>& args)
{
    return RunProgram(kCli, args);
}

std::vector<std::string> GenerateArgs(const std::string& templatePath, const std::string& x, const std::string& y,
                                      const std::string& outputDir)
{
    return {"generate", templatePath, "--west-to-east", x, "--north-to-south", y, "--output-dir", outputDir};
}

std::vector<std::string> PointsArgs(const std::string& x, const std::string& y, const std::string& distance,
                                    const std::string& angle, const std::string& count)
{
    return {"points", "--origin-x", x, "--origin-y", y, "--distance", distance, "--angle", angle, "--count", count};
}

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

bool IsEmptyDir(const std::string& path)
{
    return fs::is_empty(fs::u8path(path));
}

class CliTest : public ::testing::Test
{
protected:
    std::string MakeDir(const std::string& name) const
    {
        fs::create_directories(fs::u8path(m_dir.File(name)));
        return m_dir.File(name);
    }

    TempDir m_dir;
};

TEST_F(CliTest, GenerateWritesTheWorkedExampleByteForByteAndNeverOverwrites)
{
    // Given without a final separator: one is added.
    const std::string out = MakeDir("out");
    const std::string first = out + kSep + "outpost008.sqf";
    const std::string second = out + kSep + "outpost009.sqf";

    const CliRun run1 = RunCli(GenerateArgs(kWorkedExample, "5000", "2000", out));
    EXPECT_EQ(run1.exitCode, 0);
    EXPECT_EQ(run1.out, status::kFileCreated + first + "\n");
    EXPECT_EQ(run1.err, "");
    EXPECT_EQ(ReadBytes(first), kWorkedExampleOutput);

    // Every run numbers from the template's name again and moves past the file that is there.
    const CliRun run2 = RunCli(GenerateArgs(kWorkedExample, "5000", "2000", out + kSep));
    EXPECT_EQ(run2.exitCode, 0);
    EXPECT_EQ(run2.out, status::kFileCreated + second + "\n");
    EXPECT_EQ(ReadBytes(second), kWorkedExampleOutput);
    EXPECT_EQ(ReadBytes(first), kWorkedExampleOutput);
}

TEST_F(CliTest, GenerateReadsNumbersByTheFieldRulesAndKeepsUtf8Paths)
{
    // "5d3" is 5000 and "2e3xyz" reads as 2000, as typed into the window's edits. The names hold characters of
    // no ANSI code page, one of them beyond 16 bits.
    const std::string out = MakeDir("Ausgabe \xC3\xA9\xE2\x82\xAC");
    const std::string folder = "Vorlage \xC5\x81 \xF0\x9D\x84\x9E";
    MakeDir(folder);
    const std::string templatePath = m_dir.Write(folder + "/outpost007.sqf", ReadBytes(kWorkedExample));

    const CliRun run = RunCli(GenerateArgs(templatePath, "5d3", "2e3xyz", out));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, status::kFileCreated + out + kSep + "outpost008.sqf\n");
    EXPECT_EQ(ReadBytes(out + kSep + "outpost008.sqf"), kWorkedExampleOutput);
}

TEST_F(CliTest, CenterPrintsTheTemplateCentre)
{
    const CliRun run = RunCli({"center", kWorkedExample});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "1200.0000 , 3400.0000\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(CliTest, PointsPrintTheLinesOfTheList)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string out;
    };
    const std::vector<Case> cases = {
        {PointsArgs("100", "200", "10", "45", "2"), "107.0711 , 207.0711\n114.1421 , 214.1421\n"},
        {PointsArgs("0", "0", "10", "-45", "1"), "-7.0711 , 7.0711\n"},
        {PointsArgs("0", "0", "10", "90", "2"), "10.0000 , -0.0000\n20.0000 , -0.0000\n"},
        {PointsArgs("15350", "15350", "0.1", "0", "3"),
         "15350.0000 , 15350.0996\n15350.0000 , 15350.1992\n15350.0000 , 15350.2988\n"},
        // "1d2" is 100; a count of "2.9" makes 2 points and "12abc" reads as 12.
        {PointsArgs("0", "0", "1d2", "0", "2.9"), "0.0000 , 100.0000\n0.0000 , 200.0000\n"},
        {PointsArgs("0", "0", "1", "0", "12abc"),
         "0.0000 , 1.0000\n0.0000 , 2.0000\n0.0000 , 3.0000\n0.0000 , 4.0000\n0.0000 , 5.0000\n0.0000 , 6.0000\n"
         "0.0000 , 7.0000\n0.0000 , 8.0000\n0.0000 , 9.0000\n0.0000 , 10.0000\n0.0000 , 11.0000\n"
         "0.0000 , 12.0000\n"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, 0) << c.args[6] << " " << c.args[10];
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
    }
}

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
    const std::vector<Case> cases = {
        {PointsArgs("0", "0", "-1", "0", "1"), status::kNegativeDistance},
        // Only the first failed check is reported.
        {PointsArgs("0", "0", "-1", "270", "0"), status::kNegativeDistance},
        {PointsArgs("0", "0", "-0", "0", "1"), status::kDistanceTooSmall},
        {PointsArgs("0", "0", "1e-8", "0", "1"), status::kDistanceTooSmall},
        {PointsArgs("0", "0", "10", "180.0001", "0"), status::kAngleTooLarge},
        {PointsArgs("0", "0", "10", "180", "0"), status::kTooFewPoints},
        {PointsArgs("0", "0", "10", "0", "100001"), status::kTooManyPoints},
        // Like the window's fields, a number is read from its first 39 characters and the count from its first 19.
        {PointsArgs("0", "0", std::string(39, '0') + "1", "0", "1"), status::kDistanceTooSmall},
        {PointsArgs("0", "0", "10", "0", std::string(19, '0') + "1"), status::kTooFewPoints},
        {PointsArgs("1e39", "0", "10", "0", "1"), status::kCoordinatesOutOfRange},
        {With(PointsArgs("0", "0", "10", "0", "1"), {"--output", out}), status::kCannotCreateFile + out},
        {With(PointsArgs("0", "0", "10", "0", "1"), {"--output", blocker + kSep + "p.txt"}),
         status::kCannotCreateFile + blocker + kSep + "p.txt"},
        {{"center", missing}, status::kCannotReadTemplate},
        {{"center", empty}, status::kCannotReadTemplate},
        {GenerateArgs(missing, "0", "0", out), status::kCannotReadTemplate},
        {GenerateArgs(empty, "0", "0", out), status::kCannotReadTemplate},
        {GenerateArgs(kWorkedExample, "1e39", "0", out), status::kCenterOutOfRange},
        {GenerateArgs(kWorkedExample, "0", "0", out + kSep + "gone"),
         status::kCannotCreateFile + out + kSep + "gone" + kSep + "outpost008.sqf"},
        {GenerateArgs(kWorkedExample, "0", "0", blocker),
         status::kCannotCreateFile + blocker + kSep + "outpost008.sqf"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err + "\n");
    }
    EXPECT_TRUE(IsEmptyDir(out));
}

TEST_F(CliTest, UsageErrorsExitTwoAndDoNothing)
{
    const std::string out = MakeDir("out");
    const std::string points = m_dir.File("points.txt");
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"--frobnicate"},
        {"--version", "extra"},
        {"center"},
        {"center", kWorkedExample, kWorkedExample},
        {"center", kWorkedExample, "--output-dir", out},
        {"generate", "--west-to-east", "1", "--north-to-south", "1", "--output-dir", out},
        {"generate", kWorkedExample, "--west-to-east", "1", "--output-dir", out},
        {"generate", kWorkedExample, "--north-to-south", "1", "--output-dir", out, "--west-to-east"},
        With(GenerateArgs(kWorkedExample, "1", "1", out), {"--west-to-east", "1"}),
        GenerateArgs(kWorkedExample, "abc", "1", out),
        GenerateArgs(kWorkedExample, "1", "", out),
        GenerateArgs(kWorkedExample, "1", "1", ""),
        {"points", "--origin-x", "0", "--origin-y", "0", "--distance", "10", "--angle", "0"},
        With(PointsArgs("0", "0", "10", "0", "1"), {"--output-dir", out}),
        With(PointsArgs("0", "0", "10", "0", "1"), {"extra"}),
        With(PointsArgs("0", "0", "10", "0", "1"), {"--output"}),
        With(PointsArgs("0", "0", "10", "0", "1"), {"--output", ""}),
        PointsArgs("0", "0", ".", "0", "1"),
        PointsArgs("0", "abc", "10", "0", "1"),
        PointsArgs("0", "0", "10", "0", "abc"),
        PointsArgs("0", "0", "10", "0", ""),
        With(PointsArgs("0", "0", "10", "0", "abc"), {"--output", points}),
    };
    for (const auto& args : cases) {
        const CliRun run = RunCli(args);
        std::string shown;
        for (const auto& arg : args) {
            shown += " [" + arg + "]";
        }
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_EQ(run.err.rfind("kestrovan-cli: ", 0), 0u) << shown;
        EXPECT_NE(run.err.find("Usage:"), std::string::npos) << shown;
    }
    EXPECT_TRUE(IsEmptyDir(out));
    EXPECT_FALSE(fs::exists(fs::u8path(points)));
}

TEST_F(CliTest, HelpAndVersionPrintOnStdoutAndExitZero)
{
    for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}, {"points", "--help"}}) {
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out.rfind("Usage:\n", 0), 0u);
        EXPECT_NE(
            run.out.find("kestrovan-cli generate TEMPLATE --west-to-east X --north-to-south Y [--output-dir DIR]\n"),
            std::string::npos);
        EXPECT_EQ(run.err, "");
    }
    const CliRun version = RunCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("kestrovan-cli ") + KESTROVAN_VERSION + "\n");
}

#ifdef _WIN32
TEST_F(CliTest, AnOutputDirectoryTypedWithABackslashBeforeItsClosingQuoteIsUsed)
{
    // What cmd.exe users type: --output-dir "C:\Out\". The backslash escapes the quote, and the program is given
    // C:\Out" for the directory, followed by blanks when a redirection came after it.
    const std::string out = MakeDir("Ausgabe \xC5\x81");
    const std::string args = " generate " + ShellQuote(kWorkedExample) + " --west-to-east 5000 --north-to-south 2000";
    for (const std::string& typed : {"\"" + out + "\\\"", "\"" + out + "\\\"  "}) {
        SCOPED_TRACE(typed);
        const CliRun run = RunProgramWithRawArguments(kCli, args + " --output-dir " + typed);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, status::kFileCreated + out + kSep + "outpost008.sqf\n");
        EXPECT_EQ(ReadBytes(out + kSep + "outpost008.sqf"), kWorkedExampleOutput);
        fs::remove(fs::u8path(out + kSep + "outpost008.sqf"));
    }
}

TEST_F(CliTest, DeviceNamesAreRefusedWithTheUsualLines)
{
    // Run from a folder of their own: a device must not turn into a file there, nor leave a temporary one.
    CliStart start;
    start.workingDirectory = MakeDir("cwd");
    const std::string out = MakeDir("out");
    struct Case
    {
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"center", "NUL"}, status::kCannotReadTemplate},
        {{"center", "CON"}, status::kCannotReadTemplate},
        {{"center", "con.sqf"}, status::kCannotReadTemplate},
        {GenerateArgs("NUL", "0", "0", out), status::kCannotReadTemplate},
        {GenerateArgs("con.sqf", "0", "0", out), status::kCannotReadTemplate},
        {GenerateArgs(kWorkedExample, "0", "0", "NUL"), std::string(status::kCannotCreateFile) + "NUL\\outpost008.sqf"},
        {With(PointsArgs("0", "0", "10", "0", "1"), {"--output", "NUL"}),
         std::string(status::kCannotCreateFile) + "NUL"},
        {With(PointsArgs("0", "0", "10", "0", "1"), {"--output", "CON"}),
         std::string(status::kCannotCreateFile) + "CON"},
    };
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
        ASSERT_TRUE(AllocConsole());
    }
    const UINT before = GetConsoleOutputCP();
    ASSERT_TRUE(SetConsoleOutputCP(850));
    const CliRun run = RunCli({"center", kWorkedExample});
    const UINT after = GetConsoleOutputCP();
    SetConsoleOutputCP(before);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(after, 850u);
}
#endif

#ifdef __linux__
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
        return std::string(kProgramFolder) + "/SystemData/" + name;
    }
    void WriteDefaults(const std::string& text) const { m_dir.Write(SystemFile("Kestrovan.defaults"), text); }
    void WriteProgramConfig(const std::string& text) const { m_dir.Write(SystemFile("Kestrovan.cfg"), text); }
    std::string ProgramConfig() const { return ReadBytes(m_dir.File(SystemFile("Kestrovan.cfg"))); }
    void RemoveSystemFile(const std::string& name) const { fs::remove(fs::u8path(m_dir.File(SystemFile(name)))); }
    std::string OutputDir(const std::string& name) const { return m_programDir + name + kSep; }

    CliRun Generate(const std::string& program, const CliStart& start = CliStart()) const
    {
        return RunProgram(program, {"generate", kWorkedExample, "--west-to-east", "5000", "--north-to-south", "2000"},
                          start);
    }
    CliRun Generate() const { return Generate(m_program); }

    static constexpr const char* kProgramFolder = "Werkzeuge \xC5\x81\xC3\xB3"
                                                  "d\xC5\xBA \xF0\x9D\x84\x9E";

    static constexpr const char* kDefaults = "[PROGRAM_CONFIG_FILE_NAME] = Kestrovan.cfg\r\n"
                                             "[SYSTEM_PATH] = SystemData\r\n"
                                             "[OUTPUT_PATH] = Output\r\n"
                                             "[END]\r\n";

    TempDir m_dir;
    std::string m_programDir; // ends with a separator
    std::string m_programName;
    std::string m_program;
};

TEST_F(ConfiguredDirectoryTest, GenerateWritesIntoTheConfiguredOutputDirectory)
{
    WriteDefaults(kDefaults);
    WriteProgramConfig("// nothing overridden\r\n");

    const CliRun run = Generate();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, status::kFileCreated + OutputDir("Output") + "outpost008.sqf\n");
    EXPECT_EQ(ReadBytes(OutputDir("Output") + "outpost008.sqf"), kWorkedExampleOutput);
    // Nothing was overridden, so the program configuration file is left exactly as it was.
    EXPECT_EQ(ProgramConfig(), "// nothing overridden\r\n");
}

TEST_F(ConfiguredDirectoryTest, TheProgramFolderIsFoundHoweverTheProgramIsStarted)
{
    WriteDefaults(kDefaults);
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
        EXPECT_EQ(ReadBytes(written), kWorkedExampleOutput);
        fs::remove(fs::u8path(written));
    }
    EXPECT_TRUE(IsEmptyDir(elsewhere));
}

TEST_F(ConfiguredDirectoryTest, TheProgramConfigurationOverridesAndIsWrittenBack)
{
    WriteDefaults(kDefaults);
    WriteProgramConfig("// moved elsewhere\r\n[OUTPUT_PATH] = Elsewhere\r\n[SYSTEM_PATH] = SystemData\r\n");
    fs::create_directories(fs::u8path(OutputDir("Elsewhere")));

    const CliRun run = Generate();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, status::kFileCreated + OutputDir("Elsewhere") + "outpost008.sqf\n");
    EXPECT_TRUE(IsEmptyDir(OutputDir("Output")));
    EXPECT_EQ(ProgramConfig(), "[OUTPUT_PATH] = Elsewhere\r\n[END]\r\n");
}

TEST_F(ConfiguredDirectoryTest, AConfigurationWithoutAnOutputDirectoryIsReported)
{
    struct Case
    {
        const char* defaults;      // nullptr: no defaults file
        const char* programConfig; // nullptr: no program configuration file
        std::string err;
    };
    const std::vector<Case> cases = {
        {nullptr, "// empty\r\n", status::kConfigReadFail},
        {kDefaults, nullptr, status::kConfigReadFail},
        {"[PROGRAM_CONFIG_FILE_NAME] = Kestrovan.cfg\r\n[SYSTEM_PATH] = (blank)\r\n[OUTPUT_PATH] = Output\r\n",
         "// empty\r\n", status::kNoSystemPath},
        {"[PROGRAM_CONFIG_FILE_NAME] = Kestrovan.cfg\r\n[SYSTEM_PATH] = SystemData\r\n", "// empty\r\n",
         status::kNoOutputPath},
        {kDefaults, "[OUTPUT_PATH] = (blank)\r\n", status::kNoOutputPath},
    };
    for (const auto& c : cases) {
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

    // With --output-dir the configuration is not needed at all.
    fs::remove_all(fs::u8path(m_programDir + "SystemData"));
    const CliRun run = RunProgram(m_program, GenerateArgs(kWorkedExample, "5000", "2000", OutputDir("Output")));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(OutputDir("Output") + "outpost008.sqf"), kWorkedExampleOutput);
}

} // namespace
} // namespace kestrovan::testing
