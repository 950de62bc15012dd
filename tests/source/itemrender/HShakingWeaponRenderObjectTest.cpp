// The shaking hand weapons, their slots called straight at a known layer point: the weapon's cell,
// point and turn per item and pose, the tremble while punching and the bob with the feet carried by
// weapon and arms alike, the forward swing of 8950, and what the hiding flags leave out.
#include "itemrender/HShakingWeaponRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kShakingPlain = 8910;
constexpr uint16_t kShakingAttack = 8432;
constexpr uint16_t kShakingFlicker = 7406;
constexpr uint16_t kShakingRaised = 9450;
constexpr uint16_t kShakingSwinger = 8950;
constexpr CL_Vec2<float> kShakingLayer{100.0f, 100.0f};
constexpr uint32_t kShakingSkin = 0xB4C8F0FF;
// Game ticks where the 200 ms tremble is at +1 and at -1 (and a 100 ms period shows frame 0, then 1).
constexpr uint32_t kShakeUpTick = 100050;
constexpr uint32_t kShakeDownTick = 100150;

class HShakingWeaponRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    HShakingWeaponRenderObjectTest()
    {
        for (uint16_t id : {kShakingPlain, kShakingAttack, kShakingFlicker, kShakingRaised, kShakingSwinger}) {
            ItemInfo& item = AddItem(id, kSlotHand, 4, 2, "particles8.hxtex");
            item.frameList = "4,2|6,2";
            item.animInterval = 100;
        }
    }
    // Wears `id` and readies its object to be called for the avatar at pass scale 1.
    AvatarRenderObject& Ready(uint16_t id, uint8_t state, bool facingLeft, float backArm, float frontArm)
    {
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, id, 0, 0, 0});
        Frame();
        d.m_animState = state;
        d.m_punchEffectId = state == kAnimPunch ? 50 : 0;
        d.m_facingLeft = facingLeft;
        d.m_backArmAngle = backArm;
        d.m_frontArmAngle = frontArm;
        d.m_backLegOffset = 0.0f;
        AvatarRenderObject& object = *GetAvatarRenderObjectRegistry()->Get(id);
        object.m_pAvatarRenderData = &d;
        object.m_pAvatarRenderer = m_renderer;
        object.m_scale = {1.0f, 1.0f};
        return object;
    }
    void DrawFront(AvatarRenderObject& object, bool facingLeft)
    {
        LogDraws();
        object.RenderHandItem(kShakingLayer.x, kShakingLayer.y, 0.0f, 0, kShakingSkin, 0xFFFFFFFF, facingLeft, 0);
    }
    void DrawBack(AvatarRenderObject& object, bool facingLeft, float angle)
    {
        LogDraws();
        object.RenderHandItemBack(kShakingLayer.x, kShakingLayer.y, kShakingSkin, 0xFFFFFFFF, 0, angle, facingLeft);
    }
    std::vector<ItemSpriteRow> Weapon(uint16_t id) const { return SpritesOf(ItemSheet(id)); }
    std::vector<ItemSpriteRow> Arms() const { return SpritesOf(m_renderer->m_pPlayerArm); }
};

void ExpectShakingPoint(CL_Vec2<float> drawn, CL_Vec2<float> expected)
{
    EXPECT_NEAR(drawn.x, expected.x, 1e-3f);
    EXPECT_NEAR(drawn.y, expected.y, 1e-3f);
}

