// The animation functions: fades, the screen overlay, slides, moves, bobs, pulses, scales,
// delayed deletion, the floating text message and the typing set-up, by their component names.
#include "engine/gui/EntityAnimation.h"

#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/InterpolateComponent.h"

#include "tests/engine/gui/GuiTest.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with one entity under Root(), at (100, 40) and fully opaque. The animation
// calls put their work on it as components with fixed names, so the tests count those names to see
// whether a second call replaced, reused or added to the first.
class AnimationHelpersTest : public GuiTest {
protected:
    AnimationHelpersTest() : m_entity(Root()->AddEntity(new Entity("moving")))
    {
        SetPos2DEntity(m_entity, {100.0f, 40.0f});
        SetAlphaEntity(m_entity, 1.0f);
    }

    // Goes through the whole component list, since GetComponentByName returns a single component
    // and could not tell one from two.
    size_t CountNamed(const std::string& name)
    {
        size_t count = 0;
        for (EntityComponent* component : m_entity->GetComponents())
            count += component->GetName() == name ? 1 : 0;
        return count;
    }

    // Not to be used once a kill has run its course: the entity is then gone from Root(), so those
    // tests look it up by name instead.
    Entity* m_entity;
};

TEST_F(AnimationHelpersTest, FadesReplaceEachOtherUnlessAskedToKeepThem)
{
    FadeEntity(m_entity, false, 0.0f, 400, 0, false);
    FadeEntity(m_entity, false, 0.5f, 400, 0, false);
    EXPECT_EQ(CountNamed("ic_fade"), 1u);
    // With the last argument true the running fade stays, and a second component of the same name
    // joins it.
    FadeEntity(m_entity, false, 0.0f, 400, 0, true);
    EXPECT_EQ(CountNamed("ic_fade"), 2u);

    Entity* child = m_entity->AddEntity(new Entity("child"));
    SetAlphaEntity(child, 1.0f);
    // Passing true as the second argument reaches the child as well. Passing false as the last
    // clears both fades piled up above, so the count drops from 2 to 1.
    FadeEntity(m_entity, true, 0.0f, 400, 0, false);
    EXPECT_EQ(CountNamed("ic_fade"), 1u);
    EXPECT_NE(child->GetComponentByName("ic_fade"), nullptr);
    Wait(400);
    EXPECT_EQ(child->GetVar("alpha")->GetFloat(), 0.0f);
}

// A fade in or out asked for again, a thousand times a frame if need be, replaces the one running:
// the last one asked for is what shows.
TEST_F(AnimationHelpersTest, NamedFadesInAndOutReplaceTheOneRunning)
{
    Entity* child = m_entity->AddEntity(new Entity("child"));
    for (int i = 0; i < 3; ++i)
        FadeInEntityNamed(m_entity, true, 300, 0, 1.0f, GetTiming());
    EXPECT_EQ(m_entity->GetVar("alpha")->GetFloat(), 0.0f) << "a fade-in starts from nothing";
    FadeOutEntityNamed(m_entity, true, 300, 0, GetTiming());
    EXPECT_EQ(CountNamed("ic_fade"), 1u);
    // Counts all components, not just the fades, so a leftover helper under any other name would
    // fail here.
    EXPECT_EQ(m_entity->GetComponents().size(), 1u);
    EXPECT_EQ(child->GetComponents().size(), 1u);
    // The fade lasts 300; the extra 100 gives the component time to have removed itself.
    Wait(400);
    EXPECT_EQ(m_entity->GetVar("alpha")->GetFloat(), 0.0f);
    EXPECT_EQ(child->GetVar("alpha")->GetFloat(), 0.0f);
    EXPECT_EQ(CountNamed("ic_fade"), 0u) << "the fade goes when it ends";
}

