// The helping hand worn by the lab's avatar: its state machine driven by the avatar's motion frame by
// frame, the cells, offsets, alphas and scales each state draws, and the double-jump effect.
#include "itemrender/HelpingHandRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <typeindex>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kHand = 10754;
constexpr const char* kHandSheetFile = "game/particles7.hxtex";

class HelpingHandRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    HelpingHandRenderObjectTest() { AddItem(kHand, kSlotBack); }

    AvatarRenderData& WearHand() { return Wear({0, 0, 0, 0, 0, 0, kHand, 0, 0}); }
    HelpingHandData& Data() { return *Record().GetOrCreateState<HelpingHandData>(kHand); }
    std::type_index StateType()
    {
        const Experimental::AnimState& state = *Data().m_machine.m_state;
        return typeid(state);
    }
    // The current state's name, so that a failure says which state the hand is in.
    std::string StateName() { return Name(StateType()); }
    static std::string Name(std::type_index type)
    {
        const std::pair<std::type_index, const char*> names[] = {
            {typeid(HelpingHandIdle), "Idle"},      {typeid(HelpingHandWalk), "Walk"},
            {typeid(HelpingHandJump), "Jump"},      {typeid(HelpingHandFallEnter), "FallEnter"},
            {typeid(HelpingHandFall), "Fall"},      {typeid(HelpingHandFallExit), "FallExit"},
            {typeid(HelpingHandFade), "Fade"},
        };
        for (const auto& [candidate, name] : names) {
            if (candidate == type)
                return name;
        }
        return "other";
    }
    // Motions the avatar can be put in for the frames that follow.
    void Stand() { Walk(0.0f); }
    void Rise() { Fly(-80.0f); }
    void Fall() { Fly(80.0f); }
};

