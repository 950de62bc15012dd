// The item pick and player pick menus a server dialog from the loopback server opens: its picker
// button slides the dialog away and opens the menu beside it; the item the inventory selects or the
// avatar the player touches goes back inside the dialog's answer, Cancel brings the dialog back
// without one, and a second choice while the menu slides out is ignored.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/util/ScreenUtils.h"
#include "source/hud/InventoryComponent.h"
#include "source/hud/ItemPickMenu.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/session/GameLogicComponent.h"
#include "tests/source/hud/HudSessionTest.h"
#include "tests/source/hud/PressButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int32_t kPickOtherID = 12;
constexpr int32_t kPickRock = 40;
constexpr float kPickScreenW = 1024.0f;
constexpr float kPickScreenH = 768.0f;

class PickMenusTest : public HudSessionTest {
protected:
    // Enters the world beside Ann with the fist and a rock in the inventory.
    void EnterWorldWithRock()
    {
        EnterWorld("proto=150", {{kPickOtherID, "Ann"}});
        GiveInventory({{kFistItem, 1}, {kPickRock, 1}});
    }
    // Opens a server dialog named "pick_dialog" holding `pickerLine`, ready for presses.
    void OpenDialogWithPicker(const std::string& pickerLine)
    {
        RunFor(600);
        SendCall({"OnDialogRequest",
                  "add_label|big|Choose|left|\n" + pickerLine + "\nend_dialog|pick_dialog|Cancel|OK|\n"});
        ASSERT_TRUE(RunUntil([&] { return Find("GenericDialog") != nullptr; }));
        RunFor(900);
        m_dialogX = GetPos2DEntity(Find("GenericDialog")).x;
        Sent();
    }
    // Opens the dialog, presses its picker button and returns the pick menu once it has slid in.
    Entity* OpenPickMenu(const std::string& pickerLine, const std::string& button, const std::string& menu)
    {
        OpenDialogWithPicker(pickerLine);
        PressButton(Find(button));
        RunFor(600);
        return Find(menu);
    }
    float DialogOffset() { return GetPos2DEntity(Find("GenericDialog")).x - m_dialogX; }
    void TouchAvatar(int32_t netID)
    {
        VariantList touch;
        touch.Get(0).SetInt32(netID);
        touch.Get(1).SetUint32(0);
        GameLogic()->AvatarTouchedSignal(&touch);
    }
    void SelectInInventory(int32_t itemID)
    {
        ASSERT_NE(GetInventoryComponent(), nullptr);
        GetInventoryComponent()->SelectItem(itemID);
    }
    std::string CaptionText(Entity* menu)
    {
        Entity* label = menu ? menu->GetEntityByName("label") : nullptr;
        return label ? label->GetComponentByName("TextRender")->GetVar("text")->GetString() : std::string();
    }

    float m_dialogX = 0.0f;
};

TEST_F(PickMenusTest, AnItemSelectedInTheInventoryAnswersTheDialog)
{
    EnterWorldWithRock();
    Entity* menu = OpenPickMenu("add_item_picker|gift|Give|Pick an item to give", "item_picker_gift", "ItemPick");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetParent(), Find("GenericDialog")->GetParent());
    EXPECT_EQ(CaptionText(menu), "Pick an item to give");
    EXPECT_TRUE(GetScreensOverWorld().IsOpen(OverWorldScreen::kItemPick));
    EXPECT_FLOAT_EQ(DialogOffset(), kPickScreenW);
    EXPECT_NE(GameLogic()->m_itemPickMode, 0);
    // The fist is in hand as the menu opens, without answering.
    EXPECT_EQ(GameLogic()->m_selectedItem, kFistItem);
    EXPECT_TRUE(Sent().empty());

    SelectInInventory(kPickRock);
    EXPECT_EQ(Sent(), std::vector<std::string>{"action|dialog_return\ndialog_name|pick_dialog\ngift|40\n"});
    EXPECT_FALSE(GetScreensOverWorld().IsOpen(OverWorldScreen::kItemPick));
    EXPECT_NE(Find("BeingDeleted"), nullptr);
    EXPECT_EQ(GameLogic()->m_itemPickMode, 0);
    // A second selection while the menu slides out answers nothing.
    SelectInInventory(kFistItem);
    EXPECT_TRUE(Sent().empty());
    RunFor(600);
    EXPECT_EQ(Find("BeingDeleted"), nullptr);
}

