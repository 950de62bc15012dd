// Seeded random walks, and a sample, of the purchase events over the demo store's three gem packs
// sold for money, through the whole client against the demo over the loopback game server: each ask
// buys a pack through the store's page and its purchase screen, the platform model answers as the
// platform's store (its words as the frame loop delivers them, its history whenever the client or the
// server's restore asks), and restarts, lapses, world changes and reconnects are the client's own.
// After each step the purchase screen has shown the player, and the purchase manager told its
// listeners, only its purchase's word (and that word, where it could be no other's), the console only
// true outcomes, a purchase is refused only while one may wait, and the
// orders are those the payments told call for; after a restart save.dat holds every paid receipt not
// finished. After each walk every purchase told it is being checked has heard its outcome, and every
// order reaches the demo, which credits the gems the purchases paid.
#include "engine/core/GameTimer.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantDB.h"
#include "platform/store/IPurchaseStore.h"
#include "source/hud/HudButtons.h"
#include "source/hud/WorldSelectMenu.h"
#include "source/session/ENetClient.h"
#include "source/store/IAPManager.h"
#include "source/store/PurchaseOrderRecord.h"
#include "tests/source/store/DemoStoreTest.h"
#include "tests/source/store/PurchaseRestart.h"
#include "tests/source/store/PurchaseStoreRoad.h"
#include "tests/support/ModelWalks.h"
#include "tests/support/game/PurchasePlatformModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testsupport::PurchaseEvent;
using testsupport::PurchaseStep;

// The demo's packs sold for money: their products, the store items that sell them, their pages, the
// gems an order of each credits and the name the player reads of each.
struct MoneyPack {
    const char* productId;
    const char* item;
    const char* page;
    int32_t gems;
    const char* shownName;
};
constexpr MoneyPack kPacks[] = {{"hx_vitka_gem_rain", "gems_rain", "main", 200, "Gem Rain"},
                                {"hx_vitka_gem_bag", "gems_bag", "items", 100, "Bag of Gems"},
                                {"hx_vitka_gem_chest", "gems_chest", "items", 500, "Chest of Gems"}};

// An outcome the purchase screen shows, as the player reads it: the word, and the product it names
// (empty where it names none).
struct ShownOutcome {
    PurchaseResult result = PurchaseResult::None;
    std::string productId;
};

// What a text the purchase screen shows (its waiting line or its closing pop-up) tells the player of
// the purchase's word; nothing where it tells none.
std::optional<ShownOutcome> ReadOutcome(const std::string& text)
{
    if (text.find("Try again later?") != std::string::npos)
        return ShownOutcome{PurchaseResult::Failed, {}};
    constexpr std::pair<const char*, PurchaseResult> kWords[] = {
        {" purchased! You should receive your items", PurchaseResult::Purchased},
        {" was already purchased!", PurchaseResult::AlreadyOwned},
        {" purchase process is pending.", PurchaseResult::Pending},
        {" is being checked with your purchase history.", PurchaseResult::Checking}};
    for (const auto& [phrase, result] : kWords) {
        const size_t at = text.find(phrase);
        if (at == std::string::npos)
            continue;
        for (const MoneyPack& pack : kPacks) {
            const std::string name = pack.shownName;
            if (at >= name.size() && text.compare(at - name.size(), name.size(), name) == 0)
                return ShownOutcome{result, pack.productId};
        }
        return ShownOutcome{result, "(a product the walk does not sell)"};
    }
    return std::nullopt;
}

std::vector<std::string> PackProducts()
{
    std::vector<std::string> products;
    for (const MoneyPack& pack : kPacks)
        products.push_back(pack.productId);
    return products;
}

struct StoreWalkModel {};

// One client against the demo, with the platform model as its platform's store.
class StorePurchaseClient : public DemoStoreTest {
public:
    StorePurchaseClient() : m_before(platform::store::InstallPurchaseStore(&m_platform))
    {
        m_app->GetIAPManager()->m_onPurchaseResult.connect([this](VariantList* told) {
            Note(m_platform.ScreenTold(static_cast<PurchaseResult>(told->Get(0).GetUint32()), told->Get(1).GetString()));
        });
        // The app read save.dat back as it started.
        m_platform.ClientStarted();
        EnterDemo();
    }
    ~StorePurchaseClient() override { platform::store::InstallPurchaseStore(m_before); }
    void TestBody() override {}

