// The gem counter: the count toward the wallet with its shrinking steps and exact landing, the grouped
// digits, the pick-up sound at most every 50 ms, the icon left of its corner with "GemTouch" placed
// over it once per request, nothing drawn while the HUD is hidden, and the effect manager's gems
// landing on it.
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/GameTimer.h"
#include "engine/gui/EntityAccessors.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/RenderBuxComponent.h"
#include "source/particles/GameEffectManagerHost.h"
#include "source/session/GameLogicComponent.h"
#include "tests/source/hud/HudAppTest.h"
#include "tests/support/game/SoundRecorder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kCountFrameMs = 20;
const CL_Vec2<float> kCounterCorner{600.0f, 100.0f};

class GemCounterTest : public HudAppTest {
protected:
    GemCounterTest()
    {
        // An icon twice as wide as high, in red.
        WritePicture("interface/cash_icon_overlay.hxtex", 64, 32, {255, 0, 0, 255});
        // Frames of 20 ms make the frame factor 1: one step per frame.
        for (size_t i = 0; i < GameTimer::kRecentFrameCount; ++i)
            Frame();
    }

    void Frame()
    {
        m_system.Clock().AdvanceMs(kCountFrameMs);
        m_app->Update();
    }
    // "BuxEnt" with its counter under "GUI", showing `shown`; the wallet then holds `wallet`.
    RenderBuxComponent* MakeCounter(int32_t shown, int32_t wallet)
    {
        GetGameLogic()->m_gems = shown;
        Entity* bux = Find("GUI")->AddEntity(new Entity("BuxEnt"));
        SetPos2DEntity(bux, kCounterCorner);
        RenderBuxComponent* counter = bux->AddComponent(MakeRenderBuxComponent());
        GetGameLogic()->m_gems = wallet;
        return counter;
    }
    Entity* MakeGemTouch() { return Find("GUI")->AddEntity(new Entity("GemTouch")); }
    void Draw()
    {
        m_app->Draw();
        Kit().Frame();
    }
    // Pick-up sounds among the sounds the app played (its music and others go by too).
    static size_t CountPickupSounds(const testsupport::SoundRecorder& sounds)
    {
        return static_cast<size_t>(std::count(sounds.played.begin(), sounds.played.end(), "audio/gem_pickup.wav"));
    }
    bool IsIconRed(float x, float y) const
    {
        const platform::render::Pixel pixel = At(static_cast<int32_t>(x), static_cast<int32_t>(y));
        return pixel.r > 200 && pixel.g < 50 && pixel.b < 50;
    }
};

TEST_F(GemCounterTest, CountsWithAStepThatShrinksNearTheWallet)
{
    struct Case {
        int32_t shown;
        int32_t wallet;
        float afterOneFrame;
    };
    const Case cases[] = {
        {0, 5000, 200.0f}, {0, 1000, 200.0f}, {0, 999, 20.0f},  {0, 100, 20.0f},  {0, 99, 2.0f},
        {0, 11, 2.0f},     {0, 10, 0.2f},     {5000, 0, 4800.0f}, {50, 40, 49.8f},
    };
    for (const Case& c : cases) {
        RenderBuxComponent* counter = MakeCounter(c.shown, c.wallet);
        EXPECT_FALSE(counter->IsCounting());
        Frame();
        EXPECT_FLOAT_EQ(counter->GetShownAmount(), static_cast<float>(c.shown)) << "stands until told to count";
        counter->StartCounting();
        Frame();
        EXPECT_FLOAT_EQ(counter->GetShownAmount(), c.afterOneFrame) << c.shown << " to " << c.wallet;
        Find("GUI")->RemoveEntitiesByNameNow("BuxEnt");
    }

    // 0 to 5,000: 21 steps of 200 reach 4,200, 36 of 20 reach 4,920, 35 of 2 reach 4,990, then
    // steps of 0.2 land on the wallet exactly and the count stops.
    RenderBuxComponent* counter = MakeCounter(0, 5000);
    counter->StartCounting();
    const auto runFrames = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            Frame();
    };
    runFrames(21);
    EXPECT_FLOAT_EQ(counter->GetShownAmount(), 4200.0f);
    runFrames(36);
    EXPECT_FLOAT_EQ(counter->GetShownAmount(), 4920.0f);
    runFrames(35);
    EXPECT_FLOAT_EQ(counter->GetShownAmount(), 4990.0f);
    runFrames(51);
    EXPECT_EQ(counter->GetShownAmount(), 5000.0f);
    EXPECT_FALSE(counter->IsCounting());
    EXPECT_EQ(counter->GetText(), "5,000");
}

TEST_F(GemCounterTest, ShowsTheWholeAmountWithCommasBetweenGroupsOfThree)
{
    const std::pair<int32_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1000000, "1,000,000"}, {1234567, "1,234,567"},
    };
    RenderBuxComponent* counter = MakeCounter(0, 0);
    for (const auto& [gems, text] : cases) {
        GetGameLogic()->m_gems = gems;
        counter->SnapToWallet();
        EXPECT_EQ(counter->GetText(), text);
    }
}

