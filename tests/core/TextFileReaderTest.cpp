/*
 * Checks how a text file is handed out line by line: which lines are skipped, when the end is
 * reported, how lines are numbered and which paths are refused. NextLine returns an empty string
 * when nothing is left, and since empty lines are skipped, the loops here can use that as their
 * end. A table of small files covers the line rules, and separate tests cover long lines, special
 * files, closing, numbering, the byte order mark and file names.
 */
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
    // A line of blanks is not empty and does not end the reading.
    std::string line;
    bool atEnd;
};

std::vector<Step> ReadAll(TextFileReader& reader)
{
    std::vector<Step> steps;
    // The guard ends the loop after 100 calls, so a reader that never returns an empty line fails
    // the test instead of hanging it.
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
    // The name becomes part of the test's name, where only letters, digits and underscores may be
    // used.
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
    // The sizes must agree before the loop, which indexes the expected steps with the same i.
    ASSERT_EQ(steps.size(), c.steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].line, c.steps[i].line) << "step " << i;
        EXPECT_EQ(steps[i].atEnd, c.steps[i].atEnd) << "step " << i;
    }
}

// AtEnd looks at the bytes left, not at the lines left: after "abc" without a line end it is
// already true, after "abc\n" it is false until one more call returns the empty string. A comment
// is a line whose first two characters are slashes, so " //x" and "ab//c" are text. A file of zero
// bytes is not ok, one with a lone line end is. The case with zero bytes gives its length, 10,
// since the literal would otherwise be cut at the first of them.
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
        ReaderCase{"ZeroByteIsText",
                   std::string("ab\0cd\n\0x\nz", 10),
                   true,
                   {{std::string("ab\0cd", 5), false}, {std::string("\0x", 2), false}, {"z", true}, {"", true}}},
        ReaderCase{"CrOnlyLineEndsAreOneLine", "a\rb\r", true, {{"a\rb", true}, {"", true}}}),
    [](const ::testing::TestParamInfo<ReaderCase>& param) { return std::string(param.param.name); });

TEST(TextFileReader, TakesVeryLongLinesWhole)
{
    TempDir dir;
    const std::string longLine(100000, 'x');
    // The short line after it shows that reading goes on at the right place, with the carriage
    // return of the long line dropped.
    TextFileReader reader(dir.Write("long.txt", longLine + "\r\nshort\r\n"));
    EXPECT_TRUE(reader.IsOk());
    EXPECT_EQ(reader.NextLine(), longLine);
    EXPECT_EQ(reader.NextLine(), "short");
}

TEST(TextFileReader, AnythingButARegularFileIsNotOkAndExhausted)
{
    TempDir dir;
    // A missing file and a directory are tried on every platform; the pipe and the device are
    // added where they exist.
    std::vector<std::string> paths{dir.File("missing.txt"), dir.Path().u8string()};
#ifndef _WIN32
    // A pipe would block the open, a device would give one endless line.
    const std::string fifo = dir.File("pipe.sqf");
    // Nothing ever writes to this pipe, so a plain open for reading would wait forever.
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
    // The line "b" is still unread at this point and must not be handed out any more.
    reader.Close();
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.NextLine(), "");
}

TEST(TextFileReader, NumbersLinesOverTheWholeFile)
{
    TempDir dir;
    // Blank and comment lines count; a lone CR does not end a line.
    TextFileReader reader(dir.Write("f.txt", "// head\r\n\r\na\r\n\n  \nb\rc\n// x\nd"));
    std::vector<std::pair<std::string, std::size_t>> lines;
    // The number is asked for after each call and belongs to the line just returned.
    for (std::string line = reader.NextLine(); !line.empty(); line = reader.NextLine()) {
        lines.emplace_back(line, reader.LineNumber());
    }
    const std::vector<std::pair<std::string, std::size_t>> expected = {{"a", 3}, {"  ", 5}, {"b\rc", 6}, {"d", 8}};
    EXPECT_EQ(lines, expected);
}

TEST(TextFileReader, SkipsAByteOrderMarkOnlyWhenAskedAndOnlyAtTheStart)
{
    // These three bytes are the UTF-8 byte order mark.
    const std::string bom = "\xEF\xBB\xBF";
    struct Case
    {
        std::string bytes;
        TextFileReader::ByteOrderMark mark;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {bom + "a\r\n" + bom + "b\r\n", TextFileReader::ByteOrderMark::Skip, {"a", bom + "b"}},
        {bom + "a\r\n", TextFileReader::ByteOrderMark::Keep, {bom + "a"}},
        // Without the mark the first line is a comment or empty, and is skipped like any other.
        {bom + "// comment\r\nx\r\n", TextFileReader::ByteOrderMark::Skip, {"x"}},
        {bom + "\r\nx", TextFileReader::ByteOrderMark::Skip, {"x"}},
        {bom, TextFileReader::ByteOrderMark::Skip, {}},
        // Half a mark is text.
        {"\xEF\xBB"
         "a\n",
         TextFileReader::ByteOrderMark::Skip,
         {"\xEF\xBB"
          "a"}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        // The same file name is written again for each case, so the reader is made after the write
        // and is gone before the next one.
        TextFileReader reader(dir.Write("f.txt", c.bytes), c.mark);
        EXPECT_TRUE(reader.IsOk());
        std::vector<std::string> lines;
        for (std::string line = reader.NextLine(); !line.empty(); line = reader.NextLine()) {
            lines.push_back(line);
        }
        EXPECT_EQ(lines, c.lines) << c.bytes;
    }
}

TEST(TextFileReader, OpensNonAsciiPaths)
{
    TempDir dir;
    // The name is given as UTF-8 bytes and includes characters outside Latin-1, so a conversion
    // through a narrow code page could lose them.
    TextFileReader reader(dir.Write("bas\xC3\xA9-\xC5\x81\xE2\x82\xAC.sqf", "x\n"));
    EXPECT_TRUE(reader.IsOk());
    EXPECT_EQ(reader.NextLine(), "x");
}

} // namespace
