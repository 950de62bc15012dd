// A trade through the loopback server: the window the server opens, both sides filled by its
// status calls (short lines skipped, a fifth slot ignored, an unknown side reported), Accept's
// toggle with the other side's items, the reset that locks Accept for two seconds, the slot taps,
// the interface offsets, a window its full parent refuses (no trade), and the ends (Cancel, the server's end,
// a new trade replacing the open one).
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "source/App.h"
#include "source/hud/TradeMenu.h"
#include "source/hud/TradeSelectComponent.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "tests/source/hud/HudSessionTest.h"
#include "tests/source/hud/PressButton.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kTradeLocalID = HudSessionTest::kLocalNetID;
constexpr int32_t kTradeOtherID = 9;

class TradeWindowTest : public HudSessionTest {
protected:
    void EnterWorldWithAnn() { EnterWorld("proto=150", {{kTradeOtherID, "Ann"}}); }
    // The server starts a trade with Ann; what the server had received so far is dropped first.
    void SendStartTrade()
    {
        VariantList call;
        call.Get(0).SetString("OnStartTrade");
        call.Get(1).SetString("ignored");
        call.Get(2).SetInt32(kTradeOtherID);
        m_server.TakeReceived();
        m_server.SendCall(call);
    }
    void StartTrade()
    {
        SendStartTrade();
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|trade_started") != nullptr; }));
    }
    void Status(int32_t netID, const std::string& myText, const std::string& otherText, const std::string& data)
    {
        VariantList call;
        call.Get(0).SetString("OnTradeStatus");
        call.Get(1).SetInt32(netID);
        call.Get(2).SetString(myText);
        call.Get(3).SetString(otherText);
        call.Get(4).SetString(data);
        m_server.SendCall(call);
        RunFor(3 * kFrameMs);
    }
    static std::vector<std::pair<int32_t, int32_t>> Slots(const TradeMenuSide& side)
    {
        std::vector<std::pair<int32_t, int32_t>> slots;
        for (const TradeSelectComponent* slot : side.slotComponents)
            slots.emplace_back(slot ? slot->GetItemID() : -1, slot ? slot->GetCount() : -1);
        return slots;
    }
    static std::string StatusText(const TradeMenuSide& side)
    {
        return side.statusText->GetComponentByName("TextBoxRender")->GetVar("text")->GetString();
    }
    static bool ShowsText(Entity* entity, const std::string& text)
    {
        EntityComponent* render = entity->GetComponentByName("TextRender");
        if (render && render->GetVar("text")->GetString() == text)
            return true;
        for (Entity* child : entity->GetChildren()) {
            if (ShowsText(child, text))
                return true;
        }
        return false;
    }
    TradeMenu* Trade() { return GetOpenTradeMenu(); }
};

TEST_F(TradeWindowTest, TheServerOpensTheWindowAndAcceptToggles)
{
    EnterWorldWithAnn();
    StartTrade();
    EXPECT_EQ(m_server.FindText("action|trade_started")->Text(), "action|trade_started\nnetid|9\n");
    Sent();
    Entity* gui = Find("TradeGUI");
    ASSERT_EQ(gui, Trade()->GetGUI());
    EXPECT_EQ(gui->GetParent(), Find("WorldSpecificGUI"));
    for (Entity* panel : {Trade()->GetMyPanel(), Trade()->GetOtherPanel()}) {
        ASSERT_NE(panel, nullptr);
        size_t tools = 0;
        for (Entity* child : panel->GetChildren())
            tools += child->GetName() == "Tool" ? 1 : 0;
        EXPECT_EQ(tools, 4u);
    }
    EXPECT_EQ(StatusText(Trade()->GetMySide()), "`oSelect an item from the inventory.");
    EXPECT_EQ(StatusText(Trade()->GetOtherSide()), "Waiting for Ann");
    EXPECT_LT(GetPos2DEntity(Trade()->GetMyPanel()).x, GetPos2DEntity(Trade()->GetOtherPanel()).x);

    Status(kTradeOtherID, "", "Ann offers 7 items", "add_slot|40|5\nadd_slot|41|2\naccepted|1\n");
    EXPECT_TRUE(Trade()->IsOtherAccepted());
    PressButton(Find("AcceptTrade"));
    PressButton(Find("AcceptTrade"));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"action|trade_accept\nstatus|1\nitem|40|5\nitem|41|2\n",
                                                "action|trade_accept\nstatus|0\nitem|40|5\nitem|41|2\n"}));
    EXPECT_FALSE(Trade()->IsAccepted());

    PressButton(Find("CancelTrade"));
    EXPECT_EQ(Trade(), nullptr);
    EXPECT_EQ(Sent(), std::vector<std::string>{"action|trade_cancel\n"});
    EXPECT_EQ(Find("TradeGUI"), nullptr);
    EXPECT_NE(Find("TradeMenuOLD"), nullptr);
    RunFor(600);
    EXPECT_EQ(Find("TradeMenuOLD"), nullptr);
}