TEST_F(GemCounterTest, CountingPlaysThePickupSoundAtMostEvery50Ms)
{
    testsupport::SoundRecorder sounds;
    // 0 to 3 in steps of 0.2: the text changes at 1, 2 and 3, each 100 ms apart, with a sound each.
    RenderBuxComponent* counter = MakeCounter(0, 3);
    counter->StartCounting();
    std::vector<std::string> texts;
    for (int i = 0; i < 20 && counter->IsCounting(); ++i) {
        Frame();
        if (texts.empty() || texts.back() != counter->GetText())
            texts.push_back(counter->GetText());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(CountPickupSounds(sounds), 3u);
    Find("GUI")->RemoveEntitiesByNameNow("BuxEnt");

    // 0 to 30 in steps of 2: a new text every 20 ms frame, a sound only every third frame.
    const size_t before = CountPickupSounds(sounds);
    counter = MakeCounter(0, 30);
    counter->StartCounting();
    std::vector<size_t> soundsAfterFrame;
    for (int i = 0; i < 7; ++i) {
        Frame();
        soundsAfterFrame.push_back(CountPickupSounds(sounds) - before);
    }
    EXPECT_EQ(counter->GetText(), "14");
    EXPECT_EQ(soundsAfterFrame, (std::vector<size_t>{1, 1, 1, 2, 2, 2, 3}));
}

TEST_F(GemCounterTest, DrawsTheIconLeftOfItsCornerAndPlacesTheTouchAreaWhenAsked)
{
    RenderBuxComponent* counter = MakeCounter(1234, 1234);
    Entity* touch = MakeGemTouch();
    Draw();
    // The icon's upper-right corner is "pos2d"; it is as high as the text and keeps its aspect.
    const float height = GetSize2DEntity(touch).y;
    ASSERT_GT(height, 0.0f);
    EXPECT_EQ(GetSize2DEntity(touch), CL_Vec2<float>(2.0f * height, height));
    EXPECT_EQ(GetPos2DEntity(touch), kCounterCorner);
    EXPECT_EQ(touch->GetVar("alignment")->GetUint32(), 3u);
    EXPECT_TRUE(IsIconRed(kCounterCorner.x - 2.0f, kCounterCorner.y + height / 2.0f));
    EXPECT_FALSE(IsIconRed(kCounterCorner.x + 2.0f, kCounterCorner.y + height / 2.0f));
    EXPECT_FALSE(IsIconRed(kCounterCorner.x - 2.0f * height - 2.0f, kCounterCorner.y + height / 2.0f));
    EXPECT_EQ(GetGemTargetPoint(), kCounterCorner - CL_Vec2<float>(height, height));

    // A moved counter takes the touch area along only after a request.
    const CL_Vec2<float> moved{500.0f, 300.0f};
    SetPos2DEntity(counter->GetParent(), moved);
    Draw();
    EXPECT_EQ(GetPos2DEntity(touch), kCounterCorner);
    EXPECT_EQ(GetGemTargetPoint(), moved - CL_Vec2<float>(height, height));
    counter->RequestTouchLayout();
    Draw();
    EXPECT_EQ(GetPos2DEntity(touch), moved);
}

TEST_F(GemCounterTest, DrawsNothingWhileTheHudIsHidden)
{
    MakeCounter(7, 7);
    Entity* touch = MakeGemTouch();
    m_app->SetUIHidden(true);
    Draw();
    EXPECT_EQ(GetPos2DEntity(touch), CL_Vec2<float>(0.0f, 0.0f));
    EXPECT_FALSE(IsIconRed(kCounterCorner.x - 2.0f, kCounterCorner.y + 2.0f));
    m_app->SetUIHidden(false);
    Draw();
    EXPECT_EQ(GetPos2DEntity(touch), kCounterCorner);
    EXPECT_TRUE(IsIconRed(kCounterCorner.x - 2.0f, kCounterCorner.y + 2.0f));
}

TEST_F(GemCounterTest, FlyingGemsLandOnTheCounterAtTheInventorysIconScale)
{
    IEffectManagerHost& host = GetGameEffectManagerHost();
    RenderBuxComponent* counter = MakeCounter(10, 25);
    Draw();
    EXPECT_EQ(host.GetGemsCounterPoint(), GetGemTargetPoint());
    EXPECT_NE(host.GetGemsCounterPoint(), CL_Vec2<float>(0.0f, 0.0f));
    // Gems arriving start the count.
    host.ReleaseGemsHold();
    EXPECT_TRUE(counter->IsCounting());

    // Without a measured inventory the icons keep their size.
    InventoryLayout& layout = GetInventoryLayout();
    const float savedScale = layout.uiScale;
    layout.uiScale = 0.0f;
    EXPECT_FLOAT_EQ(host.GetHudIconScale(), 1.0f);
    layout.uiScale = 2.0f;
    EXPECT_FLOAT_EQ(host.GetHudIconScale(), 2.0f);
    layout.uiScale = savedScale;
}

}  // namespace
