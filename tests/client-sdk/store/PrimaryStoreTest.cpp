// The player's first-party products: their records and log form, how the store session manager tells changed
// products and keeps what is still to be handed to the secondary store, and the road from a host's update to the
// consume request and the secondary store notification against the services test server.
#include "tests/client-sdk/store/StoreTestFixture.h"

#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/facade/FacadeInternal.h"

#include "tests/support/client-sdk/ResultWaits.h"

#include <corservices/core/types/StringStream.h>
#include <corservices/services/primaryStore/PrimaryStoreClient.h>
#include <corservices/services/primaryStore/PrimaryStoreItem.h>

#include <chrono>
#include <memory>
#include <mutex>

namespace corservices {
namespace {

using cstest::anyContains;
using cstest::failedWith;
using cstest::ReceivedRequest;
using cstest::ScriptedResponse;
using cstest::text;
using Product = PrimaryStoreInventoryItem;
using Values = SessionManagerStore::ProductValues;

std::string printed(const auto& record)
{
    StringStream stream;
    stream << record;
    return text(stream.getContent());
}

TEST(PrimaryStoreRecordsTest, ProductsAreTheSameByIdAndPrintOneLineAField)
{
    Product durable("dlc-1", Product::DownloadRequired);
    Product consumable("dlc-1", Product::ReadyToUse, -1);
    EXPECT_EQ(durable.m_type, Product::Durable);
    EXPECT_EQ(consumable.m_type, Product::Consumable);
    EXPECT_TRUE(durable == consumable);
    EXPECT_FALSE(durable < consumable || consumable < durable);
    EXPECT_TRUE(Product("a", Product::ReadyToUse) < durable);

    PrimaryStoreItemAvailability plain;
    plain.m_priceText = "1 EUR";
    plain.m_priceNumber = 1.5;
    PrimaryStoreItemAvailability offered = plain;
    offered.m_currency = String("EUR");
    offered.m_storeOffer = "offer-7";
    PrimaryStoreItem entry;
    entry.m_productId = "dlc-1";
    entry.m_type = Product::Durable;
    const std::string entryLines = "        ProductId: dlc-1\n             Name: \n      Description: \n"
                                   "             Type: Durable\n";
    PrimaryStoreItem available = entry;
    available.m_availabilities = {plain, offered};

    const struct {
        const char* what;
        std::string printed;
        std::string expected;
    } cases[] = {
        {"a durable", printed(durable),
         "        ProductId: dlc-1\n             Type: Durable\n   Obtained Dated: " + printed(DateTime()) +
             "\n            State: DownloadRequired\n"},
        {"a consumable", printed(consumable),
         "        ProductId: dlc-1\n             Type: Consumable\n   Obtained Dated: " + printed(DateTime()) +
             "\n          Balance: -1\n            State: ReadyToUse\n"},
        {"an entry without availabilities", printed(entry), entryLines},
        {"an entry with two availabilities", printed(available),
         entryLines + " Availability No.: 1\n     Price (text): 1 EUR\n   Price (number): 1.5\n"
                      " Availability No.: 2\n     Price (text): 1 EUR\n   Price (number): 1.5\n"
                      "         Currency: EUR\n      Store Offer: Present\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.printed, c.expected) << c.what;
}

class PrimaryStoreTest : public StoreFixture {
protected:
    PrimaryStoreTest() : m_store(facade()) {}

    static SpaceId otherSpace() { return SpaceId(String(storeId(90).c_str())); }

    SessionManagerStore& sessionStore() { return facade().getManager().getStore(); }

    // A store of its own, so that the session's synchronisation takes no part.
    SessionManagerStore m_store;
};

TEST_F(PrimaryStoreTest, ChangedProductsAreToldByIdWithoutLetterCaseAndOwnership)
{
    m_store.storePrimaryStoreProducts({Product("coins", Product::ReadyToUse, 5), Product("dlc-1", Product::ReadyToUse)},
                                      space());
    const struct {
        const char* what;
        Values consumables;
        Values durables;
        bool changed;
    } cases[] = {
        {"the same products in other letters", {{"COINS", 5}}, {{"Dlc-1", 1}}, false},
        {"another balance", {{"coins", 6}}, {{"dlc-1", 1}}, true},
        {"one consumable more", {{"coins", 5}, {"gems", 1}}, {}, true},
        {"an owned durable left out", {{"coins", 5}}, {}, false},
        {"an owned durable whose licence is missing", {{"coins", 5}}, {{"dlc-1", 0}}, true},
        {"a new durable whose licence is missing", {{"coins", 5}}, {{"dlc-2", 0}}, false},
        {"a new durable", {{"coins", 5}}, {{"dlc-2", 1}}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_store.hasProductChanges(c.consumables, c.durables, space()), c.changed) << c.what;
    EXPECT_TRUE(m_store.hasProductChanges(Values(), Values(), otherSpace())) << "a space never reported";
}

TEST_F(PrimaryStoreTest, ProductsWaitForTheSecondaryStoreUntilAcknowledged)
{
    StoreItemsMapping lost;
    lost.m_primaryStoreItemId = "dlc-1";
    EXPECT_FALSE(m_store.hasMappedProducts({}, space()));

    m_store.storePrimaryStoreProducts({Product("dlc-1", Product::ReadyToUse)}, space());
    const std::uint64_t seen = m_store.productsWritten();
    EXPECT_FALSE(m_store.hasProductsReadyToSync(space())) << "a product waits for its event";
    m_store.acknowledgeProducts(space(), seen);
    EXPECT_TRUE(m_store.hasProductsToSync(space())) << "a product whose event was not sent is not handed over";
    m_store.noteProductEventSent(space(), seen);
    EXPECT_TRUE(m_store.hasProductsReadyToSync(space()));
    m_store.storePrimaryStoreProducts({Product("dlc-3", Product::ReadyToUse), Product("gems", Product::ReadyToUse, 2)},
                                      space());
    m_store.noteProductEventSent(space(), m_store.productsWritten());
    m_store.acknowledgeProducts(space(), seen);
    EXPECT_TRUE(m_store.hasProductsToSync(space())) << "products written after the look wait for the next round";
    m_store.acknowledgeProducts(space(), m_store.productsWritten());
    EXPECT_FALSE(m_store.hasProductsToSync(space()));

    // At login the acknowledged durable is no longer reported: it waits as a lost one, and still matches.
    cstest::takeLogTexts();
    m_store.initializeProducts({Product("dlc-2", Product::ReadyToUse), Product("DLC-2", Product::ReadyToUse)},
                               space());
    EXPECT_TRUE(anyContains(cstest::takeLogTexts(),
                            "Product with id 'DLC-2' is present several times in the inventory. It is added only "
                            "one time."));
    EXPECT_TRUE(m_store.hasProductsToSync(space()));
    EXPECT_TRUE(m_store.hasMappedProducts({lost}, space()));

    m_store.noteProductEventSent(space(), m_store.productsWritten());
    m_store.acknowledgeProducts(space(), m_store.productsWritten());
    EXPECT_FALSE(m_store.hasProductsToSync(space()));
    Vector<Product> owned;
    m_store.getOwnedDurables(owned, space());
    ASSERT_EQ(owned.size(), 1u) << "the lost durables are acknowledged as lost";
    EXPECT_EQ(text(owned[0].m_productId), "DLC-2");
    // Reported again as owned at the next login: nothing differs from what was handed over.
    m_store.initializeProducts({Product("dlc-2", Product::ReadyToUse)}, space());
    EXPECT_FALSE(m_store.hasProductsToSync(space()));

    m_store.storePrimaryStoreProducts({Product("dlc-2", Product::ReadyToUse), Product("gems", Product::ReadyToUse, 1)},
                                      space());
    EXPECT_TRUE(anyContains(cstest::takeLogTexts(),
                            "DLC 'dlc-2' is already in the acknowledged DLC list for the player. It is not added again"));
    EXPECT_FALSE(m_store.hasMappedProducts({lost}, space()));
}

TEST_F(PrimaryStoreTest, AnUpdateIsHandedToTheSecondaryStoreAndReachesTheListeners)
{
    const std::string mappings = R"({"mappings":[{"primaryStoreItemId":"DLC-1","items":[{"itemId":")" + storeId(1) +
                                 R"(","multiplier":1}]}]})";
    const std::string consumed = R"({"results":[{"transactionId":")" + storeId(9) + R"(","items":[]}],"errors":[]})";
    m_services.http().route(kMappingPath, {ScriptedResponse::withBody(200, mappings)});
    m_services.http().route(kConsumePath, {ScriptedResponse::withBody(200, consumed)});
    ListenerHandler<SecondaryStoreNotification> listener = client().createNotificationListener();
    PrimaryStoreClient& primary = m_signedIn->facade().getPrimaryStoreClient();

    const AsyncResult<void*> update = primary.updatePrimaryStoreProducts({Product("dlc-1", Product::ReadyToUse)}, SpaceId());
    ASSERT_TRUE(update.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(update.hasSucceeded()) << text(update.getError().m_message);
    ASSERT_TRUE(cstest::eventually([&] { return listener.isNotificationAvailable(); }));
    const SecondaryStoreNotification notification = listener.popNotification();
    EXPECT_EQ(notification.m_type, SecondaryStoreNotificationType::PrimaryStoreUpdate);
    EXPECT_EQ(text(notification.m_content), consumed);
    const auto posts = m_services.requestsOf("POST", kConsumePath);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, "{\"spaceId\":\"" + cstest::SessionFixture().spaceId + "\"}");
    ASSERT_TRUE(cstest::eventually([&] { return sessionStore().getPrimaryStoreUpdateState() == 1; }));
    EXPECT_FALSE(sessionStore().hasProductsToSync(space()));

    EXPECT_TRUE(failedWith(primary.updatePrimaryStoreProducts({Product("DLC-1", Product::ReadyToUse)}, space()), 4864,
                           "Requested update with same products."));
    EXPECT_EQ(m_services.requestsOf("POST", kConsumePath).size(), 1u);
}