    const testsupport::PurchasePlatformModel& Platform() const { return m_platform; }
    // The client's log, shown with a failing sample.
    std::string Log() { return m_system.DebugOutput().Text(); }

    void Take(const PurchaseEvent& event)
    {
        switch (event.step) {
        case PurchaseStep::Ask: Ask(kPacks[event.which % std::size(kPacks)]); break;
        case PurchaseStep::AskAgain: Ask(kPacks[m_askedLast]); break;
        case PurchaseStep::Restart: Restart(); break;
        case PurchaseStep::AnswerBoughtThenRestart: RestartBeforeOrder(event); break;
        case PurchaseStep::LapsePasses:
            for (uint32_t passed = 0; passed < PurchaseLedger::kLapseMs; passed += kLapseFrameMs) {
                Frame(kLapseFrameMs);
                Serve();
                AfterFrame();
            }
            m_platform.LapsePassed();
            break;
        case PurchaseStep::WorldChange: ChangeWorld(); break;
        case PurchaseStep::Reconnect: Reconnect(); break;
        default:
            m_platform.Play(event);
            if (testsupport::RestoresPurchases(event.step))
                m_server.SendCall(VariantListFromOne(VariantFromString("OnRestorePurchases")));
            break;
        }
    }

    // The frames between two steps, a pop-up the last one left continued.
    void FramesBetweenSteps()
    {
        m_platform.FramesPassed();
        PlayFor(400);
        ContinuePopUps();
    }

    // The first fault the model found, after the step too.
    std::string Fault()
    {
        ReadConsole();
        Note(m_platform.CheckStep(Orders()));
        return m_fault;
    }
    void Check(const StoreWalkModel&)
    {
        if (const std::string fault = Fault(); !fault.empty())
            RC_FAIL(fault);
    }

    // The walk's end: the platform answers all it will from now on, the lapse passes and then the
    // longest deadline of an awaited list (the client asks again what it awaits); what is wrong then with
    // the orders and the outcomes told.
    std::string Settle()
    {
        m_platform.AnswerEverythingFromNowOn();
        Take({PurchaseStep::LapsePasses, 0});
        FramesBetweenSteps();
        // Once no list is awaited, no deadline is left to pass: what the client wants it asks at once.
        for (uint32_t passed = 0;
             passed < PurchaseFlow::kMaxHistoryWaitMs && m_app->GetIAPManager()->IsSyncingHistory();
             passed += kDeadlineFrameMs) {
            Frame(kDeadlineFrameMs);
            Serve();
            AfterFrame();
        }
        FramesBetweenSteps();
        ReadConsole();
        Note(m_platform.CheckEverythingSettled(Orders()));
        return m_fault;
    }

    // Every order goes to the demo (one with each world): what is wrong with the gems it credited.
    std::string SendEveryOrder()
    {
        for (size_t round = 0; round <= m_orders.size() && PendingOrderCount() > 0; ++round)
            ChangeWorld();
        if (PendingOrderCount() > 0)
            return std::to_string(PendingOrderCount()) + " orders never reached the demo";
        int32_t paid = testsupport::DemoStore::kStartingGems;
        for (const MoneyPack& pack : kPacks)
            paid += pack.gems * static_cast<int32_t>(m_platform.PaidCount(pack.productId));
        const int32_t credited = m_demo.GetStore().GetGems();
        if (credited != paid)
            return "the demo credited " + std::to_string(credited) + " gems, the payments call for " +
                   std::to_string(paid);
        return m_fault;
    }

private:
    static constexpr uint32_t kLapseFrameMs = 100;
    // The frames in which the longest deadline of a list passes at the walk's end: no longer than the
    // engine's clock moves in one frame, whatever a frame asks for.
    static constexpr uint32_t kDeadlineFrameMs = GameTimer::kMaxFrameTimeMs;
    // How the log marks a line the purchase manager told the player on the console.
    static constexpr const char* kConsoleMark = "Told the player: ";
    // The frames a platform's word takes at most to reach the purchase manager.
    static constexpr int kWordFrames = 4;

