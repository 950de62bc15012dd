// The elemental gauntlets worn by the lab's avatar: both arms redrawn through the arm painter in every
// pose, the gauntlet on each hand, the hand emitter and the death and respawn bursts.
#include "itemrender/GauntletElementsRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/FrameCycle.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include "engine/renderer/SurfaceAnim.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kGauntlet = 6878;
constexpr uint16_t kDeathOnlyGauntlet = 6874;
constexpr uint16_t kQuietGauntlet = 6866;
constexpr uint16_t kTwoLayerShirt = 3000;
constexpr uint16_t kOneLayerShirt = 3002;
constexpr uint16_t kSleevelessShirt = 3004;
constexpr uint32_t kSleeveColor = 0x3060C0FF;
constexpr uint32_t kSleeveOverlay = 0x90A0B0FF;
constexpr uint32_t kGauntletSeed = 0xFF8040FF;
constexpr float kBackArm = 30.0f;
constexpr float kFrontArm = 20.0f;

class GauntletElementsRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    GauntletElementsRenderObjectTest()
    {
        for (uint16_t id : {kGauntlet, kDeathOnlyGauntlet, kQuietGauntlet}) {
            AddItem(id, kSlotHand, 4, 2, "particles8.hxtex");
            m_items.Item(id + 1).baseColor = kGauntletSeed;
        }
        const std::pair<uint16_t, int32_t> shirts[] = {{kTwoLayerShirt, 2}, {kOneLayerShirt, 3}, {kSleevelessShirt, 1}};
        for (const auto& [id, material] : shirts) {
            AddItem(id, kSlotShirt, 2, 0);
            m_items.Item(id).material = material;
            m_items.Item(id + 1).baseColor = kSleeveColor;
            m_items.Item(id + 1).overlayColor = kSleeveOverlay;
        }
    }
    AvatarRenderData& WearGauntlet(uint16_t gauntlet, uint16_t shirt = kTwoLayerShirt)
    {
        AvatarRenderData& d = Wear({0, shirt, 0, 0, 0, gauntlet, 0, 0, 0});
        Frame();
        return d;
    }
    // Draws the avatar as it stands after putting it in `state` with the test's arm angles.
    void DrawPose(AvatarRenderData& d, uint8_t state, uint32_t punchEffect, bool facingLeft)
    {
        d.m_animState = state;
        d.m_punchEffectId = punchEffect;
        d.m_facingLeft = facingLeft;
        d.m_backArmAngle = kBackArm;
        d.m_frontArmAngle = kFrontArm;
        d.m_armScale = {1.5f, 0.75f};
        Draw();
    }
    // The point the renderer handed the hand-item layers, which the gauntlet keeps as its hand point.
    CL_Vec2<float> LayerPoint() { return {Record().m_gauntletElementsValue1, Record().m_gauntletElementsValue2}; }
    ItemCell SleeveCell(int32_t style) const
    {
        const int32_t columns = std::max(m_renderer->m_pPlayerSleeve->GetFramesX(), 1);
        return {style % columns, style / columns};
    }
};

