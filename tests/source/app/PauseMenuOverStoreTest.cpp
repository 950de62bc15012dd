// The pause menu opened over the store (the back key while the store stands), in the demo world as the
// player plays it: its dimmed layer takes every press over the whole window. A press on a part of the
// store that the layer covers, outside the menu's column (an item, a tab, the store's close cross),
// given as a real window gives it (the pointer moved there, the button down and up over frames),
// reaches nothing beneath: no purchase question, no page asked of the server, the store still open.
// Once Back closes the pause menu, the same press on the item asks its question; a press on the
// store's close cross while the closing menu still fades out closes the store.
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityInputState.h"
#include "engine/util/ScreenUtils.h"
#include "platform/window/WindowMessage.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

namespace win = platform::window;

constexpr uint32_t kPressStepMs = 50;
// Past the fades of a screen that opens or closes.
constexpr uint32_t kSettledMs = 600;

Entity* Shown(const std::string& name) { return GetEntityRoot()->GetEntityByName(name); }

class PauseMenuOverStoreTest : public testsupport::ShellClientTest {
protected:
    void SetUp() override
    {
        SetDemoClockRunning(false);
        ASSERT_TRUE(StartClientForAPlayer());
        ASSERT_TRUE(EnterTheDemoWorld());
        RunFor(kSettledMs, kPressStepMs);
    }

    // A press as a player's mouse gives it; then the screens settle.
    void PressAsAMouseDoes(Entity* part)
    {
        ShellClientTest::PressAsAMouseDoes(part, kPressStepMs);
        RunFor(kSettledMs, kPressStepMs);
    }
    size_t StoreTextsSent() const
    {
        size_t count = 0;
        for (const testsupport::ReceivedMessage& message : m_server.GetReceived())
            count += message.Text().starts_with("action|buy") || message.Text().starts_with("action|store") ? 1 : 0;
        return count;
    }
    ::testing::AssertionResult OpenStore()
    {
        if (::testing::AssertionResult pressed = Click(Shown("GemTouch")); !pressed)
            return pressed;
        ::testing::AssertionResult standing = RunUntil([] { return Shown("gems_rain") != nullptr; }, "the store",
                                                       kPressStepMs);
        RunFor(kSettledMs, kPressStepMs);
        return standing;
    }
    ::testing::AssertionResult OpenPauseMenuByTheBackKey()
    {
        m_window.KeyDown(win::kVkEscape);
        m_window.KeyUp(win::kVkEscape);
        ::testing::AssertionResult standing =
            RunUntil([] { return Shown("PauseMenu") != nullptr; }, "the pause menu", kPressStepMs);
        RunFor(kSettledMs, kPressStepMs);
        return standing;
    }
    // Whether the part's middle is clear of the pause menu's buttons (over its dimmed layer or its panel).
    static bool ClearOfThePauseMenusButtons(Entity* part)
    {
        const CL_Vec2<float> at = GetScreenPositionEntity(part, {}) + GetSize2DEntity(part) * 0.5f;
        for (Entity* child : Shown("PauseMenuSub")->GetChildren()) {
            if (!child->GetComponentByName("Button2D"))
                continue;
            const CL_Vec2<float> from = GetScreenPositionEntity(child, {});
            const CL_Vec2<float> to = from + GetSize2DEntity(child);
            if (at.x >= from.x && at.x <= to.x && at.y >= from.y && at.y <= to.y)
                return false;
        }
        return true;
    }
};

TEST_F(PauseMenuOverStoreTest, ThePauseMenusDimmedLayerTakesThePressesOverTheStore)
{
    ASSERT_TRUE(OpenStore());
    ASSERT_TRUE(OpenPauseMenuByTheBackKey());
    ASSERT_NE(Shown("StoreMenu"), nullptr) << "the back key closed the store";
    const size_t sentBefore = StoreTextsSent();
    struct StorePart {
        const char* what;
        Entity* (*find)();
    };
    const StorePart parts[] = {
        {"the money item", [] { return Shown("gems_rain"); }},
        {"the items tab", [] { return Shown("items_menu"); }},
        {"the store's close cross", [] { return Shown("StoreMenuHeader")->GetEntityByName("Back"); }},
        {"the money item again", [] { return Shown("gems_rain"); }},
    };
    for (const StorePart& part : parts) {
        SCOPED_TRACE(part.what);
        Entity* target = part.find();
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(ClearOfThePauseMenusButtons(target)) << "the part stands behind a button of the pause menu";
        ASSERT_NO_FATAL_FAILURE(PressAsAMouseDoes(target));
        EXPECT_EQ(Shown("PopUpMenu"), nullptr) << "a purchase question opened under the pause menu";
        EXPECT_NE(Shown("StoreMenu"), nullptr) << "the store closed under the pause menu";
        EXPECT_NE(Shown("PauseMenu"), nullptr);
        EXPECT_EQ(StoreTextsSent(), sentBefore) << "the store asked the server under the pause menu";
    }

    ASSERT_NO_FATAL_FAILURE(PressAsAMouseDoes(Shown("PauseMenu")->GetEntityByName("Back")));
    ASSERT_EQ(Shown("PauseMenu"), nullptr);
    ASSERT_NO_FATAL_FAILURE(PressAsAMouseDoes(Shown("gems_rain")));
    EXPECT_NE(Shown("PopUpMenu"), nullptr) << "the store takes no presses after the pause menu";
}

// The back key closes the pause menu, and the player's press on the store's close cross follows at
// once, while the menu's dimmed layer still fades: the layer of a closing menu takes it no more.
TEST_F(PauseMenuOverStoreTest, ThePressAfterThePauseMenusCloseReachesTheStore)
{
    ASSERT_TRUE(OpenStore());
    ASSERT_TRUE(OpenPauseMenuByTheBackKey());
    m_window.KeyDown(win::kVkEscape);
    m_window.KeyUp(win::kVkEscape);
    ASSERT_TRUE(RunUntil([] { return Shown("PauseMenu") == nullptr; }, "the pause menu to close", kFrameMs));
    ASSERT_NO_FATAL_FAILURE(PressAsAMouseDoes(Shown("StoreMenuHeader")->GetEntityByName("Back")));
    EXPECT_EQ(Shown("StoreMenu"), nullptr) << "the press went to the closing pause menu's layer";
}

}  // namespace
