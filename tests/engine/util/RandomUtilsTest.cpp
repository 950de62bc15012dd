#include "engine/util/RandomUtils.h"

#include "platform/system/RuntimeRandom.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Seeds the process generator for the test and restarts it afterwards, so the order of tests
// does not matter.
class RandomUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SeedRuntimeRandom(12345); }
    void TearDown() override { platform::SeedRuntimeRandom(1); }
};

TEST_F(RandomUtilsTest, EmptyRangesGiveTheirStart)
{
    EXPECT_EQ(RandomInt(0), 0);
    EXPECT_EQ(RandomRangeInt(5, 5), 5);
}

TEST_F(RandomUtilsTest, RandomIntCoversItsRange)
{
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = RandomInt(6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
    // A negative bound behaves like its magnitude.
    for (int i = 0; i < 200; ++i) {
        const int v = RandomInt(-3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
    }
}

TEST_F(RandomUtilsTest, RandomRangeIntExcludesTheUpperEnd)
{
    std::set<int> up;
    std::set<int> down;
    for (int i = 0; i < 2000; ++i) {
        up.insert(RandomRangeInt(-2, 2));
        // Reversed ends count upwards from a: the remainder by a negative span is never negative.
        down.insert(RandomRangeInt(5, 3));
    }
    EXPECT_EQ(up, (std::set<int>{-2, -1, 0, 1}));
    EXPECT_EQ(down, (std::set<int>{5, 6}));

    // Ends far apart do not overflow.
    for (int i = 0; i < 200; ++i) {
        const int v = RandomRangeInt(-2000000000, 2000000000);
        ASSERT_GE(v, -2000000000);
        ASSERT_LT(v, -2000000000 + 32768);
    }
}

TEST_F(RandomUtilsTest, RandomRangeFloatReachesBothEnds)
{
    bool sawZero = false;
    bool sawOne = false;
    // The generator has a period of 2^32 and yields every 15-bit value; 300000 draws see both
    // extremes with this seed.
    for (int i = 0; i < 300000 && !(sawZero && sawOne); ++i) {
        const float v = RandomRangeFloat(0, 1);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sawZero |= v == 0.0f;
        sawOne |= v == 1.0f;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);
    EXPECT_EQ(RandomRangeFloat(3, 3), 3.0f);
}

TEST_F(RandomUtilsTest, SameSeedSameDraws)
{
    int first[8];
    for (int& v : first)
        v = RandomRangeInt(0, 1000);
    platform::SeedRuntimeRandom(12345);
    for (int v : first)
        EXPECT_EQ(RandomRangeInt(0, 1000), v);
}

}  // namespace
