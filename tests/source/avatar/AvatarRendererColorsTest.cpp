// The avatar renderer's pass colours and render modes: what skin, clothes and lower body are painted
// in for a normal pass, a shadow, a suppressed or dying avatar, and what worn items impose.
#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "tests/support/avatar/AvatarLabHost.h"

#include "engine/util/ColorUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Sets up an avatar record, lets the renderer work out the colours of a pass from it and compares
// the results. ComputeLayerColors reads the record given to SetRenderData, the pass tint and the
// host's clock, and leaves its answers in the renderer's colour members. Tests steer it by
// changing the record or the ticks in m_host before the call. Colours are 32-bit values with alpha
// in the lowest byte.
class AvatarRendererColorsTest : public ::testing::Test {
protected:
    AvatarRendererColorsTest()
    {
        // The four bytes all differ, so swapped channels would show up in the comparisons.
        m_record.m_skinColor = 0xB4C8F0FF;
        m_record.m_bodyColor = 0x204080FF;
        m_renderer.SetRenderData(&m_record);
    }

    testsupport::AvatarLabHost m_host;
    AvatarRenderData m_record;
    AvatarRenderer m_renderer;
};

// Skin and clothes are expected as written; the body's value is worked out in the test.
struct ExpectedPassColors {
    uint32_t skin;
    uint32_t clothes;
    // The lower body keeps the avatar's colour unless it is combined with this tint (0: kept).
    uint32_t bodyTint;
};

