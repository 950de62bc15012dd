// The animation component on an injected clock: its curves and blends, the four end-of-run kinds,
// play counts, stopping, retargeting, delays, paused time, and a holder component that dies.
#include "engine/gui/InterpolateComponent.h"

#include "engine/gui/EntityAccessors.h"

#include "tests/engine/gui/GuiTest.h"

#include <gtest/gtest.h>

namespace {

// Runs interpolate components on one entity and reads the animated variable after exact steps of
// time. Animate starts a run on value under the name ic_value, and Animating looks that name up,
// so it turns false once a finished run has been removed. Time moves only in Wait, which advances
// the clock and then makes one update, so each Wait gives one sample. Writing duration_ms is what
// starts a run, and the variable's name has to be set before it.
class InterpolateTest : public GuiTest {
protected:
    InterpolateTest() : m_entity(Root()->AddEntity(new Entity("animated")))
    {
        m_entity->GetVar("value")->SetFloat(0.0f);
    }

    InterpolateComponent* Animate(const Variant& target, uint32_t durationMs, uint32_t curve, uint32_t onFinish,
                                  const std::string& name = "ic_value", uint32_t delayMs = 0,
                                  uint32_t timing = TIMER_SYSTEM)
    {
        return SetupInterpolateComponent(m_entity, name, "value", target, durationMs, delayMs, curve, onFinish, timing);
    }
    Variant* Value() { return m_entity->GetVar("value"); }
    bool Animating() { return m_entity->GetComponentByName("ic_value") != nullptr; }

