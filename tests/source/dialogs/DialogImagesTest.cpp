// The frame grid and frame size fields of image buttons: only whole grids of at least one frame
// with the shown frame inside reach the picture; zeros, negatives and other forms are refused.
#include "source/dialogs/DialogImages.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogImagesTest, FrameGridsAreRefusedUnlessWhole)
{
    struct GridCase {
        const char* field;
        bool accepted;
        uint32_t across, down;
        int32_t x, y;
    };
    const GridCase cases[] = {
        {"flag_frames:4,2,3,1", true, 4, 2, 3, 1},
        {"flag_frames:1,1,0,0", true, 1, 1, 0, 0},
        {"flag_frames:0,0,0,0", false, 0, 0, 0, 0},
        {"flag_frames:4,2,4,0", false, 0, 0, 0, 0},
        {"flag_frames:-4,2,0,0", false, 0, 0, 0, 0},
        {"flag_frames:4,2,0,-1", false, 0, 0, 0, 0},
        {"flag_frames:4,2,0", false, 0, 0, 0, 0},
        {"flag_frames:4,2,0,0,9", false, 0, 0, 0, 0},
        {"flag_frames:4,x,0,0", false, 0, 0, 0, 0},
        {"flag_frames:4,,0,0", false, 0, 0, 0, 0},
        {"frames:4,2,0,0", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
    };
    for (const GridCase& test : cases) {
        SCOPED_TRACE(test.field);
        DialogFrameGrid grid;
        ASSERT_EQ(ParseDialogFrameGrid(test.field, &grid), test.accepted);
        if (!test.accepted)
            continue;
        EXPECT_EQ(grid.across, test.across);
        EXPECT_EQ(grid.down, test.down);
        EXPECT_EQ(grid.frameX, test.x);
        EXPECT_EQ(grid.frameY, test.y);
    }
}

TEST(DialogImagesTest, FrameSizesOfZeroAreRefused)
{
    const std::pair<const char*, bool> cases[] = {{"flag_surfsize:32,16", true}, {"flag_surfsize:0,0", false},
                                                  {"flag_surfsize:32,0", false}, {"flag_surfsize:-32,16", false},
                                                  {"flag_surfsize:32", false},   {"surfsize:32,16", false}};
    for (const auto& [field, accepted] : cases) {
        uint32_t width = 0;
        uint32_t height = 0;
        EXPECT_EQ(ParseDialogFrameSize(field, &width, &height), accepted) << field;
        if (accepted) {
            EXPECT_EQ(width, 32u);
            EXPECT_EQ(height, 16u);
        }
    }
}

}  // namespace
