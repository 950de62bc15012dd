// What the HUD's MENU button and the back key do with the pause menu, the item-in-hand actions of
// the inventory panel's buttons, and the keys typed on the world (the HUD's hotkeys, which keep
// quiet while the chat line has the keyboard, and Enter, which opens and closes the chat line), in a
// world from the loopback server: the texts the server receives byte for byte, and refusals that
// send nothing.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Message.h"
#include "engine/core/MessageManager.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityInputState.h"
#include "engine/util/ScreenUtils.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/GameMenu.h"
#include "source/hud/HudButtons.h"
#include "source/session/GameLogicComponent.h"
#include "tests/source/hud/HudSessionTest.h"
#include "tests/source/hud/PressButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kActionsScreenH = 768.0f;

class HudActionsTest : public HudSessionTest {
protected:
    float PanelY() { return GetPos2DEntity(Find("ItemsParent")).y; }

    // Keys as the keyboard delivers them: the key down, the character it types, the key up.
    void TypeKeys(const std::string& keys)
    {
        for (const char key : keys) {
            const auto upper = static_cast<float>(key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key);
            GetMessageManager()->SendInputEvent(MESSAGE_TYPE_GUI_CHAR_RAW, upper, 1.0f, 0, TIMER_SYSTEM);
            GetMessageManager()->SendInputEvent(MESSAGE_TYPE_GUI_CHAR, static_cast<float>(static_cast<uint8_t>(key)),
                                                0.0f, 0, TIMER_SYSTEM);
            Frame();
            GetMessageManager()->SendInputEvent(MESSAGE_TYPE_GUI_CHAR_RAW, upper, 0.0f, 0, TIMER_SYSTEM);
            Frame();
        }
    }
    std::string ChatText()
    {
        Entity* input = Find("ConsoleInputBox");
        EntityComponent* render = input ? input->GetComponentByName("InputTextRender") : nullptr;
        return render ? render->GetVar("text")->GetString() : std::string("(no chat line)");
    }
    // The chat input is closed and the keyboard free.
    void CloseChat()
    {
        if (EntityComponent* render = Find("ConsoleInputBox") ? Find("ConsoleInputBox")->GetComponentByName("InputTextRender")
                                                              : nullptr) {
            VariantList cancel = VariantListFromTwo(VariantFromComponent(render), VariantFromUint32(1));
            render->GetFunction("CloseKeyboard")->Call(&cancel);
        }
        RunFor(100);
    }
};