TEST_F(TradeWindowTest, StatusDataFillsEachSideAndAnUnknownSideIsReported)
{
    EnterWorldWithAnn();
    StartTrade();
    using Slots4 = std::vector<std::pair<int32_t, int32_t>>;
    struct Case {
        int32_t netID;
        const char* myText;
        const char* otherText;
        const char* data;
        Slots4 mine;
        Slots4 theirs;
        const char* myStatus;
        const char* otherStatus;
    };
    const Case cases[] = {
        {kTradeLocalID, "You offer", "", "add_slot|2|200\n", {{2, 200}, {0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
         "You offer", "Waiting for Ann"},
        // A short line is skipped and does not take a slot; a fifth item has no slot.
        {kTradeOtherID, "", "Ann offers", "add_slot|40\nadd_slot|1|1\nadd_slot|2|2\nadd_slot|3|3\nadd_slot|4|4\nadd_slot|5|5",
         {{2, 200}, {0, 0}, {0, 0}, {0, 0}}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, "You offer", "Ann offers"},
        // Empty texts keep the status lines; no "add_slot" empties the side.
        {kTradeOtherID, "", "", "locked|1\n", {{2, 200}, {0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
         "You offer", "Ann offers"},
        {42, "x", "y", "add_slot|9|9\n", {{2, 200}, {0, 0}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
         "You offer", "Error occured.  Just cancel."},
    };
    for (const Case& c : cases) {
        Status(c.netID, c.myText, c.otherText, c.data);
        EXPECT_EQ(Slots(Trade()->GetMySide()), c.mine) << c.data;
        EXPECT_EQ(Slots(Trade()->GetOtherSide()), c.theirs) << c.data;
        EXPECT_EQ(StatusText(Trade()->GetMySide()), c.myStatus) << c.data;
        EXPECT_EQ(StatusText(Trade()->GetOtherSide()), c.otherStatus) << c.data;
    }
}

TEST_F(TradeWindowTest, AChangedOfferTakesTheAcceptanceBackAndLocksAcceptForTwoSeconds)
{
    EnterWorldWithAnn();
    StartTrade();
    Status(kTradeLocalID, "", "", "accepted|1\n");
    ASSERT_TRUE(Trade()->IsAccepted());
    Entity* accept = Find("AcceptTrade");
    EXPECT_FALSE(IsButtonDisabledEntity(accept));

    Status(kTradeOtherID, "", "", "add_slot|40|1\nreset_locks\n");
    EXPECT_FALSE(Trade()->IsAccepted());
    EXPECT_TRUE(IsButtonDisabledEntity(accept));
    Entity* label = Trade()->GetAcceptLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponentByName("TextRender")->GetVar("text")->GetString(), "Accept");
    RunFor(1900);
    EXPECT_TRUE(IsButtonDisabledEntity(accept));
    RunFor(200);
    EXPECT_FALSE(IsButtonDisabledEntity(accept));

    // Without an acceptance to take back there is no lock-out.
    Status(kTradeOtherID, "", "", "reset_locks\n");
    EXPECT_FALSE(IsButtonDisabledEntity(accept));
}

TEST_F(TradeWindowTest, OwnSlotTapsOfferTheItemInHandOrTakeTheSlotsItemBack)
{
    EnterWorldWithAnn();
    StartTrade();
    Sent();
    TradeMenu::OnSlotTouched(0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(ShowsText(GetEntityRoot(), "Select one of your items first!"));

    GameLogic()->m_selectedItem = 40;
    TradeMenu::OnSlotTouched(0);
    TradeMenu::OnSlotTouched(41);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"action|mod_trade\nitemID|40\n", "action|rem_trade\nitemID|41\n"}));

    // A slot of a window fading out after the trade ended answers a tap with nothing: there is no
    // trade to offer to.
    Entity* slot = Trade()->GetMySide().slots[0];
    VariantList call;
    call.Get(0).SetString("OnForceTradeEnd");
    m_server.SendCall(call);
    RunFor(3 * kFrameMs);
    EXPECT_EQ(Trade(), nullptr);
    ASSERT_NE(Find("TradeMenuOLD"), nullptr);
    slot->GetFunction("OnTouchStart")->Call(nullptr);
    TradeMenu::OnSlotTouched(41);
    EXPECT_TRUE(Sent().empty());
}

// Interface offsets set while trading move the two panels and the two buttons with the screen's
// sides: the left ones by the left offset, the right ones by the right offset. The buttons are the
// same ones, moved, and still act.
TEST_F(TradeWindowTest, InterfaceOffsetsMoveTheTradePanelsAndButtons)
{
    EnterWorldWithAnn();
    StartTrade();
    const auto xOf = [](Entity* entity) { return entity->GetVar("pos2d")->GetVector2().x; };
    const float myPanel = xOf(Trade()->GetMyPanel());
    const float otherPanel = xOf(Trade()->GetOtherPanel());
    const float cancel = xOf(Find("CancelTrade"));
    const float accept = xOf(Find("AcceptTrade"));
    m_app->SetLeftUIOffset(2);
    m_app->SetRightUIOffset(1);
    const float left = m_app->GetLeftUIOffset();
    const float right = m_app->GetRightUIOffset();
    ASSERT_GT(left, 0.0f);
    ASSERT_NE(right, 0.0f);
    EXPECT_FLOAT_EQ(xOf(Trade()->GetMyPanel()), myPanel + left);
    EXPECT_FLOAT_EQ(xOf(Trade()->GetOtherPanel()), otherPanel + right);
    EXPECT_FLOAT_EQ(xOf(Find("CancelTrade")), cancel + left);
    EXPECT_FLOAT_EQ(xOf(Find("AcceptTrade")), accept + right);
    size_t accepts = 0;
    for (Entity* child : Find("AcceptTrade")->GetParent()->GetChildren())
        accepts += child->GetName() == "AcceptTrade" ? 1 : 0;
    EXPECT_EQ(accepts, 1u) << "one button, not a second";
    EXPECT_NE(Trade()->GetAcceptLabel(), nullptr);

    Sent();
    PressButton(Find("AcceptTrade"));
    EXPECT_EQ(Sent().size(), 1u) << "the new button acts";
    m_app->SetLeftUIOffset(0);
    m_app->SetRightUIOffset(0);
}

// An offset change in the middle of a trade keeps what Accept shows and does: its lock after the
// other side changed the offer, and its accepted look while the trade stays accepted, so a press
// still sends the opposite of what it shows.
TEST_F(TradeWindowTest, AnOffsetChangeKeepsAcceptsLockAndItsAcceptedLook)
{
    EnterWorldWithAnn();
    StartTrade();
    Status(kTradeLocalID, "", "", "accepted|1\n");
    Status(kTradeOtherID, "", "", "add_slot|40|1\nreset_locks\n");
    ASSERT_TRUE(IsButtonDisabledEntity(Find("AcceptTrade"))) << "locked for two seconds";
    m_app->SetLeftUIOffset(1);
    RunFor(3 * kFrameMs);
    EXPECT_TRUE(IsButtonDisabledEntity(Find("AcceptTrade"))) << "still locked after the offsets moved it";
    RunFor(2100);
    EXPECT_FALSE(IsButtonDisabledEntity(Find("AcceptTrade")));

    Status(kTradeLocalID, "", "", "accepted|1\n");
    ASSERT_TRUE(Trade()->IsAccepted());
    // The accepted look: the label's colour pulses green.
    const auto pulses = [&] { return Trade()->GetAcceptLabel()->GetComponentByName("ColorModIC") != nullptr; };
    ASSERT_TRUE(pulses());
    m_app->SetRightUIOffset(1);
    RunFor(100);
    EXPECT_TRUE(pulses()) << "the accepted look stays";
    Sent();
    PressButton(Find("AcceptTrade"));
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].rfind("action|trade_accept\nstatus|0\n", 0), 0u) << "pressing an accepted Accept takes it back";
    m_app->SetLeftUIOffset(0);
    m_app->SetRightUIOffset(0);
}

