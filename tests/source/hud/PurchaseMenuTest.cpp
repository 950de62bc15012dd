// The purchase waiting screen: how an answer is classified (by the server's code, or by a failure
// sentence where it stands in the text, so a success that quotes one stays a success), the titled
// and plain answers, the late Cancel button and an answer after Cancel.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/MessageManager.h"
#include "engine/gui/EntityAccessors.h"
#include "source/hud/PurchaseMenu.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/store/StoreLayoutChoice.h"
#include "tests/source/hud/HudAppTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Gives each test its own StoreParent entity under GUI, which CreatePurchaseMenu builds into and
// where the answer's PopUpMenu is looked up.
class PurchaseMenuTest : public HudAppTest {
protected:
    PurchaseMenuTest() { m_store = Find("GUI")->AddEntity(new Entity("StoreParent")); }
    // The tab choice and the protocol version are set through free functions, not on the fixture,
    // so they are put back here; the destructor also runs when an ASSERT has ended a test early.
    ~PurchaseMenuTest() override
    {
        SetStoreTabsEnabled(false);
        SetServerProtocolVersion(0);
    }

    void UseTabbedStore()
    {
        SetServerProtocolVersion(92);
        SetStoreTabsEnabled(true);
    }
    // Sends a click through the message manager to the entity's centre instead of calling its
    // handler, so a button that does not take input yet stays unpressed. An entity at (100, 40)
    // sized 80 by 20 is clicked at (140, 50).
    void Tap(Entity* entity)
    {
        ASSERT_NE(entity, nullptr);
        const CL_Vec2<float> at = GetScreenPositionEntity(entity, {}) + GetSize2DEntity(entity) * 0.5f;
        GetMessageManager()->SendInputEventWithParm(MESSAGE_TYPE_GUI_CLICK_START, at.x, at.y, 0, 0, TIMER_SYSTEM);
        GetMessageManager()->SendInputEventWithParm(MESSAGE_TYPE_GUI_CLICK_END, at.x, at.y, 0, 0, TIMER_SYSTEM);
        RunFor(2 * kFrameMs);
    }
    static std::string Text(Entity* entity)
    {
        for (const char* component : {"TextRender", "TextBoxRender"}) {
            if (EntityComponent* render = entity->GetComponentByName(component))
                return render->GetVar("text")->GetString();
        }
        return "(no text)";
    }
    // A missing entity reads as "(none)", so a table row can expect the absence of a title just as
    // it expects a text.
    std::string TextOf(const char* name)
    {
        Entity* entity = Find(name);
        return entity ? Text(entity) : "(none)";
    }

    Entity* m_store;
};

TEST_F(PurchaseMenuTest, AnAnswerIsAFailureByItsCodeOrByWhereAFailureSentenceStands)
{
    struct Case {
        const char* text;
        // With no code the text alone decides. A code outweighs the text both ways: 0 makes "You
        // can't afford that." a success, and 4 makes "Thank you!" a failure.
        std::optional<int32_t> code;
        PurchaseOutcome outcome;
    };
    // The rows without a code pin down position and case: "You can't afford" counts at the start
    // but not in mid-sentence or in lower case, and "free to buy that!" counts at the end but not
    // with more words after it. An empty text is a success.
    const Case cases[] = {
        {"You can't afford the Golden Axe! You're 40 gems short.", std::nullopt, PurchaseOutcome::Failure},
        {"You already have too many of those!", std::nullopt, PurchaseOutcome::Failure},
        {"You need 2 inventory slots free to buy that!", std::nullopt, PurchaseOutcome::Failure},
        {"You don't have enough space in your backpack.", std::nullopt, PurchaseOutcome::Failure},
        {"You got 3 Seeds. Next time keep 4 slots free to buy that! in one go.", std::nullopt,
         PurchaseOutcome::Success},
        {"You bought it. Friends who say You can't afford this are wrong.", std::nullopt, PurchaseOutcome::Success},
        {"you can't afford it", std::nullopt, PurchaseOutcome::Success},
        {"You can't afford that.", 0, PurchaseOutcome::Success},
        {"Thank you!", 4, PurchaseOutcome::Failure},
        {"", std::nullopt, PurchaseOutcome::Success},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyPurchaseResult(c.text, c.code), c.outcome) << c.text;
}

TEST_F(PurchaseMenuTest, TheAnswerReplacesTheWaitingScreenTitledOnlyInTheTabbedStore)
{
    struct Case {
        bool tabbed;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {true, "You can't afford the Golden Axe!", "Purchase Unsuccessful."},
        {true, "You got 3 Seeds. Keep 4 slots free to buy that! next time.", "Thank you for your purchase!"},
        {false, "You can't afford the Golden Axe!", "(none)"},
    };
    for (const Case& c : cases) {
        if (c.tabbed)
            UseTabbedStore();
        Entity* menu = CreatePurchaseMenu(m_store, 5000);
        ASSERT_NE(menu, nullptr);
        // Only the 11 characters of "Please wait" are compared, so whatever follows them may vary.
        EXPECT_EQ(TextOf("statusMsg").substr(0, 11), "Please wait");
        PurchaseMenuOnResult(c.text);
        EXPECT_EQ(TextOf("pop_up_title"), c.title) << c.text;
        EXPECT_EQ(TextOf("pop_up_text"), c.text);
        Entity* popUp = m_store->GetEntityByName("PopUpMenu");
        ASSERT_NE(popUp, nullptr);
        // The pop-up's Continue button is the entity named "cancel", so it is looked up inside the
        // pop-up and not across the whole screen.
        Entity* cont = popUp->GetEntityByName("cancel");
        ASSERT_NE(cont, nullptr);
        // In the tabbed layout the wording is on a "label" found through the button's parent; in
        // the plain one the button carries it itself.
        EXPECT_NE(Text(c.tabbed ? cont->GetParent()->GetEntityByName("label") : cont).find("Continue"),
                  std::string::npos);

        // The waiting screen must be gone while the pop-up stays, since the next tap needs the
        // pop-up's button to be there still.
        RunFor(600);
        EXPECT_EQ(Find("PurchaseMenu"), nullptr);
        Tap(cont);
        RunFor(600);
        EXPECT_EQ(m_store->GetEntityByName("PopUpMenu"), nullptr);
        // Only the tabs are reset between rows, so the last row runs untabbed with protocol
        // version 92 still set, and its missing title comes from the tab choice.
        SetStoreTabsEnabled(false);
    }
}

TEST_F(PurchaseMenuTest, CancelWorksOnlyAfterItsDelayAndALaterAnswerShowsNothing)
{
    CreatePurchaseMenu(m_store, 5000);
    Entity* back = Find("back");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Text(back), "Cancel");

    // The first tap comes about 1000 ms in, short of the 5000 given above. The 600 ms after it are
    // as long as the working tap below gets to remove the menu, so a menu still standing means the
    // tap was ignored.
    RunFor(1000);
    Tap(back);
    RunFor(600);
    ASSERT_NE(Find("PurchaseMenu"), nullptr);

    // 1000, 600 and 4600 ms add up to 6200, past the 5000 ms delay even without the frames Tap
    // runs.
    RunFor(4600);
    Tap(back);
    RunFor(600);
    EXPECT_EQ(Find("PurchaseMenu"), nullptr);

    PurchaseMenuOnResult("You can't afford that.");
    EXPECT_EQ(m_store->GetEntityByName("PopUpMenu"), nullptr);
}

}  // namespace
