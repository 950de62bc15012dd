// The mystic tonfa characters worn by the lab's avatar: the held weapon, the transformation into the
// character's sprite with its timed transition and effects, the character parts' tables, and the
// character's punch effect.
#include "itemrender/MysticTonfaRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kTonfaRaphael = 10952;
constexpr uint16_t kTonfaMikey = 10954;
constexpr uint16_t kTonfaLeo = 10956;
constexpr uint16_t kTonfaDonnie = 10958;
constexpr uint16_t kTonfaSplinter = 10960;
constexpr uint32_t kTonfaTestTransformBit = 0x40000;
constexpr uint32_t kTonfaTestPlainForm = 0x10000;

class MysticTonfaRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    MysticTonfaRenderObjectTest()
    {
        for (const uint16_t id : {kTonfaRaphael, kTonfaMikey, kTonfaLeo, kTonfaDonnie, kTonfaSplinter})
            AddItem(id, kSlotHand, 0, 0, "particles8.hxtex");
    }
    AvatarRenderData& WearTonfa(uint16_t id)
    {
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, id, 0, 0, 0});
        Walk(0.0f);
        Frame();
        return d;
    }
    MysticTonfaRenderObject& Tonfa(uint16_t id)
    {
        auto* tonfa = RegistryObject<MysticTonfaRenderObject>(id);
        EXPECT_NE(tonfa, nullptr);
        return *tonfa;
    }
    // The server's transformation bit, as the avatar's state word carries it.
    void Transform(bool on)
    {
        uint32_t& flags = Record().m_stateFlags2;
        flags = on ? flags | kTonfaTestTransformBit : flags & ~kTonfaTestTransformBit;
    }
    std::vector<ItemSpriteRow> Weapon(uint16_t id) { return SpritesOf(ItemSheet(id)); }
    std::vector<ItemSpriteRow> Sprite() { return SpritesOf(LoadItemSheet("game/nk_trut.hxtex")); }
};

// Held, each character draws its weapon cell of its own sheet in the front hand (the cane also a
// second one in the back hand), and no sprite; no transition runs at equip time.
TEST_F(MysticTonfaRenderObjectTest, HeldWeaponsByCharacter)
{
    struct WeaponCase {
        uint16_t id;
        std::set<std::pair<int32_t, int32_t>> cells;
    };
    const WeaponCase cases[] = {
        {kTonfaRaphael, {{11, 1}}}, {kTonfaMikey, {{11, 2}}},           {kTonfaLeo, {{14, 2}}},
        {kTonfaDonnie, {{14, 8}}},  {kTonfaSplinter, {{13, 3}, {14, 3}}},
    };
    for (const WeaponCase& c : cases) {
        SCOPED_TRACE(c.id);
        WearTonfa(c.id);
        Frame();
        std::set<std::pair<int32_t, int32_t>> cells;
        for (const ItemSpriteRow& row : Weapon(c.id))
            cells.insert({row.cellX, row.cellY});
        EXPECT_EQ(cells, c.cells);
        EXPECT_TRUE(Sprite().empty());
    }
}

// Transforming starts a one-second transition: no weapon throughout, the sprite drawn invisible for
// the character's hidden share (800 ms, 100 ms for the fifth character), then in the pass colour on
// the character's sheet row; turning back shows the weapon again once its transition has run.
TEST_F(MysticTonfaRenderObjectTest, TransitionHidesTheAvatarThenShowsTheSprite)
{
    struct TransitionCase {
        uint16_t id;
        int32_t row;
        uint32_t hiddenMs;
    };
    for (const TransitionCase& c : {TransitionCase{kTonfaRaphael, 0, 800}, TransitionCase{kTonfaSplinter, 8, 100}}) {
        SCOPED_TRACE(c.id);
        AvatarRenderData& d = WearTonfa(c.id);
        Transform(true);
        Frame();
        const uint32_t start = ItemClock::Now();
        const auto sinceStart = [start] { return ItemClock::Now() - start; };
        while (sinceStart() < 1100) {
            SCOPED_TRACE(sinceStart());
            const std::vector<ItemSpriteRow> sprite = Sprite();
            ASSERT_EQ(sprite.size(), 1u);
            EXPECT_EQ(sprite[0].cellY, c.row);
            const bool hidden = sinceStart() < c.hiddenMs;
            EXPECT_EQ(sprite[0].color & 0xFF, hidden ? 0u : 0xFFu);
            EXPECT_EQ((d.m_wornObjectFlags & 0x208) == 0x208, hidden);
            EXPECT_TRUE(Weapon(c.id).empty());
            Frame(50);
        }
        Transform(false);
        Frame();
        EXPECT_TRUE(Sprite().empty());
        EXPECT_TRUE(Weapon(c.id).empty()) << "transition back";
        Frame(1000);
        EXPECT_FALSE(Weapon(c.id).empty());
    }
}

