/*
 * Writes point lines to a temporary folder, then checks both the status line and the bytes on
 * disk. A write replaces the earlier content, ends each line with CR LF and makes missing folders;
 * a failed one names the file or folder that could not be created.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "points/PointLine.h"
#include "points/PointsFile.h"

using namespace kestrovan;
using kestrovan::testing::ReadBytes;
using kestrovan::testing::TempDir;

namespace {

TEST(WritePointsFile, WritesTheListedLinesWithCrLf)
{
    TempDir dir;
    const std::string path = PointsFilePath(dir.DirWithSeparator(), "points.txt");
    auto lines = MakePointLine(0.0f, 0.0f, 10.0f, 0.0f, 3).lines;
    const Outcome r = WritePointsFile(path, lines);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.StatusLine(), "File created: " + path);
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes, "0.0000 , 10.0000\r\n0.0000 , 20.0000\r\n0.0000 , 30.0000\r\n");
    // Three lines of 16 characters plus two for CR LF: 3 * 18 = 54.
    EXPECT_EQ(bytes.size(), 54u);

    // Lines are written as given, so text that is no position goes through unchanged.
    lines.push_back("Points < 1");
    EXPECT_TRUE(WritePointsFile(path, lines).ok);
    EXPECT_EQ(ReadBytes(path), "0.0000 , 10.0000\r\n0.0000 , 20.0000\r\n0.0000 , 30.0000\r\nPoints < 1\r\n");

    // An empty list still succeeds and leaves a file of zero bytes, not the old content.
    EXPECT_TRUE(WritePointsFile(path, {}).ok);
    EXPECT_EQ(ReadBytes(path), "");
}

TEST(WritePointsFile, ReportsEveryPathThatCannotHoldTheFile)
{
    TempDir dir;
    const std::string plainFile = dir.Write("plain", "x");
    const std::string paths[] = {
        PointsFilePath(dir.DirWithSeparator(), ""), // no name configured
        PointsFilePath("", ""),
    };
    for (const auto& path : paths) {
        const Outcome r = WritePointsFile(path, {"0.0000 , 10.0000"});
        EXPECT_FALSE(r.ok) << path;
        EXPECT_EQ(r.StatusLine(), "Error: cannot create file: " + path);
    }
    // A file where the folder should be.
    const Outcome r = WritePointsFile(PointsFilePath(plainFile + "/sub/", "p.txt"), {"0.0000 , 10.0000"});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.StatusLine(), "Error: cannot create folder: " + plainFile + "/sub");
    // The file in the way keeps its content, and it is still the folder's single entry, so the
    // failed writes left nothing behind.
    EXPECT_EQ(ReadBytes(plainFile), "x");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(WritePointsFile, MakesAMissingOutputFolder)
{
    TempDir dir;
    // Two levels are missing here, so creating just the last folder would not be enough.
    const std::string path = PointsFilePath(dir.DirWithSeparator() + "missing/deeper/", "points.txt");
    const Outcome r = WritePointsFile(path, {"0.0000 , 10.0000"});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.StatusLine(), "File created: " + path);
    EXPECT_EQ(ReadBytes(path), "0.0000 , 10.0000\r\n");
}

} // namespace
