/*
 * Sends field texts through the number readers into MakePointLine and compares the outcome as
 * text: the listed points on success, one refusal message otherwise. Points run from the origin
 * along a bearing clockwise from +Y, the first one a full distance away, so the origin is not
 * listed. The tables also fix which refusal wins when several inputs are bad, and where each limit
 * lies.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "points/PointLine.h"
#include "text/NumberText.h"

using namespace kestrovan;

namespace {

struct RunCase
{
    const char* x0;
    const char* y0;
    const char* distance;
    const char* angle;
    const char* count;
    std::vector<std::string> lines;
};

// Takes texts rather than numbers so that the readers' handling of empty, partial and overflowing
// fields is tested along with the geometry.
PointLineResult MakeFromFields(const char* x0, const char* y0, const char* distance, const char* angle,
                               const char* count)
{
    return MakePointLine(ReadFloat(x0), ReadFloat(y0), ReadFloat(distance), ReadFloat(angle), ReadInteger(count));
}

TEST(MakePointLine, ReproducesTheReferenceRuns)
{
    // The 0.1 steps at 15350 show that each point is built on the last in single precision. Floats
    // there are 1/1024 apart, so a step adds 102/1024, and the second point is 204/1024, printed
    // .1992; the origin plus 0.2 would round to 205/1024, .2002. At 90 and 180 degrees a tiny
    // negative remainder keeps its sign, hence -0.0000.
    const RunCase cases[] = {
        {"0", "0", "10", "0", "3", {"0.0000 , 10.0000", "0.0000 , 20.0000", "0.0000 , 30.0000"}},
        {"0", "0", "10", "30", "2", {"5.0000 , 8.6603", "10.0000 , 17.3205"}},
        {"0", "0", "10", "90", "2", {"10.0000 , -0.0000", "20.0000 , -0.0000"}},
        {"0", "0", "10", "180", "1", {"-0.0000 , -10.0000"}},
        {"0", "0", "10", "-45", "1", {"-7.0711 , 7.0711"}},
        {"100", "200", "10", "45", "2", {"107.0711 , 207.0711", "114.1421 , 214.1421"}},
        {"-5.5", "3.25", "2.5", "135", "2", {"-3.7322 , 1.4822", "-1.9645 , -0.2855"}},
        {"0", "0", "200", "30", "1", {"100.0000 , 173.2051"}},
        {"15350",
         "15350",
         "0.1",
         "0",
         "3",
         {"15350.0000 , 15350.0996", "15350.0000 , 15350.1992", "15350.0000 , 15350.2988"}},
        // Inputs read by the field rules: 1d2 is 100, 12abc is 12, 2.9 points are 2.
        {"0", "0", "1d2", "0", "1", {"0.0000 , 100.0000"}},
        {"12abc", "0", "10", "90", "2.9", {"22.0000 , -0.0000", "32.0000 , -0.0000"}},
    };
    for (const auto& c : cases) {
        const PointLineResult r = MakeFromFields(c.x0, c.y0, c.distance, c.angle, c.count);
        EXPECT_TRUE(r.outcome.ok) << c.x0 << " " << c.angle;
        EXPECT_EQ(r.lines, c.lines) << c.x0 << " " << c.y0 << " " << c.distance << " " << c.angle;
    }
}

TEST(MakePointLine, RefusesInTheOrderOfTheChecks)
{
    struct Case
    {
        const char* distance;
        const char* angle;
        const char* count;
        const char* refusal;
    };
    // The first rows break several rules at once, and the earliest check must answer: distance,
    // then angle, then count, then coordinates. -0 is not below zero, so it counts as too small,
    // as an empty field does.
    const Case cases[] = {
        {"-1", "270", "0", "Cannot use negative distance."},
        {"-0", "270", "0", "Distance value too small."},
        {"", "270", "0", "Distance value too small."},
        {"1e-8", "0", "1", "Distance value too small."},
        {"10", "180.0001", "0", "Angle > 180."},
        {"10", "270", "1", "Angle > 180."},
        {"10", "0", "0", "Points < 1"},
        {"10", "0", "-3", "Points < 1"},
        {"10", "0", "", "Points < 1"},
        {"10", "0", "abc", "Points < 1"},
        {"10", "0", "100001", "Points > 100000"},
        {"10", "0", "2147483647", "Points > 100000"},
        {"1e39", "0", "1", "Coordinates out of range."},
        {"1e9", "0", "3", "Coordinates out of range."},
    };
    for (const auto& c : cases) {
        const PointLineResult r = MakeFromFields("0", "0", c.distance, c.angle, c.count);
        EXPECT_FALSE(r.outcome.ok) << c.distance << " " << c.angle << " " << c.count;
        EXPECT_EQ(r.outcome.StatusLine(), c.refusal) << c.distance << " " << c.angle << " " << c.count;
        EXPECT_TRUE(r.lines.empty());
    }
    const PointLineResult farOrigin = MakeFromFields("1e39", "0", "1", "0", "1");
    EXPECT_EQ(farOrigin.outcome.StatusLine(), "Coordinates out of range.");
}

TEST(MakePointLine, AcceptsTheEdgesOfEachCheck)
{
    EXPECT_TRUE(MakeFromFields("0", "0", "1.0000001e-8", "0", "1").outcome.ok);
    EXPECT_TRUE(MakeFromFields("0", "0", "10", "180", "1").outcome.ok);
    // Near 180 floats are about 0.000015 apart, so this text reads as exactly 180, while 180.0001
    // in the refusals does not.
    EXPECT_TRUE(MakeFromFields("0", "0", "10", "180.000001", "1").outcome.ok);
    EXPECT_TRUE(MakeFromFields("0", "0", "10", "-720", "1").outcome.ok);
    EXPECT_EQ(MakeFromFields("0", "0", "10", "0", "100000").lines.size(), 100000u);
}

} // namespace
