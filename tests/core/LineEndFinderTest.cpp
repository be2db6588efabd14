/*
 * Checks LineEndFinder against a plain search over fixed and pseudo-random texts. Both helpers
 * walk a text the same way, taking the line end at or after a position and going on one past it,
 * so their lists can be compared entry by entry. A last line without a line end counts as ending
 * at the text's size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "template/LineEndFinder.h"

using namespace kestrovan;

namespace {

// Every line end from the start, found by a plain search from each line's start.
std::vector<std::size_t> PlainLineEnds(const std::string& text)
{
    std::vector<std::size_t> ends;
    std::size_t from = 0;
    while (from < text.size()) {
        // With no line end left, find gives npos and min turns it into the size: "ab" yields 2,
        // and the loop stops at 3.
        const std::size_t at = std::min(text.find('\n', from), text.size());
        ends.push_back(at);
        from = at + 1;
    }
    return ends;
}

std::vector<std::size_t> FoundLineEnds(const std::string& text)
{
    std::vector<std::size_t> ends;
    LineEndFinder finder(text.data(), text.size());
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t at = finder.Next(from);
        ends.push_back(at);
        from = at + 1;
    }
    // Asking at the very end must give the size, also for the empty text, where the loop never
    // runs.
    EXPECT_EQ(finder.Next(text.size()), text.size());
    return ends;
}

} // namespace

TEST(LineEndFinder, FindsTheLineEndsAPlainSearchFinds)
{
    std::vector<std::string> texts = {"",
                                      "\n",
                                      "no line end",
                                      std::string(63, 'a') + "\n",
                                      std::string(64, 'a') + "\n",
                                      std::string(64, '\n'),
                                      std::string(200, 'a'),
                                      std::string(130, 'a') + "\n" + std::string(3, 'b'),
                                      std::string("\0\n\0\n\r\n", 6)};
    // Lines short and long, so that line ends fall on every place of a block, and blocks without any.
    std::mt19937 random(5);
    for (int round = 0; round < 400; ++round) {
        const std::size_t size = std::uniform_int_distribution<std::size_t>(0, 700)(random);
        const std::size_t lineEvery = std::size_t(1) << std::uniform_int_distribution<int>(0, 8)(random);
        std::string text;
        for (std::size_t i = 0; i < size; ++i) {
            const bool end = std::uniform_int_distribution<std::size_t>(0, lineEvery - 1)(random) == 0;
            // The lowest bit turns a random 10 into 11, so line ends come only from the draw
            // above, one in lineEvery on average.
            text += end ? '\n' : static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random) | 1);
        }
        texts.push_back(std::move(text));
    }
    for (const std::string& text : texts) {
        EXPECT_EQ(FoundLineEnds(text), PlainLineEnds(text)) << text;
    }
}