    void AfterFrame() override
    {
        ServePurchaseStore(*m_app, m_unreadAnswers);
        if (m_watching)
            ReadPurchaseScreen();
        // Every order made, before the demo's confirmation takes it away.
        VariantDB& settings = *m_app->GetShared();
        settings.RewindCursor();
        std::string name;
        while (Variant* variable = settings.NextVariable(&name)) {
            if (name.starts_with("order_"))
                m_orders[name] = variable->GetString();
        }
        settings.RewindCursor();
    }

    // What the purchase screen shows the player this frame: its waiting line while it is open, and the
    // pop-up it leaves as it closes.
    void ReadPurchaseScreen()
    {
        if (Entity* screen = Find("IAPPurchaseMenu")) {
            if (m_checkingShown)
                return;
            const std::optional<ShownOutcome> shown = ReadOutcome(TextOf(screen->GetEntityByName("statusMsg")));
            if (shown) {
                m_checkingShown = true;
                Note(m_platform.ScreenShowed(shown->result, shown->productId));
            }
            return;
        }
        m_watching = false;
        for (const std::string& text : OpenPopUpTexts(GetEntityRoot())) {
            if (const std::optional<ShownOutcome> shown = ReadOutcome(text))
                Note(m_platform.ScreenShowed(shown->result, shown->productId));
        }
        Note(m_platform.ScreenClosed());
    }

    static std::vector<std::string> OpenPopUpTexts(Entity* under)
    {
        std::vector<std::string> texts;
        for (Entity* child : under->GetChildren()) {
            if (child->GetName() == "PopUpMenu" && child->GetVar("closing")->GetUint32() == 0)
                texts.push_back(TextOf(child->GetEntityByName("pop_up_text")));
            const std::vector<std::string> deeper = OpenPopUpTexts(child);
            texts.insert(texts.end(), deeper.begin(), deeper.end());
        }
        return texts;
    }

    // The pop-ups over the store, each continued once it no longer fades (the purchase's confirmation
    // fades out under the refusal that follows it).
    void ContinuePopUps()
    {
        for (int shown = 0; shown < 3 && Find("PopUpMenu"); ++shown) {
            PlayFor(600);
            if (Entity* popUp = Find("PopUpMenu"))
                Press(popUp->GetEntityByName("cancel"));
            PlayFor(600);
        }
        if (Find("PopUpMenu"))
            Note("a pop-up does not go");
    }

    void Ask(const MoneyPack& pack)
    {
        m_askedLast = static_cast<size_t>(&pack - kPacks);
        // The waiting screen covers the store: nothing can be bought under it.
        if (Find("IAPPurchaseMenu")) {
            Note(m_platform.Asked(true));
            return;
        }
        if (!Find("StoreMenu"))
            OpenStoreFromHud();
        if (!Play([&] { return Find("StoreMenu") != nullptr; }))
            return Note("the store did not open");
        if (!Find(pack.item)) {
            PlayFor(1100);
            Press(std::string(pack.page) + "_menu");
            if (!Play([&] { return Find(pack.item) != nullptr; }))
                return Note(std::string("the store's page of ") + pack.item + " did not come");
        }
        PlayFor(1100);
        Press(pack.item);
        PlayFor(600);
        Press("OnStoreBuyConfirm");
        const bool refused = Find("IAPPurchaseMenu") == nullptr;
        Note(m_platform.Asked(refused));
        if (refused) {
            ContinuePopUps();
            return;
        }
        // The purchase starts half a second later and goes to the platform, which hears of the screen
        // before any word of it can come.
        const IAPManager& manager = *m_app->GetIAPManager();
        Play([&] { return manager.GetLedger().Watched() != 0 || !Find("IAPPurchaseMenu"); });
        if (manager.GetLedger().Watched() == 0)
            return Note("the purchase screen started no purchase");
        m_watching = true;
        m_checkingShown = false;
        m_platform.ScreenOpened(true);
    }

