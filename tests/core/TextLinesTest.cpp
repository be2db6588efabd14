#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "text/TextLines.h"

using namespace kestrovan;

// Lines put in one after another come back whole and in order, empty ones and ones that hold a CR or a zero byte
// included, however the buffer grew on the way.
TEST(TextLines, GivesBackEachLineAsItWasPutIn)
{
    const std::vector<std::string> lines = {"0.0000 , 10.0000", "", std::string("a\0b", 3), "\r", "", "last"};
    TextLines held;
    held.Reserve(1, 2); // too little room: the lines must survive the buffer moving
    for (const std::string& line : lines) {
        held.push_back(line);
    }
    ASSERT_EQ(held.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(held[i], lines[i]) << i;
    }
    std::vector<std::string> walked;
    for (const std::string_view line : held) {
        walked.emplace_back(line);
    }
    EXPECT_EQ(walked, lines);
    EXPECT_TRUE(held == lines);
}

// Two lists are the same only when their lines are: the same bytes cut into other lines differ.
TEST(TextLines, ComparesLineByLine)
{
    const TextLines ab = {"a", "b"};
    EXPECT_TRUE(ab == (TextLines{"a", "b"}));
    EXPECT_FALSE(ab == (TextLines{"ab"}));
    EXPECT_FALSE(ab == (TextLines{"a", "b", ""}));
    EXPECT_FALSE(ab == (std::vector<std::string>{"ab"}));
    EXPECT_FALSE(ab == (std::vector<std::string>{"a"}));
    EXPECT_TRUE(ab == (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(TextLines().empty());
    EXPECT_FALSE((TextLines{""}).empty());
}
