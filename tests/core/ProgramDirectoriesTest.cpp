#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "config/ConfigStore.h"
#include "config/ProgramDirectories.h"
#include "text/FileOps.h"

using namespace kestrovan;
using kestrovan::testing::TempDir;

namespace {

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
        TempDir dir;
        const std::string programDirectory = dir.DirWithSeparator();
        const std::string defaultsPath = DefaultsFilePath(programDirectory);
        EXPECT_EQ(defaultsPath, programDirectory + defaultsInProgram);
        std::filesystem::create_directory(dir.Path() / "SystemData");
        if (!c.defaults.empty()) {
            dir.Write("SystemData/Kestrovan.defaults", c.defaults);
            dir.Write("SystemData/p.cfg", "// nothing\r\n");
        }
        const ConfigStore config(defaultsPath);
        const ProgramDirectories directories = ResolveProgramDirectories(config, programDirectory);
        EXPECT_EQ(directories.error, c.error) << c.name;
        EXPECT_EQ(directories.systemDirectory, c.systemDirectory.empty() ? "" : programDirectory + c.systemDirectory)
            << c.name;
        EXPECT_EQ(directories.outputDirectory, c.outputDirectory.empty() ? "" : programDirectory + c.outputDirectory)
            << c.name;
    }
}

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
