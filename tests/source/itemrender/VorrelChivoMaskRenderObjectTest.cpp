// The goat-skull mask and the goat skull worn by the lab's avatar: the mask's fades, overlays and
// follow emitter; the skull's glow cycle, punch sheet and trails.
#include "itemrender/VorrelChivoMaskRenderObject.h"
#include "itemrender/VorrelChivoSkullRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include "engine/renderer/SurfaceAnim.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kChivoMask = 10804;
constexpr uint16_t kChivoSkull = 11320;

class VorrelChivoMaskRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    VorrelChivoMaskRenderObjectTest()
    {
        AddItem(kChivoMask, kSlotHat);
        AddItem(kChivoSkull, kSlotHat, 4, 4, "particles8.hxtex").animInterval = 100;
    }
    size_t Running(int32_t effect) { return RunningEmitters(effect).size(); }
    // The skull's overlay alpha in the last drawing (cell (5, 4)), or -1 when it is not drawn.
    int32_t SkullGlow(const VorrelChivoSkullRenderObject& skull)
    {
        int32_t alpha = -1;
        for (const ItemDrawRow& row : DrawsOf(skull.m_pBaseSurface)) {
            if (row.cellX == 5 && row.cellY == 4)
                alpha = static_cast<int32_t>(row.color & 0xFF);
        }
        return alpha;
    }
};

// A fade clock moved by 250 ms frames: active it climbs to the duration (1.5 s), turns and falls to
// 0 and climbs again; inactive it falls and stays at 0.
TEST_F(VorrelChivoMaskRenderObjectTest, FadeClimbsTurnsAndFalls)
{
    int32_t clock = 0;
    uint8_t rising = 0;
    std::vector<int32_t> clocks;
    m_host.Advance(250);
    for (int frame = 0; frame < 8; ++frame) {
        VorrelChivoMaskRenderObject::StepFade(true, clock, rising, 1500.0f);
        clocks.push_back(clock);
    }
    EXPECT_EQ(clocks, (std::vector<int32_t>{250, 500, 750, 1000, 1250, 1500, 1250, 1000}));
    EXPECT_FLOAT_EQ(VorrelChivoMaskRenderObject::StepFade(false, clock, rising, 1500.0f), 750.0f / 1500.0f);
    clocks.clear();
    for (int frame = 0; frame < 4; ++frame) {
        VorrelChivoMaskRenderObject::StepFade(false, clock, rising, 1500.0f);
        clocks.push_back(clock);
    }
    EXPECT_EQ(clocks, (std::vector<int32_t>{500, 250, 0, 0}));
}

// Opaque, the mask draws the punch glow (4, 6) at the layer point, the mask (16, 0) and the eyes
// (17, 0) 12 above it; a translucent pass draws the mask alone and moves no clock. Seated on
// furniture 1604 the eyes are drawn clear while their clock runs on.
TEST_F(VorrelChivoMaskRenderObjectTest, MaskOverlaysShowOnlyInOpaquePasses)
{
    AvatarRenderData& d = Wear({kChivoMask, 0, 0, 0, 0, 0, 0, 0, 0});
    Walk(0.0f);
    Frame(16);
    auto& mask = *RegistryObject<VorrelChivoMaskRenderObject>(kChivoMask);
    ASSERT_NE(mask.m_pSurface, nullptr);
    m_host.Advance(500);
    d.m_vorrelChivoMaskValue1 = 0;
    d.m_vorrelChivoMaskFlag1 = 1;
    LogDraws();
    mask.RenderHat(100.7f, 150.2f, kChivoMask, 0xFFFFFFFF, false);
    EXPECT_EQ(DrawsOf(mask.m_pGlowSurface), (std::vector<ItemDrawRow>{{4, 6, {100, 150}, 0xFFFFFF00, false}}));
    EXPECT_EQ(DrawsOf(mask.m_pSurface), (std::vector<ItemDrawRow>{{16, 0, {100, 138}, 0xFFFFFFFF, false},
                                                                  {17, 0, {100, 138}, 0xFFFFFF3F, false}}));
    LogDraws();
    mask.RenderHat(100.0f, 150.0f, kChivoMask, 0x00000080, false);
    EXPECT_TRUE(DrawsOf(mask.m_pGlowSurface).empty());
    EXPECT_EQ(DrawsOf(mask.m_pSurface), (std::vector<ItemDrawRow>{{16, 0, {100, 138}, 0x00000080, false}}));
    EXPECT_EQ(d.m_vorrelChivoMaskValue1, 500);

    d.m_isSeated = 1;
    d.m_anchorTileItem = 1604;
    LogDraws();
    mask.RenderHat(100.0f, 150.0f, kChivoMask, 0xFFFFFFFF, false);
    const std::vector<ItemDrawRow> seated = DrawsOf(mask.m_pSurface);
    ASSERT_EQ(seated.size(), 2u);
    EXPECT_EQ(seated[1].color, 0xFFFFFF00u);
    EXPECT_EQ(d.m_vorrelChivoMaskValue1, 1000);
}

