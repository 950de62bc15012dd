// The texts and fill of the level panels and progress bars: when a panel counts as full by its own
// rule and the protocol, and how a zero or hostile maximum fills the bar.
#include "source/dialogs/DialogBarRows.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Checks the bar helpers through two tables: DialogLevelTexts turns a level and its progress into
// two texts and a fill, and DialogBarFraction computes a bare fill from value and maximum.
TEST(DialogBarRowsTest, LevelPanelsShowTheirValueOrMax)
{
    struct LevelCase {
        DialogLevelPanel panel;
        int32_t level, value, needed, protocol;
        const char* right;
        float fraction;
    };
    // Under protocol 39 a Player panel is full at level 100; under 40 it is not yet full at 100
    // but is at 125. PlayerSmall ignores the level and is full once the value reaches the needed
    // amount. A full panel fills the bar even at 5 of 10.
    const LevelCase cases[] = {
        {DialogLevelPanel::Player, 100, 5, 10, 39, "(MAX!)", 1.0f},
        {DialogLevelPanel::Player, 100, 5, 10, 40, "(5/10)", 0.5f},
        {DialogLevelPanel::Player, 125, 5, 10, 40, "(MAX!)", 1.0f},
        {DialogLevelPanel::Player, 99, 5, 10, 39, "(5/10)", 0.5f},
        {DialogLevelPanel::PlayerSmall, 1, 10, 10, 40, "(MAX!)", 1.0f},
        {DialogLevelPanel::PlayerSmall, 200, 9, 10, 40, "(9/10)", 0.9f},
        {DialogLevelPanel::Fish, 99, -3, 10, 40, "(-3/10)", 0.0f},
        {DialogLevelPanel::Fish, 100, 5, 10, 40, "(MAX!)", 1.0f},
        {DialogLevelPanel::Player, 1, 5, 0, 40, "(5/0)", 0.0f},
    };
    for (const LevelCase& test : cases) {
        SCOPED_TRACE(test.right);
        const DialogBarTexts texts = DialogLevelTexts(test.panel, test.level, test.value, test.needed, test.protocol);
        EXPECT_EQ(texts.left, "Level " + std::to_string(test.level));
        EXPECT_EQ(texts.right, test.right);
        EXPECT_FLOAT_EQ(texts.fraction, test.fraction);
    }
}

TEST(DialogBarRowsTest, FractionNeverDividesByZeroOrRunsAway)
{
    // The fill may pass 1 (15/10 gives 1.5) but stops at 100, and negative results become 0.
    // INT_MIN / -1 does not fit in an int32_t, so the division cannot be done in that type.
    const struct {
        int32_t value, maximum;
        float fraction;
    } cases[] = {{5, 10, 0.5f}, {15, 10, 1.5f}, {5, 0, 0.0f}, {0, 0, 0.0f}, {-5, 10, 0.0f},
                 {INT_MAX, 1, 100.0f}, {INT_MIN, -1, 100.0f}, {3, -6, 0.0f}};
    for (const auto& test : cases)
        EXPECT_FLOAT_EQ(DialogBarFraction(test.value, test.maximum), test.fraction) << test.value << "/" << test.maximum;
}

}  // namespace