// The transition starts the character's three effects on the avatar, the first at once and the
// others after 0.66 s; transforming while the avatar's specials are off changes the look but starts
// no transition and no effect.
TEST_F(MysticTonfaRenderObjectTest, TransitionStartsTheCharactersEffects)
{
    WearTonfa(kTonfaRaphael);
    Transform(true);
    // The drawing sees the change; the next frame's effects start the emitters.
    Frame();
    Update();
    struct EffectCase {
        int32_t type;
        float delay;
    };
    for (const EffectCase& e : {EffectCase{774, 0.0f}, EffectCase{775, 0.66f}, EffectCase{1002, 0.66f}}) {
        SCOPED_TRACE(e.type);
        const std::vector<ParticleEmitter*> running = RunningEmitters(e.type);
        ASSERT_EQ(running.size(), 1u);
        EXPECT_NEAR(running[0]->m_vars.m_startDelay, e.delay, 1e-4f);
    }

    AvatarRenderData& d = WearTonfa(kTonfaMikey);
    d.m_ownerStateFlags |= kTonfaTestPlainForm;
    Transform(true);
    Frame();
    Frame();
    EXPECT_TRUE(RunningEmitters(816).empty());
    EXPECT_EQ(d.m_wornObjectFlags & 0x208, 0u) << "never hidden";
}

// The sprite animation of every character: 36 idle cells, 7 walking, 4 punching on the next row,
// one for rising and one for falling; the turtles' frames last 100 ms, the fifth character's 50 ms
// punching or moving, 200 ms standing in state 0 and 100 ms standing otherwise.
TEST_F(MysticTonfaRenderObjectTest, SpriteAnimationTables)
{
    AvatarRenderData& d = WearTonfa(kTonfaSplinter);
    const MysticTonfaRenderObject::TransformationImpl& donnie = *Tonfa(kTonfaDonnie).m_pTransformation;
    EXPECT_EQ(donnie.GetIdleFrames().size(), 36u);
    EXPECT_EQ(donnie.GetIdleFrames()[15], (ItemCell{7, 6}));
    EXPECT_EQ(donnie.GetWalkFrames(), (std::vector<ItemCell>{{8, 6}, {9, 6}, {10, 6}, {11, 6}, {12, 6}, {13, 6}, {11, 6}}));
    EXPECT_EQ(donnie.GetPunchFrames(), (std::vector<ItemCell>{{0, 7}, {1, 7}, {0, 7}, {2, 7}}));
    EXPECT_EQ(donnie.GetJumpUpFrames(), (std::vector<ItemCell>{{14, 6}}));
    EXPECT_EQ(donnie.GetJumpDownFrames(), (std::vector<ItemCell>{{15, 6}}));
    EXPECT_EQ(donnie.GetHiddenFraction(), 0.8f);

    const MysticTonfaRenderObject::TransformationImpl& splinter = *Tonfa(kTonfaSplinter).m_pTransformation;
    struct RateCase {
        uint8_t state;
        float vx;
        int32_t turtleMs;
        int32_t splinterMs;
    };
    const RateCase cases[] = {{4, 0.0f, 100, 50}, {1, 40.0f, 100, 50}, {0, 0.0f, 100, 200}, {1, 0.0f, 100, 100}};
    for (const RateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " " << c.vx);
        d.m_animState = c.state;
        d.m_velocity = {c.vx, 0.0f};
        EXPECT_EQ(donnie.GetFramePeriodMS(&d), c.turtleMs);
        EXPECT_EQ(splinter.GetFramePeriodMS(&d), c.splinterMs);
    }
    EXPECT_FLOAT_EQ(splinter.GetHiddenFraction(), 0.1f);
}