// The mask's sheet is shared with shirts and pendants that cut it into 32-pixel cells: the mask draws
// its cells on its own 64-pixel grid and leaves the sheet's grid as it found it.
TEST_F(VorrelChivoMaskRenderObjectTest, MaskDrawsOnItsOwnGridOfTheSharedSheet)
{
    Wear({kChivoMask, 0, 0, 0, 0, 0, 0, 0, 0});
    Frame(16);
    auto& mask = *RegistryObject<VorrelChivoMaskRenderObject>(kChivoMask);
    ASSERT_NE(mask.m_pSurface, nullptr);
    ASSERT_EQ(mask.m_pSurface, LoadItemSheet("game/player_cosmetics2.hxtex"));
    EXPECT_EQ(mask.m_pSurface->GetFrameWidth(), 32.0f);
    LogDraws();
    mask.RenderHat(100.0f, 150.0f, kChivoMask, 0xFFFFFFFF, false);
    size_t maskDraws = 0;
    for (const testsupport::RecordedFrame& f : m_log.m_frames) {
        if (f.frame.sheet != mask.m_pSurface)
            continue;
        ++maskDraws;
        EXPECT_EQ(f.cellSize, CL_Vec2<float>(64.0f, 64.0f));
    }
    EXPECT_EQ(maskDraws, 2u);
    EXPECT_EQ(mask.m_pSurface->GetFrameWidth(), 32.0f);
    EXPECT_EQ(mask.m_pSurface->GetFrameHeight(), 32.0f);
}

// Walking keeps one follow emitter (733) on the avatar, value +1 facing left; standing stops it.
TEST_F(VorrelChivoMaskRenderObjectTest, MaskFollowEmitterRunsWhileMoving)
{
    AvatarRenderData& d = Wear({kChivoMask, 0, 0, 0, 0, 0, 0, 0, 0});
    Walk(60.0f);
    d.m_facingLeft = 1;
    Frame(16);
    Frame(16);
    ASSERT_EQ(Running(733), 1u);
    EXPECT_FLOAT_EQ(RunningEmitters(733)[0]->m_vars.m_value, 1.0f);
    const int32_t burst = RunningEmitters(733)[0]->m_vars.m_particlesPerBurst;
    EXPECT_TRUE(burst == 2 || burst == 3);
    Walk(0.0f);
    Frame(16);
    EXPECT_EQ(Running(733), 0u);
    EXPECT_EQ(d.m_vorrelChivoMaskId.m_slot, -1);
}

// The skull's overlay (the idle cell's right neighbour) follows the five-second cycle from the
// State's making: off to 1 s, rising to 2 s (half at 1.5 s), full to 4 s, fading to 5 s (half at
// 4.5 s). A punch shows the punch sheet's cells without the overlay and holds the cycle; after it the
// cycle resumes at 4 s.
TEST_F(VorrelChivoMaskRenderObjectTest, SkullGlowCycleAndPunch)
{
    Wear({kChivoSkull, 0, 0, 0, 0, 0, 0, 0, 0});
    Walk(0.0f);
    Frame(100);
    auto& skull = *RegistryObject<VorrelChivoSkullRenderObject>(kChivoSkull);
    std::vector<int32_t> glows;
    for (const uint32_t ms : {400u, 1000u, 1000u, 1000u, 500u, 500u}) {
        Frame(ms);
        glows.push_back(SkullGlow(skull));
    }
    // 0.5 s, 1.5 s, 2.5 s, 3.5 s, 4.0 s, 4.5 s.
    EXPECT_EQ(glows, (std::vector<int32_t>{0, 127, 255, 255, 255, 127}));

    AvatarRenderData& d = Record();
    d.m_animState = kAnimPunch;
    skull.Update();
    LogDraws();
    skull.RenderHat(100.0f, 150.0f, kChivoSkull, 0xFFFFFFFF, false);
    EXPECT_EQ(SkullGlow(skull), -1);
    m_host.Advance(3000);
    skull.Update();
    d.m_animState = kAnimStand;
    Frame(16);
    // Resumed at 4 s into the cycle: half faded 0.5 s on, out at the cycle's end.
    Frame(500);
    EXPECT_EQ(SkullGlow(skull), 127);
    Frame(500);
    EXPECT_EQ(SkullGlow(skull), 0);
}

// While the renderer draws a still tile figure (mode 7) the skull shows frame 0 and its glow holds.
TEST_F(VorrelChivoMaskRenderObjectTest, SkullHoldsForAStillFigure)
{
    Wear({kChivoSkull, 0, 0, 0, 0, 0, 0, 0, 0});
    Walk(0.0f);
    Frame(100);
    Frame(1400);
    auto& skull = *RegistryObject<VorrelChivoSkullRenderObject>(kChivoSkull);
    ASSERT_EQ(SkullGlow(skull), 127);
    m_renderer->AddRenderMode(7);
    Frame(1000);
    EXPECT_EQ(skull.m_frame, 0);
    EXPECT_EQ(SkullGlow(skull), 127);
    m_renderer->RemoveRenderMode(7);
}

// Moving runs both trails (966, 967) 29 behind the avatar once the skull has been drawn (a renderer
// is attached); standing stops them.
TEST_F(VorrelChivoMaskRenderObjectTest, SkullTrailsRunWhileMoving)
{
    Wear({kChivoSkull, 0, 0, 0, 0, 0, 0, 0, 0});
    Walk(60.0f);
    Frame(16);
    EXPECT_EQ(Running(966), 0u);
    Frame(16);
    EXPECT_EQ(Running(966), 1u);
    EXPECT_EQ(Running(967), 1u);
    EXPECT_EQ(RunningEmitters(967)[0]->m_vars.m_offset.x, -29.0f);
    Walk(0.0f);
    Frame(16);
    EXPECT_EQ(Running(966), 0u);
    EXPECT_EQ(Running(967), 0u);
}

}  // namespace
