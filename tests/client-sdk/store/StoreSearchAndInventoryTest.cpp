// Store searches, the whole catalogue and inventory reads against the services test server in a real session: the
// query each one carries, long replies read in passes with their records in order, the replies refused whole, the
// inventory's wait for first-party product updates and its end, and the product mapping shared within the hour.
#include "tests/client-sdk/store/StoreTestFixture.h"

#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/secondaryStore/jobs/JobGetItemsAll.h"
#include "corservices/services/secondaryStore/jobs/JobRequestInventory.h"
#include "corservices/services/secondaryStore/jobs/JobSearchItemsEx.h"
#include "corservices/services/secondaryStore/jobs/JobSearchOffersSpaceEx.h"

#include "tests/support/client-sdk/ManualSteadySource.h"
#include "tests/support/client-sdk/ResultWaits.h"

#include <memory>
#include <thread>

namespace corservices {
namespace {

using cstest::failedWith;
using cstest::ScriptedResponse;
using cstest::text;
using ItemFilter = SecondaryStoreClient::SearchFilterItem;
using OfferFilter = SecondaryStoreClient::SearchFilterOfferSpace;

ItemFilter itemFilter(const char* type, Vector<String> tags)
{
    ItemFilter filter;
    filter.m_type = type;
    filter.m_tags = tags;
    return filter;
}

class StoreSearchAndInventoryTest : public StoreFixture {
protected:
    AsyncResultInternal<Vector<StoreItem>> searchItems(const ItemFilter& filter, const ResultRange& range)
    {
        return start<JobSearchItemsEx, Vector<StoreItem>>(filter, range, space());
    }

    AsyncResultInternal<Vector<OfferSpace>> searchOffers(const OfferFilter& filter)
    {
        return start<JobSearchOffersSpaceEx, Vector<OfferSpace>>(filter, ResultRange(), space());
    }

    SessionManagerStore& store() { return facade().getManager().getStore(); }

