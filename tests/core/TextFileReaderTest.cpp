#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <string>
#include <vector>

#include "TempDir.h"
#include "text/TextFileReader.h"

using kestrovan::TextFileReader;
using kestrovan::testing::TempDir;

namespace {

/** One NextLine call as seen by a user: the text and AtEnd right after it. */
struct Step
{
    std::string line;
    bool atEnd;
};

std::vector<Step> ReadAll(TextFileReader& reader)
{
    std::vector<Step> steps;
    for (int guard = 0; guard < 100; ++guard) {
        std::string line = reader.NextLine();
        steps.push_back({line, reader.AtEnd()});
        if (line.empty()) {
            break;
        }
    }
    return steps;
}

struct ReaderCase
{
    const char* name;
    std::string bytes;
    bool ok;
    std::vector<Step> steps;
};

class TextFileReaderCases : public ::testing::TestWithParam<ReaderCase>
{};

TEST_P(TextFileReaderCases, HandsOutMeaningfulLinesAndEndsWhereExpected)
{
    const ReaderCase& c = GetParam();
    TempDir dir;
    TextFileReader reader(dir.Write("f.txt", c.bytes));
    EXPECT_EQ(reader.IsOk(), c.ok);
    const auto steps = ReadAll(reader);
    ASSERT_EQ(steps.size(), c.steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].line, c.steps[i].line) << "step " << i;
        EXPECT_EQ(steps[i].atEnd, c.steps[i].atEnd) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, TextFileReaderCases,
    ::testing::Values(
        ReaderCase{"ZeroBytes", "", false, {{"", true}}}, ReaderCase{"OnlyOneLineEnd", "\n", true, {{"", true}}},
        ReaderCase{"OnlyEmptyAndCommentLines", "\r\n// a\r\n//\r\n\r\n", true, {{"", true}}},
        ReaderCase{"LastLineWithoutLineEnd", "abc", true, {{"abc", true}, {"", true}}},
        ReaderCase{"LastLineWithLineEnd", "abc\n", true, {{"abc", false}, {"", true}}},
        ReaderCase{"CrLfDropsCarriageReturns", "a\r\n\r\nb\r\n", true, {{"a", false}, {"b", false}, {"", true}}},
        ReaderCase{"CommentRules",
                   "//\n//x\n// x\n/\n //x\nab//c\n",
                   true,
                   {{"/", false}, {" //x", false}, {"ab//c", false}, {"", true}}},
        ReaderCase{"BlankLinesAreMeaningful", "   \n\t\n", true, {{"   ", false}, {"\t", false}, {"", true}}},
        ReaderCase{
            "ZeroByteEndsTheLine", std::string("ab\0cd\n\0x\nz", 10), true, {{"ab", false}, {"z", true}, {"", true}}},
        ReaderCase{"CrOnlyLineEndsAreOneLine", "a\rb\r", true, {{"a\rb", true}, {"", true}}}),
    [](const ::testing::TestParamInfo<ReaderCase>& param) { return std::string(param.param.name); });

TEST(TextFileReader, TakesVeryLongLinesWhole)
{
    TempDir dir;
    const std::string longLine(100000, 'x');
    TextFileReader reader(dir.Write("long.txt", longLine + "\r\nshort\r\n"));
    EXPECT_TRUE(reader.IsOk());
    EXPECT_EQ(reader.NextLine(), longLine);
    EXPECT_EQ(reader.NextLine(), "short");
}

TEST(TextFileReader, AnythingButARegularFileIsNotOkAndExhausted)
{
    TempDir dir;
    std::vector<std::string> paths{dir.File("missing.txt"), dir.Path().u8string()};
#ifndef _WIN32
    // A pipe would block the open, a device would give one endless line.
    const std::string fifo = dir.File("pipe.sqf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    paths.push_back(fifo);
    paths.push_back("/dev/zero");
#endif
    for (const std::string& path : paths) {
        TextFileReader reader(path);
        EXPECT_FALSE(reader.IsOk()) << path;
        EXPECT_TRUE(reader.AtEnd()) << path;
        EXPECT_EQ(reader.NextLine(), "") << path;
    }
}

TEST(TextFileReader, CloseEndsReading)
{
    TempDir dir;
    TextFileReader reader(dir.Write("f.txt", "a\nb\n"));
    EXPECT_EQ(reader.NextLine(), "a");
    reader.Close();
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.NextLine(), "");
}

TEST(TextFileReader, OpensNonAsciiPaths)
{
    TempDir dir;
    TextFileReader reader(dir.Write("bas\xC3\xA9-\xC5\x81\xE2\x82\xAC.sqf", "x\n"));
    EXPECT_TRUE(reader.IsOk());
    EXPECT_EQ(reader.NextLine(), "x");
}

} // namespace