    // The platform's bought word, then a restart as soon as the manager holds it for the screen, before
    // the screen records the order (at once, where no screen watches).
    void RestartBeforeOrder(const PurchaseEvent& event)
    {
        m_platform.Play(event);
        const IAPManager& manager = *m_app->GetIAPManager();
        for (int frame = 0; frame < kWordFrames && manager.m_purchaseResult == PurchaseResult::None &&
                            Find("IAPPurchaseMenu");
             ++frame) {
            Frame();
            Serve();
            AfterFrame();
        }
        Restart();
    }

    void Restart()
    {
        ReadConsole();
        // What the engine took from the platform and had not handed the purchase manager dies with the
        // process, as does the platform's answer to it.
        const size_t unread = static_cast<size_t>(m_unreadAnswers.use_count() - 1);
        GetMessageManager()->RemoveMessagesSharing(m_unreadAnswers);
        RestartPurchases(*m_app);
        m_watching = false;
        m_platform.ScreenGone();
        m_platform.Restarted(false, {}, unread);
        VariantDB saved;
        if (!saved.Load("save.dat"))
            return Note("no save.dat to start from");
        PurchaseLedger ledger;
        ledger.ReadBack(saved, 0, 0);
        Note(m_platform.CheckSaved(ledger));
        Reconnect();
    }

    // The outcomes the console told since the last look, as the log keeps every line the player is told.
    void ReadConsole()
    {
        const std::string log = m_system.DebugOutput().Text();
        for (size_t at = log.find(kConsoleMark, m_consoleRead); at != std::string::npos;
             at = log.find(kConsoleMark, at + 1)) {
            const size_t end = log.find('\n', at);
            Note(m_platform.ConsoleTold(log.substr(at, end == std::string::npos ? std::string::npos : end - at)));
            m_consoleRead = end == std::string::npos ? log.size() : end;
        }
    }

    bool InWorld() { return GameLogic()->GetLocalPlayer() != nullptr && !Find("GenericDialog") && !Find("StoreContainer"); }

    void ChangeWorld()
    {
        const std::string world = m_worldChanges++ % 2 == 0 ? "MARKET" : "START";
        JoinWorld(world);
        if (!Play([&] { return m_demo.GetWorldName() == world && InWorld(); }))
            return Note("the player never came to " + world);
        PlayFor(300);
    }

    void Reconnect()
    {
        Connection()->Reconnect(true);
        if (!Play([&] { return GameLogic()->GetLocalPlayer() == nullptr; }))
            return Note("the world never went");
        if (!Play([&] { return Find("GenericDialog") || InWorld(); }))
            return Note("the player never came back");
        if (Find("GenericDialog")) {
            PlayFor(900);
            Press(Find("GenericDialog")->GetEntityByName("_button_play"));
        }
        if (!Play([&] { return InWorld(); }))
            return Note("the player never came back in a world");
        PlayFor(300);
    }

    // The orders made, by the product they name (the store items read as their products).
    std::vector<testsupport::PurchaseOrder> Orders() const
    {
        std::vector<testsupport::PurchaseOrder> orders;
        for (const auto& [name, record] : m_orders) {
            const size_t start = record.find("\r\nid|") + 5;
            const std::string id = record.substr(start, record.find("\r\n", start) - start);
            std::string productId = id;
            for (const MoneyPack& pack : kPacks) {
                if (id == pack.item)
                    productId = pack.productId;
            }
            orders.push_back({productId, OrderRecordExtra(record)});
        }
        return orders;
    }

    size_t PendingOrderCount()
    {
        size_t count = 0;
        VariantDB& settings = *m_app->GetShared();
        settings.RewindCursor();
        std::string name;
        while (settings.NextVariable(&name))
            count += name.starts_with("order_") ? 1 : 0;
        settings.RewindCursor();
        return count;
    }

    void Note(const std::string& fault)
    {
        if (m_fault.empty())
            m_fault = fault;
    }

