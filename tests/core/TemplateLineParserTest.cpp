#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "template/CoordinateText.h"
#include "template/TemplateLineParser.h"

using namespace kestrovan;

namespace {

TemplateLine Parse(const std::string& line)
{
    TemplateLine record;
    ParseTemplateLine(record, line);
    return record;
}

struct ParseCase
{
    std::string line;
    bool hasPosition;
    std::string prefix;
    std::string suffix;
    float x;
    float y;
};

TEST(ParseTemplateLine, SplitsPositionLines)
{
    const ParseCase cases[] = {
        {"_v setPos [-12.5,-7.25,3.5];", true, "_v setPos [", ",3.5];", -12.5f, -7.25f},
        {"_v = createVehicle [_type, [1234.5, 5678.25, 0], [], 0, _mode];", true, "_v = createVehicle [_type, [",
         ", 0], [], 0, _mode];", 1234.5f, 5678.25f},
        {"_v setPos [1234.5, -5678.25, 0];", true, "_v setPos [", ", 0];", 1234.5f, -5678.25f},
        {"_v setPos [ 1 , 2 , 3 ];", true, "_v setPos [", " , 3 ];", 1.0f, 2.0f},
        // A longer word holding the keyword still counts.
        {"_v setPosATL [10, 20, 0];", true, "_v setPosATL [", ", 0];", 10.0f, 20.0f},
        // Both keywords: the createVehicle form wins and takes the second "[".
        {"_v = createVehicle [\"x\", [1, 2, 0]]; _v setPos [7, 8, 9];", true, "_v = createVehicle [\"x\", [",
         ", 0]]; _v setPos [7, 8, 9];", 1.0f, 2.0f},
        // The Y number keeps its exponent.
        {"_v setPos [1, 2.5e3, 0];", true, "_v setPos [", ", 0];", 1.0f, 2500.0f},
        {"_v setPos [4.76837e-007, 1.5E+2, 0];", true, "_v setPos [", ", 0];", 4.76837e-7f, 150.0f},
        {"_v setPos [1, 2d1];", true, "_v setPos [", "];", 1.0f, 20.0f},
    };
    for (const auto& c : cases) {
        const TemplateLine r = Parse(c.line);
        EXPECT_EQ(r.hasPosition, c.hasPosition) << c.line;
        EXPECT_EQ(r.prefix, c.prefix) << c.line;
        EXPECT_EQ(r.suffix, c.suffix) << c.line;
        EXPECT_EQ(r.x, c.x) << c.line;
        EXPECT_EQ(r.y, c.y) << c.line;
    }
}

TEST(ParseTemplateLine, KeepsLinesWithoutThePositionShapeVerbatim)
{
    const std::string lines[] = {
        "_v setDir 90;",
        "_a = [1, 2, 3];",      // no keyword
        "_v setpos [1, 2, 3];", // other letter case
        "setPos",               // keyword alone
        "createVehicle",
        "_v setPos _pos;",                            // no "["
        "_v = createVehicle [\"Land_Cargo\", _pos];", // no second "["
        "_v setPos [100];",                           // no comma
        "_v setPos [1, _y];",                         // no digit after the comma
        "_v setPos [1, 2",                            // nothing after Y
        "_v setPos [_x, 5, 0];",                      // X is not a number
        "_v setPos [(_p select 0) + 5, 2, 0];",       // X is an expression
        "_v setPos [1, _y + 5, 0];",                  // Y is an expression
        "_v setPos [1, , 5];",                        // empty Y token
        "_v setPos [1, - 5, 0];",                     // sign apart from its digits
        "_v setPos [1, ., 0];",                       // a point is no number
    };
    for (const auto& line : lines) {
        TemplateLine r = Parse(line);
        EXPECT_FALSE(r.hasPosition) << line;
        EXPECT_EQ(r.prefix, line);
        EXPECT_EQ(r.suffix, "");
        EXPECT_EQ(r.x, 0.0f);
        EXPECT_EQ(r.y, 0.0f);
        EXPECT_EQ(ShiftedLineText(r, 100.0f, -100.0f), line);
    }
}

TEST(ParseTemplateLine, KeepsALongSuffixWhole)
{
    const std::string tail = ", 0]; // " + std::string(1000, 'z');
    const TemplateLine r = Parse("_v setPos [1, 2" + tail);
    ASSERT_TRUE(r.hasPosition);
    EXPECT_EQ(r.suffix, tail);
}

TEST(ParseTemplateLine, RebuildsTheLineFromItsParts)
{
    // prefix + middle text + suffix gives the line back.
    const std::string line = "_v = createVehicle [_t, [ -1000.25 ,  3000.5e0 , 7 ], [], 0, _m];";
    const TemplateLine r = Parse(line);
    ASSERT_TRUE(r.hasPosition);
    EXPECT_EQ(r.prefix + " -1000.25 ,  3000.5e0" + r.suffix, line);
}

struct SplitCase
{
    std::string text;
    std::vector<std::string> tokens;
};

TEST(SplitByComma, TrimsEachTokenAndKeepsEmptyOnes)
{
    const SplitCase cases[] = {
        {"  a b  ", {"  a b  "}},
        {",,", {"", "", ""}},
        {"5,", {"5", ""}},
        {"1234.5, 5678.25", {"1234.5", "5678.25"}},
        {"  -12.5 ,  -7.25  ", {"-12.5", "-7.25"}},
        {"a,b,c", {"a", "b", "c"}},
        {" , x", {"", "x"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> tokens{"stale"};
        EXPECT_EQ(SplitByComma(c.text, tokens), static_cast<int>(c.tokens.size())) << c.text;
        EXPECT_EQ(tokens, c.tokens) << c.text;
    }
}

TEST(TrimSpaces, RemovesOnlyBlanks)
{
    std::string a = "  \tx  ";
    EXPECT_EQ(TrimLeadingSpaces(a), "\tx  ");
    EXPECT_EQ(TrimTrailingSpaces(a), "\tx");
    std::string blanks = "   ";
    EXPECT_EQ(TrimLeadingSpaces(blanks), "");
    blanks = "   ";
    EXPECT_EQ(TrimTrailingSpaces(blanks), "");
    EXPECT_EQ(CountCommas("a,,b,"), 3);
}

} // namespace
