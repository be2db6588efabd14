/*
 * Checks that copies of a base written at several points are byte for byte the single copies
 * joined in point order, and that one point out of range stops the whole write. The tests share a
 * fixture that writes a small template to a temporary directory, parses it once and hands out
 * requests, each with a folder of its own. The remaining tests take a points file through writing,
 * reading and refusal, and pin down the bearing of a line of points.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "points/PointLine.h"
#include "points/PointsFile.h"
#include "template/BaseCopy.h"
#include "template/CoordinateText.h"
#include "template/ParsedTemplate.h"
#include "template/YRule.h"

using namespace kestrovan;
using kestrovan::testing::ReadBytes;
using kestrovan::testing::TempDir;

namespace {

// A base with a sea-level height, a heading, a marker, a vehicle name and a global variable, CR LF.
const char* const kWatchtower =
    "_m = createMarker [\"tower\", [6100, 10240]];\r\n"
    "_t = createVehicle [\"Land_Cargo_Patrol_V1_F\", [6110, 10250, 0], [], 0, \"NONE\"];\r\n"
    "_t setPosWorld [6110.5, 10250.5, 12.75]; _t setDir 45;\r\n"
    "_t setVehicleVarName \"tower1\"; tower1 = _t;\r\n"
    "// a comment line, dropped\r\n"
    "};\r\n";

/** A template and the copies of it written one by one and at points, each into a folder of its own. */
struct Points
{
    // Members are initialised in declaration order: the directory must exist before the template
    // is written into it, and the template before it is parsed.
    TempDir dir;
    std::string templatePath = dir.Write("tower001.sqf", kWatchtower);
    ParsedTemplate parsed = ParsedTemplate::Read(templatePath);

    BaseCopyRequest Request(const std::string& folder, float rotation, HeightMode heights, bool uniqueNames) const
    {
        std::filesystem::create_directories(dir.Path() / folder);
        BaseCopyRequest request;
        request.rotation = rotation;
        request.heights = heights;
        request.uniqueNames = uniqueNames;
        request.templatePath = templatePath;
        // The empty last component ends the path with a separator, so a file name can be appended
        // directly.
        request.outputDirectory = (dir.Path() / folder / "").u8string();
        return request;
    }
};

TEST(CopiesAtPoints, AreTheSingleCopiesOfEachPointOneAfterTheOther)
{
    // These fractions are exact in binary (8123.0625 is 8123 + 1/16), so the casts to float below
    // lose nothing and cannot cause a difference.
    const std::vector<MapPoint> points = {{7000.25, 8000.5}, {7400.25, 8000.5}, {7800.125, 8123.0625}};
    Points p;
    int folder = 0;
    for (const float rotation : {0.0f, 37.5f}) {
        for (const HeightMode heights : {HeightMode::Ground, HeightMode::Shape, HeightMode::Absolute}) {
            for (const bool fromNorth : {true, false}) {
                SCOPED_TRACE(std::to_string(rotation) + " " + HeightModeName(heights) + (fromNorth ? " N" : " S"));
                const std::string name = "f" + std::to_string(folder++);
                // The Y convention is not passed here: points are already script positions, so
                // both values of fromNorth must give the same bytes.
                BaseCopyRequest atPoints = p.Request(name + "a", rotation, heights, false);
                std::int32_t number = 0;
                const BaseCopyResult all = WriteBaseCopiesAtPoints(atPoints, points, p.parsed, number);
                ASSERT_EQ(all.status, BaseCopyResult::Status::Created);
                EXPECT_EQ(all.copies, 3u);
                EXPECT_EQ(all.path, atPoints.outputDirectory + "tower002.sqf");

                // Each point typed as Generate's centre, in the Y convention of the case.
                std::string expected;
                BaseCopyRequest single = p.Request(name + "s", rotation, heights, false);
                YRule rule;
                rule.countsFromNorth = fromNorth;
                for (const MapPoint& point : points) {
                    single.newCenter.x = static_cast<float>(point.x);
                    // From the north the typed Y is origin - point.y, and the files match only if
                    // ScriptY turns that back into point.y.
                    single.newCenter.y = rule.ScriptY(fromNorth ? rule.origin - point.y : point.y);
                    std::int32_t singleNumber = 0;
                    const BaseCopyResult one = WriteBaseCopy(single, p.parsed, singleNumber);
                    ASSERT_EQ(one.status, BaseCopyResult::Status::Created);
                    expected += ReadBytes(one.path);
                    // Leaves the folder empty again, so that with its number back at 0 the next
                    // single copy is not moved on to a later name.
                    std::filesystem::remove(std::filesystem::u8path(one.path));
                }
                EXPECT_EQ(ReadBytes(all.path), expected);
            }
        }
    }
}