// The back arm of each pose, drawn at the renderer's back-arm point of the layer with the sleeves of
// the two-layer shirt (material 2: the emote arms take the sleeve's second colour).
TEST_F(GauntletElementsRenderObjectTest, BackArmOfEachPoseWithTwoLayerSleeves)
{
    enum class Sheet { Arm, Thumbs, Pointer, Punch };
    struct Case {
        const char* name;
        uint8_t state;
        uint32_t punchEffect;
        bool facingLeft;
        Sheet sheet;
        ItemCell cell;
        CL_Vec2<float> offset;
        CL_Vec2<float> pivot;
        float rotation;
        bool emoteColor;
    };
    const Case cases[] = {
        {"standing", kAnimStand, 0, false, Sheet::Arm, {0, 0}, {8, -14}, {0, 1}, kBackArm, false},
        {"standing, facing left", kAnimStand, 0, true, Sheet::Arm, {0, 0}, {-8, -14}, {0, 1}, -kBackArm, false},
        {"thumbs up", kAnimYes, 0, false, Sheet::Thumbs, {0, 0}, {8, -14}, {-1, 1}, kBackArm, true},
        {"thumbs up, facing left", kAnimYes, 0, true, Sheet::Thumbs, {0, 0}, {-8, -14}, {1, 1}, -kBackArm, true},
        {"thumbs down", kAnimNo, 0, false, Sheet::Thumbs, {1, 0}, {8, -14}, {0, 2}, kBackArm, true},
        {"pointing up", kAnimSassy, 0, false, Sheet::Pointer, {0, 0}, {8, -16}, {0, 2}, kBackArm, true},
        {"item punch", kAnimPunch, 50, false, Sheet::Arm, {0, 0}, {8, -14}, {0, 1}, kBackArm, false},
        // Punch effect 24 facing left turns the arm the other way: the mirror sign cancels.
        {"punch 24, facing left", kAnimPunch, 24, true, Sheet::Arm, {0, 0}, {-8, -14}, {0, 1}, kBackArm, false},
        {"punch 24", kAnimPunch, 24, false, Sheet::Arm, {0, 0}, {8, -14}, {0, 1}, kBackArm, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = WearGauntlet(kGauntlet);
        DrawPose(d, c.state, c.punchEffect, c.facingLeft);
        const CL_Vec2<float> p = LayerPoint();
        const CL_Vec2<float> at{p.x + c.offset.x, p.y + c.offset.y};
        SurfaceAnim* sheets[] = {m_renderer->m_pPlayerArm, m_renderer->m_pPlayerArmThumbsUp,
                                 m_renderer->m_pPlayerArmPointerUp, m_renderer->m_pPlayerPunchArm};
        SurfaceAnim* sheet = sheets[static_cast<int>(c.sheet)];
        const uint32_t color = c.emoteColor ? kSleeveOverlay : d.m_skinColor;
        std::vector<ItemSpriteRow> arm = SpritesOf(sheet);
        if (sheet == m_renderer->m_pPlayerArm)  // the front arm follows on the same sheet
            arm.resize(std::min<size_t>(arm.size(), 1));
        testsupport::ExpectSprites(arm, {{c.cell.x, c.cell.y, at, {1, 1}, 5, color, c.rotation, c.pivot, c.facingLeft}});
        // Sleeves stay on the arm's line at the plain arm's height.
        const CL_Vec2<float> sleeveAt{at.x, p.y - 14.0f};
        std::vector<ItemSpriteRow> sleeves = SpritesOf(m_renderer->m_pPlayerSleeve);
        sleeves.resize(std::min<size_t>(sleeves.size(), 2));
        const ItemCell base = SleeveCell(2);
        const ItemCell second = SleeveCell(3);
        testsupport::ExpectSprites(
            sleeves, {{base.x, base.y, sleeveAt, {1, 1}, 1, kSleeveColor, c.rotation, {0, 1}, c.facingLeft},
                      {second.x, second.y, sleeveAt, {1, 1}, 1, kSleeveOverlay, c.rotation, {0, 1}, c.facingLeft}});
    }
}

// A bare-handed punch or a placed block stretches the punching arm by the avatar's arm scale,
// turned by the back-arm angle without the facing's sign, with the shirt's punch sleeves.
TEST_F(GauntletElementsRenderObjectTest, PunchingArmStretchesWithItsSleeves)
{
    struct Case {
        const char* name;
        uint8_t state;
        bool facingLeft;
        uint16_t shirt;
        size_t sleeveLayers;
    };
    const Case cases[] = {
        {"bare punch", kAnimPunch, false, kTwoLayerShirt, 2},
        {"bare punch, facing left", kAnimPunch, true, kTwoLayerShirt, 2},
        {"placing a block", kAnimPlace, false, kOneLayerShirt, 1},
        {"sleeveless", kAnimPunch, false, kSleevelessShirt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = WearGauntlet(kGauntlet, c.shirt);
        DrawPose(d, c.state, 0, c.facingLeft);
        const CL_Vec2<float> p = LayerPoint();
        const CL_Vec2<float> at{p.x + (c.facingLeft ? -8.0f : 8.0f), p.y - 14.0f};
        const int32_t style = m_items.Item(c.shirt).material;
        std::vector<ItemSpriteRow> expected = {
            {9, 0, at, {1.5f, 0.75f}, 5, d.m_skinColor, kBackArm, {0, 1}, c.facingLeft}};
        if (c.sleeveLayers >= 1)
            expected.push_back({style, 0, at, {1.5f, 0.75f}, 5, kSleeveColor, kBackArm, {0, 1}, c.facingLeft});
        if (c.sleeveLayers == 2)
            expected.push_back({style + 1, 0, at, {1.5f, 0.75f}, 5, kSleeveOverlay, kBackArm, {0, 1}, c.facingLeft});
        testsupport::ExpectSprites(SpritesOf(m_renderer->m_pPlayerPunchArm), expected);
        EXPECT_TRUE(SpritesOf(m_renderer->m_pPlayerSleeve).size() <= 2u);
    }
}

// The front arm and its sleeve at the body anchor, then the gauntlet's own cell 12 pixels back along
// the arm from the shoulder; the back gauntlet two columns right while the item sits on both hands.
TEST_F(GauntletElementsRenderObjectTest, FrontArmAndGauntletCells)
{
    struct Case {
        const char* name;
        bool facingLeft;
        uint16_t shirt;
        size_t sleeves;
    };
    const Case cases[] = {
        {"facing right, one-layer sleeve", false, kOneLayerShirt, 1},
        {"facing left, two-layer sleeve", true, kTwoLayerShirt, 2},
        {"sleeveless", false, kSleevelessShirt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = WearGauntlet(kGauntlet, c.shirt);
        DrawPose(d, kAnimStand, 0, c.facingLeft);
        const CL_Vec2<float> p = LayerPoint();
        const float t = c.facingLeft ? -1.0f : 1.0f;
        const CL_Vec2<float> shoulder{p.x - 7.0f * t, p.y - 14.0f};
        const std::vector<ItemSpriteRow> arms = SpritesOf(m_renderer->m_pPlayerArm);
        ASSERT_EQ(arms.size(), 2u);
        testsupport::ExpectSprites({arms[1]}, {{0, 0, shoulder, {1, 1}, 5, d.m_skinColor, t * kFrontArm, {0, 1},
                                                c.facingLeft}});
        EXPECT_EQ(SpritesOf(m_renderer->m_pPlayerSleeve).size(), 2 * c.sleeves) << "back and front sleeves";
        // 12 pixels back along the arm: the arm's direction is (cos v, sin v), v = t * angle + 90.
        const float v = (t * kFrontArm + 90.0f) * 3.14159f / 180.0f;
        const CL_Vec2<float> hand{shoulder.x - 12.0f * std::cos(v), shoulder.y - 12.0f * std::sin(v)};
        testsupport::ExpectSprites(SpritesOf(ItemSheet(kGauntlet)),
                                   {{4, 2, hand, {1, 1}, 5, 0xFFFFFFFF, t * kFrontArm, {0, 1}, c.facingLeft}});
    }
    // The same item on the back hand (its generic flag 0x8000) adds the back gauntlet, unless it
    // punches bare-handed or dabs.
    m_items.Item(kGauntlet).renderFlags = kGenericOnBackArm;
    struct BackCase {
        const char* name;
        uint8_t state;
        uint32_t punchEffect;
        size_t drawn;
    };
    const BackCase backCases[] = {
        {"standing", kAnimStand, 0, 2}, {"item punch", kAnimPunch, 50, 2}, {"bare punch", kAnimPunch, 0, 1},
        {"dabbing", kAnimDab, 0, 1},
    };
    for (const BackCase& c : backCases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = WearGauntlet(kGauntlet, kOneLayerShirt);
        DrawPose(d, c.state, c.punchEffect, false);
        const std::vector<ItemSpriteRow> cells = SpritesOf(ItemSheet(kGauntlet));
        ASSERT_EQ(cells.size(), c.drawn);
        if (c.drawn == 2) {
            const CL_Vec2<float> p = LayerPoint();
            testsupport::ExpectSprites({cells[0]}, {{6, 2, {p.x + 7.0f, p.y - 20.0f}, {1, 1}, 5, 0xFFFFFFFF, kBackArm,
                                                     {0, 7}, false}});
        }
    }
}

// With the glow flag the gauntlet's cell gets four additive copies around it, enlarged by the pulse.
TEST_F(GauntletElementsRenderObjectTest, GlowFlagAddsFourCopiesAroundTheHandCell)
{
    m_items.Item(kGauntlet).renderFlags = kGenericGlow;
    AvatarRenderData& d = WearGauntlet(kGauntlet);
    DrawPose(d, kAnimStand, 0, false);
    const std::vector<ItemSpriteRow> cells = SpritesOf(ItemSheet(kGauntlet));
    ASSERT_EQ(cells.size(), 5u);
    const CL_Vec2<float> hand = cells[4].at;
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(std::abs(cells[i].at.x - hand.x), 0.5f, 0.01f) << i;
        EXPECT_NEAR(std::abs(cells[i].at.y - hand.y), 0.5f, 0.01f) << i;
        EXPECT_GE(cells[i].size.x, 1.0f);
        EXPECT_LE(cells[i].size.x, 1.0f + 1.0f / 16.0f);
        EXPECT_EQ(cells[i].color & 0xFF, 0x7Fu);
    }
    EXPECT_FLOAT_EQ(cells[4].size.x, 1.0f);
}

// The hand emitter (96) starts after the first drawn frame, tinted from the colour of the record after
// the gauntlet's, and follows the hand point; unequipping stops it.
TEST_F(GauntletElementsRenderObjectTest, HandEmitterFollowsTheDrawnHand)
{
    AvatarRenderData& d = WearGauntlet(kGauntlet);
    ParticleEmitter& hand = SlotEmitter(kSlotHand);
    Frame();
    ASSERT_TRUE(hand.m_bActive);
    EXPECT_EQ(hand.m_vars.m_effectType, GauntletElementsRenderObject::kHandEffect);
    EXPECT_NEAR(hand.m_vars.m_color.r, 0x40 / 255.0f, 1e-5f);
    EXPECT_NEAR(hand.m_vars.m_color.g, 0x80 / 255.0f, 1e-5f);
    EXPECT_NEAR(hand.m_vars.m_color.b, 1.0f, 1e-5f);
    const CL_Vec2<float> p = LayerPoint();
    EXPECT_NEAR(hand.m_vars.m_pos.x, p.x - 7.0f, 0.01f);
    EXPECT_NEAR(hand.m_vars.m_pos.y, p.y - 14.0f, 0.01f);
    ChangeClothes({0, kTwoLayerShirt, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(hand.m_bActive);
    (void)d;
}

// Death starts seven effects in order, three of them 32 pixels lower, and plays its sound; respawning
// starts six, mirroring 84 for an owner facing left. 6874 keeps the death only, 6866 neither.
TEST_F(GauntletElementsRenderObjectTest, DeathAndRespawnBurstsByVariant)
{
    struct Case {
        uint16_t item;
        bool death;
        bool respawn;
        bool handEmitter;
    };
    const Case cases[] = {{kGauntlet, true, true, true}, {kDeathOnlyGauntlet, true, false, false},
                          {kQuietGauntlet, false, false, false}};
    const int32_t death[] = {93, 88, 89, 91, 90, 92, 94};
    const int32_t respawn[] = {80, 82, 84, 85, 81, 83};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        m_particles.StopEmittersWhere([](ParticleEmitterVars&) { return true; });
        AvatarRenderData& d = WearGauntlet(c.item);
        Frame();
        EXPECT_EQ(SlotEmitter(kSlotHand).m_bActive, c.handEmitter);
        m_host.sounds.clear();
        d.OnKilled();
        const CL_Vec2<float> centre = d.m_rect.GetCenter();
        std::vector<ParticleEmitter*> started;
        for (int32_t effect : death) {
            const std::vector<ParticleEmitter*> running = RunningEmitters(effect);
            ASSERT_EQ(running.size(), c.death ? 1u : 0u) << effect;
            if (c.death) {
                EXPECT_EQ(running[0]->m_vars.m_pos, centre) << effect;
                started.push_back(running[0]);
            }
        }
        // The next drawn frame moves them with the avatar, the low three to its feet.
        Frame();
        const CL_Vec2<float> moved = d.m_rect.GetCenter();
        for (size_t i = 0; i < started.size(); ++i) {
            const float drop = death[i] >= 88 && death[i] <= 90 ? 32.0f : 0.0f;
            EXPECT_EQ(started[i]->m_vars.m_pos, (moved + CL_Vec2<float>{0.0f, drop})) << death[i];
        }
        EXPECT_EQ(m_host.sounds.size(), c.death ? 1u : 0u);
        d.OnRespawned();
        Owner().m_bFacingLeft = true;
        d.OnRespawned();
        for (int32_t effect : respawn) {
            SCOPED_TRACE(effect);
            const std::vector<ParticleEmitter*> running = RunningEmitters(effect);
            ASSERT_EQ(running.size(), c.respawn ? 2u : 0u);
            if (c.respawn) {
                // Only the second respawn, facing left, mirrors 84.
                const float smaller = std::min(running[0]->m_vars.m_scale.x, running[1]->m_vars.m_scale.x);
                EXPECT_EQ(smaller < 0.0f, effect == 84);
            }
        }
        const bool spawnSound =
            std::any_of(m_host.sounds.begin(), m_host.sounds.end(),
                        [](const auto& sound) { return sound.file == "audio/gauntlet_spawn.wav"; });
        EXPECT_EQ(spawnSound, c.respawn);
        Owner().m_bFacingLeft = false;
    }
}

}  // namespace
