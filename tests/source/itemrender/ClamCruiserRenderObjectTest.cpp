// The clam cruiser and its royal clone worn by the lab's avatar.
#include "itemrender/ClamCruiserRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kClam = 11306;
constexpr uint16_t kRoyalClam = 11308;
constexpr const char* kShellSheet = "game/particles_large4.hxtex";
constexpr const char* kLayerSheet = "game/particles9.hxtex";
using Cells = std::set<std::pair<int32_t, int32_t>>;

class ClamCruiserRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    ClamCruiserRenderObjectTest()
    {
        ItemInfo& clam = AddItem(kClam, kSlotFeet);
        clam.renderFlags = kGenericAnimateFrames;
        clam.animInterval = 150;
        ItemInfo& royal = AddItem(kRoyalClam, kSlotFeet);
        royal.renderFlags = 0x100000 | kGenericAnimateFrames;
        royal.prototypeItemId = kClam;
        royal.animInterval = 150;
    }
    // The drawing and the particles' step that end a frame begun with Update (so that emitters can
    // be checked before the particles run them).
    void FinishFrame()
    {
        Draw();
        m_particles.Update();
    }
    AvatarRenderData& WearShell(uint16_t id) { return Wear({0, 0, 0, id, 0, 0, 0, 0, 0}); }
    // The cells of each sheet seen over `frames` frames `ms` apart.
    std::pair<Cells, Cells> CellsSeen(int frames, uint32_t ms)
    {
        Cells shell, layer;
        for (int frame = 0; frame < frames; ++frame) {
            Frame(ms);
            for (const ItemDrawRow& row : DrawsOf(kShellSheet))
                shell.insert({row.cellX, row.cellY});
            for (const ItemDrawRow& row : DrawsOf(kLayerSheet))
                layer.insert({row.cellX, row.cellY});
        }
        return {shell, layer};
    }
};

// The registry's object for 11306 makes the royal shell's object, a separate object of the class.
TEST_F(ClamCruiserRenderObjectTest, RoyalShellIsTheClonesOwnObject)
{
    WearShell(kRoyalClam);
    auto* plain = RegistryObject<ClamCruiserRenderObject>(kClam);
    auto* royal = RegistryObject<ClamCruiserRenderObject>(kRoyalClam);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(royal, nullptr);
    EXPECT_NE(plain, royal);
    EXPECT_EQ(royal->m_itemId, kRoyalClam);
    ASSERT_NE(royal->m_frameDefs, nullptr);
    EXPECT_TRUE(royal->m_frameDefs->hasOverlay);
    EXPECT_FALSE(plain->m_frameDefs->hasOverlay);
}

