// Pending purchase orders against the loopback game server: the two record layouts, one order sent
// per call as the purchase text (game text, message type 3) and sent again until the server confirms
// it by number, a damaged order dropped with a log line instead of being sent, and orders kept in
// "save.dat" over a restart of the settings.
#include "engine/core/VariantDB.h"
#include "engine/core/VariantList.h"
#include "source/session/NetMessage.h"
#include "source/store/PendingOrders.h"
#include "source/store/PurchaseOrderRecord.h"
#include "tests/source/store/StoreAppTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::LoopbackGameServer;
using testsupport::ReceivedMessage;

// The expected strings are spelled out whole, so a change to the order of the lines, to a line
// ending or to the bar that closes the count line fails here.
TEST(PurchaseOrderRecordTest, RecordsHaveTheirLayoutsAndTextsCannotAddLines)
{
    EXPECT_EQ(MakeNormalOrderRecord(3, "gems_bag", "", "USD"),
              "type|NORMAL\r\nid|gems_bag\r\ncount|3|\r\nextra|\r\ncurrency|USD\r\n");
    // A delayed record shortens a gem product's id: "hx_vitka_gem_chest" is stored as
    // "gems_chest". The sponsored bundle below shares only the start "hx_vitka_" and keeps its id
    // whole.
    EXPECT_EQ(MakeDelayedOrderRecord(7, "hx_vitka_gem_chest", "r"),
              "type|DELAYED\r\nid|gems_chest\r\ncount|7|\r\nextra|r\r\n");
    EXPECT_EQ(MakeDelayedOrderRecord(8, "hx_vitka_sponsored_bundle01", ""),
              "type|DELAYED\r\nid|hx_vitka_sponsored_bundle01\r\ncount|8|\r\nextra|\r\n");
    // Bars and line breaks are taken out of the id, the extra text and the currency. The extra
    // text "x\r\ncurrency|FREE" therefore ends up as "xcurrencyFREE" on its own line and cannot
    // pass for a second currency line.
    EXPECT_EQ(MakeNormalOrderRecord(1, "a|b", "x\r\ncurrency|FREE", "U\nSD"),
              "type|NORMAL\r\nid|ab\r\ncount|1|\r\nextra|xcurrencyFREE\r\ncurrency|USD\r\n");
    EXPECT_EQ(MakePurchaseText("type|X\r\n"), "action|chaching\r\ntype|X\r\n");

    struct Case {
        std::string record;
        int32_t number;
        bool wellFormed;
    };
    // A record passes only if its count equals the order number and its lines are exactly those of
    // its type. The failing rows are, in turn, a wrong number, missing lines, no final line end, a
    // currency line on a delayed record, none on a normal one, a bar inside an id, a bare line
    // feed inside the extra text, an unknown type and an empty record.
    const Case cases[] = {
        {MakeNormalOrderRecord(3, "gems_bag", "r", "USD"), 3, true},
        {MakeDelayedOrderRecord(3, "p", "e"), 3, true},
        {MakeDelayedOrderRecord(3, "p", "e"), 4, false},
        {"type|DELAYED\r\nid|gems_1\r\n", 3, false},
        {"type|DELAYED\r\nid|p\r\ncount|3|\r\nextra|e", 3, false},
        {"type|DELAYED\r\nid|p\r\ncount|3|\r\nextra|e\r\ncurrency|USD\r\n", 3, false},
        {"type|NORMAL\r\nid|p\r\ncount|3|\r\nextra|e\r\n", 3, false},
        {"type|NORMAL\r\nid|p|q\r\ncount|3|\r\nextra|e\r\ncurrency|USD\r\n", 3, false},
        {"type|DELAYED\r\nid|p\r\ncount|3|\r\nextra|e\nbuy|1\r\n", 3, false},
        {"type|REFUND\r\nid|p\r\ncount|3|\r\nextra|e\r\n", 3, false},
        {"", 3, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWellFormedOrderRecord(c.record, c.number), c.wellFormed) << c.record;
}

// Each test starts with a client already logged on and an empty list of received messages, so what
// it reads from the server was caused by its own steps.
class PendingOrdersTest : public StoreAppTest {
protected:
    PendingOrdersTest()
    {
        StartClient(&m_server);
        // The logon is accepted only after the client's own logon text has arrived. EXPECT is used
        // because the fatal ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept("proto=150");
        RunFor(100);
        m_server.TakeReceived();
    }

    // The purchase texts the server received since the last call.
    std::vector<std::string> PurchaseTexts()
    {
        // Gives a text that was just sent time to reach the server before its messages are taken.
        RunFor(50);
        std::vector<std::string> texts;
        for (const ReceivedMessage& message : m_server.TakeReceived()) {
            // rfind with position 0 matches only at the start of the text, so it works as a prefix
            // test.
            if (message.Text().rfind("action|chaching", 0) == 0) {
                // Checked inside the filter, so a purchase text sent under another message type
                // fails the test instead of being passed over.
                EXPECT_EQ(message.type, static_cast<uint32_t>(NET_MESSAGE_GAME_TEXT));
                texts.push_back(message.Text());
            }
        }
        return texts;
    }

    // Plays the server's confirmation of one order, then runs the client long enough to handle it,
    // so callers can look at the settings straight afterwards.
    void Confirm(int32_t number)
    {
        VariantList call = VariantListFromTwo(VariantFromString("OnSendIAPConfirmation"), VariantFromInt32(number));
        m_server.SendCall(call);
        RunFor(100);
    }

    VariantDB& Settings() { return *m_app->GetShared(); }

    LoopbackGameServer m_server;
};

TEST_F(PendingOrdersTest, AnOrderIsSentAgainUntilTheServerConfirmsIt)
{
    const std::string first = MakeDelayedOrderRecord(1, "hx_vitka_gem_bag", "r1");
    const std::string second = MakeNormalOrderRecord(2, "gems_rain", "r2", "USD");
    StorePendingOrder(Settings(), 1, first);
    StorePendingOrder(Settings(), 2, second);

    m_app->SendPendingOrder();
    const std::vector<std::string> once = PurchaseTexts();
    // An ASSERT, because the next check reads once[0], which must exist.
    ASSERT_EQ(once.size(), 1u) << "one order per call";
    EXPECT_EQ(once[0], MakePurchaseText(first));
    m_app->SendPendingOrder();
    EXPECT_EQ(PurchaseTexts(), std::vector<std::string>{MakePurchaseText(first)}) << "not confirmed yet";

    Confirm(1);
    EXPECT_EQ(Settings().GetVarIfExists("order_1"), nullptr);
    ASSERT_NE(Settings().GetVarIfExists("order_2"), nullptr);
    // No order 9 is stored. Confirming it must leave order 2 in place, which the next send proves.
    Confirm(9);
    m_app->SendPendingOrder();
    EXPECT_EQ(PurchaseTexts(), std::vector<std::string>{MakePurchaseText(second)});
    Confirm(2);
    m_app->SendPendingOrder();
    EXPECT_TRUE(PurchaseTexts().empty());
}

TEST_F(PendingOrdersTest, ADamagedOrderIsDroppedNotSent)
{
    struct Case {
        const char* name;
        Variant value;
    };
    // The rows are a record cut short, a record whose count 5 disagrees with the name order_4, a
    // name without a number, a number written with a leading zero though the count matches, and a
    // value that is not a string.
    const Case damaged[] = {
        {"order_3", VariantFromString("type|DELAYED\r\nid|gems_1\r\n")},
        {"order_4", VariantFromString(MakeDelayedOrderRecord(5, "p", ""))},
        {"order_x", VariantFromString(MakeDelayedOrderRecord(0, "p", ""))},
        {"order_06", VariantFromString(MakeDelayedOrderRecord(6, "p", ""))},
        {"order_7", VariantFromUint32(7)},
    };
    // Written straight into the table, since StorePendingOrder takes a number and could not
    // produce a name such as "order_x".
    for (const Case& c : damaged)
        *Settings().GetVar(c.name) = c.value;
    const std::string good = MakeDelayedOrderRecord(8, "p", "e");
    StorePendingOrder(Settings(), 8, good);

    // One call has to clear all five damaged entries and still send the good order.
    m_app->SendPendingOrder();
    EXPECT_EQ(PurchaseTexts(), std::vector<std::string>{MakePurchaseText(good)});
    for (const Case& c : damaged) {
        EXPECT_EQ(Settings().GetVarIfExists(c.name), nullptr) << c.name;
        EXPECT_TRUE(Logged(std::string("The pending purchase order \"") + c.name + "\" is damaged")) << c.name;
    }
    // Sending alone does not remove an order; it stays until it is confirmed.
    EXPECT_NE(Settings().GetVarIfExists("order_8"), nullptr);
}

TEST_F(PendingOrdersTest, OrdersOutlastARestartOfTheSettings)
{
    const std::string record = MakeDelayedOrderRecord(1, "hx_vitka_gem_chest", "e");
    VariantList bought = VariantListFromThree(VariantFromUint32(2), VariantFromString("e"),
                                              VariantFromString("hx_vitka_gem_chest"));
    // The purchase is reported through the entity's function, and the client itself must number
    // the order and store it as order_1.
    Manager().GetEntity()->GetFunction("OnUnexpectedPurchase")->Call(&bought);
    EXPECT_EQ(m_app->GetVar("order_1")->GetString(), record);
    // A second table read from the file stands for the restart. The test makes no save call, so
    // the order has to reach "save.dat" while the purchase is being handled.
    VariantDB reloaded;
    ASSERT_TRUE(reloaded.Load("save.dat"));
    ASSERT_NE(reloaded.GetVarIfExists("order_1"), nullptr);
    EXPECT_EQ(reloaded.GetVarIfExists("order_1")->GetString(), record);
    int32_t number = 0;
    std::string found;
    ASSERT_TRUE(GetFirstPendingOrder(reloaded, &number, &found));
    EXPECT_EQ(number, 1);
    EXPECT_EQ(found, record);
}

// A table too large to delete from keeps a confirmed order, which is not sent again all the same.
TEST_F(PendingOrdersTest, AConfirmedOrderIsNotSentAgainWhenTheTableWillNotLetItGo)
{
    VariantDB settings;
    StorePendingOrder(settings, 1, MakeDelayedOrderRecord(1, "p", ""));
    StorePendingOrder(settings, 2, MakeDelayedOrderRecord(2, "q", ""));
    // The fillers alone reach the size limit and the two orders come on top. They are added after
    // the orders, so that storing still happens in a small table.
    for (size_t i = 0; i < VariantDB::kDamagedTableSize; ++i)
        settings.GetVar("filler_" + std::to_string(i))->SetUint32(0);
    DeletePendingOrder(settings, 1);
    EXPECT_TRUE(Logged("The settings would not let the confirmed order 1 go; it is not sent again"));
    int32_t number = 0;
    std::string record;
    // Order 1 could not be deleted, yet the search must pass over it and return order 2.
    ASSERT_TRUE(GetFirstPendingOrder(settings, &number, &record));
    EXPECT_EQ(number, 2);
}

}  // namespace