TEST_F(AnimationHelpersTest, FadeOutAndKillDeletesWhenTheFadeEnds)
{
    // A delay of 200 and a fade of 300 end at 500. The waits stop at 200 (still opaque), 350 (half
    // way, 0.5), 499 (still there) and 500 (gone).
    FadeOutAndKillEntity(m_entity, false, 300, 200, GetTiming());
    Wait(200);
    EXPECT_EQ(m_entity->GetVar("alpha")->GetFloat(), 1.0f);
    Wait(150);
    EXPECT_FLOAT_EQ(m_entity->GetVar("alpha")->GetFloat(), 0.5f);
    Wait(149);
    ASSERT_NE(Root()->GetEntityByName("moving"), nullptr);
    Wait(1);
    EXPECT_EQ(Root()->GetEntityByName("moving"), nullptr);
    EXPECT_TRUE(Root()->GetChildren().empty());
}

TEST_F(AnimationHelpersTest, KillingAtOnceHidesTheEntityFromSearchesFirst)
{
    // Even with no delay the call does not delete on the spot: the name stops matching at once,
    // but the entity remains a child until the following Wait(0).
    KillEntity(m_entity, 0, GetTiming());
    EXPECT_EQ(Root()->GetEntityByName("moving"), nullptr);
    EXPECT_EQ(Root()->GetChildren().size(), 1u);
    Wait(0);
    EXPECT_TRUE(Root()->GetChildren().empty());
}

TEST_F(AnimationHelpersTest, ScreenOverlayIsReusedAndRenamedBeforeItsDeletion)
{
    Entity* overlay = FadeScreenEntity(m_entity, 0.0f, 0.7f, 400, false);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetName(), "black_overlay");
    // The overlay takes the size of the 200 by 120 screen, not that of the entity it hangs on.
    EXPECT_EQ(GetSize2DEntity(overlay), CL_Vec2<float>(200.0f, 120.0f));
    EXPECT_EQ(overlay->GetVar("color")->GetUint32(), 0x000000FFu);
    Wait(200);
    EXPECT_FLOAT_EQ(overlay->GetVar("alpha")->GetFloat(), 0.35f);

    // The second call finds the running overlay and hands it back. Its start value of 1.0 is not
    // applied: the fade goes on from 0.35, so half way it shows 0.175, where a restart would show
    // 0.5.
    EXPECT_EQ(FadeScreenEntity(m_entity, 1.0f, 0.0f, 400, true), overlay);
    // Under the new name a search for "black_overlay" no longer finds an overlay that is about to
    // be deleted.
    EXPECT_EQ(overlay->GetName(), "ic_delete");
    Wait(200);
    EXPECT_FLOAT_EQ(overlay->GetVar("alpha")->GetFloat(), 0.175f);
    Wait(200);
    EXPECT_EQ(m_entity->GetEntityByName("ic_delete"), nullptr);
    EXPECT_TRUE(m_entity->GetChildren().empty());
}

TEST_F(AnimationHelpersTest, SlidesComeFromAScreenAwayAndLeaveAtTheEdges)
{
    // On a 200 by 120 screen a horizontal slide-in starts at 100 - 200 = -100 and returns to 100.
    // The vertical one ends at y = 0 and not at the old 40, having started at -120. Slides out
    // stop at 200 or 120, just past the edge.
    const struct {
        bool vertical;
        bool slideIn;
        CL_Vec2<float> start;
        CL_Vec2<float> end;
    } cases[] = {
        {false, true, {-100.0f, 40.0f}, {100.0f, 40.0f}},
        {false, false, {100.0f, 40.0f}, {200.0f, 40.0f}},
        {true, true, {100.0f, -120.0f}, {100.0f, 0.0f}},
        {true, false, {100.0f, 40.0f}, {100.0f, 120.0f}},
    };
    for (const auto& c : cases) {
        // Every slide leaves the entity at its end point, so the position is set again before the
        // next case.
        SetPos2DEntity(m_entity, {100.0f, 40.0f});
        (c.vertical ? SlideScreenVerticalEntity : SlideScreenEntity)(m_entity, c.slideIn, 500, 0);
        // The start position is in place as soon as the call returns, before any time passes.
        EXPECT_EQ(GetPos2DEntity(m_entity), c.start);
        Wait(500);
        EXPECT_EQ(GetPos2DEntity(m_entity), c.end);
    }
}