    testsupport::PurchasePlatformModel m_platform{PackProducts()};
    platform::store::IPurchaseStore* m_before;
    // Held by each of the platform's answers the engine holds for the purchase manager, till it reads it.
    std::shared_ptr<const void> m_unreadAnswers = std::make_shared<int>(0);
    bool m_watching = false;
    // The open screen showed its purchase is being checked.
    bool m_checkingShown = false;
    size_t m_worldChanges = 0;
    // The pack asked for last.
    size_t m_askedLast = 0;
    // The orders made, by their variables' names.
    std::map<std::string, std::string> m_orders;
    size_t m_consoleRead = 0;
    std::string m_fault;
};

const std::vector<PurchaseEvent>& ClientWalkEvents()
{
    using S = PurchaseStep;
    static const std::vector<PurchaseEvent> events = testsupport::WeightedEvents(
        {{S::Ask, 4},           {S::AnswerBought, 3},       {S::SameAnswerAgain, 2},       {S::AnswerOwned, 2},
         {S::AnswerOwnedNamingNothing, 1}, {S::AnswerPending, 1}, {S::AnswerFailed, 2},       {S::AnswerCancelled, 1},       {S::ItemBought, 2},
         {S::ItemCancelled, 1}, {S::HistoryThisReceipt, 2}, {S::HistoryEarlierReceipt, 1}, {S::HistoryOtherProduct, 1},
         {S::Restart, 1},       {S::LapsePasses, 1},        {S::WorldChange, 1},           {S::Reconnect, 1},
         {S::HistoryLate, 2},   {S::HistoryLost, 3},
         {S::AnswerBoughtThenRestart, 1}, {S::AnswerBoughtSharedReceipt, 1}, {S::HistorySilent, 1},
         {S::AskAgain, 2}},
        3);
    return events;
}

// What the walk's steps are told apart by: the events as the platform model names them, with the pack
// asked for and the purchase a word goes to. The walk gives neither the fills of the ledger, which would
// take the whole client a few hundred purchases each, nor a full disk, which the ledger's own walk fills.
const testsupport::PurchasePlatformModel& StoreDescriber()
{
    static const testsupport::PurchasePlatformModel describer(PackProducts());
    return describer;
}

const std::vector<PurchaseEvent>& EveryStoreEvent()
{
    static const std::vector<PurchaseEvent> events = testsupport::DistinctEvents(ClientWalkEvents());
    return events;
}

class ClientStepEvent : public testsupport::ClientStep<StoreWalkModel, StorePurchaseClient> {
public:
    // Each event dealt to every run its count of times, then drawn as often as its weight says.
    PurchaseEvent event = testsupport::DealtInput(Event(), EveryStoreEvent(), [](const PurchaseEvent& each) {
        return StoreDescriber().Describe(each);
    });

    void show(std::ostream& os) const override { os << StoreDescriber().Describe(event); }

private:
    // Drawn alike at every size (an integer range would keep to the list's first events while the
    // walks are short).
    static const rc::Gen<PurchaseEvent>& Event()
    {
        static const rc::Gen<PurchaseEvent> event = rc::gen::elementOf(ClientWalkEvents());
        return event;
    }
    std::string Kind() const override { return StoreDescriber().Describe(event); }
    void Act(StorePurchaseClient& client) const override { client.Take(event); }
};

class StorePurchaseWalkTest : public testsupport::HeadlessTest {};

TEST_F(StorePurchaseWalkTest, EveryWalkThroughTheStoreCreditsTheGemsThePurchasesPaid)
{
    // Each of the walk's 49 kinds twice, some 100 of the run's 280 steps, dealt.
    const testsupport::WalkLimits limits{
        .walks = 64, .maxSteps = 14, .kinds = StoreDescriber().Kinds(EveryStoreEvent()), .leastGiven = 2};
    testsupport::CheckWalks(limits, [] {
        StorePurchaseClient client;
        rc::state::check(StoreWalkModel{}, client, rc::state::gen::execOneOfWithArgs<ClientStepEvent>());
        if (const std::string fault = client.Settle(); !fault.empty())
            RC_FAIL(fault);
        const std::string credits = client.SendEveryOrder();
        if (!credits.empty())
            RC_FAIL(credits);
    });
}