// Each step puts the avatar in a motion for some frames of 20 ms and names the state the hand is in
// after them. The follower's history is 20 entries long and filled from its first point while it
// fills, so walking shows in the hand on the 21st walking frame once the history is full.
TEST_F(HelpingHandRenderObjectTest, StatesFollowTheAvatarsMotionOneChangeAFrame)
{
    enum class Motion { Stand, Walk, Rise, Fall, DoubleJump };
    struct Step {
        Motion motion;
        int frames;
        std::type_index state;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"walking shows after the follower's history, a jump hides it at once",
         {{Motion::Stand, 40, typeid(HelpingHandIdle)},
          {Motion::Walk, 20, typeid(HelpingHandIdle)},
          {Motion::Walk, 1, typeid(HelpingHandWalk)},
          {Motion::Rise, 1, typeid(HelpingHandJump)}}},
        {"a jump from rest fades first; a fade ending in a fall goes to Jump, then FallEnter",
         {{Motion::Stand, 3, typeid(HelpingHandIdle)},
          {Motion::Rise, 1, typeid(HelpingHandFade)},
          {Motion::Rise, 10, typeid(HelpingHandFade)},
          {Motion::Fall, 1, typeid(HelpingHandJump)},
          {Motion::Fall, 1, typeid(HelpingHandFallEnter)},
          {Motion::Fall, 10, typeid(HelpingHandFall)},
          {Motion::Fall, 50, typeid(HelpingHandFall)},
          {Motion::Stand, 1, typeid(HelpingHandFallExit)},
          {Motion::Stand, 24, typeid(HelpingHandFallExit)},
          {Motion::Stand, 1, typeid(HelpingHandIdle)}}},
        {"a fade that ends at rest returns to Idle",
         {{Motion::Stand, 3, typeid(HelpingHandIdle)},
          {Motion::Rise, 1, typeid(HelpingHandFade)},
          {Motion::Stand, 24, typeid(HelpingHandFade)},
          {Motion::Stand, 1, typeid(HelpingHandIdle)}}},
        {"a double jump while entering the fall skips Fall; the exit ends in the air as Jump",
         {{Motion::Stand, 40, typeid(HelpingHandIdle)},
          {Motion::Walk, 21, typeid(HelpingHandWalk)},
          {Motion::Rise, 1, typeid(HelpingHandJump)},
          {Motion::Fall, 1, typeid(HelpingHandFallEnter)},
          {Motion::DoubleJump, 1, typeid(HelpingHandFallExit)},
          {Motion::Fall, 24, typeid(HelpingHandFallExit)},
          {Motion::Fall, 1, typeid(HelpingHandJump)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WearHand();
        int stepIndex = 0;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(stepIndex++);
            for (int frame = 0; frame < step.frames; ++frame) {
                Owner().m_bItemJump = false;
                switch (step.motion) {
                case Motion::Stand: Stand(); break;
                case Motion::Walk: Walk(60.0f); break;
                case Motion::Rise: Rise(); break;
                case Motion::Fall: Fall(); break;
                case Motion::DoubleJump:
                    Fall();
                    Owner().m_bItemJump = true;
                    break;
                }
                Frame(20);
            }
            EXPECT_EQ(StateName(), Name(step.state));
        }
    }
}

// What each state draws at the layer's point (x, y) or the follower's point: Idle cycles its four
// cells 32 pixels behind the follower every 200 ms; the fade runs the alpha from 255 to 0 over
// 500 ms; FallEnter sits at the avatar, 1.3 times as large, rising from 44 to 32 pixels above it
// while fading in. (A state that ends is replaced in the update that ends it, so no drawing reads a
// track at the end of its cycle.)
TEST_F(HelpingHandRenderObjectTest, StatesDrawTheirCellsTracksAndPlaces)
{
    AvatarRenderData& d = WearHand();
    Stand();
    Frame(20);
    const ItemCell idleCells[] = {{0, 6}, {0, 7}, {1, 7}, {2, 7}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        Data().m_machine.m_state->m_elapsedMS = 200.0f * static_cast<float>(k) + 100.0f;
        Draw();
        const CL_Vec2<float> follower = Data().m_follower.m_pos;
        testsupport::ExpectSprites(SpritesOf(LoadItemSheet(kHandSheetFile)),
                                   {{idleCells[k].x, idleCells[k].y, {follower.x - 32.0f, follower.y}, {1, 1}, 2,
                                     0xFFFFFFFF, 0.0f, {0, 0}, false}});
    }
    d.m_facingLeft = 1;
    Draw();
    const std::vector<ItemSpriteRow> left = SpritesOf(LoadItemSheet(kHandSheetFile));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_FLOAT_EQ(left[0].at.x, Data().m_follower.m_pos.x + 32.0f);
    EXPECT_TRUE(left[0].mirror);
    d.m_facingLeft = 0;

    Rise();
    Frame(20);
    ASSERT_EQ(StateName(), "Fade");
    struct FadeStep {
        float elapsed;
        uint32_t alpha;
    };
    for (const FadeStep& step : {FadeStep{0, 255}, FadeStep{250, 127}, FadeStep{490, 5}}) {
        Data().m_machine.m_state->m_elapsedMS = step.elapsed;
        Draw();
        const std::vector<ItemSpriteRow> fade = SpritesOf(LoadItemSheet(kHandSheetFile));
        ASSERT_EQ(fade.size(), 1u) << step.elapsed;
        EXPECT_EQ(fade[0].color & 0xFF, step.alpha) << step.elapsed;
    }

    Data().m_machine.SetState(&d, std::make_shared<HelpingHandFallEnter>());
    struct EnterStep {
        float elapsed;
        float lift;
        uint32_t alpha;
    };
    for (const EnterStep& step : {EnterStep{0, 44, 0}, EnterStep{100, 38, 127}, EnterStep{190, 32.6f, 242}}) {
        SCOPED_TRACE(step.elapsed);
        Data().m_machine.m_state->m_elapsedMS = step.elapsed;
        // The state's clock is read as it stands: the drawing alone, without an update.
        Draw();
        const std::vector<ItemSpriteRow> enter = SpritesOf(LoadItemSheet(kHandSheetFile));
        ASSERT_EQ(enter.size(), 1u);
        EXPECT_EQ((ItemCell{enter[0].cellX, enter[0].cellY}), (ItemCell{15, 6}));
        EXPECT_FLOAT_EQ(enter[0].size.x, 1.3f);
        EXPECT_EQ(enter[0].color & 0xFF, step.alpha);
        // The layers' point, which the shirt layer keeps.
        const CL_Vec2<float> layer = d.m_layerDrawPos[kSlotShirt];
        EXPECT_NEAR(enter[0].at.x, layer.x, 0.01f);
        EXPECT_NEAR(enter[0].at.y, layer.y - step.lift, 0.01f);
    }
}

// The hand shows only for an opaque layer colour (alpha 225 or more); without a networked avatar it
// stands 32 pixels behind and 3 below the avatar, its cell taken from the clock.
TEST_F(HelpingHandRenderObjectTest, TranslucentPassesAndLoneAvatars)
{
    AvatarRenderData& d = WearHand();
    Frame(20);
    auto* hand = RegistryObject<HelpingHandRenderObject>(kHand);
    ASSERT_NE(hand, nullptr);
    for (const auto& [alpha, drawn] : {std::pair{224u, 0u}, std::pair{225u, 1u}}) {
        LogDraws();
        hand->m_pAvatarRenderData = &d;
        hand->m_pAvatarRenderer = m_renderer;
        hand->m_scale = {1.0f, 1.0f};
        hand->RenderBackBehind(d.m_pos.x, d.m_pos.y, kHand, 0xFFFFFF00 | alpha, false);
        EXPECT_EQ(SpritesOf(LoadItemSheet(kHandSheetFile)).size(), drawn) << alpha;
    }
    AvatarRenderData lone;
    lone.m_pos = {40.0f, 80.0f};
    lone.m_scale = {1.0f, 1.0f};
    LogDraws();
    hand->m_pAvatarRenderData = &lone;
    hand->RenderBackBehind(0.0f, 0.0f, kHand, 0xFFFFFFFF, false);
    const std::vector<ItemSpriteRow> rows = SpritesOf(LoadItemSheet(kHandSheetFile));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at, (CL_Vec2<float>{8.0f, 83.0f}));
}

// While the owner's double-jump flag is set, every frame starts effect 725 24 pixels below the
// avatar with the facing's sign.
TEST_F(HelpingHandRenderObjectTest, DoubleJumpStartsItsEffectBelowTheAvatar)
{
    AvatarRenderData& d = WearHand();
    Frame(20);
    EXPECT_TRUE(RunningEmitters(HelpingHandRenderObject::kDoubleJumpEffect).empty());
    d.m_facingLeft = 1;
    Owner().m_bItemJump = true;
    Update(20);
    const std::vector<ParticleEmitter*> running = RunningEmitters(HelpingHandRenderObject::kDoubleJumpEffect);
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0]->m_vars.m_pos, (CL_Vec2<float>{d.m_pos.x, d.m_pos.y + 24.0f}));
    EXPECT_FLOAT_EQ(running[0]->m_vars.m_value, -1.0f);
}

}  // namespace
