/*
 * Checks how coordinates and numbers are written as text, and how template lines are rewritten
 * when a base is moved. Exact strings are compared, since digits and blanks are both part of the
 * result. The line tests go through Moved, which parses one line and appends its moved form;
 * Shifted wraps it for motions without a turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ReferenceTemplate.h"
#include "template/BaseMotion.h"
#include "template/CoordinateText.h"
#include "text/NumberText.h"

using namespace kestrovan;
using namespace kestrovan::reference;

namespace {

TEST(FormatCoordinate, RoundsHalfUpToFourDecimals)
{
    // The digits follow the float, not the decimal typed: 1234.5678 is held as about 1234.567749,
    // hence 1234.5677. The 99.99995 row must carry into the whole part although its float is about
    // 99.9999466, for which printf with four decimals gives 99.9999. Negative zero loses its sign,
    // while -0.00004 keeps it.
    struct Case
    {
        const char* input;
        const char* text;
    };
    const Case cases[] = {
        {"1234.5678", "1234.5677"},
        {"2500.12345", "2500.1235"},
        {"12.34565", "12.3456"},
        {"99.99995", "100.0000"},
        {"3.14159265", "3.1416"},
        {"15350", "15350.0000"},
        {"0.5", "0.5000"},
        {"-0.5", "-0.5000"},
        {"-2.71828", "-2.7183"},
        {"0", "0.0000"},
        {"-0", "0.0000"},
        {"0.00005", "0.0000"},
        {"0.00006", "0.0001"},
        {"-0.00004", "-0.0000"},
        {"7", "7.0000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatCoordinate(ReadFloat(c.input)), c.text) << c.input;
    }
}

TEST(FormatCoordinate, GivesPrintfTextBeyondThe32BitWholePart)
{
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(FormatCoordinate(inf), "inf");
    EXPECT_EQ(FormatCoordinate(-inf), "-inf");
    EXPECT_EQ(FormatCoordinate(std::numeric_limits<float>::quiet_NaN()), "nan");
    // Above 2147483647, the largest signed 32-bit value, so converting the whole part to that type
    // would be undefined.
    EXPECT_EQ(FormatCoordinate(3000000000.0f), "3000000000.0000");
    EXPECT_EQ(FormatCoordinate(-2147483648.0f), "-2147483648.0000");
    // The largest float below 2^31 still takes the digit-by-digit path.
    EXPECT_EQ(FormatCoordinate(2147483520.0f), "2147483520.0000");
}

TEST(FormatCoordinatePair, JoinsWithBlankCommaBlank)
{
    EXPECT_EQ(FormatCoordinatePair(0.5f, -0.5f), "0.5000 , -0.5000");
}

TEST(IntToText, WritesBaseTen)
{
    EXPECT_EQ(IntToText(0), "0");
    EXPECT_EQ(IntToText(-42), "-42");
    // The smallest value has no positive counterpart in 32 bits; negating it as such would
    // overflow.
    EXPECT_EQ(IntToText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

TEST(PadNumberText, FillsToThreeCharacters)
{
    EXPECT_EQ(PadNumberText("7", ""), "007");
    EXPECT_EQ(PadNumberText("42", ""), "042");
    EXPECT_EQ(PadNumberText("123", ""), "123");
    EXPECT_EQ(PadNumberText("1000", ""), "1000");
    EXPECT_EQ(PadNumberText("", ""), "000");
    // The second argument is the fill, and an empty one stands for "0".
    EXPECT_EQ(PadNumberText("5", "x"), "xx5");
}

std::string Moved(const std::string& line, const BaseMotion& motion)
{
    TemplateLine record;
    ParseTemplateLine(record, line, 1);
    // The call must append, so text already in the string has to survive in front of the result.
    std::string out = "kept:";
    AppendMovedLine(out, record, motion);
    return out;
}

std::string Shifted(const std::string& line, float dx, float dy)
{
    BaseMotion motion;
    motion.offsetX = dx;
    motion.offsetY = dy;
    return Moved(line, motion);
}

TEST(AppendMovedLine, RewritesOnlyFromTheBracketToTheEndOfY)
{
    // Even a zero offset rewrites X and Y with four decimals. What follows Y stays, such as the
    // tab in "2\t, 0", and so do modelToWorld offsets and comments.
    struct Case
    {
        std::string line;
        float dx;
        float dy;
        std::string expected;
    };
    const Case cases[] = {
        {"_v setPos [1234.5, 5678.25, 0];", 100.0f, -100.0f, "_v setPos [ 1334.5000 , 5578.2500, 0];"},
        {"_v setPos [1, 2, 3];", 0.0f, 0.0f, "_v setPos [ 1.0000 , 2.0000, 3];"},
        {"_v setPos [1, 2.5e3, 0];", 0.0f, 100.0f, "_v setPos [ 1.0000 , 2600.0000, 0];"},
        {"_v setPos [\t1 ,  2\t, 0];", 1.0f, 1.0f, "_v setPos [ 2.0000 , 3.0000\t, 0];"},
        {"_v setPos [-0.00004, 0, 0];", 0.0f, 0.0f, "_v setPos [ -0.0000 , 0.0000, 0];"},
        {"_v setDir 90;", 5.0f, 5.0f, "_v setDir 90;"},
        {"_b = createVehicle [\"B\", [10, 20, 0], [], 0, \"NONE\"]; _b setPosWorld [12, 22, 4.1]; // [1, 2]", 5.0f,
         -5.0f,
         "_b = createVehicle [\"B\", [ 15.0000 , 15.0000, 0], [], 0, \"NONE\"]; _b setPosWorld [ 17.0000 , 17.0000, "
         "4.1]; // [1, 2]"},
        {"_lamp setPos (_hq modelToWorld [3, -2, 0]);", 5.0f, 5.0f, "_lamp setPos (_hq modelToWorld [3, -2, 0]);"},
        // Without a turn, headings stay exactly as they were written.
        {"_v setPos [1, 2, 0]; _v setDir 90.25; _v setVectorDirAndUp [[0.6, 0.8, 0], [0, 0, 1]];", 1.0f, 1.0f,
         "_v setPos [ 2.0000 , 3.0000, 0]; _v setDir 90.25; _v setVectorDirAndUp [[0.6, 0.8, 0], [0, 0, 1]];"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Shifted(c.line, c.dx, c.dy), "kept:" + c.expected) << c.line;
    }
}

TEST(AppendMovedLine, GivesAnEmptyLineOneBlank)
{
    EXPECT_EQ(Shifted("", 1.0f, 1.0f), "kept: ");
}

TEST(AppendMovedLine, TurnsPositionsAndReplacesOnlyTheNumbersOfHeadings)
{
    // A quarter turn clockwise about (100, 200), set down at (1000, 2000): north becomes east.
    BaseMotion motion;
    motion.rotation = MakeRotation(90.0f);
    motion.centerX = 100.0f;
    motion.centerY = 200.0f;
    motion.newCenterX = 1000.0f;
    motion.newCenterY = 2000.0f;
    // The point (100, 210) lies 10 north of the centre, so it ends 10 east of the new one, at
    // (1010, 2000). Headings gain 90: -45 gives 45 and 1e2 gives 190. A direction (x, y) becomes
    // (y, -x), so (0.6, -0.8) turns into (-0.8, -0.6). The variable _d is no number and stays.
    const std::string line = "_v setPos [100,\t210 , 5]; _v SetDir  -45 ; \"m\" setMarkerDir 1e2; "
                             "_v setVectorDirAndUp [[ 0 ,1, 0], [0.6, -0.8, 1]]; _v setDir _d; // setDir 10";
    EXPECT_EQ(Moved(line, motion), "kept:_v setPos [ 1010.0000 , 2000.0000 , 5]; _v SetDir  45.0000 ; "
                                   "\"m\" setMarkerDir 190.0000; _v setVectorDirAndUp [[ 1.0000 ,0.0000, 0], "
                                   "[-0.8000, -0.6000, 1]]; _v setDir _d; // setDir 10");
}

} // namespace