// The nunchucks swing with the arm's angle; the staff turns 15 degrees more towards a punch target
// steeper than 15 degrees from the horizontal through the hand, and none while the specials are off.
TEST_F(MysticTonfaRenderObjectTest, WeaponOffsetsAndStaffTurn)
{
    WearTonfa(kTonfaMikey);
    const MysticTonfaRenderObject::HandItemImpl& nunchucks = *Tonfa(kTonfaMikey).m_pHandItem;
    const CL_Vec2<float> swing = nunchucks.GetItemOffset(90.0f);
    EXPECT_NEAR(swing.x, -2.0f, 1e-4f);
    EXPECT_NEAR(swing.y, 0.0f, 1e-4f);
    EXPECT_EQ(nunchucks.GetBackHandCell(), (ItemCell{-1, -1}));

    AvatarRenderData& d = WearTonfa(kTonfaDonnie);
    const MysticTonfaRenderObject::HandItemImpl& staff = *Tonfa(kTonfaDonnie).m_pHandItem;
    d.m_frontArmAngle = 20.0f;
    d.m_animState = 4;
    const CL_Vec2<float> hand = d.GetHandPosition(true, 0.0f);
    struct TurnCase {
        CL_Vec2<float> toTarget;
        float offset;
    };
    const TurnCase cases[] = {
        {{100.0f, 0.0f}, -20.0f},  {{100.0f, 10.0f}, -20.0f}, {{100.0f, 100.0f}, -20.0f + 15.0f},
        {{100.0f, -100.0f}, -35.0f}, {{-100.0f, -10.0f}, -20.0f},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.toTarget.x << ", " << c.toTarget.y);
        d.m_targetPos = hand + c.toTarget;
        EXPECT_FLOAT_EQ(staff.GetItemAngleOffset(&d), c.offset);
    }
    d.m_ownerStateFlags |= kTonfaTestPlainForm;
    EXPECT_EQ(staff.GetItemAngleOffset(&d), 0.0f);
}

// A punch with the character's own id starts its effect from the fist towards the target (from the
// sprite's fist while transformed) and is handled; another character's id, and the character whose
// id the avatar code handles itself, start nothing.
TEST_F(MysticTonfaRenderObjectTest, PunchStartsTheCharactersEffect)
{
    AvatarRenderData& d = WearTonfa(kTonfaRaphael);
    MysticTonfaRenderObject& raphael = Tonfa(kTonfaRaphael);
    const CL_Vec2<float> target = d.m_pos + CL_Vec2<float>{64.0f, -16.0f};
    d.m_targetPos = target;
    bool handled = false;
    raphael.OnPunch(&d, nullptr, target, d.m_rect, 215, handled);
    EXPECT_FALSE(handled);
    EXPECT_TRUE(RunningEmitters(1005).empty());
    raphael.OnPunch(&d, nullptr, target, d.m_rect, 207, handled);
    EXPECT_TRUE(handled);
    ASSERT_EQ(RunningEmitters(1005).size(), 1u);
    const ParticleEmitter& shot = *RunningEmitters(1005)[0];
    EXPECT_EQ(shot.m_vars.m_targetPos, target);
    EXPECT_EQ(d.m_faceFrame, 4);
    EXPECT_TRUE(raphael.HandlePunchEffect(&d, 207, 0));
    EXPECT_FALSE(raphael.HandlePunchEffect(&d, 215, 0));

    // Transformed, the effect leaves from 29 pixels ahead of the middle of the box and 5 up from its
    // middle (scale 1).
    Transform(true);
    Frame();
    const MysticTonfaRenderObject::PunchImpl& punch = *raphael.m_pPunch;
    const CL_Vec2<float> fist = punch.GetTransformedPunchOrigin(&d);
    EXPECT_FLOAT_EQ(fist.x, (d.m_rect.left + d.m_rect.right) / 2 + 29.0f * d.m_scale.x);
    EXPECT_FLOAT_EQ(fist.y, d.m_rect.bottom - (d.m_rect.bottom - d.m_rect.top) / 2 * d.m_scale.y - 5.0f * d.m_scale.y);

    AvatarRenderData& leoAvatar = WearTonfa(kTonfaLeo);
    MysticTonfaRenderObject& leo = Tonfa(kTonfaLeo);
    handled = false;
    leo.OnPunch(&leoAvatar, nullptr, target, leoAvatar.m_rect, 213, handled);
    EXPECT_FALSE(handled);
    EXPECT_FALSE(leo.HandlePunchEffect(&leoAvatar, 213, 0));
}

}  // namespace