// Each motion shows its cells of the shell's row and of the second layer's row: driving cycles at
// the item's period, punching at 100 ms; the second layer's index falls back to its first cell.
TEST_F(ClamCruiserRenderObjectTest, MotionsShowTheirCellsOnEachShellsRows)
{
    struct Case {
        const char* name;
        uint16_t item;
        bool onGround;
        CL_Vec2<float> velocity;
        bool punching;
        uint32_t ms;
        Cells shell;
        Cells layer;
    };
    const Case cases[] = {
        {"standing", kClam, true, {0, 0}, false, 150, {{0, 4}}, {{19, 0}}},
        {"driving", kClam, true, {40, 0}, false, 150, {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}}, {{19, 0}}},
        {"rising", kClam, false, {0, -40}, false, 150, {{6, 4}}, {{22, 0}}},
        {"falling", kClam, false, {0, 40}, false, 150, {{7, 4}}, {{23, 0}}},
        {"punching", kClam, true, {0, 0}, true, 100, {{9, 4}, {10, 4}}, {{20, 0}, {21, 0}}},
        {"royal standing", kRoyalClam, true, {0, 0}, false, 150, {{0, 3}, {11, 3}}, {{19, 1}, {25, 1}}},
        {"royal driving", kRoyalClam, true, {40, 0}, false, 150, {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}, {{19, 1}}},
        {"royal falling", kRoyalClam, false, {0, 40}, false, 150, {{7, 3}}, {{23, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = WearShell(c.item);
        HoldPunch(c.punching);
        // Long enough at rest for the royal overlay to show.
        const int frames = c.velocity == CL_Vec2<float>{} && !c.punching ? 20 : 12;
        Frame();
        d.m_onGround = c.onGround;
        d.m_velocity = c.velocity;
        const auto [shell, layer] = CellsSeen(frames, c.ms);
        EXPECT_EQ(shell, c.shell);
        EXPECT_EQ(layer, c.layer);
        HoldPunch(false);
    }
}

// At rest the royal overlay's alpha is 0 for the first second of the 5 s cycle, rises to 255 by
// 2 s, holds to 4 s and falls to 0 at 5 s; moving hides it and holds the cycle at its start.
TEST_F(ClamCruiserRenderObjectTest, RoyalOverlayPulsesAtRestAndHidesWhileMoving)
{
    WearShell(kRoyalClam);
    const auto overlayAlpha = [this]() -> int {
        for (const ItemDrawRow& row : DrawsOf(kShellSheet)) {
            if (row.cellX == 11)
                return static_cast<int>(row.color & 0xFF);
        }
        return -1;
    };
    Walk(40.0f);
    Frame();
    Frame();
    EXPECT_EQ(overlayAlpha(), -1);
    Walk(0.0f);
    // The frame that comes to rest still holds the cycle; the next draws the overlay.
    Frame(0);
    struct Step {
        uint32_t ms;
        int alpha;
    };
    const Step steps[] = {{500, 0}, {500, 0}, {500, 127}, {500, 255}, {1000, 255}, {1000, 255},
                          {500, 127}, {400, 25}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.ms);
        Frame(step.ms);
        EXPECT_NEAR(overlayAlpha(), step.alpha, 1);
    }
    Walk(40.0f);
    Frame();
    EXPECT_EQ(overlayAlpha(), -1);
}

// Driving on the ground runs the dust (945) with the avatar's velocity and the item's id; a jump
// stops it; landing fires 943 and 944 for the one frame; the royal shell keeps its trail (952) in
// the air; the plain shell never starts it.
TEST_F(ClamCruiserRenderObjectTest, EmittersFollowDrivingJumpsAndLandings)
{
    struct Case {
        const char* name;
        uint16_t item;
        size_t trails;
    };
    const Case cases[] = {{"plain", kClam, 0}, {"royal", kRoyalClam, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = WearShell(c.item);
        Walk(0.0f);
        Frame();
        EXPECT_TRUE(RunningEmitters(945).empty());
        Walk(40.0f);
        Update();
        ASSERT_EQ(RunningEmitters(945).size(), 1u);
        const ParticleEmitterVars& dust = RunningEmitters(945)[0]->m_vars;
        EXPECT_EQ(dust.m_velocity, (CL_Vec2<float>{40.0f, 0.0f}));
        EXPECT_EQ(dust.m_itemID, c.item);
        EXPECT_FLOAT_EQ(dust.m_offset.x, 8.0f);
        EXPECT_FLOAT_EQ(dust.m_value, 1.0f);
        FinishFrame();
        d.m_jumpSeen = 0;
        Fly(-80.0f);
        Update();
        EXPECT_TRUE(RunningEmitters(945).empty());
        EXPECT_EQ(RunningEmitters(952).size(), c.trails);
        if (c.trails) {
            const ParticleEmitterVars& trail = RunningEmitters(952)[0]->m_vars;
            EXPECT_GE(trail.m_pos.x - d.m_pos.x, -32.0f);
            EXPECT_LE(trail.m_pos.x - d.m_pos.x, -8.0f);
            EXPECT_FLOAT_EQ(trail.m_targetPos.y, trail.m_pos.y + 1.0f);
        }
        FinishFrame();
        Walk(0.0f);
        Update();
        EXPECT_EQ(RunningEmitters(943).size(), 1u);
        EXPECT_EQ(RunningEmitters(944).size(), 1u);
        EXPECT_EQ(d.m_jumpSeen, 1);
        Draw();
        Update();
        EXPECT_TRUE(RunningEmitters(943).empty());
        EXPECT_TRUE(RunningEmitters(944).empty());
        EXPECT_TRUE(RunningEmitters(952).empty());
    }
}

// While the avatar sits on a tile or wears the device shirt nothing of the shell draws (a disguise
// leaves the drawing to the renderer); seated, disguised or in the device shirt its effects stop
// (the record runs no item effects for a disguised avatar, so the object is also asked directly).
// The seated legs show in the shell otherwise, in the skin colour.
TEST_F(ClamCruiserRenderObjectTest, HiddenWhileSeatedDisguisedOrInTheDeviceShirtAndSeatsTheLegs)
{
    AddItem(10048, kSlotShirt);
    AvatarRenderData& d = WearShell(kRoyalClam);
    auto* royal = RegistryObject<ClamCruiserRenderObject>(kRoyalClam);
    Walk(40.0f);
    Frame();
    SurfaceAnim* sit = m_renderer->m_pPlayerSit;
    const std::vector<ItemDrawRow> legs = DrawsOf(sit);
    ASSERT_EQ(legs.size(), 1u);
    EXPECT_EQ(legs[0].cellX, 1);
    EXPECT_EQ(legs[0].cellY, 0);
    EXPECT_EQ(legs[0].color, m_renderer->m_skinColor);
    struct Case {
        const char* name;
        std::function<void(bool on)> hide;
        bool moving;
        bool hidesDrawing;
    };
    const Case cases[] = {
        {"seated", [&d](bool on) { d.m_isSeated = on; }, false, true},
        {"disguised", [&d](bool on) { d.m_isDisguised = on; }, true, false},
        {"device shirt",
         [this](bool on) { ChangeClothes({0, static_cast<uint16_t>(on ? 10048 : 0), 0, kRoyalClam, 0, 0, 0, 0, 0}); },
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Walk(40.0f);
        Update();
        ASSERT_EQ(RunningEmitters(945).size(), 1u);
        ASSERT_EQ(RunningEmitters(952).size(), 1u);
        FinishFrame();
        Walk(c.moving ? 40.0f : 0.0f);
        c.hide(true);
        Update();
        royal->UpdateEffects(&d, false, false, false, false);
        EXPECT_TRUE(RunningEmitters(945).empty());
        EXPECT_TRUE(RunningEmitters(952).empty());
        FinishFrame();
        EXPECT_EQ(DrawsOf(kShellSheet).empty(), c.hidesDrawing);
        EXPECT_EQ(DrawsOf(kLayerSheet).empty(), c.hidesDrawing);
        c.hide(false);
    }
}

// Two shots in a row leave from the front muzzle (26, -19) and the rear one (-5, -20), mirrored
// facing left and scaled; in the air the feet stay level.
TEST_F(ClamCruiserRenderObjectTest, PunchShotsAlternateMuzzlesAndFeetStayLevel)
{
    AvatarRenderData& d = WearShell(kClam);
    auto* clam = RegistryObject<ClamCruiserRenderObject>(kClam);
    struct Case {
        uint8_t facingLeft;
        uint8_t alternate;
        CL_Vec2<float> scale;
        CL_Vec2<float> origin;
    };
    const Case cases[] = {
        {0, 0, {1, 1}, {126, 141}},
        {0, 1, {1, 1}, {95, 140}},
        {1, 0, {1, 1}, {74, 141}},
        {1, 1, {2, 2}, {110, 120}},
    };
    for (const Case& c : cases) {
        d.m_facingLeft = c.facingLeft;
        d.m_punchAlternate = c.alternate;
        d.m_scale = c.scale;
        EXPECT_EQ(clam->GetPunchOrigin(&d), c.origin);
    }
    d.m_backLegTarget = 1.0f;
    d.m_frontLegTarget = -2.0f;
    float back = 10.0f, step = 1.0f, front = 20.0f;
    clam->AdjustAirborneArms(&d, back, step, front);
    EXPECT_EQ(d.m_backLegTarget, 0.0f);
    EXPECT_EQ(d.m_frontLegTarget, 0.0f);
    EXPECT_EQ(back, 10.0f);
    EXPECT_EQ(front, 20.0f);
    EXPECT_TRUE(clam->ActsAsRiddenFootwear());
    EXPECT_TRUE(clam->ActsAsFootwearGroupA());
}

}  // namespace
