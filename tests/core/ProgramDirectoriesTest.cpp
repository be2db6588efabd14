/*
 * Checks how the program finds its system and output folders from its configuration, and how
 * folders are made and paths are split. The folder tests build a program directory in a temporary
 * folder, choose the layout for it, open the configuration that the layout points to and resolve
 * the folders from both, in that order. Resolving only computes paths; creating them is a separate
 * step with its own test. Separators come from the platform, so the expected paths hold on each
 * system.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DefaultsText.h"
#include "TempDir.h"
#include "config/ConfigStore.h"
#include "config/ProgramDirectories.h"
#include "config/ProgramLayout.h"
#include "text/FileOps.h"

using namespace kestrovan;
using kestrovan::testing::kDefaultsText;
using kestrovan::testing::ReadBytes;
using kestrovan::testing::TempDir;

namespace {

// The layout of a program directory with SystemData beside the executable.
ProgramLayout PortableLayout(const std::string& programDirectory)
{
    LayoutInputs inputs;
    inputs.programDirectory = programDirectory;
    inputs.systemDataBesideProgram = true;
    return ChooseProgramLayout(inputs);
}

// Resolving stops at the first missing piece: without a system path the output path stays empty
// although it is configured, while a system path already found is still reported when the output
// path is missing.
TEST(ResolveProgramDirectories, ReportsTheFirstMissingPieceAndKeepsWhatWasFound)
{
    struct Case
    {
        const char* name;
        std::string defaults; // empty: no defaults file
        std::string error;
        std::string systemDirectory;
        std::string outputDirectory;
    };
    const std::string sep(1, PathSeparator());
    const std::string defaultsInProgram = "SystemData" + sep + "Kestrovan.defaults";
    // The (blank) marker counts as no value at all. The last row shows that the closing separator
    // is added without a look at the end of the value, so a path that already has one ends in two.
    const Case cases[] = {
        {"no defaults", "", "Error: configuration data file read fail.", "", ""},
        {"no system path", "[PROGRAM_CONFIG_FILE_NAME] = p.cfg\r\n[OUTPUT_PATH] = Out\r\n",
         "Error: cannot define system path.", "", ""},
        {"blank system path",
         "[PROGRAM_CONFIG_FILE_NAME] = p.cfg\r\n[SYSTEM_PATH] = (blank)\r\n[OUTPUT_PATH] = Out\r\n",
         "Error: cannot define system path.", "", ""},
        {"no output path", "[PROGRAM_CONFIG_FILE_NAME] = p.cfg\r\n[SYSTEM_PATH] = Sys\r\n",
         "Error: cannot define output path.", "Sys" + sep, ""},
        {"both", "[PROGRAM_CONFIG_FILE_NAME] = p.cfg\r\n[SYSTEM_PATH] = Sys\r\n[OUTPUT_PATH] = Out" + sep + "\r\n", "",
         "Sys" + sep, "Out" + sep + sep},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so a defaults file from the case before cannot satisfy a
        // later one.
        TempDir dir;
        const std::string programDirectory = dir.DirWithSeparator();
        const std::string defaultsPath = DefaultsFilePath(programDirectory);
        EXPECT_EQ(defaultsPath, programDirectory + defaultsInProgram);
        std::filesystem::create_directory(dir.Path() / "SystemData");
        if (!c.defaults.empty()) {
            dir.Write("SystemData/Kestrovan.defaults", c.defaults);
            // Holds only a comment, so the folders can come from nothing but the defaults text of
            // the case.
            dir.Write("SystemData/p.cfg", "// nothing\r\n");
        }
        const ProgramLayout layout = PortableLayout(programDirectory);
        const ConfigStore config(layout.defaultsPath, ConfigStoreOptionsFor(layout));
        const ProgramDirectories directories = ResolveProgramDirectories(config, layout);
        EXPECT_EQ(directories.error, c.error) << c.name;
        // An expected empty path has to stay empty. Prefixing it as well would turn "not found"
        // into the program directory.
        EXPECT_EQ(directories.systemDirectory, c.systemDirectory.empty() ? "" : programDirectory + c.systemDirectory)
            << c.name;
        EXPECT_EQ(directories.outputDirectory, c.outputDirectory.empty() ? "" : programDirectory + c.outputDirectory)
            << c.name;
    }
}

TEST(ResolveProgramDirectories, UsesRootedPathsAsTheyStandAndPutsOthersBelowTheBaseFolder)
{
    TempDir dir;
    const std::string sep(1, PathSeparator());
    const std::string elsewhere = dir.File("elsewhere");
    std::filesystem::create_directory(dir.Path() / "SystemData");
    const std::string base = dir.DirWithSeparator();
    struct Case
    {
        std::string programConfig;
        std::string systemDirectory;
        std::string outputDirectory;
    };
    // Each row sets at most one of the two folders, and the other has to keep its default. The
    // climbing path is joined as it stands, with the .. still in it, so it is not shortened to the
    // parent folder.
    const Case cases[] = {
        {"// nothing\r\n", base + "SystemData" + sep, base + "Output" + sep},
        {"[OUTPUT_PATH] = " + elsewhere + "\r\n", base + "SystemData" + sep, elsewhere + sep},
        {"[SYSTEM_PATH] = " + elsewhere + sep + "sys\r\n", elsewhere + sep + "sys" + sep, base + "Output" + sep},
        // Still relative, however far it climbs.
        {"[OUTPUT_PATH] = .." + sep + "out\r\n", base + "SystemData" + sep, base + ".." + sep + "out" + sep},
#ifdef _WIN32
        // Rooted without a drive, or a drive without a root: both stand on their own.
        {"[OUTPUT_PATH] = \\data\\out\r\n", base + "SystemData" + sep, "\\data\\out" + sep},
        {"[OUTPUT_PATH] = D:out\r\n", base + "SystemData" + sep, "D:out" + sep},
#endif
    };
    for (const auto& c : cases) {
        // Both files are written again in every round, since all cases share one program
        // directory.
        dir.Write("SystemData/Kestrovan.defaults", kDefaultsText);
        dir.Write("SystemData/Kestrovan.cfg", c.programConfig);
        const ProgramLayout layout = PortableLayout(base);
        const ConfigStore config(layout.defaultsPath, ConfigStoreOptionsFor(layout, false));
        const ProgramDirectories directories = ResolveProgramDirectories(config, layout);
        EXPECT_EQ(directories.error, "") << c.programConfig;
        EXPECT_EQ(directories.systemDirectory, c.systemDirectory) << c.programConfig;
        EXPECT_EQ(directories.outputDirectory, c.outputDirectory) << c.programConfig;
    }
    // Resolving makes nothing: the folder appears with the first file written into it.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(elsewhere)));
}

// An empty result means success, and an existing folder counts as success too, so callers may
// prepare the same folder before each write.
TEST(PrepareFolder, MakesMissingFoldersAndNamesTheOneThatCannotBeMade)
{
    TempDir dir;
    const std::string sep(1, PathSeparator());
    const std::string nested = dir.File("a") + sep + "b" + sep + "c" + sep;
    // One call makes all three levels. The trailing separator does not count as a further,
    // nameless folder.
    EXPECT_EQ(PrepareFolder(nested), "");
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::u8path(nested)));
    EXPECT_EQ(PrepareFolder(nested), "") << "an existing folder is fine";
    EXPECT_EQ(PrepareFolder(""), "") << "the current folder";

    // A regular file stands where a folder is needed, which no user, root included, can get past.
    const std::string plain = dir.Write("plain", "x");
    // The message names the folder without its trailing separator, so the two calls for "out",
    // with and without one, read the same. It names the folder that was needed, not the file
    // standing in its way.
    EXPECT_EQ(PrepareFolder(plain + sep), "Error: cannot create folder: " + plain);
    EXPECT_EQ(PrepareFolder(plain + sep + "out" + sep), "Error: cannot create folder: " + plain + sep + "out");
    EXPECT_EQ(PrepareFolder(plain + sep + "out"), "Error: cannot create folder: " + plain + sep + "out");
    // The failed attempts must not replace or empty the file that blocked them.
    EXPECT_EQ(ReadBytes(plain), "x");
}

// The directory part keeps its separator, so putting the two parts together gives the original
// path again. Without a separator the directory is empty, and a path ending in one has an empty
// file name.
TEST(PathParts, SplitAtTheLastSeparator)
{
    const std::string sep(1, PathSeparator());
    EXPECT_EQ(DirectoryPart("a" + sep + "b" + sep + "c.sqf"), "a" + sep + "b" + sep);
    EXPECT_EQ(FileNamePart("a" + sep + "b" + sep + "c.sqf"), "c.sqf");
    EXPECT_EQ(DirectoryPart("c.sqf"), "");
    EXPECT_EQ(FileNamePart("c.sqf"), "c.sqf");
    EXPECT_EQ(DirectoryPart("a" + sep), "a" + sep);
    EXPECT_EQ(FileNamePart("a" + sep), "");
}

} // namespace
