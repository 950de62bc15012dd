// The HUD a newcomer meets in the demo world, in the shell client's window at 1280 x 720 and at
// 1024 x 768, played with the window's mouse and keys:
// - the inventory panel raised by a tap on its handle is drawn over the gem counter and takes the
//   presses there (at 1280 x 720 its TRASH button lies under the counter);
// - the counter's touch area is its icon with ten pixels round it, as its Part places it: a press on
//   the icon asks for the store, one on the number beside it does not;
// - the panel's search switch (the demo enables the inventory's tabs and search) hides the search box,
//   the grid taking its room, and shows it again; below the box a press on a cell picks its item;
// - a screen that hides the console (the pause menu, the store, the help menu) takes the console's
//   pull tab away with it, and gives it back as it closes;
// - the help menu and the community hub, whose frames reach the bar's column, take the gem counter
//   away with the bar while they stand.
// And on the first start's age menu, as its slider's Part has it: a press on the track leaves the age,
// a drag of the knob sets it.
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/util/ScreenUtils.h"
#include "platform/window/WindowMessage.h"
#include "source/App.h"
#include "source/session/GameLogicComponent.h"
#include "source/hud/InventoryComponent.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/RenderBuxComponent.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/DemoStore.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

struct HudScreenSize {
    int32_t width;
    int32_t height;
    // Whether the raised panel's TRASH button lies under the gem counter's icon at this size.
    bool trashUnderTheCounter;
};
constexpr HudScreenSize kHudSizes[] = {{1280, 720, true}, {1024, 768, false}};

// The screens' and the panel's slides and fades are over by then (half a second each).
constexpr uint32_t kNewcomerSettleMs = 600;

struct HudRect {
    float left;
    float top;
    float right;
    float bottom;

