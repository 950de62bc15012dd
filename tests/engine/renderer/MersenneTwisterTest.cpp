// The seedable MT19937 generator against reference outputs, and its unseeded and empty-range cases.
#include "engine/renderer/MersenneTwister.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr uint32_t kFullRange = std::numeric_limits<uint32_t>::max();

// Reference outputs of MT19937 with the 69069 seeding, computed by an independent implementation.
TEST(MersenneTwister, MatchesReferenceOutputs)
{
    MersenneTwister unseeded;
    const uint32_t seed4357[] = {3510405877u, 4290933890u, 2191955339u, 564929546u, 152112058u};
    // Random(2^32 - 1) is the raw word except for the one value 2^32 - 1, which none of these are.
    for (uint32_t want : seed4357)
        EXPECT_EQ(unseeded.Random(kFullRange), want);

    MersenneTwister seeded;
    seeded.Seed(1);
    for (uint32_t want : {982u, 786u, 607u, 472u, 660u})
        EXPECT_EQ(seeded.Random(1000), want);
}

TEST(MersenneTwister, SameSeedSameSequenceAcrossRegeneration)
{
    MersenneTwister a;
    MersenneTwister b;
    a.Seed(99);
    b.Seed(12345);
    b.Seed(99);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(a.Random(kFullRange), b.Random(kFullRange)) << "draw " << i;
}

TEST(MersenneTwister, ZeroAndEmptyRangesDoNotAdvance)
{
    MersenneTwister a;
    MersenneTwister b;
    a.Seed(7);
    b.Seed(7);
    EXPECT_EQ(a.Random(0), 0u);
    EXPECT_EQ(a.RandomRange(5, 5), 5u);
    EXPECT_EQ(a.Random(kFullRange), b.Random(kFullRange));
}

}  // namespace
