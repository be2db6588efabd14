/*
 * Runs ParsePastedPosition over two tables of texts: one it must read as X and Y, one it must
 * answer with an empty optional. Together they fix the accepted form: two or three numbers,
 * brackets as a pair or absent, at most one closing semicolon.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "template/PastedPosition.h"

namespace kestrovan {
namespace {

TEST(PastedPosition, ReadsPositionsAsScriptsAndTheEditorWriteThem)
{
    struct Case
    {
        std::string text;
        float x;
        float y;
    };
    // Values are compared exactly, so an exponent written with d or D must give the same float as
    // the plain decimal: 1.025025D4 is 10250.25.
    const Case cases[] = {
        {"[6120.5, 10250.25, 0]", 6120.5f, 10250.25f},
        {"6120.5, 10250.25", 6120.5f, 10250.25f},
        {"[6120.5,10250.25,0.00143909]", 6120.5f, 10250.25f},
        {"  [ 6120.5 , 10250.25 , 0 ]  ", 6120.5f, 10250.25f},
        {"6120.5\t10250.25\t0", 6120.5f, 10250.25f},
        {"6120.5 10250.25", 6120.5f, 10250.25f},
        {"[6120.5, 10250.25, 0];", 6120.5f, 10250.25f},
        {"[6.1205d3, 1.025025D4, 0]", 6120.5f, 10250.25f},
        {"[-12.5e1, +3, 1e39]", -125.0f, 3.0f}, // Z is not used, whatever it holds
        {"[.5, 5., 0]", 0.5f, 5.0f},
        {"6120.5,\r\n10250.25\r\n", 6120.5f, 10250.25f},
    };
    for (const auto& c : cases) {
        const std::optional<PastedPosition> position = ParsePastedPosition(c.text);
        // Ends the test on a refusal, since the next lines dereference the optional.
        ASSERT_TRUE(position.has_value()) << c.text;
        EXPECT_EQ(position->x, c.x) << c.text;
        EXPECT_EQ(position->y, c.y) << c.text;
    }
}

TEST(PastedPosition, LeavesEverythingElseAlone)
{
    // As X or Y, 1e39 is past float's range and refuses the text, though it passes as Z above.
    const char* const texts[] = {
        "",
        "6120.5",
        "[6120.5]",
        "6120.5,",
        "6120.5, ",
        ", 6120.5, 10250.25",
        "6120.5,, 10250.25",
        "[6120.5, 10250.25, 0, 1]",
        "[6120.5, 10250.25",
        "6120.5, 10250.25]",
        "[[6120.5, 10250.25]]",
        "6120.5abc, 10250.25",
        "6120.5; 10250.25",
        "getPos player",
        "[_x, _y, 0]",
        "0x10, 5",
        "inf, 5",
        "[1e39, 5, 0]",
        "[5, -1e39]",
        "[6120.5, 10250.25, 0];;",
    };
    for (const char* text : texts) {
        EXPECT_FALSE(ParsePastedPosition(text).has_value()) << text;
    }
}

} // namespace
} // namespace kestrovan