TEST_F(AnimationHelpersTest, PositionAnimationsRetargetWhileMultiMovesPileUp)
{
    AnimatePositionEntity(m_entity, {0.0f, 0.0f}, 1000, 0, 0);
    Wait(500);
    // Half way through the first move the target changes. There is still one "ic_pos2d", and the
    // full 1000 counts again from this call.
    InterpolateComponent* move = AnimatePositionEntity(m_entity, {50.0f, 20.0f}, 1000, 0, 0);
    EXPECT_EQ(move, m_entity->GetComponentByName("ic_pos2d"));
    EXPECT_EQ(CountNamed("ic_pos2d"), 1u);
    Wait(1000);
    EXPECT_EQ(GetPos2DEntity(m_entity), CL_Vec2<float>(50.0f, 20.0f));

    MoveToPositionMultiEntity(m_entity, {0.0f, 0.0f}, 100, 0, 0);
    MoveToPositionMultiEntity(m_entity, {0.0f, 0.0f}, 100, 0, 0);
    EXPECT_EQ(CountNamed("ic_pos_multi"), 2u);

    // The vector is an offset here, not a target: from (50, 20) the entity jumps to (50 + 10, 20 -
    // 10) = (60, 10) before any wait.
    MoveToPositionEntity(m_entity, {10.0f, -10.0f}, 100, 0, 0);
    EXPECT_EQ(GetPos2DEntity(m_entity), CL_Vec2<float>(60.0f, 10.0f));
    EXPECT_EQ(CountNamed("ic_pos"), 1u);
    EXPECT_EQ(AnimateSizeEntity(m_entity, {1.0f, 1.0f}, 100, 0, 0), nullptr);
}

TEST_F(AnimationHelpersTest, BobsReturnToWhereTheyStarted)
{
    BobOnceEntity(m_entity, 10.0f, 0, 100);
    // A bob already running wins: the peak below is 40 + 10 = 50, not the 90 that this second call
    // would give.
    BobOnceEntity(m_entity, 50.0f, 0, 100);
    EXPECT_EQ(CountNamed("ic_bob"), 1u);
    Wait(100);
    EXPECT_EQ(GetPos2DEntity(m_entity), CL_Vec2<float>(100.0f, 50.0f));
    Wait(100);
    EXPECT_EQ(GetPos2DEntity(m_entity), CL_Vec2<float>(100.0f, 40.0f));
    EXPECT_EQ(CountNamed("ic_bob"), 0u);

    BobEntity(m_entity, 10.0f, 0, 100);
    Wait(100);
    Wait(50);
    EXPECT_NE(GetPos2DEntity(m_entity), CL_Vec2<float>(100.0f, 40.0f));
    // Stopping in mid-swing restores the position at once, without a wait, so an interrupted bob
    // does not shift the entity.
    StopBobEntity(m_entity);
    EXPECT_EQ(GetPos2DEntity(m_entity), CL_Vec2<float>(100.0f, 40.0f));
}