TEST_F(PickMenusTest, CancelBringsTheDialogBackWithoutAnAnswer)
{
    EnterWorldWithRock();
    const struct {
        const char* pickerLine;
        const char* button;
        const char* menu;
    } cases[] = {
        {"add_item_picker|gift|Give|Pick an item", "item_picker_gift", "ItemPick"},
        {"add_player_picker|target|Choose a player", "player_picker_target", "PlayerPick"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Entity* menu = OpenPickMenu(c.pickerLine, c.button, c.menu);
        ASSERT_NE(menu, nullptr);
        PressButton(menu->GetEntityByName("cancel"));
        EXPECT_TRUE(Logged("Submenu canceled, showing generic menu again"));
        EXPECT_EQ(Find(c.menu), nullptr);
        RunFor(600);
        EXPECT_NEAR(DialogOffset(), 0.0f, 0.01f);
        EXPECT_FALSE(IsButtonDisabledEntity(Find("GenericDialog")->GetEntityByName("button_ok")));
        EXPECT_EQ(GameLogic()->m_itemPickMode, 0);
        // The dialog answers as before.
        PressButton(Find("GenericDialog")->GetEntityByName("button_ok"));
        EXPECT_EQ(Sent(), std::vector<std::string>{"action|dialog_return\ndialog_name|pick_dialog\n"});
    }
}

TEST_F(PickMenusTest, TheConfirmingPickerAsksFirst)
{
    EnterWorldWithRock();
    const struct {
        const char* button;
        const char* answer;
    } cases[] = {
        // The confirming picker's button carries the name twice, and so does the answer's line.
        {"button_ok", "action|dialog_return\ndialog_name|pick_dialog\nlocklock|40\n"},
        {"button_cancel", "action|dialog_return\ndialog_name|pick_dialog\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_NE(OpenPickMenu("add_confirm_item_picker|lock|Lock|Pick a lock|Really use it?",
                               "confirm_item_picker_locklock", "ItemPick"),
                  nullptr);
        SelectInInventory(kPickRock);
        EXPECT_TRUE(Sent().empty());
        Entity* box = Find("Confirmation");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(CaptionText(box), "Really use it?");
        EXPECT_EQ(GameLogic()->m_itemPickMode, 0);
        Entity* yes = box->GetEntityByName("button_ok");
        Entity* no = box->GetEntityByName("button_cancel");
        ASSERT_NE(yes, nullptr);
        ASSERT_NE(no, nullptr);
        EXPECT_LT(GetPos2DEntity(no).x + GetSize2DEntity(no).x, GetPos2DEntity(yes).x);
        PressButton(box->GetEntityByName(c.button));
        EXPECT_EQ(Sent(), std::vector<std::string>{c.answer});
        EXPECT_EQ(Find("Confirmation"), nullptr);
    }
}

TEST_F(PickMenusTest, ATouchedAvatarAnswersThePlayerPicker)
{
    EnterWorldWithRock();
    Entity* picker = OpenPickMenu("add_player_picker|target|Choose a player", "player_picker_target", "PlayerPick");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(CaptionText(picker), "Select a player");
    EXPECT_FLOAT_EQ(GetPos2DEntity(picker->GetEntityByName("label")).y, 0.2f * kPickScreenH);
    EXPECT_FLOAT_EQ(GetPos2DEntity(picker->GetEntityByName("cancel")).y, 0.8f * kPickScreenH);
    EXPECT_FLOAT_EQ(GetPos2DEntity(picker->GetEntityByName("cancel")).x, 0.5f * kPickScreenW);

    TouchAvatar(kPickOtherID);
    TouchAvatar(kLocalNetID);
    EXPECT_EQ(Sent(), std::vector<std::string>{"action|dialog_return\ndialog_name|pick_dialog\ntarget|12\n"});
    RunFor(600);
    EXPECT_EQ(Find("BeingDeleted"), nullptr);
    EXPECT_EQ(Find("GenericDialog"), nullptr);
}

TEST_F(PickMenusTest, AnyNetIDIsWrittenAsItComes)
{
    EnterWorldWithRock();
    for (int32_t netID : {kLocalNetID, -3}) {
        SCOPED_TRACE(netID);
        ASSERT_NE(OpenPickMenu("add_player_picker|target|Choose a player", "player_picker_target", "PlayerPick"),
                  nullptr);
        TouchAvatar(netID);
        EXPECT_EQ(Sent(), std::vector<std::string>{"action|dialog_return\ndialog_name|pick_dialog\ntarget|" +
                                                   std::to_string(netID) + "\n"});
    }
}

}  // namespace
