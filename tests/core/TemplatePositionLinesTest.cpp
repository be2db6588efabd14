/*
 * Checks that positions read from a script can be traced back to their source line, and that the
 * store for line texts cuts and keeps them correctly. The first tests write a script, read it with
 * ParsedTemplate and compare the coordinates, line number and line text of each position. The
 * others fill LineTexts directly, keep the index returned by Add, and look up number and text
 * through it only after all lines are in.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "template/LineTexts.h"
#include "template/ParsedTemplate.h"

using namespace kestrovan;
using kestrovan::testing::TempDir;

namespace {

/** A moved position as the tooltips name it. */
struct NamedPosition
{
    float x;
    float y;
    std::size_t line;
    std::string text;

    // Coordinates are compared exactly, which suits the small whole numbers used in the cases.
    bool operator==(const NamedPosition& other) const
    {
        return x == other.x && y == other.y && line == other.line && text == other.text;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NamedPosition; otherwise a failure prints raw bytes.
void PrintTo(const NamedPosition& position, std::ostream* out)
{
    *out << position.x << " , " << position.y << " line " << position.line << ": " << position.text;
}

// Collects the positions in the order ForEachPosition visits them, which the expected lists must
// match. Each text is copied into a string of its own.
std::vector<NamedPosition> NamedPositions(const ParsedTemplate& parsed)
{
    std::vector<NamedPosition> named;
    parsed.ForEachPosition([&named](const ParsedTemplate::Position& position) {
        named.push_back({position.x, position.y, position.line, std::string(position.text)});
    });
    return named;
}

} // namespace

/** Each moved position keeps the line it stands on, counted as the file counts it, whatever stays in between. */
TEST(TemplatePositionLines, NameTheLineEachMovedPositionStandsOn)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<NamedPosition> expected;
    };
    const std::vector<Case> cases = {
        {"an array that stays before the first position",
         "_spare = [500, 600, 0];\r\n_v setPos [6100, 10250, 0];\r\n",
         {{6100, 10250, 2, "_v setPos [6100, 10250, 0];"}}},
        {"two positions on one line share it",
         "_a setPos [1, 2, 0]; _b setPos [3, 4, 0];\n",
         {{1, 2, 1, "_a setPos [1, 2, 0]; _b setPos [3, 4, 0];"},
          {3, 4, 1, "_a setPos [1, 2, 0]; _b setPos [3, 4, 0];"}}},
        {"comments and empty lines count",
         "\xEF\xBB\xBF// the camp\r\n\r\n_v setPos [7, 8, 0];\r\n",
         {{7, 8, 3, "_v setPos [7, 8, 0];"}}},
        {"a variable that holds a position names its assignment",
         "_p = [100, 200, 0];\n_x = [9, 9, 9];\n_v setPos _p;\n",
         {{100, 200, 1, "_p = [100, 200, 0];"}}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const ParsedTemplate parsed = ParsedTemplate::Read(dir.Write("lines.sqf", c.text));
        ASSERT_TRUE(parsed.Readable()) << c.name;
        EXPECT_EQ(NamedPositions(parsed), c.expected) << c.name;
        // Stops the test on a wrong count before PositionAt is asked for the last index.
        ASSERT_EQ(parsed.PositionCount(), c.expected.size()) << c.name;
        EXPECT_EQ(parsed.PositionAt(c.expected.size() - 1).line, c.expected.back().line) << c.name;
    }
}

/** Read for the centre only, nothing is kept. */
TEST(TemplatePositionLines, AreNotKeptWhenOnlyTheCentreIsAskedFor)
{
    TempDir dir;
    const std::string path = dir.Write("camp.sqf", "_v setPos [1, 2, 0];\n");
    // Same file, two modes: with Keep::Nothing the count is 0 although the script holds a
    // position, and the default keeps it.
    EXPECT_EQ(ParsedTemplate::Read(path, ParsedTemplate::Keep::Nothing).PositionCount(), 0u);
    EXPECT_EQ(ParsedTemplate::Read(path).PositionCount(), 1u);
}

/** A line is cut at 80 bytes, never inside a UTF-8 sequence, and "..." says more followed. */
TEST(LineTexts, KeepTheFirstEightyCharactersOfALine)
{
    const std::string eighty(80, 'a');
    const std::string accent = "\xC3\xA9"; // two bytes
    struct Case
    {
        const char* name;
        std::string line;
        std::string kept;
    };
    // The dots come on top of the limit, so 81 plain bytes become 80 plus "...". With 79 letters
    // before it, the accent would fill bytes 80 and 81, so it is dropped whole; with 78 it ends on
    // byte 80 and stays.
    const std::vector<Case> cases = {
        {"short", "_v setPos [1, 2, 0];", "_v setPos [1, 2, 0];"},
        {"exactly the limit", eighty, eighty},
        {"one more", eighty + "b", eighty + "..."},
        {"a sequence across the limit", std::string(79, 'a') + accent + "b", std::string(79, 'a') + "..."},
        {"a sequence ending at the limit", std::string(78, 'a') + accent + "b", std::string(78, 'a') + accent + "..."},
    };
    LineTexts texts;
    std::vector<std::uint32_t> indices;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        indices.push_back(texts.Add(i + 1, cases[i].line));
    }
    // Reading starts after the last Add, so a later line that disturbed an earlier one would show.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(texts.Number(indices[i]), i + 1) << cases[i].name;
        EXPECT_EQ(std::string(texts.Text(indices[i])), cases[i].kept) << cases[i].name;
    }
}

/** Texts beyond one block of the store stay whole and where they were put. */
TEST(LineTexts, KeepEveryTextAcrossManyBlocks)
{
    LineTexts texts;
    const std::size_t count = 40000; // over 3 MB of texts
    std::vector<std::uint32_t> indices;
    indices.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Each line has 91 to 95 characters, so each is cut to 83 bytes with its dots, 3,320,000
        // in total. The leading counter makes the texts differ, and numbers in steps of three (1,
        // 4, 7) cannot be mistaken for the loop counter.
        indices.push_back(texts.Add(i * 3 + 1, std::to_string(i) + std::string(90, 'x')));
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::string expected = (std::to_string(i) + std::string(90, 'x')).substr(0, 80) + "...";
        // Asserting ends the test at the first mismatch instead of reporting up to 40000 of them.
        ASSERT_EQ(std::string(texts.Text(indices[i])), expected) << i;
        ASSERT_EQ(texts.Number(indices[i]), i * 3 + 1) << i;
    }
}