    // The target of the one GET of `path` sent after the first `before`, or "" when there is not exactly one.
    std::string newTarget(const std::string& path, std::size_t before)
    {
        const auto requests = m_services.requestsOf("GET", path);
        return requests.size() == before + 1 ? requests.back().target : "";
    }
};

TEST_F(StoreSearchAndInventoryTest, SearchesSendTheirFilterEscapedAndThePageLast)
{
    const std::string items = spaceItemsPath();
    const std::string offers = spaceOffersPath();
    OfferFilter anyPartition;
    OfferFilter firstPartition(0);
    firstPartition.m_itemIds = {StoreItemId(String(storeId(1).c_str())), StoreItemId(String("bad"))};
    OfferFilter noValidItem;
    noValidItem.m_itemIds = {StoreItemId(String("bad"))};
    const struct {
        const char* what;
        std::function<AsyncResultBase()> search;
        std::string path;
        std::string query;
        bool warnsOfItems;
    } cases[] = {
        {"no filter", [&] { return searchItems(ItemFilter(), ResultRange(0, 20)); }, items, "?offset=0&limit=20",
         false},
        {"a type with a blank and an empty tag",
         [&] { return searchItems(itemFilter("big hat", {"x", "", "y"}), ResultRange(40, 10)); }, items,
         "?type=big%20hat&tags=x,y&offset=40&limit=10", false},
        {"every tag empty", [&] { return searchItems(itemFilter("", {""}), ResultRange()); }, items,
         "?offset=0&limit=20", false},
        {"offers of every partition", [&] { return searchOffers(anyPartition); }, offers, "?offset=0&limit=20",
         false},
        {"offers of partition 0 and one valid item", [&] { return searchOffers(firstPartition); }, offers,
         "?partitionIndex=0&itemIds=" + storeId(1) + "&offset=0&limit=20", false},
        {"offers of no valid item", [&] { return searchOffers(noValidItem); }, offers, "?offset=0&limit=20", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_services.http().route(c.path, {ScriptedResponse::withBody(200, R"({"items":[],"offers":[]})")});
        cstest::takeLogTexts();
        const std::size_t before = m_services.requestsOf("GET", c.path).size();
        const AsyncResultBase result = c.search();
        ASSERT_TRUE(result.wait(cstest::kCallDeadlineMs));
        EXPECT_TRUE(result.hasSucceeded()) << text(result.getError().m_message);
        EXPECT_EQ(newTarget(c.path, before), c.path + c.query);
        EXPECT_EQ(cstest::anyContains(cstest::takeLogTexts(), "No valid StoreItemId given in filters"), c.warnsOfItems);
    }
}

TEST_F(StoreSearchAndInventoryTest, ALongSearchReplyIsReadWholeOrRefusedWhole)
{
    const std::string all = recordArray(120, itemJson);
    std::string badAt51 = recordArray(50, itemJson);
    badAt51.back() = ',';
    badAt51 += R"({"itemId":"x"},)" + itemJson(52) + "]";
    m_services.http().route(spaceItemsPath(), {ScriptedResponse::withBody(200, "{\"items\":" + all + "}"),
                                               ScriptedResponse::withBody(200, "{\"items\":" + badAt51 + "}"),
                                               ScriptedResponse::withBody(200, "{}"),
                                               ScriptedResponse::withBody(200, "[]")});
    auto read = searchItems(ItemFilter(), ResultRange());
    ASSERT_TRUE(read.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(read.hasSucceeded()) << text(read.getError().m_message);
    ASSERT_EQ(read.getResult().size(), 120u);
    for (unsigned n = 1; n <= 120; ++n)
        ASSERT_EQ(text(static_cast<const String&>(read.getResult()[n - 1].m_itemId)), storeId(n));

    cstest::takeLogTexts();
    auto refused = searchItems(ItemFilter(), ResultRange());
    ASSERT_TRUE(refused.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(refused.hasFailed());
    EXPECT_EQ(refused.getError().m_code, 10u);
    EXPECT_TRUE(refused.getResult().empty());
    const auto lines = cstest::takeLogTexts();
    EXPECT_TRUE(cstest::anyContains(lines, "Unexpected item Json format : {\"itemId\":\"x\"}"));
    EXPECT_FALSE(cstest::anyContains(lines, storeId(52))) << "nothing after the refused element is read";

    EXPECT_TRUE(failedWith(searchItems(ItemFilter(), ResultRange()), 10,
                           "Request items failed. Unexpected JSON in response's body: {}"));
    EXPECT_TRUE(cstest::anyContains(cstest::takeLogTexts(), "Field \"items\" is missing in : {}"));
    EXPECT_TRUE(failedWith(searchItems(ItemFilter(), ResultRange()), 10,
                           "Request items failed. Invalid JSON in response's body: []"));
}

TEST_F(StoreSearchAndInventoryTest, TheWholeCatalogueComesWithItsDigestsOrTheDigestsAlone)
{
    const std::string path = spaceItemsPath() + "/all";
    m_services.http().route(
        path, {ScriptedResponse::withBody(
                   200, R"({"compressedItems":"eJw=","lastModified":"2021-05-04T10:20:30Z","sha256":"s","md5":"m"})"),
               ScriptedResponse::withBody(200, R"({"lastModified":"yesterday","SHA256":"s","md5":"m"})"),
               ScriptedResponse::withBody(200, R"({"lastModified":"2021-05-04T10:20:30Z","sha256":"s"})")});
    auto full = start<JobGetItemsAll, CompressedItemsAll>(space(), SecondaryStoreClient::FieldsRequested::All);
    ASSERT_TRUE(full.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(full.hasSucceeded()) << text(full.getError().m_message);
    EXPECT_EQ(text(full.getResult().m_compressedItems), "eJw=");
    EXPECT_EQ(full.getResult().m_lastModified, DateTime(2021, 5, 4, 10, 20, 30));
    EXPECT_EQ(text(full.getResult().m_md5), "m");

    const auto metadata = [&] {
        return start<JobGetItemsAll, CompressedItemsAll>(space(), SecondaryStoreClient::FieldsRequested::Metadata);
    };
    auto undated = metadata();
    ASSERT_TRUE(undated.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(undated.hasSucceeded()) << text(undated.getError().m_message);
    EXPECT_TRUE(undated.getResult().m_compressedItems.isEmpty());
    EXPECT_FALSE(undated.getResult().m_lastModified.isValid()) << "an unreadable date is not an error";
    EXPECT_EQ(text(undated.getResult().m_sha256), "s");
    const auto gets = m_services.requestsOf("GET", path);
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_EQ(gets[1].target, path + "?fields=lastModified,sha256,md5");

    EXPECT_TRUE(failedWith(metadata(), 10,
                           R"(Extracting data from body failed: {"lastModified":"2021-05-04T10:20:30Z","sha256":"s"})"));
}

TEST_F(StoreSearchAndInventoryTest, InventoryReadsSendTheirKindOfQuery)
{
    const std::string spaceQuery = "?spaceId=" + cstest::SessionFixture().spaceId;
    const struct {
        const char* what;
        std::function<AsyncResultBase()> read;
        std::string query;
        bool warnsOfItems;
    } cases[] = {
        {"a page", [&] { return client().requestInventory(ResultRange(5, 7), ProfileId(), SpaceId()); },
         "&offset=5&limit=7", false},
        {"a page of a search",
         [&] {
             return client().searchInventory(itemFilter("a b", {"t 1", "", "t2"}), ResultRange(), ProfileId(),
                                             SpaceId());
         },
         "&offset=0&limit=20&tags=t%201,t2&type=a%20b", false},
        {"all of a search",
         [&] { return client().searchInventoryAll(itemFilter("hat", {}), ProfileId(), SpaceId()); }, "&type=hat",
         false},
        {"all", [&] { return client().requestInventoryAll(ProfileId(), SpaceId()); }, "", false},
        {"valid items",
         [&] {
             return client().requestInventoryItems(
                 {StoreItemId(String(storeId(1).c_str())), StoreItemId(String("bad"))}, ProfileId(), SpaceId());
         },
         "&itemIds=" + storeId(1), false},
        {"no valid item",
         [&] { return client().requestInventoryItems({StoreItemId(String("bad"))}, ProfileId(), SpaceId()); }, "",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_services.http().route(kInventoryPath, {ScriptedResponse::withBody(200, R"({"items":[]})")});
        cstest::takeLogTexts();
        const std::size_t before = m_services.requestsOf("GET", kInventoryPath).size();
        const AsyncResultBase result = c.read();
        ASSERT_TRUE(result.wait(cstest::kCallDeadlineMs));
        EXPECT_TRUE(result.hasSucceeded()) << text(result.getError().m_message);
        EXPECT_EQ(newTarget(kInventoryPath, before), kInventoryPath + spaceQuery + c.query);
        EXPECT_EQ(cstest::anyContains(cstest::takeLogTexts(), "No valid StoreItemId given. Result is not filtered"),
                  c.warnsOfItems);
    }
}

TEST_F(StoreSearchAndInventoryTest, AnInventoryReplyIsReadInPassesOrRefusedWhole)
{
    std::string badInSecondPass = recordArray(70, inventoryJson);
    badInSecondPass.insert(badInSecondPass.size() - 1, R"(,{"itemId":"x","quantity":"many"})");
    const std::string tooLarge = "{\"itemId\":\"" + storeId(1) +
                                 R"(","quantity":5000000000,"expirationDate":null,"expirationDetails":null})";
    const struct {
        const char* what;
        std::string body;
        std::size_t elements;
        std::string message;
    } cases[] = {
        {"120 elements", "{\"items\":" + recordArray(120, inventoryJson) + "}", 120, ""},
        {"no items member", R"({"total":0})", 0, ""},
        {"a bad element in the second pass", "{\"items\":" + badInSecondPass + "}", 0,
         "Request inventory element failed. Unexpected JSON in response's body: "},
        {"a quantity past 32 bits", "{\"items\":[" + tooLarge + "]}", 0,
         "Request inventory element failed. Unexpected JSON in response's body: "},
        {"an array", "[]", 0, "Request inventory failed. Invalid JSON in response's body: []"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_services.http().route(kInventoryPath, {ScriptedResponse::withBody(200, c.body)});
        auto read = start<JobRequestInventory, Vector<InventoryElement>>(profile(), space());
        ASSERT_TRUE(read.wait(cstest::kCallDeadlineMs));
        EXPECT_EQ(read.getResult().size(), c.elements);
        if (c.message.empty()) {
            ASSERT_TRUE(read.hasSucceeded()) << text(read.getError().m_message);
            if (c.elements > 0) {
                EXPECT_EQ(read.getResult()[119].m_quantity, 120);
            }
            continue;
        }
        ASSERT_TRUE(read.hasFailed());
        EXPECT_EQ(read.getError().m_code, 10u);
        EXPECT_EQ(text(read.getError().m_message).rfind(c.message, 0), 0u) << text(read.getError().m_message);
    }
}

// A read waits while first-party products are being handed to the store, so that it holds them; an update that
// never ends holds it back no longer than the bound.
TEST_F(StoreSearchAndInventoryTest, AnInventoryReadWaitsForAProductUpdateForABoundedTime)
{
    cstest::ManualSteadySource clock(ClockSteady::getTimeNano());
    clock.follow();
    m_services.http().route(kInventoryPath, {ScriptedResponse::withBody(200, R"({"items":[]})"),
                                             ScriptedResponse::withBody(200, R"({"items":[]})")});
    const auto requests = [&] { return m_services.requestsOf("GET", kInventoryPath).size(); };

    store().setPrimaryStoreUpdateState(0);
    auto released = start<JobRequestInventory, Vector<InventoryElement>>(profile(), space());
    EXPECT_FALSE(released.wait(100));
    EXPECT_EQ(requests(), 0u);
    store().setPrimaryStoreUpdateDone();
    ASSERT_TRUE(released.wait(cstest::kCallDeadlineMs));
    EXPECT_TRUE(released.hasSucceeded()) << text(released.getError().m_message);
    EXPECT_EQ(requests(), 1u);

    store().setPrimaryStoreUpdateState(0);
    cstest::takeLogTexts();
    auto timedOut = start<JobRequestInventory, Vector<InventoryElement>>(profile(), space());
    EXPECT_FALSE(timedOut.wait(100));
    clock.advance(JobRequestInventory::kLongestPrimaryStoreWaitMilliseconds * 1000000ull);
    ASSERT_TRUE(timedOut.wait(cstest::kCallDeadlineMs));
    EXPECT_TRUE(timedOut.hasSucceeded()) << text(timedOut.getError().m_message);
    EXPECT_EQ(requests(), 2u);
    EXPECT_TRUE(cstest::anyContains(cstest::takeLogTexts(), "the inventory is read without waiting for them"));
    store().setPrimaryStoreUpdateDone();
    // Ended under the moved clock: the real one is behind it, and the library's timers would wait for it.
    m_signedIn.reset();
}

TEST_F(StoreSearchAndInventoryTest, TheProductMappingIsFetchedOnceAnHourUnlessItFailed)
{
    const std::string mappings = R"({"mappings":[{"primaryStoreItemId":"dlc-1","items":[]}]})";
    m_services.http().route(kMappingPath, {ScriptedResponse::withBody(404, cstest::serviceErrorJson(404, 1, "none")),
                                           ScriptedResponse::withBody(200, mappings)});
    const AsyncResult<Vector<StoreItemsMapping>> failed = client().requestPrimaryStoreMapping(SpaceId());
    ASSERT_TRUE(failed.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(failed.hasFailed());

    const AsyncResult<Vector<StoreItemsMapping>> first = client().requestPrimaryStoreMapping(SpaceId());
    const AsyncResult<Vector<StoreItemsMapping>> second = client().requestPrimaryStoreMapping(space());
    ASSERT_TRUE(first.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(second.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(second.hasSucceeded()) << text(second.getError().m_message);
    ASSERT_EQ(second.getResult().size(), 1u);
    EXPECT_EQ(text(second.getResult()[0].m_primaryStoreItemId), "dlc-1");
    EXPECT_EQ(m_services.requestsOf("GET", kMappingPath).size(), 2u) << "a failed fetch is not kept";
}

TEST_F(StoreSearchAndInventoryTest, TheClientChecksTheNewCallsBeforeAnyRequest)
{
    const std::size_t before = m_services.http().requests().size();
    const AsyncResult<Vector<StoreItem>> unpacked = client().decompressItems(CompressedItemsAll());
    EXPECT_TRUE(failedWith(unpacked, 6,
                           "You must activate CS_USE_SECONDARY_STORE_ITEM_DECOMPRESSION in the SDK configuration"));
    EXPECT_EQ(unpacked.getError().m_file, nullptr);
    EXPECT_TRUE(failedWith(client().requestItemsAll(static_cast<SecondaryStoreClient::FieldsRequested::Enum>(2),
                                                    SpaceId()),
                           3585, "Provided request type is invalid"));
    EXPECT_TRUE(failedWith(client().searchInventoryAll(ItemFilter(), ProfileId(String("nobody")), SpaceId()), 3585,
                           "Cannot perform request with invalid profile Id"));
    EXPECT_TRUE(failedWith(client().searchOffersSpace(OfferFilter(), ResultRange(), SpaceId(String("nowhere"))),
                           3585, "Cannot perform request with invalid space Id"));
    const AsyncResult<Vector<InventoryElement>> none =
        client().requestInventoryItems(Vector<StoreItemId>(), ProfileId(), SpaceId());
    ASSERT_TRUE(none.hasSucceeded());
    EXPECT_TRUE(none.getResult().empty());
    EXPECT_EQ(m_services.http().requests().size(), before);

    ScriptedResponse held = ScriptedResponse::withBody(200, R"({"items":[]})");
    held.hold = std::make_shared<cstest::ReplyHold>();
    m_services.http().route(kInventoryPath, {held});
    const AsyncResult<Vector<InventoryElement>> first = client().requestInventoryAll(ProfileId(), SpaceId());
    EXPECT_TRUE(failedWith(client().requestInventory(ResultRange(), ProfileId(), SpaceId()), 11,
                           "Couldn't queue a new job."));
    held.hold->release();
    ASSERT_TRUE(first.wait(cstest::kCallDeadlineMs));
    EXPECT_TRUE(first.hasSucceeded()) << text(first.getError().m_message);
}

}  // namespace
}  // namespace corservices
