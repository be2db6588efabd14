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

TEST(FileStamp, ChangesWithARewriteWhoseSizeAndTimeArePutBack)
{
    testing::TempDir dir;
    const std::string path = dir.Write("camp007.sqf", "_v setPos [1, 2, 0];\r\n");
    const FileStamp first = ReadFileStamp(path);
    ASSERT_TRUE(first.found);

    // Rewritten in place with the same size, its time put back as cp -p or rsync -a do (utimensat): only the
    // change time tells.
    dir.Write("camp007.sqf", "_v setPos [3, 4, 0];\r\n");
    fs::last_write_time(fs::u8path(path), first.modified);
    const FileStamp rewritten = ReadFileStamp(path);
    EXPECT_EQ(rewritten.size, first.size);
    EXPECT_EQ(rewritten.modified, first.modified);
    EXPECT_NE(rewritten, first);

    // Another file of the same size and time put in its place: its identity tells.
    const std::string other = dir.Write("other.sqf", "_v setPos [5, 6, 0];\r\n");
    fs::last_write_time(fs::u8path(other), first.modified);
    fs::rename(fs::u8path(other), fs::u8path(path));
    const FileStamp replaced = ReadFileStamp(path);
    EXPECT_EQ(replaced.size, first.size);
    EXPECT_EQ(replaced.modified, first.modified);
    EXPECT_NE(replaced, first);
    EXPECT_NE(replaced, rewritten);
}

} // namespace
} // namespace kestrovan