TEST_F(HudActionsTest, TheMenuButtonAndTheBackKeyOpenAndCloseThePauseMenu)
{
    EnterWorld("proto=150", {});
    RunFor(600);
    const float restingY = PanelY();
    ASSERT_LT(restingY, kActionsScreenH);

    PressButton(Find("MENU"));
    RunFor(600);
    ASSERT_NE(Find("PauseMenu"), nullptr);
    EXPECT_EQ(Find("PauseMenu")->GetParent(), Find("GUI"));
    EXPECT_EQ(GameLogic()->m_dialogState, 2);
    EXPECT_GE(PanelY(), kActionsScreenH);
    // A second open asks for nothing more.
    OpenPauseMenuFromHud();
    EXPECT_TRUE(Logged("Pause menu already active.."));
    size_t menus = 0;
    for (Entity* child : Find("GUI")->GetChildren())
        menus += child->GetName() == "PauseMenu" ? 1 : 0;
    EXPECT_EQ(menus, 1u);

    // The back key closes it and brings the panel back; pressed again it opens the menu.
    OnGameMenuBack(nullptr);
    RunFor(600);
    EXPECT_EQ(Find("PauseMenu"), nullptr);
    EXPECT_FLOAT_EQ(PanelY(), restingY);
    OnGameMenuBack(nullptr);
    RunFor(600);
    ASSERT_NE(Find("PauseMenu"), nullptr);
    EXPECT_GE(PanelY(), kActionsScreenH);
    // Its Back button closes it as the back key does.
    PressButton(Find("PauseMenuSub")->GetEntityByName("Back"));
    RunFor(600);
    EXPECT_EQ(Find("PauseMenu"), nullptr);
    EXPECT_FLOAT_EQ(PanelY(), restingY);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(HudActionsTest, TheItemInHandIsDroppedTrashedOrLookedUp)
{
    EnterWorld("proto=150", {});
    GiveInventory({{2, 200}, {2292, 1}, {2301, 1}});
    Sent();
    const struct {
        int32_t inHand;
        int32_t cardBattle;
        void (*action)();
        std::vector<std::string> sent;
    } cases[] = {
        {2, -1, &RequestItemInfo, {"action|info\n|itemID|2\n|count|200\n"}},
        {2, -1, &TrashItemInHand, {"action|trash\n|itemID|2\n"}},
        {2, -1, &DropItemInHand, {"action|drop\n|itemID|2\n"}},
        // During a card battle the power cards stay in the inventory; other items may go.
        {2292, 0, &DropItemInHand, {}},
        {2301, 0, &DropItemInHand, {"action|drop\n|itemID|2301\n"}},
        {2292, 0, &TrashItemInHand, {"action|trash\n|itemID|2292\n"}},
        // An item the inventory does not hold is refused.
        {77, -1, &RequestItemInfo, {}},
        {77, -1, &TrashItemInHand, {}},
        {77, -1, &DropItemInHand, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inHand);
        GameLogic()->m_selectedItem = c.inHand;
        GameLogic()->GetLocalPlayer()->m_cardBattleID = c.cardBattle;
        c.action();
        EXPECT_EQ(Sent(), c.sent);
    }
}

// The HUD's hotkeys ("m" the pause menu, "c" the chat) act on the world, and keep quiet while the
// chat line has the keyboard: the letters go into the line instead, and the line stays open.
TEST_F(HudActionsTest, HudHotkeysActOnlyWhileNoTextFieldHasTheKeyboard)
{
    EnterWorld("proto=150", {});
    CloseChat();
    ASSERT_EQ(Find("ConsoleInputBG"), nullptr);
    TypeKeys("m");
    RunFor(600);
    ASSERT_NE(Find("PauseMenu"), nullptr) << "the hotkey opens the pause menu";
    OnGameMenuBack(nullptr);
    RunFor(600);
    ASSERT_EQ(Find("PauseMenu"), nullptr);

    PressButton(Find("CHAT"));
    RunFor(100);
    ASSERT_NE(Find("ConsoleInputBox"), nullptr);
    ActivateKeyboardEntity(Find("ConsoleInputBox"));
    Frame();
    TypeKeys("mc");
    RunFor(600);
    EXPECT_EQ(Find("PauseMenu"), nullptr) << "an m typed into the chat line opens no menu";
    EXPECT_NE(Find("ConsoleInputBG"), nullptr) << "a c typed into the chat line keeps it open";
    EXPECT_EQ(ChatText(), "mc");

    // Enter sends the line and lets the keyboard go: the hotkeys act again.
    Sent();
    TypeKeys("\r");
    EXPECT_EQ(Sent(), std::vector<std::string>{"action|input\n|text|mc"});
    TypeKeys("m");
    RunFor(600);
    EXPECT_NE(Find("PauseMenu"), nullptr);
}

// Enter on the world opens the chat line with the keyboard; Enter again closes it and, with nothing
// typed (or nothing but what a line may not carry), sends nothing. A typed line is sent as typed.
TEST_F(HudActionsTest, EnterTwiceOnTheWorldSendsNoEmptyChatLine)
{
    EnterWorld("proto=150", {});
    CloseChat();
    Sent();
    TypeKeys("\r");
    ASSERT_NE(Find("ConsoleInputBG"), nullptr);
    EXPECT_EQ(ChatText(), "");
    TypeKeys("\r");
    RunFor(100);
    EXPECT_EQ(Find("ConsoleInputBG"), nullptr);
    EXPECT_TRUE(Sent().empty());

    // A line of nothing but bars is no line either.
    TypeKeys("\r||\r");
    EXPECT_TRUE(Sent().empty());

    TypeKeys("\r");
    TypeKeys("hi\r");
    EXPECT_EQ(Sent(), std::vector<std::string>{"action|input\n|text|hi"});
}

}  // namespace
