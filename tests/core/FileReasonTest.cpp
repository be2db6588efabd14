// The reason lines name the real cause: a full disk, a folder that takes no files, a symlink that loops or leads
// nowhere; and a configuration that cannot be saved says so when the window closes.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "DefaultsText.h"
#include "OrdinaryUser.h"
#include "TempDir.h"
#include "template/BaseCopy.h"
#include "template/ParsedTemplate.h"
#include "text/FileReason.h"
#include "text/StatusTexts.h"
#include "workspace/Workspace.h"

namespace kestrovan {
namespace {

namespace fs = std::filesystem;
using testing::kDefaultsText;
using testing::RunAsOrdinaryUser;
using testing::TempDir;

TEST(FileReason, AFullDiskIsNamedForNewAndReplacedFiles)
{
    TempDir dir;
    const std::string copy = dir.File("outpost008.sqf");
    const std::string points = dir.Write("points.txt", "1.0000 , 2.0000\r\n");
    EXPECT_EQ(CreateFailureReason(copy, false, ENOSPC), copy + ": no space left on the disk");
    EXPECT_EQ(CreateFailureReason(points, true, ENOSPC), points + ": no space left on the disk");
    // Other failures are told by what is there, as before.
    EXPECT_EQ(CreateFailureReason(copy, false, EIO), copy + ": cannot be written");
    EXPECT_EQ(CreateFailureReason(points, false, EIO), points + ": already exists");
}

#ifndef _WIN32
TEST(FileReason, ASymlinkThatLoopsOrLeadsNowhereIsNamed)
{
    TempDir dir;
    fs::create_symlink("loop", dir.Path() / "loop");
    fs::create_symlink("b", dir.Path() / "a");
    fs::create_symlink("a", dir.Path() / "b");
    fs::create_symlink(dir.Path() / "gone" / "out", dir.Path() / "dangling");
    fs::create_symlink("step", dir.Path() / "chain");
    fs::create_symlink("missing", dir.Path() / "step");
    const std::string loop = dir.File("loop");
    const std::string dangling = dir.File("dangling");
    const std::string gone = dir.File("gone/out");
    // --output-dir through them: the folder cannot be made, and why is the link, not "already exists".
    EXPECT_EQ(CreateFailureReason(loop), loop + ": too many levels of symbolic links");
    EXPECT_EQ(CreateFailureReason(dir.File("a")), dir.File("a") + ": too many levels of symbolic links");
    EXPECT_EQ(CreateFailureReason(dangling), dangling + ": points to " + gone + ", which does not exist");
    EXPECT_EQ(CreateFailureReason(dir.File("chain")),
              dir.File("chain") + ": points to " + dir.File("missing") + ", which does not exist");
    // A file below them: the link on the way is named.
    EXPECT_EQ(CreateFailureReason(dir.File("loop/outpost008.sqf")), loop + ": too many levels of symbolic links");
    EXPECT_EQ(CreateFailureReason(dir.File("loop/deeper/outpost008.sqf")),
              loop + ": too many levels of symbolic links");
    EXPECT_EQ(CreateFailureReason(dir.File("dangling/outpost008.sqf")),
              dangling + ": points to " + gone + ", which does not exist");
    // points --output through a loop: before, "permission denied".
    EXPECT_EQ(CreateFailureReason(loop, true), loop + ": too many levels of symbolic links");
    EXPECT_EQ(CreateFailureReason(dir.File("loop/points.txt"), true), loop + ": too many levels of symbolic links");
    // Reading through a loop.
    EXPECT_EQ(ReadFailureReason(loop), loop + ": too many levels of symbolic links");
    // A link that leads to a folder or a file is no failure of its own.
    fs::create_directory(dir.Path() / "real");
    fs::create_symlink("real", dir.Path() / "fine");
    EXPECT_EQ(CreateFailureReason(dir.File("fine/outpost008.sqf")),
              dir.File("fine/outpost008.sqf") + ": cannot be written");
}

TEST(FileReason, AFolderThatTakesNoFilesIsNamed)
{
    TempDir dir;
    fs::create_directory(dir.Path() / "shut");
    const std::string points = dir.Write("shut/points.txt", "1.0000 , 2.0000\r\n");
    fs::create_directory(dir.Path() / "open");
    fs::create_symlink(fs::path("..") / "shut" / "points.txt", dir.Path() / "open" / "linked.txt");
    fs::permissions(dir.Path() / "shut",
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(points, fs::perms::all);
    fs::permissions(dir.Path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(dir.Path() / "open", fs::perms::all);
    RunAsOrdinaryUser([&] {
        // The file may be written, but its replacement is made in the folder, which refuses it.
        EXPECT_EQ(CreateFailureReason(points, true), dir.File("shut") + ": permission denied");
        EXPECT_EQ(CreateFailureReason(dir.File("shut/outpost008.sqf")), dir.File("shut") + ": permission denied");
        // Through a link, the folder the file lies in.
        EXPECT_EQ(CreateFailureReason(dir.File("open/linked.txt"), true),
                  fs::canonical(dir.Path() / "shut").u8string() + ": permission denied");
    });
}

TEST(FileReason, AConfigurationThatCannotBeSavedIsReportedWhenTheWindowCloses)
{
    TempDir dir;
    fs::create_directories(dir.Path() / "SystemData");
    fs::create_directories(dir.Path() / "Output");
    dir.Write("SystemData/Kestrovan.defaults", kDefaultsText);
    const std::string config = dir.Write("SystemData/Kestrovan.cfg", "// mine\r\n");
    fs::permissions(config, fs::perms::owner_read | fs::perms::others_read);
    fs::permissions(dir.Path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(dir.Path() / "SystemData", fs::perms::all);
    RunAsOrdinaryUser([&] {
        Workspace work;
        work.Start(dir.DirWithSeparator());
        work.SwitchConvention(YConvention::SouthToNorth, std::string());
        const ReportLines lines = work.Finish();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], (ReportLine{ReportLine::Kind::Error, status::kCannotCreateFile + config}));
        EXPECT_EQ(lines[1], (ReportLine{ReportLine::Kind::Reason, config + ": permission denied"}));
    });
    EXPECT_EQ(testing::ReadBytes(config), "// mine\r\n");
}
#endif

} // namespace
} // namespace kestrovan
