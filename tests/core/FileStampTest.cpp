#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "TempDir.h"
#include "text/FileOps.h"

namespace kestrovan {
namespace {

namespace fs = std::filesystem;

TEST(FileStamp, ChangesWithSizeOrModificationTime)
{
    testing::TempDir dir;
    const std::string path = dir.Write("camp007.sqf", "_v setPos [1, 2, 0];\r\n");
    const FileStamp first = ReadFileStamp(path);
    EXPECT_TRUE(first.found);
    EXPECT_EQ(first.size, 22u);
    EXPECT_EQ(ReadFileStamp(path), first);

    // Same size, other content, other time: an editor's save.
    dir.Write("camp007.sqf", "_v setPos [3, 4, 0];\r\n");
    fs::last_write_time(fs::u8path(path), first.modified + std::chrono::seconds(2));
    EXPECT_NE(ReadFileStamp(path), first);

    // Same time, other size.
    dir.Write("camp007.sqf", "_v setPos [30, 4, 0];\r\n");
    fs::last_write_time(fs::u8path(path), first.modified);
    EXPECT_NE(ReadFileStamp(path), first);

    fs::remove(fs::u8path(path));
    EXPECT_FALSE(ReadFileStamp(path).found);
    EXPECT_FALSE(ReadFileStamp(dir.DirWithSeparator()).found);
}

} // namespace
} // namespace kestrovan