// Sequences a player met, and the shortest that used to lose or mislabel a purchase, each on a client
// of its own: a repeated delivery while a second purchase waits, a late answer beside a newer purchase
// of another product, one receipt text for two products, a pending purchase over a restart, a sale
// made elsewhere whose history entry answers a purchase the moment it starts, a list asked before a
// sale's item state came, read after it, whose entry is an earlier sale's, and a receipt text of a sale
// made elsewhere answering a lapsed purchase while the history is silent, which the client settles only
// once the longest deadline has passed at the walk's end; and a bought answer naming the receipt of a
// sale whose order still waits outside the ledger (its record forgotten, the sale finished), paying for
// a purchase of another product, which was taken for that sale's answer said again. The first: a restart
// in the frame after the client took a list it had not read, which the model counted as told (a list the
// process never read dies with it, and the next run's request lists its payments again). The second: an
// already owned answer the client keeps for the history, as a sale paid by a history entry may still
// hear its own, whose screen closes saying it is being checked and whose outcome the console tells.
TEST_F(StorePurchaseWalkTest, ASampleOfPurchaseSequencesCreditsTheGemsThePurchasesPaid)
{
    using S = PurchaseStep;
    const std::vector<std::vector<PurchaseEvent>> sample = {
        {{S::HistoryLost, 0}, {S::HistoryOtherProduct, 0}, {S::Ask, 2}, {S::SameAnswerAgain, 0},
         {S::SameAnswerAgain, 2}, {S::AnswerBoughtThenRestart, 1}},
        {{S::Ask, 2}, {S::HistoryThisReceipt, 1}, {S::Ask, 1}, {S::AnswerOwned, 1}},
        {{S::Ask, 0}, {S::AnswerBought, 0}, {S::Ask, 0}, {S::SameAnswerAgain, 0}, {S::AnswerBought, 0}},
        {{S::Ask, 1}, {S::LapsePasses, 0}, {S::Ask, 0}, {S::AnswerBought, 1}, {S::AnswerBought, 0}},
        {{S::Ask, 2}, {S::AnswerPending, 0}, {S::Restart, 0}, {S::Ask, 1}, {S::LapsePasses, 0}, {S::Ask, 1},
         {S::ItemBought, 0}, {S::HistoryThisReceipt, 0}},
        {{S::ItemBought, 1}, {S::Ask, 1}, {S::AnswerOwned, 0}, {S::WorldChange, 0}, {S::Ask, 0},
         {S::HistoryOtherProduct, 2}, {S::Reconnect, 0}, {S::AnswerFailed, 0}},
        {{S::HistoryLate, 1}, {S::HistoryOtherProduct, 2}, {S::AnswerFailed, 1}, {S::SameAnswerAgain, 2},
         {S::AnswerFailed, 1}, {S::Ask, 2}},
        {{S::HistoryLate, 0}, {S::HistoryOtherProduct, 0}, {S::ItemBought, 0}},
        {{S::ItemBought, 0}, {S::HistorySilent, 0}, {S::HistoryOtherProduct, 1}, {S::Ask, 0}, {S::LapsePasses, 0},
         {S::AnswerBoughtSharedReceipt, 2}},
        {{S::HistoryOtherProduct, 0}, {S::HistoryOtherProduct, 2}, {S::AskAgain, 0}, {S::HistoryEarlierReceipt, 0},
         {S::AnswerBoughtSharedReceipt, 2}},
    };
    for (const std::vector<PurchaseEvent>& sequence : sample) {
        StorePurchaseClient client;
        SCOPED_TRACE(client.Platform().Describe(sequence));
        for (const PurchaseEvent& event : sequence) {
            client.Take(event);
            client.FramesBetweenSteps();
            ASSERT_EQ(client.Fault(), "") << client.Platform().Describe(event) << client.Log();
        }
        EXPECT_GT(client.Platform().PaidCount(), 0u);
        EXPECT_EQ(client.Settle(), "");
        EXPECT_EQ(client.SendEveryOrder(), "");
    }
}

}  // namespace