    Entity* m_entity;
};

TEST_F(InterpolateTest, CurvesShapeTheRunAndTheEndIsExact)
{
    // Each run goes from 0 to 1, so the value is the curve's own output. At a quarter of the time
    // curve 2 gives 1 - 0.75 * 0.75 = 0.4375, and curve 5 gives 0.25 to the fourth power,
    // 0.00390625.
    const struct {
        uint32_t curve;
        float at250;
        float at500;
    } curves[] = {
        {0, 0.25f, 0.5f},           {1, 0.15625f, 0.5f},    {2, 0.4375f, 0.75f},          {3, 0.0625f, 0.25f},
        {4, 0.68359375f, 0.9375f},  {5, 0.00390625f, 0.0625f}, {6, 0.47265625f, 0.765625f}, {8, 0.25f, 0.5f},
    };
    for (const auto& c : curves) {
        Value()->SetFloat(0.0f);
        ASSERT_NE(Animate(VariantFromFloat(1.0f), 1000, c.curve, 0), nullptr);
        Wait(250);
        EXPECT_FLOAT_EQ(Value()->GetFloat(), c.at250) << "curve " << c.curve;
        Wait(250);
        EXPECT_FLOAT_EQ(Value()->GetFloat(), c.at500) << "curve " << c.curve;
        // Brings the total to 999 ms, the last moment before the end; one more completes the 1000.
        Wait(499);
        EXPECT_TRUE(Animating()) << "curve " << c.curve;
        Wait(1);
        EXPECT_EQ(Value()->GetFloat(), 1.0f) << "curve " << c.curve;
        EXPECT_FALSE(Animating()) << "curve " << c.curve;
    }
}

TEST_F(InterpolateTest, BlendsEachTypeByItsOwnRule)
{
    m_entity->GetVar("color")->SetUint32(MakeColor(255, 0, 0, 255));
    m_entity->GetVar("count")->SetInt32(-10);
    m_entity->GetVar("pos2d")->SetVector2({0.0f, 100.0f});
    m_entity->GetVar("name")->SetString("a");
    // The four runs have empty names and do not replace one another, so all of them work on the
    // entity at the same time.
    SetupInterpolateComponent(m_entity, "", "color", VariantFromUint32(MakeColor(0, 0, 255, 255)), 1000, 0, 8, 0,
                              TIMER_SYSTEM);
    SetupInterpolateComponent(m_entity, "", "count", VariantFromInt32(10), 1000, 0, 0, 0, TIMER_SYSTEM);
    SetupInterpolateComponent(m_entity, "", "pos2d", VariantFromVector2({40.0f, 0.0f}), 1000, 0, 0, 0, TIMER_SYSTEM);
    SetupInterpolateComponent(m_entity, "", "name", VariantFromString("b"), 1000, 0, 0, 0, TIMER_SYSTEM);
    Wait(250);
    // A quarter of the way: -10 + 0.25 * 20 = -5, and for the position 0.25 * 40 = 10 and 100 -
    // 0.25 * 100 = 75.
    EXPECT_EQ(m_entity->GetVar("count")->GetInt32(), -5);
    EXPECT_EQ(GetPos2DEntity(m_entity), CL_Vec2<float>(10.0f, 75.0f));
    EXPECT_EQ(m_entity->GetVar("name")->GetString(), "a");
    EXPECT_TRUE(Logged("Interpolate: Don't handle this combination yet"));
    Wait(250);
    // Halfway, red and blue are both at 127.5, cut to 127 (0x7F) whether the channel rises or
    // falls.
    EXPECT_EQ(m_entity->GetVar("color")->GetUint32(), MakeColor(0x7F, 0, 0x7F, 0xFF));
    Wait(500);
    // A type that cannot blend still takes the end value when the run ends.
    EXPECT_EQ(m_entity->GetVar("name")->GetString(), "b");
}

TEST_F(InterpolateTest, EndKindsBounceLoopAndStop)
{
    // Bounce twice: there and back, ending exactly on the start value.
    InterpolateComponent* bounce = Animate(VariantFromFloat(1.0f), 100, 0, 1);
    // Each leg counts as one play, so 2 covers the way there and back: 1 at 100 ms, 0.5 at 150, 0
    // at 200.
    bounce->GetVar("deleteAfterPlayCount")->SetUint32(2);
    Wait(100);
    EXPECT_TRUE(Animating());
    Wait(50);
    EXPECT_FLOAT_EQ(Value()->GetFloat(), 0.5f);
    Wait(50);
    EXPECT_EQ(Value()->GetFloat(), 0.0f);
    EXPECT_FALSE(Animating());

    // Loop: back to the start at each end; removed on the update after the second end.
    InterpolateComponent* loop = Animate(VariantFromFloat(1.0f), 100, 0, 2);
    loop->GetVar("deleteAfterPlayCount")->SetUint32(2);
    Wait(100);
    EXPECT_EQ(Value()->GetFloat(), 0.0f);
    EXPECT_EQ(loop->GetVar("playCount")->GetUint32(), 1u);
    Wait(100);
    EXPECT_EQ(loop->GetVar("playCount")->GetUint32(), 2u);
    EXPECT_TRUE(Animating());
    Wait(0);
    EXPECT_FALSE(Animating());

    // Stop: the resting value is put in place and the component stays to run again.
    InterpolateComponent* stop = Animate(VariantFromFloat(1.0f), 100, 0, 3);
    // Takes the place of the target 1 at the end. The restart below begins at this value, so after
    // half its time it is 0.25 + 0.5 * 0.75 = 0.625.
    stop->GetVar("set_value_on_finish")->SetFloat(0.25f);
    Wait(100);
    EXPECT_EQ(Value()->GetFloat(), 0.25f);
    EXPECT_FALSE(stop->IsActive());
    stop->GetVar("duration_ms")->SetUint32(100);
    Wait(50);
    EXPECT_FLOAT_EQ(Value()->GetFloat(), 0.625f);
}

TEST_F(InterpolateTest, StoppingKeepsTheValueAndAnUnknownEndKeepsCounting)
{
    InterpolateComponent* run = Animate(VariantFromFloat(1.0f), 1000, 0, 7);
    Wait(400);
    // A duration of 0 stops the run where it is, at 0.4, without removing the component.
    run->GetVar("duration_ms")->SetUint32(0);
    Wait(400);
    EXPECT_FLOAT_EQ(Value()->GetFloat(), 0.4f);

    run->GetVar("duration_ms")->SetUint32(100);
    Wait(100);
    // End kind 7 neither removes nor stops the run, so this update counts a second end although no
    // time has passed.
    Wait(0);
    EXPECT_TRUE(Logged("ERROR: Unknown OnFinish type"));
    EXPECT_EQ(run->GetVar("playCount")->GetUint32(), 2u);
    EXPECT_TRUE(run->IsActive());
}

TEST_F(InterpolateTest, NothingStartsWithoutAVariable)
{
    auto* bare = m_entity->AddComponent(MakeInterpolateComponent());
    bare->GetVar("target")->SetFloat(1.0f);
    bare->GetVar("duration_ms")->SetUint32(100);
    EXPECT_TRUE(Logged("ERROR: Must set var_name before setting duration_ms, which starts the process"));
    // Naming the variable afterwards does not make up for the refused start.
    bare->GetVar("var_name")->SetString("value");
    EXPECT_FALSE(bare->IsActive());
    Wait(50);
    EXPECT_EQ(Value()->GetFloat(), 0.0f);
    EXPECT_EQ(SetupInterpolateComponent(m_entity, "", "missing", VariantFromFloat(1.0f), 100, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(SetupInterpolateComponent(nullptr, "", "value", VariantFromFloat(1.0f), 100, 0, 0, 0, 0), nullptr);
}

TEST_F(InterpolateTest, ANamedRunIsRetargetedFromWhereItIs)
{
    Animate(VariantFromFloat(1.0f), 1000, 0, 0);
    Wait(500);
    // The name is the same, so the existing component is reused and starts from the current 0.5.
    // Half of the way to 0 gives 0.25.
    Animate(VariantFromFloat(0.0f), 1000, 0, 0);
    size_t named = 0;
    for (EntityComponent* component : m_entity->GetComponents())
        named += component->GetName() == "ic_value" ? 1 : 0;
    EXPECT_EQ(named, 1u);
    Wait(500);
    EXPECT_FLOAT_EQ(Value()->GetFloat(), 0.25f);
}

TEST_F(InterpolateTest, DelayedStartsAndPausedGameTime)
{
    Animate(VariantFromFloat(1.0f), 100, 0, 0, "ic_value", 300, TIMER_GAME);
    Wait(299);
    EXPECT_EQ(Value()->GetFloat(), 0.0f);
    // Reaches the 300 ms delay; the run's own 100 ms count from this update, so 50 more give 0.5.
    Wait(1);
    Wait(50);
    EXPECT_FLOAT_EQ(Value()->GetFloat(), 0.5f);

    // The run on game time stands still for the whole second, while the new one on system time
    // moves on.
    m_gamePaused = true;
    m_app->GetGameTimer()->SetPaused(true);
    Wait(1000);
    EXPECT_FLOAT_EQ(Value()->GetFloat(), 0.5f);
    m_entity->GetVar("other")->SetFloat(0.0f);
    SetupInterpolateComponent(m_entity, "", "other", VariantFromFloat(1.0f), 100, 0, 0, 0, TIMER_SYSTEM);
    Wait(50);
    EXPECT_FLOAT_EQ(m_entity->GetVar("other")->GetFloat(), 0.5f);
}

TEST_F(InterpolateTest, AComponentVariableStopsMovingWhenItsComponentDies)
{
    EntityComponent* holder = m_entity->AddComponent(std::make_unique<EntityComponent>());
    holder->SetName("holder");
    holder->GetVar("level")->SetFloat(0.0f);
    auto* run = m_entity->AddComponent(MakeInterpolateComponent());
    // Set before var_name, since the component is looked up once the variable's name is given, as
    // the error for nobody shows below.
    run->GetVar("component_name")->SetString("holder");
    run->GetVar("var_name")->SetString("level");
    run->GetVar("target")->SetFloat(1.0f);
    run->GetVar("timingSystem")->SetUint32(TIMER_SYSTEM);
    run->GetVar("set_value_on_finish")->SetFloat(9.0f);
    run->GetVar("duration_ms")->SetUint32(100);
    Wait(50);
    EXPECT_FLOAT_EQ(holder->GetVar("level")->GetFloat(), 0.5f);

    m_entity->RemoveComponentByAddress(holder);
    // An update at 70 of 100 ms, with the holder already gone: the run has no variable left to
    // write to, but is still there to be removed.
    Wait(20);
    m_entity->RemoveComponentByAddress(run);

    auto* lost = m_entity->AddComponent(MakeInterpolateComponent());
    lost->GetVar("component_name")->SetString("nobody");
    lost->GetVar("var_name")->SetString("level");
    EXPECT_TRUE(Logged("ERROR: InterpolateComponent Interpolate is unable to find component nobody to set its var level"));
}

TEST_F(InterpolateTest, AnUnsetTargetRunsWithoutChangingAnything)
{
    auto* run = m_entity->AddComponent(MakeInterpolateComponent());
    run->GetVar("var_name")->SetString("value");
    run->GetVar("duration_ms")->SetUint32(100);
    // Five times the duration: with no target the run neither ends nor writes.
    Wait(500);
    EXPECT_TRUE(run->IsActive());
    EXPECT_EQ(Value()->GetFloat(), 0.0f);
}

TEST_F(InterpolateTest, ANewRunDuringABackwardLegStartsBackward)
{
    InterpolateComponent* bounce = Animate(VariantFromFloat(1.0f), 100, 0, 1);
    Wait(100);
    Wait(50);
    EXPECT_FLOAT_EQ(Value()->GetFloat(), 0.5f);
    // Restarting keeps the backward direction. The new run spans the current 0.5 and the target 1,
    // so it begins at 1 and is at 0.75 after half its time.
    bounce->GetVar("duration_ms")->SetUint32(100);
    Wait(0);
    EXPECT_EQ(Value()->GetFloat(), 1.0f);
    Wait(50);
    EXPECT_FLOAT_EQ(Value()->GetFloat(), 0.75f);
}

}  // namespace