// With the interface's list full, the trade window is refused, and a trade without its window is no
// trade: nothing tells the server a window opened, the next status and an offset change find no
// trade, and a server dialog closed after it gives the touch controls back as after any dialog (a
// trade left open would keep them hidden). A trade after the list has room again opens as usual.
TEST_F(TradeWindowTest, AWindowItsFullParentRefusesIsNoTrade)
{
    m_app->GetVar("touch")->SetUint32(1);
    EnterWorldWithAnn();
    Entity* worldGUI = Find("WorldSpecificGUI");
    ASSERT_NE(worldGUI, nullptr);
    std::vector<Entity*> fillers;
    while (worldGUI->GetChildren().size() < Entity::kMaxListSize)
        fillers.push_back(worldGUI->AddEntity(new Entity("filler")));

    const uint64_t refused = Entity::GetRefusedCount();
    SendStartTrade();
    ASSERT_TRUE(RunUntil([&] { return Entity::GetRefusedCount() > refused; })) << "the window refused";
    EXPECT_EQ(Trade(), nullptr);
    EXPECT_FALSE(GameLogic()->IsTrading());
    EXPECT_EQ(Find("TradeGUI"), nullptr);
    RunFor(3 * kFrameMs);
    Status(kTradeOtherID, "", "Ann offers", "add_slot|40|5\naccepted|1\n");
    EXPECT_TRUE(Logged("Ignoring trade data, trade window not on"));
    m_app->SetLeftUIOffset(2);
    m_app->SetRightUIOffset(1);
    RunFor(3 * kFrameMs);
    EXPECT_EQ(m_server.FindText("action|trade_started"), nullptr);

    for (Entity* filler : fillers)
        worldGUI->RemoveEntityByAddress(filler);
    SendCall({"OnDialogRequest", "add_label|big|Hello|left|\nend_dialog|hello|Cancel|OK|\n"});
    ASSERT_TRUE(RunUntil([&] { return Find("GenericDialog") != nullptr; }));
    RunFor(600);
    Entity* touch = Find("TouchControlsBG");
    ASSERT_NE(touch, nullptr);
    EXPECT_FLOAT_EQ(touch->GetVar("alpha")->GetFloat(), 0.0f) << "hidden under the dialog";
    PressButton(Find("GenericDialog")->GetEntityByName("button_ok"));
    RunFor(600);
    EXPECT_FLOAT_EQ(touch->GetVar("alpha")->GetFloat(), 0.5f) << "given back when the dialog closed";

    StartTrade();
    ASSERT_NE(Trade()->GetGUI(), nullptr);
    Status(kTradeOtherID, "", "Ann offers", "add_slot|40|5\n");
    EXPECT_EQ(StatusText(Trade()->GetOtherSide()), "Ann offers");
    m_app->SetLeftUIOffset(0);
    m_app->SetRightUIOffset(0);
}

TEST_F(TradeWindowTest, ASecondTradeReplacesTheOpenOne)
{
    EnterWorldWithAnn();
    StartTrade();
    StartTrade();
    EXPECT_NE(Trade(), nullptr);
    EXPECT_NE(Find("TradeMenuOLD"), nullptr);
    EXPECT_EQ(Find("TradeGUI"), Trade()->GetGUI());
    RunFor(600);
    EXPECT_EQ(Find("TradeMenuOLD"), nullptr);
}

}  // namespace
