/*
 * Checks the arithmetic that turns a base: reducing an angle, making its sine and cosine, and
 * applying them to positions, headings and direction vectors. A typed angle goes through
 * ReducedRotation in double and then MakeRotation, whose Rotation a BaseMotion holds beside the
 * old and new centres. TurnAbout builds such a motion with fixed centres for the BaseMotion tests.
 * Moved values are compared as text with four decimals, while angles, sines and cosines must match
 * exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "template/BaseMotion.h"
#include "template/CoordinateText.h"

using namespace kestrovan;

namespace {

// The two centres differ from each other and from zero, so a result that wrongly includes or omits
// either of them shows up at once.
BaseMotion TurnAbout(float theta)
{
    BaseMotion motion;
    motion.rotation = MakeRotation(theta);
    motion.centerX = 100.0f;
    motion.centerY = 200.0f;
    motion.newCenterX = 1000.0f;
    motion.newCenterY = 2000.0f;
    return motion;
}

// The library sine of pi in double is about 1.2e-16 and not 0, so quarter turns need exact values
// of their own; otherwise tiny errors would creep into moved coordinates.
TEST(MakeRotation, NormalizesTheAngleAndIsExactForQuarterTurns)
{
    struct Case
    {
        float theta;
        double degrees;
        double s;
        double c;
    };
    const Case cases[] = {
        {0.0f, 0.0, 0.0, 1.0},       {90.0f, 90.0, 1.0, 0.0},    {180.0f, 180.0, 0.0, -1.0},
        {270.0f, 270.0, -1.0, 0.0},  {-90.0f, 270.0, -1.0, 0.0}, {450.0f, 90.0, 1.0, 0.0},
        {-180.0f, 180.0, 0.0, -1.0}, {720.0f, 0.0, 0.0, 1.0},    {-720.0f, 0.0, 0.0, 1.0},
    };
    for (const auto& c : cases) {
        const Rotation r = MakeRotation(c.theta);
        EXPECT_EQ(r.degrees, c.degrees) << c.theta;
        EXPECT_EQ(r.s, c.s) << c.theta;
        EXPECT_EQ(r.c, c.c) << c.theta;
        // Whole turns in either direction must count as none, since 720 and -720 both reduce to 0.
        EXPECT_EQ(r.IsNone(), c.degrees == 0.0) << c.theta;
    }
    // Any other angle: the sine and cosine of r times the double nearest pi / 180.
    const Rotation thirty = MakeRotation(-330.0f);
    EXPECT_EQ(thirty.degrees, 30.0);
    EXPECT_EQ(thirty.s, std::sin(30.0 * 0.017453292519943295));
    EXPECT_EQ(thirty.c, std::cos(30.0 * 0.017453292519943295));
}

// The remainder is taken before precision is lost: 999999999 - 2777777 * 360 = 279. Negative
// angles come out positive, so -999999999 gives 360 - 279 = 81. The result can be 360 itself,
// because 359.99999999 is below 360 as a double but rounds up to it as a float.
TEST(ReducedRotation, ReducesInDoubleBeforeRoundingToFloat)
{
    struct Case
    {
        double typed;
        float turn;
    };
    // Rounded to float first, 999999999 would be 1e9 and turn by 280; 1e19 as a float is 9999999980506447872.
    const Case cases[] = {
        {0.0, 0.0f},           {37.5, 37.5f},         {-90.0, 270.0f}, {720.0, 0.0f},
        {999999999.0, 279.0f}, {-999999999.0, 81.0f}, {1e9, 280.0f},   {-1e9, 80.0f},
        {1e19, 280.0f},        {999999999.5, 279.5f}, {-0.0, 0.0f},    {359.99999999, 360.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReducedRotation(c.typed), c.turn) << c.typed;
    }
    // An angle that rounds to a whole turn is no turn at all.
    EXPECT_TRUE(MakeRotation(ReducedRotation(359.99999999)).IsNone());
    EXPECT_TRUE(MakeRotation(ReducedRotation(-1e-20)).IsNone());
}

// With dx and dy measured from the old centre, the new offset is dx * cos + dy * sin east and dy *
// cos - dx * sin north. For dx 0, dy 10 and 30 degrees that is 5 and 8.6602, added to 1000 , 2000.
TEST(BaseMotion, TurnsPositionsClockwiseAboutTheCentre)
{
    // A neighbour 10 m due north of the centre, after each turn, and the centre itself.
    struct Case
    {
        float theta;
        const char* north; // where the northern neighbour lands
    };
    const Case cases[] = {
        {90.0f, "1010.0000 , 2000.0000"},                                    // due east
        {180.0f, "1000.0000 , 1990.0000"},                                   // due south
        {270.0f, "990.0000 , 2000.0000"},                                    // due west
        {-90.0f, "990.0000 , 2000.0000"},  {30.0f, "1005.0000 , 2008.6602"}, // sin 30 = 0.5, cos 30 = 0.8660254
    };
    for (const auto& c : cases) {
        const BaseMotion motion = TurnAbout(c.theta);
        float x = 0.0f;
        float y = 0.0f;
        motion.MovePosition(100.0f, 210.0f, x, y);
        EXPECT_EQ(FormatCoordinatePair(x, y), c.north) << c.theta;
        motion.MovePosition(100.0f, 200.0f, x, y);
        EXPECT_EQ(FormatCoordinatePair(x, y), "1000.0000 , 2000.0000") << c.theta;
    }
}

TEST(BaseMotion, TurnsHeadingsAndWrapsThemIntoZeroTo360)
{
    struct Case
    {
        float degrees;
        float theta;
        const char* turned;
    };
    const Case cases[] = {
        {90.0f, 30.0f, "120.0000"},  {350.0f, 30.0f, "20.0000"},  {-45.0f, 30.0f, "345.0000"},
        {359.5f, 0.5f, "0.0000"},    {0.0f, -90.0f, "270.0000"},  {45.0f, 270.0f, "315.0000"},
        {-720.0f, 37.5f, "37.5000"}, {725.25f, 90.0f, "95.2500"}, {-0.0f, 180.0f, "180.0000"},
        {341.1f, 37.5f, "18.6000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatCoordinate(TurnAbout(c.theta).TurnHeading(c.degrees)), c.turned)
            << c.degrees << " by " << c.theta;
    }
}

TEST(BaseMotion, TurnsDirectionVectorsLikePositions)
{
    struct Case
    {
        float a;
        float b;
        float theta;
        const char* turned;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 90.0f, "1.0000 , 0.0000"},  // north becomes east
        {1.0f, 0.0f, 90.0f, "0.0000 , -1.0000"}, // east becomes south
        {0.6f, -0.8f, 180.0f, "-0.6000 , 0.8000"},
        {0.6f, -0.8f, 30.0f, "0.1196 , -0.9928"}, // worked out apart, in float32 steps
        {0.0f, 1.0f, 37.5f, "0.6088 , 0.7934"},
    };
    for (const auto& c : cases) {
        float a = 0.0f;
        float b = 0.0f;
        TurnAbout(c.theta).TurnVector(c.a, c.b, a, b);
        EXPECT_EQ(FormatCoordinatePair(a, b), c.turned) << c.a << ", " << c.b << " by " << c.theta;
    }
}

} // namespace
