// The event widget on the world screen against the loopback server: which widget the active holiday
// and the server's protocol give, the counter the server's progress calls fill and make claimable,
// one claim per tick, and the buttons' requests, none while a modal menu is open.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/EventProgressHud.h"
#include "source/hud/HudBar.h"
#include "source/hud/PauseMenu.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"
#include "tests/source/hud/HudSessionTest.h"
#include "tests/source/hud/PressButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EventProgressHudTest : public HudSessionTest {
protected:
    void ProgressCall(const std::string& name, const std::vector<int32_t>& values)
    {
        VariantList call;
        call.Get(0).SetString(name);
        for (size_t i = 0; i < values.size(); ++i)
            call.Get(static_cast<int>(i) + 1).SetInt32(values[i]);
        m_server.SendCall(call);
        RunFor(3 * kFrameMs);
    }
    Entity* Background() { return Find("progressUIBackground"); }
    std::string LabelText()
    {
        Entity* label = Background() ? Background()->GetEntityByName("progressUILabel") : nullptr;
        return label ? label->GetComponentByName("TextRender")->GetVar("text")->GetString() : std::string("(none)");
    }
    float ClaimAlpha() { return Background()->GetEntityByName("proressUIClaimButton")->GetVar("alpha")->GetFloat(); }
};

TEST_F(EventProgressHudTest, TheHolidayAndProtocolPickTheWidget)
{
    EnterWorld("proto=150|active_holiday=6", {});
    Entity* gameMenu = Find("GameMenu");
    ASSERT_NE(gameMenu, nullptr);
    ASSERT_NE(Background(), nullptr);
    // The sheet's resolved name is its whole path on disk: the overlay must not put the game folder in front again.
    EntityComponent* overlay = Background()->GetComponentByName("OverlayRender");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetVar("fileName")->GetString(),
              GetExistingApp()->ResolveFilePath("interface/large/event_button.hxtex"));
    EXPECT_EQ(overlay->GetVar("dontAddBasePath")->GetUint32(), 1u);
    const struct {
        int32_t holiday;
        int32_t protocol;
        const char* part;
        const char* action;
    } cases[] = {
        {3, 150, nullptr, nullptr},
        {1, 150, "proressUIClaimButton", nullptr},
        {6, 150, "proressUIAnimIcon", nullptr},
        {9, 116, "proressUIClaimButton", nullptr},
        {9, 117, "winterrallybutton", "action|winterrallymenu\n"},
        {5, 150, "dailyrewardbutton", "action|dailyrewardmenu\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.holiday * 1000 + c.protocol);
        KillHudBarItems(false, false, false, false, false, false, false, true, false);
        GameLogic()->m_activeHoliday = c.holiday;
        SetServerProtocolVersion(c.protocol);
        Entity* made = CreateProgressUI(gameMenu);
        if (!c.part) {
            EXPECT_EQ(made, nullptr);
            EXPECT_EQ(Background(), nullptr);
            continue;
        }
        ASSERT_NE(Background(), nullptr);
        EXPECT_EQ(Background()->GetParent(), gameMenu);
        EXPECT_FLOAT_EQ(GetPos2DEntity(Background()).x, MapXFrom1024(10.0f));
        Entity* part = Background()->GetEntityByName(c.part);
        ASSERT_NE(part, nullptr);
        if (!c.action)
            continue;
        EXPECT_EQ(made, part);
        EXPECT_EQ(GetSize2DEntity(Background()), CL_Vec2<float>(GetHudButtonSize(), GetHudButtonSize()));
        RunFor(1300);
        PressButton(part);
        EXPECT_EQ(Sent(), std::vector<std::string>{c.action});
    }
}

TEST_F(EventProgressHudTest, TheServerFillsTheCounterAndAllowsOneClaimPerTick)
{
    EnterWorld("proto=150|active_holiday=6", {});
    ASSERT_NE(Background(), nullptr);
    EXPECT_EQ(LabelText(), "");

    // Claim allowed, extra 0, 3 of 5, an unread number, and the normal look.
    ProgressCall("OnProgressUISet", {1, 0, 3, 5, 0, 1});
    EXPECT_EQ(LabelText(), "3/5");
    EXPECT_FLOAT_EQ(ClaimAlpha(), 0.0f);
    ProgressCall("OnProgressUIUpdateValue", {5, 0});
    EXPECT_EQ(LabelText(), "5/5");
    EXPECT_FLOAT_EQ(ClaimAlpha(), 1.0f);

    Entity* claim = Background()->GetEntityByName("proressUIClaimButton");
    PressButton(claim);
    PressButton(claim);
    EXPECT_EQ(Sent(), std::vector<std::string>{"action|claimprogressbar\n"});
    PressButton(claim);
    EXPECT_EQ(Sent(), std::vector<std::string>{"action|claimprogressbar\n"});

    // Nothing while a modal menu is open.
    ASSERT_NE(CreatePauseMenu(Find("GUI")), nullptr);
    RunFor(20);
    PressButton(claim);
    EXPECT_TRUE(Sent().empty());
    ClosePauseMenu();

    // Once the server takes the claim back the button goes and presses send nothing.
    ProgressCall("OnProgressUISet", {0, 0, 0, 5, 0, 1});
    EXPECT_FLOAT_EQ(ClaimAlpha(), 0.0f);
    RunFor(20);
    PressButton(claim);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(EventProgressHudTest, AWorldEnteredAfterTheServersProgressShowsIt)
{
    EnterWorld("proto=150|active_holiday=1", {});
    ProgressCall("OnProgressUISet", {1, 0, 7, 5, 0, 1});
    KillHudBarItems(true, true, true, true, true, true, true, true, true);
    GameMenuAddControls(Find("GameMenu"));
    EXPECT_EQ(LabelText(), "7/5");
    EXPECT_FLOAT_EQ(ClaimAlpha(), 1.0f);
}

}  // namespace
