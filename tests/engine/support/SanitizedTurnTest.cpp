// The sanitized shares turn with the commit: any `divisor` commits in a row take every place once between them.
#include "tests/support/SanitizedTurn.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(SanitizedTurnTest, ConsecutiveCommitsTakeEveryRowOnceBetweenThem)
{
    struct Case {
        int divisor;
        uint64_t firstDepth;
    };
    // The pair tables' third and the walks' fifth; from the first commit, and from depths of a long history.
    for (const Case share : std::vector<Case>{{3, 0}, {3, 1}, {3, 4181}, {5, 0}, {5, 4183}}) {
        SCOPED_TRACE("divisor " + std::to_string(share.divisor) + " from depth " +
                     std::to_string(share.firstDepth));
        constexpr size_t kRows = 50;
        std::vector<int> takenTimes(kRows, 0);
        for (int commit = 0; commit < share.divisor; ++commit) {
            size_t taken = 0;
            for (size_t place = 0; place < kRows; ++place) {
                const bool inShare = testsupport::TakenAtDepth(
                    place, share.firstDepth + static_cast<uint64_t>(commit), share.divisor);
                takenTimes[place] += inShare ? 1 : 0;
                taken += inShare ? 1 : 0;
            }
            // Each commit takes its share, no more: the rows are dealt, not drawn.
            EXPECT_LE(taken, kRows / static_cast<size_t>(share.divisor) + 1) << "commit " << commit;
        }
        for (size_t place = 0; place < kRows; ++place)
            EXPECT_EQ(takenTimes[place], 1) << "row " << place;
    }
}

}  // namespace
