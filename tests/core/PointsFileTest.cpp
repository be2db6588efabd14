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
    const PointsFileResult r = WritePointsFile(path, lines);
    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.statusLine, "File created: " + path);
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes, "0.0000 , 10.0000\r\n0.0000 , 20.0000\r\n0.0000 , 30.0000\r\n");
    EXPECT_EQ(bytes.size(), 54u);

    lines.push_back("Points < 1");
    EXPECT_TRUE(WritePointsFile(path, lines).written);
    EXPECT_EQ(ReadBytes(path), "0.0000 , 10.0000\r\n0.0000 , 20.0000\r\n0.0000 , 30.0000\r\nPoints < 1\r\n");

    EXPECT_TRUE(WritePointsFile(path, {}).written);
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
        const PointsFileResult r = WritePointsFile(path, {"0.0000 , 10.0000"});
        EXPECT_FALSE(r.written) << path;
        EXPECT_EQ(r.statusLine, "Error: cannot create file: " + path);
    }
    // A file where the folder should be.
    const PointsFileResult r = WritePointsFile(PointsFilePath(plainFile + "/sub/", "p.txt"), {"0.0000 , 10.0000"});
    EXPECT_FALSE(r.written);
    EXPECT_EQ(r.statusLine, "Error: cannot create folder: " + plainFile + "/sub");
    EXPECT_EQ(ReadBytes(plainFile), "x");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(WritePointsFile, MakesAMissingOutputFolder)
{
    TempDir dir;
    const std::string path = PointsFilePath(dir.DirWithSeparator() + "missing/deeper/", "points.txt");
    const PointsFileResult r = WritePointsFile(path, {"0.0000 , 10.0000"});
    EXPECT_TRUE(r.written);
    EXPECT_EQ(r.statusLine, "File created: " + path);
    EXPECT_EQ(ReadBytes(path), "0.0000 , 10.0000\r\n");
}

} // namespace