TEST_F(AnimationHelpersTest, PulsesBounceColourAndScalesStartWhereAsked)
{
    m_entity->GetVar("colorMod")->SetUint32(kColorWhite);
    InterpolateComponent* pulse = PulseColorModEntity(m_entity, false, MakeColor(0, 0, 0, 255), 100);
    // Asking again for a pulse that is running returns the same component. One way takes 100, so
    // black shows at 100 and white again at 200.
    EXPECT_EQ(pulse, PulseColorModEntity(m_entity, false, MakeColor(0, 0, 0, 255), 100));
    Wait(100);
    EXPECT_EQ(m_entity->GetVar("colorMod")->GetUint32(), MakeColor(0, 0, 0, 255));
    Wait(100);
    EXPECT_EQ(m_entity->GetVar("colorMod")->GetUint32(), kColorWhite);

    SetScale2DEntity(m_entity, {3.0f, 3.0f});
    // A start of -1 means the current scale: half way from 3 to 2 is 2.5.
    ScaleUniformEntity(m_entity, -1.0f, 2.0f, 100, 0, 0);
    Wait(50);
    EXPECT_EQ(GetScale2DEntity(m_entity), CL_Vec2<float>(2.5f, 2.5f));
    // An explicit start is written at once and the unfinished scaling above is replaced, so
    // nothing pulls the scale back towards 2.
    ScaleEntity(m_entity, {1.0f, 1.0f}, {2.0f, 3.0f}, 100, 0, 0);
    EXPECT_EQ(GetScale2DEntity(m_entity), CL_Vec2<float>(1.0f, 1.0f));
    EXPECT_EQ(CountNamed("ic_scale"), 1u);
    Wait(100);
    EXPECT_EQ(GetScale2DEntity(m_entity), CL_Vec2<float>(2.0f, 3.0f));
}

TEST_F(AnimationHelpersTest, TextMessageShowsFadesAndGoesAlsoWhileThePauseLasts)
{
    m_gamePaused = true;
    // With the game timer stopped, a message that depended on it would never rise, fade or go
    // away.
    m_app->GetGameTimer()->SetPaused(true);
    ShowTextMessage("Saved", 1500, 0);
    Wait(0);
    // The message box is a free entity that draws itself through its own focus components: its
    // rectangle and, once it has risen into the view, its text.
    Wait(600);
    EXPECT_EQ(DrawnCount(), 2u);
    Wait(900);
    Wait(500);
    // At 2000, past the 1500 asked for, something is still drawn; by 2500 nothing is left.
    EXPECT_GE(DrawnCount(), 1u);
    Wait(500);
    EXPECT_EQ(DrawnCount(), 0u);
}

TEST_F(AnimationHelpersTest, TypingSetUpRetypesTheShownTextAndCanWait)
{
    Entity* label = CreateTextLabelEntity(Root(), "label", 0.0f, 0.0f, "Hi");
    // The label goes blank straight away, and its own "Hi" comes back once the delay of 500 is
    // over. At 400 it must still be blank.
    SetupTyperEntity(label, 500, 100, 0, "");
    EXPECT_EQ(label->GetComponentByName("TextRender")->GetVar("text")->GetString(), "");
    Wait(400);
    EXPECT_EQ(label->GetComponentByName("TextRender")->GetVar("text")->GetString(), "");
    Wait(101);
    Wait(0);
    EXPECT_EQ(label->GetComponentByName("TextRender")->GetVar("text")->GetString(), "Hi");
    // This entity has no text component to type into, so the result is null.
    EXPECT_EQ(SetupTyperEntity(m_entity, 0, 100, 0, "x"), nullptr);
}

TEST_F(AnimationHelpersTest, FrameGridSetUpKeepsFramesGivenAsMinusOne)
{
    WriteImage("interface/grid.hxtex", 32, 32, Solid({255, 255, 255, 255}));
    Entity* image = CreateOverlayEntity(Root(), "image", "interface/grid.hxtex", 0.0f, 0.0f);
    // A grid of 4 by 4 on a 32 by 32 image gives frames of 8 by 8, which becomes the entity's
    // size.
    EntityComponent* overlay = SetupAnimEntity(image, 4, 4, -1, 2);
    ASSERT_NE(overlay, nullptr);
    // The type is checked rather than the value, because a frame number of 0 would look much like
    // one that was never written.
    EXPECT_EQ(overlay->GetVar("frameX")->GetType(), kVariantUnset);
    EXPECT_EQ(overlay->GetVar("frameY")->GetUint32(), 2u);
    EXPECT_EQ(GetSize2DEntity(image), CL_Vec2<float>(8.0f, 8.0f));
    EXPECT_EQ(SetupAnimEntity(m_entity, 4, 4, 0, 0), nullptr);
}

}  // namespace
