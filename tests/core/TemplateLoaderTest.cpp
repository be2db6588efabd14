/*
 * Checks what LoadTemplateFile returns for small scripts written into a temporary directory. Each
 * test writes a file, loads it by path and compares the result: the box centre, the kept line
 * records with their file line numbers, and the counts of moved and unmoved positions. The scripts
 * mix comments, empty lines, byte order marks and both line endings, since these decide which
 * lines get a record and how they are numbered.
 */
#include <gtest/gtest.h>

#include <string>

#include "ReferenceTemplate.h"
#include "TempDir.h"

using namespace kestrovan;
using namespace kestrovan::reference;
using kestrovan::testing::TempDir;

namespace {

// One script and the centre expected for it; the name is printed when a check fails, because all
// cases share one test.
struct CenterCase
{
    const char* name;
    std::string text;
    float centerX;
    float centerY;
};

TEST(LoadTemplateFile, ComputesTheCenterOfTheBox)
{
    // The centre is the midpoint of the smallest and largest coordinate on each axis, not an
    // average of the positions. In the outpost case x runs from 1000 to 1400 and y from 3000 to
    // 3800, which gives 1200 and 3400. Without a position the centre is 0, 0.
    const CenterCase cases[] = {
        {"one position", "_v setPos [1000, 2000, 0];\n", 1000.0f, 2000.0f},
        {"any order", "_v setPos [100, 150, 0];\nhint 'x';\n_v setPos [0, 50, 0];\n", 50.0f, 100.0f},
        {"negative", "_v setPos [-10, 0, 0];\n_v setPos [30, 0, 0];\n", 10.0f, 0.0f},
        {"plain only", "hint 'a';\n_v setDir 4;\n", 0.0f, 0.0f},
        // Far beyond +-99999 the box follows the positions: it starts from the first one, not from fixed values.
        {"far away", "_v setPos [200000, 300000, 0];\n_v setPos [200010, 300020, 0];\n", 200005.0f, 300010.0f},
        {"all negative", "_v setPos [-150000, -5, 0];\n", -150000.0f, -5.0f},
        {"outpost template",
         "// outpost\n_v = createVehicle [_t, [1000, 3000, 0], [], 0, _m];\n"
         "_v setPos [1400, 3800, 0];\n_v setDir 90;\n};\n",
         1200.0f, 3400.0f},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const LoadedTemplate t = LoadTemplateFile(dir.Write("t.sqf", c.text));
        EXPECT_TRUE(t.readable) << c.name;
        EXPECT_EQ(t.centerX, c.centerX) << c.name;
        EXPECT_EQ(t.centerY, c.centerY) << c.name;
    }
}

TEST(LoadTemplateFile, KeepsOneRecordPerMeaningfulLineInFileOrder)
{
    TempDir dir;
    const LoadedTemplate t =
        LoadTemplateFile(dir.Write("t.sqf", "// comment\r\n\r\n   \r\n_v setPos [1, 2, 3];\r\n // kept\r\n};"));
    // Of six lines, the comment at the line start and the empty line get no record. The line of
    // spaces and the indented comment do, and the carriage return is not part of the text.
    ASSERT_EQ(t.lines.size(), 4u);
    EXPECT_EQ(t.lines[0].text, "   ");
    EXPECT_EQ(t.lines[1].scan.PositionCount(), 1u);
    EXPECT_EQ(t.lines[2].text, " // kept");
    // The last line has no line end and still gets its record.
    EXPECT_EQ(t.lines[3].text, "};");
    // Line numbers count every line of the file.
    const std::size_t numbers[] = {3, 4, 5, 6};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(t.lines[i].lineNumber, numbers[i]);
    }
}

TEST(LoadTemplateFile, DropsAByteOrderMarkAtTheStart)
{
    TempDir dir;
    const std::string bom = "\xEF\xBB\xBF";
    // A comment after the mark is still a comment; a mark anywhere else is text.
    const LoadedTemplate commented =
        LoadTemplateFile(dir.Write("a.sqf", bom + "// outpost\r\n_v setPos [1, 2, 0];\r\n"));
    ASSERT_EQ(commented.lines.size(), 1u);
    EXPECT_EQ(commented.lines[0].text, "_v setPos [1, 2, 0];");
    EXPECT_EQ(commented.lines[0].lineNumber, 2u);

    const LoadedTemplate code =
        LoadTemplateFile(dir.Write("b.sqf", bom + "_v setPos [1, 2, 0];\r\nhint \"" + bom + "\";\r\n"));
    ASSERT_EQ(code.lines.size(), 2u);
    EXPECT_EQ(code.lines[0].text, "_v setPos [1, 2, 0];");
    EXPECT_EQ(code.lines[1].text, "hint \"" + bom + "\";");
    // The mark does not hide the position on the first line from the box.
    EXPECT_EQ(code.centerX, 1.0f);
}

TEST(LoadTemplateFile, TakesEveryPositionOfEveryLineIntoTheBoxAndTheReport)
{
    TempDir dir;
    const LoadedTemplate t =
        LoadTemplateFile(dir.Write("t.sqf", "// base\n"
                                            "_box = createVehicle [\"AmmoBox\", [6110, 10256, 0], [], 0, \"NONE\"]; "
                                            "_box setPosWorld [6112.0, 10258.0, 4.1];\n"
                                            "\n"
                                            "_lamp setPos (_hq modelToWorld [3, -2, 0]); _lamp setPos [_x, _y, 0];\n"
                                            "_f = \"Flag\" CREATEVEHICLE [6102.5, 10250.25, 0]; // setPos _p\n"
                                            "\"m\" setMarkerPos _p;\n"));
    // x spans 6102.5 to 6112 and y 10250.25 to 10258. The modelToWorld offset [3, -2, 0] stays
    // out, or it would pull the minimum far down. Both midpoints are exact in a float, so plain
    // equality works.
    EXPECT_EQ(t.centerX, 6107.25f);
    EXPECT_EQ(t.centerY, 10254.125f);
    EXPECT_EQ(t.report.positions, 3u);
    // The lamp placed by the HQ's modelToWorld follows the HQ: no warning.
    EXPECT_EQ(t.report.unmovedPositions, 2u);
    EXPECT_EQ(t.report.unmovedLines.Text(), "4, 6");
}

TEST(LoadTemplateFile, UnreadableFilesGiveNoRecords)
{
    TempDir dir;
    // A missing file, an empty file and a directory all count as unreadable.
    for (const std::string& path : {dir.File("missing.sqf"), dir.Write("empty.sqf", ""), dir.Path().u8string()}) {
        const LoadedTemplate t = LoadTemplateFile(path);
        EXPECT_FALSE(t.readable) << path;
        EXPECT_TRUE(t.lines.empty());
        EXPECT_EQ(t.centerX, 0.0f);
        EXPECT_EQ(t.centerY, 0.0f);
    }
    // Only comments: readable, but nothing to keep.
    const LoadedTemplate comments = LoadTemplateFile(dir.Write("c.sqf", "// a\n\n"));
    EXPECT_TRUE(comments.readable);
    EXPECT_TRUE(comments.lines.empty());
}

} // namespace