// The weapon's cell, point and turn for each item and pose, worked out from the arm formula: at
// front-arm angle 0 the point lies 9 across and 3 up the arm from the shoulder (-7, -14); at 90 it
// lies 3 along and 9 down.
TEST_F(HShakingWeaponRenderObjectTest, WeaponCellPointAndTurnByItemAndPose)
{
    struct Case {
        const char* name;
        uint16_t id;
        uint8_t state;
        bool facingLeft;
        float backArm;
        float frontArm;
        uint32_t tick;
        ItemCell cell;
        CL_Vec2<float> at;
        float rotation;
    };
    const Case cases[] = {
        {"plain", kShakingPlain, kAnimStand, false, 0, 0, kShakeUpTick, {4, 2}, {102, 83}, 0},
        {"plain, facing left", kShakingPlain, kAnimStand, true, 0, 0, kShakeUpTick, {4, 2}, {98, 83}, 0},
        {"plain, arm down", kShakingPlain, kAnimStand, false, 0, 90, kShakeUpTick, {4, 2}, {96, 95}, 90},
        {"plain, arm down, left", kShakingPlain, kAnimStand, true, 0, 90, kShakeUpTick, {4, 2}, {104, 95}, -90},
        // 8910 punching: only the tremble moves it.
        {"plain punching", kShakingPlain, kAnimPunch, false, 0, 0, kShakeUpTick, {4, 2}, {103, 83}, 0},
        {"plain punching, left", kShakingPlain, kAnimPunch, true, 0, 0, kShakeUpTick, {4, 2}, {97, 83}, 0},
        // The attack weapons hold the point 8 nearer and 6 higher, and punch with the next column.
        {"attack", kShakingAttack, kAnimStand, false, 0, 0, kShakeUpTick, {4, 2}, {94, 77}, 0},
        {"attack, left", kShakingAttack, kAnimStand, true, 0, 0, kShakeUpTick, {4, 2}, {106, 77}, 0},
        {"attack punching", kShakingAttack, kAnimPunch, false, 0, 0, kShakeDownTick, {5, 2}, {93, 77}, 0},
        // 7406 flicks between its first two frames while punching only.
        {"flicker punching, frame 0", kShakingFlicker, kAnimPunch, false, 0, 0, kShakeUpTick, {4, 2}, {103, 83}, 0},
        {"flicker punching, frame 1", kShakingFlicker, kAnimPunch, false, 0, 0, kShakeDownTick, {6, 2}, {101, 83}, 0},
        {"flicker standing", kShakingFlicker, kAnimStand, false, 0, 0, kShakeDownTick, {4, 2}, {102, 83}, 0},
        // Facing left, 9450 draws 2 higher.
        {"raised, left", kShakingRaised, kAnimStand, true, 0, 0, kShakeUpTick, {4, 2}, {98, 81}, 0},
        {"raised, right", kShakingRaised, kAnimStand, false, 0, 0, kShakeUpTick, {4, 2}, {102, 83}, 0},
        // Arms at rest (back -30, front 5) keep the weapon upright, punching too.
        {"resting punch", kShakingPlain, kAnimPunch, false, -30, 5, kShakeUpTick, {4, 2},
         {93 + 9 * 0.9961947f + 3 * 0.0871557f + 1, 86 + 9 * 0.0871557f - 3 * 0.9961947f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderObject& object = Ready(c.id, c.state, c.facingLeft, c.backArm, c.frontArm);
        m_host.gameTick = c.tick;
        DrawFront(object, c.facingLeft);
        testsupport::ExpectSprites(Weapon(c.id), {{c.cell.x, c.cell.y, c.at, {1, 1}, 5, 0xFFFFFFFF, c.rotation,
                                                   {0, 1}, c.facingLeft}});
    }
}

// Item 7406 with a period of 0 stays on its first frame while punching.
TEST_F(HShakingWeaponRenderObjectTest, FlickerWithoutPeriodStaysOnFirstFrame)
{
    m_items.Item(kShakingFlicker).animInterval = 0;
    AvatarRenderObject& object = Ready(kShakingFlicker, kAnimPunch, false, 0, 0);
    for (uint32_t tick : {kShakeUpTick, kShakeDownTick}) {
        m_host.gameTick = tick;
        DrawFront(object, false);
        const std::vector<ItemSpriteRow> weapon = Weapon(kShakingFlicker);
        ASSERT_EQ(weapon.size(), 1u);
        EXPECT_EQ(weapon[0].cellX, 4);
    }
}

// The tremble (while punching) and the feet's bob move weapon, front arm and back arm together.
TEST_F(HShakingWeaponRenderObjectTest, TrembleAndBobMoveWeaponAndBothArms)
{
    struct Case {
        const char* name;
        uint8_t state;
        bool facingLeft;
        uint32_t tick;
        float bob;
        CL_Vec2<float> shift;
    };
    const Case cases[] = {
        {"standing, still", kAnimStand, false, kShakeUpTick, 0, {0, 0}},
        {"standing, bobbing", kAnimStand, false, kShakeUpTick, 2.5f, {0, 2.5f}},
        {"punching", kAnimPunch, false, kShakeUpTick, 0, {1, 0}},
        {"punching, left", kAnimPunch, true, kShakeUpTick, 0, {-1, 0}},
        {"punching, down, bobbing", kAnimPunch, false, kShakeDownTick, -1.5f, {-1, -1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderObject& object = Ready(kShakingPlain, c.state, c.facingLeft, 0, 0);
        Record().m_backLegOffset = c.bob;
        m_host.gameTick = c.tick;
        const float side = c.facingLeft ? -1.0f : 1.0f;
        DrawFront(object, c.facingLeft);
        const std::vector<ItemSpriteRow> front = Arms();
        ASSERT_EQ(front.size(), 1u);
        ExpectShakingPoint(front[0].at, {100 - 7 * side + c.shift.x, 86 + c.shift.y});
        const std::vector<ItemSpriteRow> weapon = Weapon(kShakingPlain);
        ASSERT_EQ(weapon.size(), 1u);
        ExpectShakingPoint(weapon[0].at, {100 + 2 * side + c.shift.x, 83 + c.shift.y});
        DrawBack(object, c.facingLeft, 10);
        const std::vector<ItemSpriteRow> back = Arms();
        ASSERT_EQ(back.size(), 1u);
        ExpectShakingPoint(back[0].at, {100 + 8 * side + c.shift.x, 86 + c.shift.y});
        EXPECT_EQ(back[0].rotation, 10 * side);
    }
}

// A bare punch takes the punching arm unshaken; punch effect 24 facing left keeps the plain arm's
// turn (no mirrored punch arm for these weapons).
TEST_F(HShakingWeaponRenderObjectTest, BackArmOfBarePunchAndPunch24)
{
    AvatarRenderObject& object = Ready(kShakingPlain, kAnimPunch, false, 0, 0);
    Record().m_punchEffectId = 0;
    m_host.gameTick = kShakeUpTick;
    DrawBack(object, false, 10);
    EXPECT_TRUE(Arms().empty());
    const std::vector<ItemSpriteRow> punchArm = SpritesOf(m_renderer->m_pPlayerPunchArm);
    ASSERT_FALSE(punchArm.empty());
    ExpectShakingPoint(punchArm[0].at, {108, 86});

    Record().m_punchEffectId = 24;
    Record().m_facingLeft = true;
    DrawBack(object, true, 10);
    const std::vector<ItemSpriteRow> arm = Arms();
    ASSERT_EQ(arm.size(), 1u);
    EXPECT_EQ(arm[0].rotation, -10.0f);
    ExpectShakingPoint(arm[0].at, {92 - 1, 86});
}

// 8950 swings its weapon forward by 90 degrees while punching, from the frame's side centre, even
// with its arms at rest; at rest and not punching it hangs upright from its top centre.
TEST_F(HShakingWeaponRenderObjectTest, SwingerTurnsForwardWhilePunching)
{
    struct Case {
        const char* name;
        uint8_t state;
        bool facingLeft;
        float backArm;
        float frontArm;
        CL_Vec2<float> at;
        uint32_t alignment;
        float rotation;
    };
    const Case cases[] = {
        // Not punching: 11 up and 3 across from the shoulder (-7, -12).
        {"standing", kAnimStand, false, 0, 0, {96, 77}, 5, 0},
        {"standing at rest", kAnimStand, false, -30, 0, {96, 77}, 5, 0},
        {"standing, left", kAnimStand, true, 0, 0, {104, 77}, 5, 0},
        // Punching: 20 up and 6 across, shaken by +1 (right) or -1 (left).
        {"punching", kAnimPunch, false, 0, 0, {100, 68}, 6, 90},
        {"punching at rest", kAnimPunch, false, -30, 0, {100, 68}, 6, 90},
        {"punching, left", kAnimPunch, true, 0, 0, {100, 68}, 8, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderObject& object = Ready(kShakingSwinger, c.state, c.facingLeft, c.backArm, c.frontArm);
        m_host.gameTick = kShakeUpTick;
        DrawFront(object, c.facingLeft);
        const std::vector<ItemSpriteRow> weapon = Weapon(kShakingSwinger);
        ASSERT_EQ(weapon.size(), 1u);
        EXPECT_NEAR(weapon[0].at.x, c.at.x, 1e-3f);
        EXPECT_NEAR(weapon[0].at.y, c.at.y, 1e-3f);
        EXPECT_EQ(weapon[0].alignment, c.alignment);
        EXPECT_NEAR(weapon[0].rotation, c.rotation, 1e-4f);
    }
}

// Flag 0x4000 while punching hides the weapon and the front arm; the glow flag grows the front arm
// by the glow's pulse only when a glow was drawn.
TEST_F(HShakingWeaponRenderObjectTest, HidingAndGlowFlags)
{
    struct Case {
        const char* name;
        uint16_t id;
        uint32_t flags;
        uint8_t state;
        size_t weapons;
        size_t arms;
        bool grown;
    };
    const Case cases[] = {
        {"hidden while punching", kShakingPlain, kGenericHiddenWhilePunching, kAnimPunch, 0, 0, false},
        {"hidden flag, standing", kShakingPlain, kGenericHiddenWhilePunching, kAnimStand, 1, 1, false},
        {"no arm", kShakingPlain, kGenericNoArm, kAnimStand, 1, 0, false},
        {"glowing", kShakingPlain, kGenericGlow, kAnimStand, 5, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_items.Item(c.id).renderFlags = c.flags;
        AvatarRenderObject& object = Ready(c.id, c.state, false, 0, 0);
        m_host.gameTick = kShakeUpTick;
        DrawFront(object, false);
        EXPECT_EQ(Weapon(c.id).size(), c.weapons);
        const std::vector<ItemSpriteRow> arms = Arms();
        ASSERT_EQ(arms.size(), c.arms);
        if (!arms.empty()) {
            EXPECT_EQ(arms[0].size.x > 1.0f, c.grown);
        }
        m_items.Item(c.id).renderFlags = 0;
    }
}

}  // namespace