    bool Meets(const HudRect& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    HudRect Inset(float by) const { return {left + by, top + by, right - by, bottom - by}; }
    HudRect Within(const HudRect& other) const
    {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
    CL_Vec2<float> Middle() const { return {(left + right) / 2.0f, (top + bottom) / 2.0f}; }
};

HudRect HudRectOf(Entity* entity)
{
    const CL_Vec2<float> at = GetScreenPositionEntity(entity, {});
    const CL_Vec2<float> size = GetSize2DEntity(entity);
    return {at.x, at.y, at.x + size.x, at.y + size.y};
}

Entity* HudPart(const char* name) { return GetEntityRoot()->GetEntityByName(name); }
float AlphaOf(Entity* entity) { return entity->GetVar("alpha")->GetFloat(); }

class NewcomerHudTest : public testsupport::ShellClientTest, public ::testing::WithParamInterface<HudScreenSize> {
protected:
    void SetUp() override
    {
        m_system.Desktop().SetSize({GetParam().width, GetParam().height});
        SetDemoClockRunning(false);
    }
    ::testing::AssertionResult EnterTheWorld()
    {
        if (::testing::AssertionResult started = StartClientForAPlayer(); !started)
            return started;
        if (::testing::AssertionResult entered = EnterTheDemoWorld(); !entered)
            return entered;
        RunFor(kNewcomerSettleMs, kSlowFrameMs);
        if (GetScreenWidth() != GetParam().width || GetScreenHeight() != GetParam().height)
            return ::testing::AssertionFailure() << "the window is " << GetScreenWidth() << " x " << GetScreenHeight();
        return ::testing::AssertionSuccess();
    }
    void PressAt(CL_Vec2<float> point, uint32_t settleMs = kNewcomerSettleMs)
    {
        const auto x = static_cast<int32_t>(point.x);
        const auto y = static_cast<int32_t>(point.y);
        m_window.MouseMove(x, y);
        Frame(kSlowFrameMs);
        m_window.MouseButton(platform::window::kMsgLeftButtonDown, x, y);
        Frame(kSlowFrameMs);
        m_window.MouseButton(platform::window::kMsgLeftButtonUp, x, y);
        RunFor(settleMs, kSlowFrameMs);
    }
    void Key(uint32_t key)
    {
        m_window.KeyDown(key);
        m_window.KeyUp(key);
        RunFor(kNewcomerSettleMs, kSlowFrameMs);
    }
    // The texts the client sent that start with `start`.
    size_t Asks(const std::string& start) const
    {
        size_t asks = 0;
        for (const testsupport::ReceivedMessage& message : m_server.GetReceived())
            asks += message.Text().rfind(start, 0) == 0 ? 1 : 0;
        return asks;
    }
    size_t StoreAsks() const { return Asks("action|store\n"); }
    // The gem counter's icon as it was drawn: its upper-right corner the counter's place, its side
    // twice the distance from there to the point where flying gems land.
    HudRect CounterIcon()
    {
        const CL_Vec2<float> corner = GetScreenPositionEntity(HudPart("BuxEnt"), {});
        const float side = 2.0f * (corner.x - GetGemTargetPoint().x);
        return {corner.x - side, corner.y, corner.x, corner.y + side};
    }
    void RaiseThePanel()
    {
        ASSERT_TRUE(Click(HudPart("InventoryGrab")));
        RunFor(kNewcomerSettleMs, kSlowFrameMs);
    }
};

// The rectangle of the picture, compared pixel for pixel.
bool SameHudRegion(const platform::render::Framebuffer& a, const platform::render::Framebuffer& b, const HudRect& r)
{
    for (auto y = static_cast<int32_t>(r.top); y < static_cast<int32_t>(r.bottom); ++y) {
        for (auto x = static_cast<int32_t>(r.left); x < static_cast<int32_t>(r.right); ++x) {
            if (!(a.GetPixel(x, y) == b.GetPixel(x, y)))
                return false;
        }
    }
    return true;
}

// One world entered for the gem counter and the panel: a start costs more than all of it.
TEST_P(NewcomerHudTest, TheGemCounterAndTheRaisedInventoryPanel)
{
    ASSERT_TRUE(EnterTheWorld());
    {
        SCOPED_TRACE("the counter's icon and its number, the panel at rest");
        const HudRect icon = CounterIcon();
        // The number stands left of the icon, well clear of the ten pixels round it.
        PressAt({icon.left - 30.0f, icon.Middle().y});
        EXPECT_EQ(StoreAsks(), 0u);
        PressAt(icon.Middle());
        EXPECT_EQ(StoreAsks(), 1u);
        ASSERT_TRUE(RunUntil([] { return HudPart("StoreMenu") != nullptr; }, "the store", kSlowFrameMs));
        RunFor(kNewcomerSettleMs, kSlowFrameMs);
        ASSERT_TRUE(Click(HudPart("StoreContainer")->GetEntityByName("Back")));
        ASSERT_TRUE(RunUntil([] { return HudPart("StoreContainer") == nullptr; }, "the store to close", kSlowFrameMs));
        RunFor(kNewcomerSettleMs, kSlowFrameMs);
    }
    RaiseThePanel();
    {
        SCOPED_TRACE("the raised panel over the counter");
        const HudRect trash = HudRectOf(HudPart("TRASH"));
        const HudRect icon = CounterIcon();
        ASSERT_EQ(trash.Meets(icon), GetParam().trashUnderTheCounter);
        // The TRASH button's face (its rounded corners are see-through) looks the same with the counter
        // as without it.
        Frame(kSlowFrameMs);
        const platform::render::Framebuffer withCounter = Picture();
        SetAlphaEntity(HudPart("BuxEnt"), 0.0f);
        Frame(kSlowFrameMs);
        EXPECT_TRUE(SameHudRegion(withCounter, Picture(), trash.Inset(3.0f))) << "the counter is drawn over TRASH";
        SetAlphaEntity(HudPart("BuxEnt"), 1.0f);
        const size_t asked = StoreAsks();
        const size_t trashed = Asks("action|trash\n");
        PressAt(GetParam().trashUnderTheCounter ? icon.Within(trash).Middle() : icon.Middle());
        EXPECT_EQ(StoreAsks(), asked + (GetParam().trashUnderTheCounter ? 0u : 1u))
            << "a press on the counter's icon asks for the store only where no button of the panel lies";
        if (GetParam().trashUnderTheCounter) {
            EXPECT_EQ(Asks("action|trash\n"), trashed + 1) << "the press did not reach TRASH";
            // The demo answers with a dialog, which the back key answers.
            ASSERT_TRUE(RunUntil([] { return HudPart("GenericDialog") != nullptr; }, "the trash dialog", kSlowFrameMs));
            RunFor(kNewcomerSettleMs, kSlowFrameMs);
            Key(platform::window::kVkEscape);
            ASSERT_TRUE(RunUntil([] { return HudPart("GenericDialog") == nullptr; }, "the dialog to close", kSlowFrameMs));
            RunFor(kNewcomerSettleMs, kSlowFrameMs);
        } else {
            ASSERT_TRUE(RunUntil([] { return HudPart("StoreMenu") != nullptr; }, "the store", kSlowFrameMs));
            RunFor(kNewcomerSettleMs, kSlowFrameMs);
            ASSERT_TRUE(Click(HudPart("StoreContainer")->GetEntityByName("Back")));
            ASSERT_TRUE(RunUntil([] { return HudPart("StoreContainer") == nullptr; }, "the store to close", kSlowFrameMs));
            RunFor(kNewcomerSettleMs, kSlowFrameMs);
        }
    }
    Entity* box = HudPart("InventorySearchBoxBG");
    ASSERT_NE(box, nullptr) << "the panel has no search box";
    {
        SCOPED_TRACE("a press on a grid cell under the search box");
        ASSERT_FLOAT_EQ(AlphaOf(box), 1.0f);
        const InventoryComponent* grid = GetInventoryComponent();
        ASSERT_NE(grid, nullptr);
        ASSERT_GE(grid->GetEntries().size(), 3u);
        // The first row's second and third cells, pressed where they are drawn (the fist is first).
        for (size_t cell = 1; cell <= 2; ++cell) {
            const InventoryComponent::Entry entry = grid->GetEntries()[cell];
            PressAt({entry.x, entry.y + GetInventoryLayout().slotSize / 2.0f}, 3 * kSlowFrameMs);
            EXPECT_EQ(GetGameLogic()->m_selectedItem, entry.itemID) << "cell " << cell;
        }
    }
    {
        SCOPED_TRACE("the search switch");
        Entity* gridArea = HudPart("InventoryBGMenu")->GetEntityByName("scroll");
        ASSERT_NE(gridArea, nullptr);
        const float searchHeight = GetInventoryLayout().searchBoxHeight;
        ASSERT_GT(searchHeight, 0.0f);
        const float gridTop = GetPos2DEntity(gridArea).y;
        ASSERT_TRUE(Click(HudPart("SearchSwitcher")));
        RunFor(kNewcomerSettleMs, kSlowFrameMs);
        EXPECT_FLOAT_EQ(AlphaOf(box), 0.0f) << "the search box stays";
        EXPECT_FLOAT_EQ(GetPos2DEntity(gridArea).y, gridTop - searchHeight) << "the grid keeps its place";
        ASSERT_TRUE(Click(HudPart("SearchSwitcher")));
        RunFor(kNewcomerSettleMs, kSlowFrameMs);
        EXPECT_FLOAT_EQ(AlphaOf(box), 1.0f);
        EXPECT_FLOAT_EQ(GetPos2DEntity(gridArea).y, gridTop);
    }
}

TEST_P(NewcomerHudTest, AScreenThatHidesTheConsoleTakesItsPullTab)
{
    ASSERT_TRUE(EnterTheWorld());
    Entity* tab = HudPart("ConsoleGrab");
    ASSERT_NE(tab, nullptr);
    ASSERT_FLOAT_EQ(AlphaOf(tab), 1.0f);
    struct Screen {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
    };
    const Screen screens[] = {
        {"the pause menu", [&] { Key(platform::window::kVkEscape); }, [&] { Key(platform::window::kVkEscape); }},
        {"the store", [&] { PressAt(CounterIcon().Middle()); },
         [&] { ASSERT_TRUE(Click(HudPart("StoreContainer")->GetEntityByName("Back"))); }},
        {"the help menu",
         [&] {
             m_server.SendCall(VariantListFromTwo(VariantFromString("OnHelpRequest"),
                                                  VariantFromString(testsupport::DemoHelpMenu())));
         },
         [&] { ASSERT_TRUE(Click(HudPart("HelpMenuContainer")->GetEntityByName("Back"))); }},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        screen.open();
        RunFor(kNewcomerSettleMs, kSlowFrameMs);
        EXPECT_FLOAT_EQ(AlphaOf(tab), 0.0f) << "the pull tab stays over " << screen.name;
        screen.close();
        RunFor(kNewcomerSettleMs, kSlowFrameMs);
        EXPECT_FLOAT_EQ(AlphaOf(tab), 1.0f) << "the pull tab is not back after " << screen.name;
    }
}

// The help menu and the community hub reach the bar's column, where the gem counter would stand in
// their frame, cut by its edge: they take the bar with them, as the store does, and give it back.
TEST_P(NewcomerHudTest, TheServersMenusOverTheBarsColumnTakeTheGemCounter)
{
    ASSERT_TRUE(EnterTheWorld());
    struct Screen {
        const char* name;
        const char* container;
        std::function<void()> open;
        // After its Back: the hub's leads to the friends dialog, which the back key closes.
        std::function<void()> afterBack;
    };
    const Screen screens[] = {
        {"the help menu", "HelpMenuContainer",
         [&] {
             m_server.SendCall(VariantListFromTwo(VariantFromString("OnHelpRequest"),
                                                  VariantFromString(testsupport::DemoHelpMenu())));
         },
         [] {}},
        {"the community hub", "CommunityHubContainer",
         [&] {
             m_server.SendCall(VariantListFromTwo(VariantFromString("OnCommunityHubRequest"),
                                                  VariantFromString(testsupport::DemoHubPage("community_main"))));
         },
         [&] {
             ASSERT_TRUE(RunUntil([] { return HudPart("GenericDialog") != nullptr; }, "the friends dialog",
                                  kSlowFrameMs));
             RunFor(kNewcomerSettleMs, kSlowFrameMs);
             Key(platform::window::kVkEscape);
         }},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        ASSERT_NE(HudPart("BuxEnt"), nullptr);
        screen.open();
        ASSERT_TRUE(RunUntil([&] { return HudPart(screen.container) != nullptr; }, screen.name, kSlowFrameMs));
        RunFor(kNewcomerSettleMs, kSlowFrameMs);
        Entity* container = HudPart(screen.container);
        EXPECT_EQ(HudPart("BuxEnt"), nullptr) << "the gem counter stands in the frame of " << screen.name;
        EXPECT_EQ(HudPart("GemTouch"), nullptr);
        ASSERT_TRUE(Click(container->GetEntityByName("Back")));
        RunFor(kNewcomerSettleMs, kSlowFrameMs);
        screen.afterBack();
        RunFor(kNewcomerSettleMs, kSlowFrameMs);
        EXPECT_NE(HudPart("BuxEnt"), nullptr) << "the gem counter is not back after " << screen.name;
    }
}

TEST_P(NewcomerHudTest, ThePressOnTheAgeSlidersTrackLeavesTheAgeAndADragOfTheKnobSetsIt)
{
    ASSERT_TRUE(StartClient(false));
    RunFor(2000, kSlowFrameMs);
    ASSERT_TRUE(Click(HudPart("Online")));
    ASSERT_TRUE(RunUntil([] { return HudPart("AgeSlider") != nullptr; }, "the age menu", kSlowFrameMs));
    RunFor(kNewcomerSettleMs, kSlowFrameMs);
    const HudRect track = HudRectOf(HudPart("AgeSlidersliderBackground"));
    PressAt({track.left + 0.75f * (track.right - track.left), track.Middle().y});
    EXPECT_EQ(GetApp()->GetPlayerAge(), 0) << "a press on the track moved the knob";

    const CL_Vec2<float> knob = HudRectOf(HudPart("AgeSlider")->GetEntityByName("sliderButton")).Middle();
    const auto x = static_cast<int32_t>(knob.x);
    const auto y = static_cast<int32_t>(knob.y);
    m_window.MouseMove(x, y);
    Frame(kSlowFrameMs);
    m_window.MouseButton(platform::window::kMsgLeftButtonDown, x, y);
    Frame(kSlowFrameMs);
    for (int32_t step = 1; step <= 10; ++step) {
        m_window.MouseMove(x + step * 20, y);
        Frame(kSlowFrameMs);
    }
    m_window.MouseButton(platform::window::kMsgLeftButtonUp, x + 200, y);
    RunFor(kNewcomerSettleMs, kSlowFrameMs);
    EXPECT_GT(GetApp()->GetPlayerAge(), 0) << "the knob's drag set no age";
}

INSTANTIATE_TEST_SUITE_P(Sizes, NewcomerHudTest, ::testing::ValuesIn(kHudSizes),
                         [](const ::testing::TestParamInfo<HudScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