// A product reported while the consume request is out may reach the service after it consumed: it is not counted
// as handed over with the products of that request, and another round hands it over.
TEST_F(PrimaryStoreTest, AProductReportedWhileTheConsumeRequestIsOutGetsARoundOfItsOwn)
{
    const std::string mappings = R"({"mappings":[{"primaryStoreItemId":"DLC-1","items":[]},)"
                                 R"({"primaryStoreItemId":"DLC-2","items":[]}]})";
    m_services.http().route(kMappingPath, {ScriptedResponse::withBody(200, mappings)});
    const auto consume = std::make_shared<cstest::ReplyHold>();
    ScriptedResponse held = ScriptedResponse::withBody(200, "{}");
    held.hold = consume;
    m_services.http().route(kConsumePath, {held, ScriptedResponse::withBody(200, "{}")});
    PrimaryStoreClient& primary = m_signedIn->facade().getPrimaryStoreClient();

    const AsyncResult<void*> first =
        primary.updatePrimaryStoreProducts({Product("dlc-1", Product::ReadyToUse)}, SpaceId());
    ASSERT_TRUE(consume->waitForHeld(1, cstest::kWaitDeadline));
    const AsyncResult<void*> second = primary.updatePrimaryStoreProducts(
        {Product("dlc-1", Product::ReadyToUse), Product("dlc-2", Product::ReadyToUse)}, SpaceId());
    ASSERT_TRUE(second.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(second.hasSucceeded()) << text(second.getError().m_message);
    consume->release();

    ASSERT_TRUE(first.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(cstest::eventually([&] { return m_services.requestsOf("POST", kConsumePath).size() == 2; }))
        << "consume requests: " << m_services.requestsOf("POST", kConsumePath).size();
    ASSERT_TRUE(cstest::eventually([&] { return sessionStore().getPrimaryStoreUpdateState() == 1; }));
    EXPECT_FALSE(sessionStore().hasProductsToSync(space()));
}

// A consume reply that cannot be read ends the synchronisation (inventory reads no longer wait) and leaves the
// products to hand over at the next trigger.
TEST_F(PrimaryStoreTest, AnUnreadableConsumeReplyKeepsTheProductsToSynchronise)
{
    const std::string mappings = R"({"mappings":[{"primaryStoreItemId":"coins","items":[]}]})";
    m_services.http().route(kMappingPath, {ScriptedResponse::withBody(200, mappings)});
    m_services.http().route(kConsumePath, {ScriptedResponse::withBody(200, "not json")});
    ListenerHandler<SecondaryStoreNotification> listener = client().createNotificationListener();
    const AsyncResult<void*> update = m_signedIn->facade().getPrimaryStoreClient().updatePrimaryStoreProducts(
        {Product("coins", Product::ReadyToUse, 2)}, SpaceId());
    ASSERT_TRUE(update.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(update.hasSucceeded()) << text(update.getError().m_message);
    ASSERT_TRUE(cstest::eventually([&] { return !m_services.requestsOf("POST", kConsumePath).empty(); }));
    ASSERT_TRUE(cstest::eventually([&] { return sessionStore().getPrimaryStoreUpdateState() == 1; }));
    EXPECT_TRUE(sessionStore().hasProductsToSync(space()));
    EXPECT_FALSE(listener.isNotificationAvailable());
}

TEST_F(PrimaryStoreTest, AProductWithoutMappingIsAcknowledgedWithoutAConsumeRequest)
{
    m_services.http().route(kMappingPath, {ScriptedResponse::withBody(200, R"({"mappings":[]})")});
    const AsyncResult<void*> update = m_signedIn->facade().getPrimaryStoreClient().updatePrimaryStoreProducts(
        Map<String, std::int64_t>{{"coins", 3}}, Vector<String>(), SpaceId());
    ASSERT_TRUE(update.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(update.hasSucceeded()) << text(update.getError().m_message);
    ASSERT_TRUE(cstest::eventually([&] { return sessionStore().getPrimaryStoreUpdateState() == 1; }));
    EXPECT_FALSE(sessionStore().hasProductsToSync(space()));
    EXPECT_EQ(m_services.requestsOf("GET", kMappingPath).size(), 1u);
    EXPECT_TRUE(m_services.requestsOf("POST", kConsumePath).empty());
}

TEST_F(PrimaryStoreTest, TheClientRefusesBadUpdatesBeforeAnyJob)
{
    PrimaryStoreClient& primary = m_signedIn->facade().getPrimaryStoreClient();
    EXPECT_TRUE(failedWith(primary.updatePrimaryStoreProducts(Map<String, std::int64_t>{{"coins", 4294967297ll}},
                                                              Vector<String>(), SpaceId()),
                           4864, "The balance 4294967297 of product 'coins' does not fit 32 bits"));
    EXPECT_TRUE(failedWith(primary.updatePrimaryStoreProducts(Vector<Product>(), SpaceId(String("nowhere"))), 4864,
                           "Cannot perform request with invalid space Id"));
    EXPECT_EQ(sessionStore().getPrimaryStoreUpdateState(), 1);
}

class PrimaryStoreWithoutSecondaryStoreTest : public StoreFixture {
protected:
    PrimaryStoreWithoutSecondaryStoreTest() : StoreFixture({{"SecondaryStore", false}, {"PrimaryStore", true}}) {}
};

// Without the secondary store nothing is handed over, and inventory reads must not be kept waiting.
TEST_F(PrimaryStoreWithoutSecondaryStoreTest, AnUpdateSucceedsAndReleasesTheInventoryReadsAtOnce)
{
    SessionManagerStore& store = facade().getManager().getStore();
    const AsyncResult<void*> update = m_signedIn->facade().getPrimaryStoreClient().updatePrimaryStoreProducts(
        {Product("dlc-1", Product::ReadyToUse)}, SpaceId());
    ASSERT_TRUE(update.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(update.hasSucceeded()) << text(update.getError().m_message);
    ASSERT_TRUE(cstest::eventually([&] { return store.getPrimaryStoreUpdateState() == 1; }));
    EXPECT_TRUE(store.hasProductsToSync(space()));
    EXPECT_TRUE(m_services.requestsOf("GET", kMappingPath).empty());
}

// The synchronisation with the telemetry events on: the service knows a player's first-party products only from
// the primary store event, and the event service holds its answers until the test lets them go.
class PrimaryStoreWithEventsTest : public StoreFixture {
protected:
    PrimaryStoreWithEventsTest()
        : StoreFixture({{"SecondaryStore", true},
                        {"PrimaryStore", true},
                        {"Event", true},
                        {"PrimaryStoreSendEvent", true},
                        {"PrimaryStoreAutomaticFetch", true}},
                       {{"profiles/me/events", 3}, {"configs/events", 4}},
                       [this](cstest::ServicesTestServer& services) {
                           services.http().route(
                               cstest::ServicesTestServer::kEventsConfigPath,
                               {ScriptedResponse::withBody(
                                   200, R"({"publicConfig":{"sendPeriodSeconds":30},)"
                                        R"("types":["player.start","player.primaryStore.pc"]})")});
                           services.http().route(cstest::ServicesTestServer::kEventsPath,
                                                 [this](const ReceivedRequest& request) { return eventReply(request); });
                       })
    {
        m_services.http().route(kMappingPath, {ScriptedResponse::withBody(
                                                  200, R"({"mappings":[{"primaryStoreItemId":"DLC-1","items":[]}]})")});
        m_services.http().route(kConsumePath, {ScriptedResponse::withBody(200, "{}")});
    }

    // The primary store events posted so far.
    std::size_t primaryStoreEvents() const
    {
        std::size_t events = 0;
        for (const ReceivedRequest& post : m_services.requestsOf("POST", cstest::ServicesTestServer::kEventsPath))
            events += post.body.find("player.primaryStore.pc") != std::string::npos ? 1 : 0;
        return events;
    }
    std::size_t consumes() const { return m_services.requestsOf("POST", kConsumePath).size(); }
    SessionManagerStore& sessionStore() { return facade().getManager().getStore(); }

    // An event post holds its reply on the hold of the test's, or answers at once.
    ScriptedResponse eventReply(const ReceivedRequest& request)
    {
        std::lock_guard lock(m_mutex);
        ScriptedResponse reply = ScriptedResponse::withBody(m_eventStatus, "{}");
        if (request.body.find("player.primaryStore.pc") != std::string::npos)
            reply.hold = m_eventHold;
        return reply;
    }
    void holdEvents(int status)
    {
        std::lock_guard lock(m_mutex);
        m_eventHold = std::make_shared<cstest::ReplyHold>();
        m_eventStatus = status;
    }

    std::mutex m_mutex;
    std::shared_ptr<cstest::ReplyHold> m_eventHold;
    int m_eventStatus = 200;
};

// The consume request names only the space, so a product is handed over only once the event of its report was
// sent: while the event service holds the event, nothing is consumed and the product stays to be handed over
// however long the consume pass waits; once the event is answered, the consume request goes and the product is
// handed over. An event the service refuses leaves the product to a later round.
TEST_F(PrimaryStoreWithEventsTest, AProductIsHandedOverOnlyOnceItsEventWasSent)
{
    for (const int eventStatus : {200, 500}) {
        SCOPED_TRACE("the event answered " + std::to_string(eventStatus));
        holdEvents(eventStatus);
        ASSERT_TRUE(cstest::eventually([&] { return sessionStore().getPrimaryStoreUpdateState() == 1; }));
        const std::size_t consumedBefore = consumes();
        const std::size_t eventsBefore = primaryStoreEvents();
        const char* product = eventStatus == 200 ? "dlc-1" : "dlc-2";
        const AsyncResult<void*> update =
            m_signedIn->facade().getPrimaryStoreClient().updatePrimaryStoreProducts({Product(product, Product::ReadyToUse)},
                                                                                   SpaceId());
        ASSERT_TRUE(m_eventHold->waitForHeld(1, cstest::kWaitDeadline)) << "the event is sent at once";
        // Well past the consume pass's delay of a quarter of a second.
        EXPECT_FALSE(cstest::eventually([&] { return consumes() > consumedBefore; }, std::chrono::milliseconds(1000)));
        EXPECT_TRUE(sessionStore().hasProductsToSync(space()));
        m_eventHold->release();
        ASSERT_TRUE(update.wait(cstest::kCallDeadlineMs));
        ASSERT_TRUE(cstest::eventually([&] { return sessionStore().getPrimaryStoreUpdateState() == 1; }));
        EXPECT_EQ(primaryStoreEvents(), eventsBefore + 1);
        if (eventStatus == 200) {
            ASSERT_TRUE(cstest::eventually([&] { return !sessionStore().hasProductsToSync(space()); }));
            EXPECT_EQ(consumes(), consumedBefore + 1);
        } else {
            EXPECT_TRUE(sessionStore().hasProductsToSync(space()));
            EXPECT_EQ(consumes(), consumedBefore);
        }
    }
}

// The population service holds its answers to the updates until the test releases them, so that the
// synchronisation after login is seen in its last step.
class PrimaryStorePopulationTest : public StoreFixture {
protected:
    PrimaryStorePopulationTest()
        : StoreFixture({{"SecondaryStore", true},
                        {"PrimaryStore", true},
                        {"PopulationsAutomaticFetch", true},
                        {"PopulationsAutomaticUpdate", true}},
                       {{"populations", 1}})
    {
        ScriptedResponse held = ScriptedResponse::withBody(200, R"({"populations":[]})");
        held.hold = m_updates;
        m_services.http().route(cstest::ServicesTestServer::kPopulationsDataPath, {held});
    }

    std::size_t populationPuts() const
    {
        return m_services.requestsOf("PUT", cstest::ServicesTestServer::kPopulationsDataPath).size();
    }

    const std::shared_ptr<cstest::ReplyHold> m_updates = std::make_shared<cstest::ReplyHold>();
};

// Products reported while the synchronisation tells the population service about the durables find that run still
// going and start none of their own: the run takes them in one more round, so they are handed over now and
// inventory reads do not wait for them until the next login.
TEST_F(PrimaryStorePopulationTest, ProductsReportedDuringThePopulationUpdateGetAnotherRound)
{
    const std::string mappings = R"({"mappings":[{"primaryStoreItemId":"DLC-1","items":[]}]})";
    m_services.http().route(kMappingPath, {ScriptedResponse::withBody(200, mappings)});
    m_services.http().route(kConsumePath, {ScriptedResponse::withBody(200, "{}")});
    SessionManagerStore& store = facade().getManager().getStore();
    // The login's own update, then the one of the synchronisation that login started.
    ASSERT_TRUE(cstest::eventually([&] { return populationPuts() == 2; }));

    const AsyncResult<void*> update = m_signedIn->facade().getPrimaryStoreClient().updatePrimaryStoreProducts(
        {Product("dlc-1", Product::ReadyToUse)}, SpaceId());
    ASSERT_TRUE(update.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(update.hasSucceeded()) << text(update.getError().m_message);
    m_updates->release();

    ASSERT_TRUE(cstest::eventually([&] { return m_services.requestsOf("POST", kConsumePath).size() == 1; }));
    ASSERT_TRUE(cstest::eventually([&] { return store.getPrimaryStoreUpdateState() == 1; }));
    EXPECT_FALSE(store.hasProductsToSync(space()));
}

}  // namespace
}  // namespace corservices