TEST_F(AvatarRendererColorsTest, PassColorsFollowTheAvatarsStateAndThePassTint)
{
    struct Case {
        const char* name;
        uint32_t ownerFlags;
        uint8_t animState;
        int32_t deathAnim;
        uint32_t tint;
        ExpectedPassColors expected;
    };
    // A tint or a state flag replaces skin and clothes outright but is combined with the body
    // colour. The dying row keeps its normal colours only because it has a death animation.
    const Case cases[] = {
        {"normal pass", 0, 0, 0, 0, {0xB4C8F0FF, 0xFFFFFFFF, 0}},
        {"shadow pass", 0, 0, 0, 0x00000040, {0x00000040, 0x00000040, 0x00000040}},
        {"specials off", 0x10000, 0, 0, 0, {0x2DD96FFF, 0x2DD96FFF, 0x2DD96FFF}},
        {"greyed", 0x1000, 0, 0, 0, {0x808080FF, 0x808080FF, 0x808080FF}},
        {"dying with a death animation", 0, 6, 2, 0, {0xB4C8F0FF, 0xFFFFFFFF, 0}},
        {"body form", 1u << 21, 0, 0, 0, {0x00FFFFFF, 0xFFFFFFFF, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is shared by all rows, so each field is set again for each row to keep one
        // state from leaking into the next.
        m_record.m_ownerStateFlags = c.ownerFlags;
        m_record.m_animState = c.animState;
        m_record.m_deathAnimId = c.deathAnim;
        m_renderer.SetRenderData(&m_record);
        m_renderer.ComputeLayerColors(c.tint);
        EXPECT_EQ(m_renderer.m_skinColor, c.expected.skin);
        EXPECT_EQ(m_renderer.m_clothesColor, c.expected.clothes);
        const uint32_t body = c.expected.bodyTint ? CombineColors(0x204080FF, c.expected.bodyTint, 1.0f) : 0x204080FFu;
        EXPECT_EQ(m_renderer.m_bodyColor, body);
        EXPECT_EQ(m_renderer.m_passColor, c.tint);
    }
}

TEST_F(AvatarRendererColorsTest, DyingAvatarWithoutDeathAnimationIsDrawnPale)
{
    // m_deathAnimId stays at its initial value, unlike in the dying row above. Here the body too
    // is replaced, not combined.
    m_record.m_animState = 6;
    m_renderer.ComputeLayerColors(0);
    EXPECT_EQ(m_renderer.m_skinColor, 0xDCF0C8FFu);
    EXPECT_EQ(m_renderer.m_clothesColor, 0xDCF0C8FFu);
    EXPECT_EQ(m_renderer.m_bodyColor, 0xDCF0C8FFu);
}

TEST_F(AvatarRendererColorsTest, FadingAvatarKeepsItsColoursAtItsFadedAlpha)
{
    m_record.m_animState = 6;
    m_record.m_fading = 1;
    // Half of 255 is 127.5, cut to 0x7F in the alpha byte. Fading also takes precedence over the
    // pale colour of state 6.
    m_record.m_fadeAlpha = 0.5f;
    m_renderer.ComputeLayerColors(0);
    EXPECT_EQ(m_renderer.m_skinColor, 0xB4C8F07Fu);
    EXPECT_EQ(m_renderer.m_clothesColor, 0xFFFFFF7Fu);
}

TEST_F(AvatarRendererColorsTest, WornItemsImposeTheirColourAndTint)
{
    AvatarRenderObject painted(0, 0);
    painted.m_fixedColor = 0x3366CCFF;
    m_record.m_renderObjects = {&painted};
    m_renderer.ComputeLayerColors(0);
    EXPECT_EQ(m_renderer.m_skinColor, 0x3366CCFFu);
    EXPECT_EQ(m_renderer.m_clothesColor, 0x3366CCFFu);
    // The item's colour reaches the tint only once m_fixedColorIsTint is set; until then the tint
    // is white.
    EXPECT_EQ(m_renderer.m_tintColor, 0xFFFFFFFFu);

    painted.m_fixedColorIsTint = 1;
    m_renderer.ComputeLayerColors(0);
    EXPECT_EQ(m_renderer.m_tintColor, 0x3366CCFFu);
    // A pass tint of its own wins over the item's.
    m_renderer.ComputeLayerColors(0x00000040);
    EXPECT_EQ(m_renderer.m_tintColor, 0x00000040u);
}

TEST_F(AvatarRendererColorsTest, HitFlashFadesOverItsLast200Ms)
{
    m_host.nowTick = 1000;
    m_record.m_flashColor = 0xFF0000FF;
    // 100 of the 200 ms remain at tick 1000, so the flash has a weight of 0.5.
    m_record.m_flashEndTick = 1100;
    m_renderer.ComputeLayerColors(0);
    EXPECT_EQ(m_renderer.m_skinColor, LerpColor(0xB4C8F0FF, 0xFF0000FF, 0.5f));
    // An end tick equal to the current one already counts as over.
    m_record.m_flashEndTick = 1000;
    m_renderer.ComputeLayerColors(0);
    EXPECT_EQ(m_renderer.m_skinColor, 0xB4C8F0FFu);
}

TEST_F(AvatarRendererColorsTest, OnlyShadowAndFadingCopiesCountAsCopyModes)
{
    for (int32_t mode : {3, 5, 6, 7})
        m_renderer.AddRenderMode(mode);
    EXPECT_FALSE(m_renderer.IsAnyRenderModeActive());
    m_renderer.AddRenderMode(1);
    // Added twice, yet a single removal switches it off: modes are on or off, not counted.
    m_renderer.AddRenderMode(1);
    EXPECT_TRUE(m_renderer.IsAnyRenderModeActive());
    m_renderer.RemoveRenderMode(1);
    EXPECT_FALSE(m_renderer.IsAnyRenderModeActive());
}

// The game's host answers from the drawing renderer's modes; with no renderer no mode is on, and
// asking makes none.
TEST_F(AvatarRendererColorsTest, GameHostAsksTheRendererForItsModes)
{
    const AvatarHost game;
    // Clears a renderer that earlier code may have left. The fixture's m_renderer is a separate
    // object, which FindAvatarRenderer does not report.
    DestroyAvatarRenderer();
    EXPECT_FALSE(game.IsRenderModeActive(5));
    EXPECT_EQ(FindAvatarRenderer(), nullptr);
    GetAvatarRenderer()->AddRenderMode(5);
    EXPECT_TRUE(game.IsRenderModeActive(5));
    EXPECT_FALSE(game.IsRenderModeActive(7));
    // Keeps mode 5 from staying on for later tests.
    DestroyAvatarRenderer();
}

TEST_F(AvatarRendererColorsTest, RainbowAtSpeedZeroIsOpaqueRed)
{
    for (uint32_t tick : {0u, 12345u, 99999u}) {
        m_host.gameTick = tick;
        // Red sits just above the alpha byte. With speed 0 the tick has no influence.
        EXPECT_EQ(ComputeRainbowColor(0), 0x0000FFFFu) << tick;
    }
}

// Long-running games and negative speeds from item data: the hue is wrapped into one turn of the
// wheel, so the answer comes at once and is always a fully saturated, fully bright colour.
TEST_F(AvatarRendererColorsTest, RainbowAtAnyTickAndSpeedIsASaturatedOpaqueColour)
{
    // 4,000,000,000 times 10 does not fit in 32 bits, and the last two rows go backwards from
    // zero.
    const std::pair<uint32_t, int32_t> cases[] = {{4'000'000'000u, 10}, {86'400'000u, 100}, {5'000u, -10}, {7u, -3}};
    for (const auto& [tick, speed] : cases) {
        m_host.gameTick = tick;
        const uint32_t color = ComputeRainbowColor(speed);
        const uint32_t channels[] = {color >> 24, (color >> 16) & 0xFF, (color >> 8) & 0xFF};
        EXPECT_EQ(color & 0xFF, 0xFFu) << tick << " " << speed;
        // A highest channel of 255 means full brightness and a lowest of 0 full saturation,
        // whatever the hue.
        EXPECT_EQ(*std::max_element(std::begin(channels), std::end(channels)), 0xFFu) << tick << " " << speed;
        EXPECT_EQ(*std::min_element(std::begin(channels), std::end(channels)), 0x00u) << tick << " " << speed;
    }
}

TEST_F(AvatarRendererColorsTest, PunchBlendMovesOverItsDurationOnlyWhilePunching)
{
    EXPECT_EQ(m_renderer.BlendColorDuringPunch(0x000000FF, 0xFFFFFFFF, 2), 0x000000FFu);
    m_record.m_animState = 4;
    // Each call moves the timer on by deltaMs: 1 s of 2 s gives half, 127.5 cut to 0x7F, and the
    // next call reaches the end. A second call within one frame would therefore double the speed.
    m_host.deltaMs = 1000;
    EXPECT_EQ(m_renderer.BlendColorDuringPunch(0x000000FF, 0xFFFFFFFF, 2), 0x7F7F7FFFu);
    EXPECT_EQ(m_renderer.BlendColorDuringPunch(0x000000FF, 0xFFFFFFFF, 2), 0xFFFFFFFFu);
    m_record.m_animState = 0;
    m_renderer.BlendColorDuringPunch(0x000000FF, 0xFFFFFFFF, 2);
    // A call outside the punch resets the timer, so the next punch starts from the first colour.
    EXPECT_EQ(m_record.m_punchColorTimer, 0.0f);
}

}  // namespace
