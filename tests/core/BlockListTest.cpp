// The list the report and the kept positions grow in: entries stay where they are, in order, across its blocks.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "template/BlockList.h"

using namespace kestrovan;

namespace {

std::vector<std::size_t> Values(BlockList<std::size_t>& list)
{
    std::vector<std::size_t> values;
    list.ForEach([&](std::size_t value) { values.push_back(value); });
    return values;
}

std::vector<std::size_t> Counting(std::size_t count)
{
    std::vector<std::size_t> values(count);
    for (std::size_t i = 0; i < count; ++i) {
        values[i] = i;
    }
    return values;
}

} // namespace

TEST(BlockList, KeepsEveryEntryInOrderAndInPlaceAcrossBlocks)
{
    BlockList<std::size_t> list;
    EXPECT_EQ(list.Size(), 0u);
    const std::size_t* first = &list.PushBack(0);
    for (std::size_t i = 1; i < 10000; ++i) {
        list.PushBack(i);
    }
    EXPECT_EQ(first, &list[0]); // growing moved nothing
    EXPECT_EQ(list.Size(), 10000u);
    EXPECT_EQ(list[4095], 4095u);
    EXPECT_EQ(list[4096], 4096u);
    EXPECT_EQ(Values(list), Counting(10000));
}

TEST(BlockList, ShrinksToAnySizeAndGrowsOnFromThere)
{
    // Sizes inside a block, at a block's end, and none at all.
    for (const std::size_t size : {std::size_t(5000), std::size_t(4096), std::size_t(1), std::size_t(0)}) {
        SCOPED_TRACE(size);
        BlockList<std::size_t> list;
        for (std::size_t i = 0; i < 9000; ++i) {
            list.PushBack(i);
        }
        list.Shrink(size);
        EXPECT_EQ(Values(list), Counting(size));
        for (std::size_t i = size; i < size + 5000; ++i) {
            list.PushBack(i);
        }
        EXPECT_EQ(Values(list), Counting(size + 5000));
        EXPECT_EQ(list[size + 4999], size + 4999);
    }
    BlockList<std::size_t> list;
    list.PushBack(7);
    list.Clear();
    EXPECT_EQ(list.Size(), 0u);
    EXPECT_TRUE(Values(list).empty());
}