TEST(CopiesAtPoints, NumberTheNamesOfEachCopy)
{
    Points p;
    const std::vector<MapPoint> points = {{7000, 8000}, {7400, 8000}};
    std::int32_t number = 0;
    const BaseCopyResult all =
        WriteBaseCopiesAtPoints(p.Request("out", 0.0f, HeightMode::Absolute, true), points, p.parsed, number);
    ASSERT_EQ(all.status, BaseCopyResult::Status::Created);
    const std::string text = ReadBytes(all.path);
    // The suffix joins the number of the file, 002 after tower001, and the place of the copy in
    // it, counted from 1.
    for (const std::string suffix : {"_002_1", "_002_2"}) {
        EXPECT_NE(text.find("// the names end in         " + suffix + "\r\n"), std::string::npos) << suffix;
        EXPECT_NE(text.find("createMarker [\"tower" + suffix + "\""), std::string::npos) << suffix;
        EXPECT_NE(text.find("setVehicleVarName \"tower1" + suffix + "\"; tower1" + suffix + " = _t;"),
                  std::string::npos)
            << suffix;
    }
    // The closing quote matters: it finds a marker name left without a suffix but not
    // "tower_002_1" or "tower1".
    EXPECT_EQ(text.find("\"tower\""), std::string::npos);
}

TEST(CopiesAtPoints, WriteNothingWhenAnyCopyLeavesTheRange)
{
    Points p;
    // The good point comes first, so a writer that checked each point only on reaching it would
    // already have left output behind.
    const std::vector<MapPoint> points = {{7000, 8000}, {3e9, 8000}};
    const BaseCopyRequest request = p.Request("out", 0.0f, HeightMode::Ground, false);
    std::int32_t number = 0;
    const BaseCopyResult all = WriteBaseCopiesAtPoints(request, points, p.parsed, number);
    EXPECT_EQ(all.status, BaseCopyResult::Status::OutOfRange);
    EXPECT_EQ(all.outcome.StatusLine(), "Error: new center out of range.");
    EXPECT_TRUE(std::filesystem::is_empty(p.dir.Path() / "out"));
}

TEST(PointsFile, ReadsWhatDumpToFileWritesAndRefusesAnythingElse)
{
    TempDir dir;
    const PointLineResult line = MakePointLine(1000.0f, 2000.0f, 400.0f, 30.0f, 4);
    const std::string dumped = dir.File("points.txt");
    ASSERT_TRUE(WritePointsFile(dumped, line.lines).ok);
    const PointsFileReading read = ReadPointsFile(dumped);
    ASSERT_TRUE(read.outcome.ok);
    ASSERT_EQ(read.points.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // The file holds only the formatted digits, so the points are compared as text and not as
        // numbers.
        EXPECT_EQ(FormatCoordinatePair(static_cast<float>(read.points[i].x), static_cast<float>(read.points[i].y)),
                  line.lines[i]);
    }

    struct Case
    {
        const char* bytes;
        // Zero means the file must be refused. One bad line refuses it whole, even after a good
        // one, and blank lines are skipped but still counted: in "1 , 2\r\r3 , x\r" the bad line
        // is the third.
        std::size_t points;
        const char* error; // after the path, or empty
    } const cases[] = {
        {"1 , 2\n\n  \r\n3,4", 2, ""},
        {"1 , 2\r\n3 , x\r\n", 0, "not a point on line 2 of "},
        {"1 , 2 , 3\n", 0, "not a point on line 1 of "},
        {"\n\r\n", 0, "no points in "},
        // A lone CR ends a line as LF and CR LF do, and counts as one.
        {"1 , 2\r3 , 4\r\r5 , 6\r", 3, ""},
        {"1 , 2\r\r\n3 , 4\n\r5,6", 3, ""},
        {"1 , 2\r\r3 , x\r", 0, "not a point on line 3 of "},
        {"\r\r", 0, "no points in "},
        {"", 0, "no points in "},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Write("case.txt", c.bytes);
        const PointsFileReading reading = ReadPointsFile(path);
        EXPECT_EQ(reading.outcome.ok, c.points > 0) << c.bytes;
        EXPECT_EQ(reading.points.size(), c.points) << c.bytes;
        if (c.points == 0) {
            EXPECT_EQ(reading.outcome.StatusLine(), std::string("Error: ") + c.error + path + ".") << c.bytes;
        }
    }
    const PointsFileReading missing = ReadPointsFile(dir.File("none.txt"));
    EXPECT_FALSE(missing.outcome.ok);
    EXPECT_EQ(missing.outcome.Reason(), dir.File("none.txt") + ": no such file");
}

TEST(LineBearing, IsClockwiseFromNorthFromTheFirstPointToTheLast)
{
    // The middle point does not count: from (0, 0) to (0, 10) is due north although the line bends
    // through (5, 5).
    EXPECT_DOUBLE_EQ(LineBearing({{0, 0}, {5, 5}, {0, 10}}), 0.0);
    EXPECT_DOUBLE_EQ(LineBearing({{0, 0}, {10, 0}}), 90.0);
    EXPECT_DOUBLE_EQ(LineBearing({{0, 0}, {0, -10}}), 180.0);
    // West is 270 and not -90.
    EXPECT_DOUBLE_EQ(LineBearing({{0, 0}, {-10, 0}}), 270.0);
    // A single point, or a line that ends where it began, has no direction and gives 0.
    EXPECT_DOUBLE_EQ(LineBearing({{3, 4}}), 0.0);
    EXPECT_DOUBLE_EQ(LineBearing({{3, 4}, {9, 9}, {3, 4}}), 0.0);
}

} // namespace
