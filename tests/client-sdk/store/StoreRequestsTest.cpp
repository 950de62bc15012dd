// Store items and offers by id against the services test server over HTTPS in a real session: the query each
// request carries, the records read from the reply, the replies refused, and the store service's own error codes.
#include "tests/client-sdk/store/StoreTestFixture.h"

#include "corservices/services/secondaryStore/jobs/JobApplyOffer.h"
#include "corservices/services/secondaryStore/jobs/JobDeleteExpiredDetails.h"
#include "corservices/services/secondaryStore/jobs/JobDeleteInventory.h"
#include "corservices/services/secondaryStore/jobs/JobRequestMapping.h"
#include "corservices/services/secondaryStore/jobs/JobRequestItems.h"
#include "corservices/services/secondaryStore/jobs/JobRequestOffersSpace.h"
#include "tests/support/client-sdk/ResultWaits.h"

#include <memory>

namespace corservices {
namespace {

using cstest::failedWith;
using cstest::ScriptedResponse;
using cstest::text;

// The helpers start the jobs directly instead of calling the store client, so a badly formed id
// gets as far as the job and its handling there can be seen. The client's own checks have a test
// further down.
class StoreRequestsTest : public StoreFixture {
protected:
    AsyncResultInternal<Vector<OfferSpace>> requestOffers(const Vector<StoreOfferId>& ids)
    {
        return start<JobRequestOffersSpace, Vector<OfferSpace>>(ids, space());
    }

    AsyncResultInternal<Vector<StoreItem>> requestItems(const Vector<StoreItemId>& ids)
    {
        return start<JobRequestItems, Vector<StoreItem>>(ids, space());
    }

    AsyncResultInternal<TransactionInfo> applyOffer(const OfferSpace& offer)
    {
        return start<JobApplyOffer, TransactionInfo>(offer, profile(), space());
    }
};

// The reply lists the offers as 2, 1 while they are asked for as 1, 2, so a result sorted by
// request order would fail the checks.
TEST_F(StoreRequestsTest, OffersAreAskedByTheirValidIdsAndReadInReplyOrder)
{
    m_services.http().route(kOffersPath,
                            {ScriptedResponse::withBody(200, "{\"offers\":[" + offerJson(2) + "," + offerJson(1) + "]}")});
    // The bad id stands between two good ones: it must be left out without failing the request and
    // without leaving an empty place between the commas.
    const Vector<StoreOfferId> ids = {StoreOfferId(String(storeId(1).c_str())), StoreOfferId(String("bad")),
                                      StoreOfferId(String(storeId(2).c_str()))};
    auto result = requestOffers(ids);
    ASSERT_TRUE(result.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(result.hasSucceeded()) << text(result.getError().m_message);
    ASSERT_EQ(result.getResult().size(), 2u);
    // The revisions identify the offers, as `offerJson(n)` gives its offer the revision n.
    EXPECT_EQ(result.getResult()[0].m_revision, 2);
    EXPECT_EQ(result.getResult()[1].m_revision, 1);

    const auto requests = m_services.requestsOf("GET", kOffersPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // The target is compared as a whole, which fixes the order of the parameters and the plain
    // comma between ids. Ids 1 and 2 remain and "bad" leaves no trace.
    EXPECT_EQ(requests[0].target, std::string(kOffersPath) + "?spaceId=" + cstest::SessionFixture().spaceId +
                                      "&offerIds=" + storeId(1) + "," + storeId(2));
    EXPECT_TRUE(requests[0].hasHeader("Authorization"));
}

TEST_F(StoreRequestsTest, RepliesAndErrorsEndTheRequestWithTheirCodes)
{
    // The first offer is good and the second has an id that is not valid. The request must fail
    // with code 10 rather than hand over a list that is one offer short.
    const std::string badOffer = R"({"offers":[)" + offerJson(1) + R"(,{"offerId":"x"}]})";
    // The last three rows pair an HTTP status and a service code with the library's code: 404 with
    // 1999 gives 3592, 409 with 1401 gives 3588, 400 with 1415 gives 3594. The service's own
    // message is passed on after a fixed prefix.
    const struct {
        const char* what;
        ScriptedResponse reply;
        bool succeeds;
        unsigned code;
        std::string message;
    } cases[] = {
        {"a reply without offers is an empty list", ScriptedResponse::withBody(200, "{}"), true, 0, ""},
        {"a body that is not an object", ScriptedResponse::withBody(200, "[1]"), false, 10,
         "Request space offers failed. Invalid JSON in response's body: [1]"},
        {"one bad offer among good ones", ScriptedResponse::withBody(200, badOffer), false, 10, ""},
        {"not found, whatever the code",
         ScriptedResponse::withBody(404, cstest::serviceErrorJson(404, 1999, "no such offer")), false, 3592,
         "SecondaryStoreErrorHandler received server error : no such offer"},
        {"a conflict of the table", ScriptedResponse::withBody(409, cstest::serviceErrorJson(409, 1401, "spent")),
         false, 3588, "SecondaryStoreErrorHandler received server error : spent"},
        {"a bad request of the table",
         ScriptedResponse::withBody(400, cstest::serviceErrorJson(400, 1415, "limit")), false, 3594,
         "SecondaryStoreErrorHandler received server error : limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row scripts the same path anew, so the rows do not depend on one another's replies.
        m_services.http().route(kOffersPath, {c.reply});
        auto result = requestOffers({StoreOfferId(String(storeId(1).c_str()))});
        ASSERT_TRUE(result.wait(cstest::kCallDeadlineMs));
        if (c.succeeds) {
            ASSERT_TRUE(result.hasSucceeded()) << text(result.getError().m_message);
            EXPECT_TRUE(result.getResult().empty());
            continue;
        }
        // A row without a message has only its code compared; the failure is asserted first,
        // because an error is meaningful only on a failed result.
        if (!c.message.empty()) {
            EXPECT_TRUE(failedWith(result, c.code, c.message));
        } else {
            ASSERT_TRUE(result.hasFailed());
            EXPECT_EQ(result.getError().m_code, c.code);
        }
    }
}

TEST_F(StoreRequestsTest, ItemsNeedTheirListAndAValidId)
{
    // The two replies are used up in order, one for each request that reaches the service: the
    // first call finds its item, the second gets an empty object.
    m_services.http().route(kItemsPath, {ScriptedResponse::withBody(200, "{\"items\":[" + itemJson(3) + "]}"),
                                         ScriptedResponse::withBody(200, "{}")});
    auto found = requestItems({StoreItemId(String(storeId(3).c_str()))});
    ASSERT_TRUE(found.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(found.hasSucceeded()) << text(found.getError().m_message);
    ASSERT_EQ(found.getResult().size(), 1u);
    EXPECT_EQ(text(static_cast<const String&>(found.getResult()[0].m_itemId)), storeId(3));

    cstest::takeLogTexts();
    // An empty object is an error for items, although the same body counts as an empty list for
    // offers. The log names the missing field, which the error itself does not.
    auto missing = requestItems({StoreItemId(String(storeId(3).c_str()))});
    EXPECT_TRUE(failedWith(missing, 10, "Request items failed. Unexpected JSON in response's body: {}"));
    EXPECT_TRUE(cstest::anyContains(cstest::takeLogTexts(), "Field \"items\" is missing in : "));

    // A single bad id leaves nothing to ask for, so the job fails while building its address. The
    // count of 2 below covers the two earlier calls only.
    auto noValidId = requestItems({StoreItemId(String("bad"))});
    EXPECT_TRUE(failedWith(noValidId, 3585, "Couldn't build url to retrieve items"));
    EXPECT_EQ(m_services.requestsOf("GET", kItemsPath).size(), 2u) << "nothing is sent without a valid id";
}

TEST_F(StoreRequestsTest, AnAppliedOfferSendsItsRevisionAndGetsItsTransactionWhole)
{
    // Null for both the expiry date and its details is a valid element, meaning that nothing
    // expires.
    const std::string element = "{\"itemId\":\"" + storeId(4) +
                                R"(","quantity":3,"quantityBefore":1,"expirationDate":null,"expirationDetails":null})";
    const std::string transaction = "{\"transactionId\":\"" + storeId(9) + "\",\"items\":[" + element + "]}";
    // This transaction has a good id, but its only element holds nothing besides a quantity. It
    // must make the call fail rather than return a transaction with an item missing.
    const std::string partial = "{\"transactionId\":\"" + storeId(9) + R"(","items":[{"quantity":3}]})";
    m_services.http().route(kInventoryPath, {ScriptedResponse::withBody(200, transaction),
                                             ScriptedResponse::withBody(200, partial)});
    OfferSpace offer;
    offer.m_offerId = StoreOfferId(String(storeId(7).c_str()));
    offer.m_revision = 3;

    auto applied = applyOffer(offer);
    ASSERT_TRUE(applied.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(applied.hasSucceeded()) << text(applied.getError().m_message);
    ASSERT_EQ(applied.getResult().m_items.size(), 1u);
    EXPECT_EQ(applied.getResult().m_items[0].m_quantityBefore.value(), 1);
    const auto posts = m_services.requestsOf("POST", kInventoryPath);
    ASSERT_EQ(posts.size(), 1u);
    // The body is compared to the letter: the order of the keys is fixed and the revision is a
    // number without quotes, taken from the offer the caller passed in.
    EXPECT_EQ(posts[0].body, "{\"spaceId\":\"" + cstest::SessionFixture().spaceId + "\",\"offerId\":\"" + storeId(7) +
                                 "\",\"offerRevision\":3}");

    // This is a second, separate call, so it receives the second scripted reply. The posts were
    // counted before it, which is why one was expected there.
    auto refused = applyOffer(offer);
    ASSERT_TRUE(refused.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(refused.hasFailed()) << "a transaction with an unreadable element is not reported in part";
    EXPECT_EQ(refused.getError().m_code, 10u);
}

// An offer applied is a purchase: answered with a server error it is not posted again, since the service may have
// carried it out. The host sees the error and decides.
TEST_F(StoreRequestsTest, AnOfferAnsweredWithAServerErrorIsPostedOnce)
{
    OfferSpace offer;
    offer.m_offerId = StoreOfferId(String(storeId(7).c_str()));
    offer.m_revision = 3;
    const std::string transaction = "{\"transactionId\":\"" + storeId(9) + "\",\"items\":[]}";
    for (const unsigned status : {500u, 502u, 503u, 504u}) {
        SCOPED_TRACE(status);
        // The server's record of requests grows through all four statuses, so each row compares
        // with the count taken just before its own call.
        const std::size_t before = m_services.requestsOf("POST", kInventoryPath).size();
        // A success waits behind the error. Were the purchase posted again, the call would succeed
        // and the count would rise by two, so both checks below would catch it.
        m_services.http().route(kInventoryPath, {ScriptedResponse::withBody(status, cstest::serviceErrorJson(status, 1, "busy")),
                                                 ScriptedResponse::withBody(200, transaction)});
        const AsyncResult<TransactionInfo> applied = client().applyOffer(offer, profile(), space());
        ASSERT_TRUE(applied.wait(cstest::kCallDeadlineMs));
        EXPECT_TRUE(applied.hasFailed());
        EXPECT_EQ(m_services.requestsOf("POST", kInventoryPath).size(), before + 1);
    }
}

// A purchase the service read before the connection dropped may have gone through: it is not posted again, and
// the host is told so with a result of its own, so that it looks at the inventory before buying again.
TEST_F(StoreRequestsTest, AnOfferWhoseConnectionDroppedAfterItWasSentMayHaveGoneThrough)
{
    OfferSpace offer;
    offer.m_offerId = StoreOfferId(String(storeId(7).c_str()));
    offer.m_revision = 3;
    ScriptedResponse dropped;
    dropped.dropWithoutReply = true;
    const std::string transaction = "{\"transactionId\":\"" + storeId(9) + "\",\"items\":[]}";
    // As with the server errors, a success is ready for a second post, so a silent repeat would
    // turn the expected failure into a success.
    m_services.http().route(kInventoryPath, {dropped, ScriptedResponse::withBody(200, transaction)});
    const AsyncResult<TransactionInfo> applied = client().applyOffer(offer, profile(), space());
    ASSERT_TRUE(applied.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(applied.hasFailed());
    // The code matters as much as the failure: a host can tell from it that the purchase may have
    // happened, which an ordinary failure would not say. The single post counted below shows that
    // the service did receive it.
    EXPECT_EQ(applied.getError().m_code, Errors::REQUEST_OUTCOME_UNKNOWN) << text(applied.getError().m_message);
    EXPECT_EQ(m_services.requestsOf("POST", kInventoryPath).size(), 1u);
}

TEST_F(StoreRequestsTest, ExpiredDetailsAreDeletedUpToTheDateInUtc)
{
    // A 204 has no body, and the deletion must count as done without trying to read one. The
    // second reply serves the second call.
    m_services.http().route(kExpiredDetailsPath,
                            {ScriptedResponse::withBody(204, ""),
                             ScriptedResponse::withBody(404, cstest::serviceErrorJson(404, 1002, "no inventory"))});
    const ProfileId profile(String(cstest::SessionFixture().profileId.c_str()));
    // The result is created first, handed to the job that will complete it, and then started with
    // that job as its task. Returning it gives the test something to wait on.
    const auto deleteExpired = [&] {
        AsyncResultInternal<void*> result("StoreRequestsTest::deleteExpired");
        result.startTask(SmartPtr<Job>(newObject<JobDeleteExpiredDetails>(
            CORSERVICES_HERE, result, *m_signedIn->facade().getFacadeInternal(), DateTime(2021, 5, 4, 10, 20, 30),
            profile, space())));
        return result;
    };

    auto deleted = deleteExpired();
    ASSERT_TRUE(deleted.wait(cstest::kCallDeadlineMs));
    EXPECT_TRUE(deleted.hasSucceeded()) << text(deleted.getError().m_message);
    const auto deletes = m_services.requestsOf("DELETE", kExpiredDetailsPath);
    ASSERT_EQ(deletes.size(), 1u);
    // The six numbers of the date, 2021, 5, 4, 10, 20, 30, come out as 2021-05-04T10:20:30Z:
    // months count from 1, single digits are padded, there is no fraction of a second, and the
    // colons go into the query as they are.
    EXPECT_EQ(deletes[0].target, std::string(kExpiredDetailsPath) + "?spaceId=" + cstest::SessionFixture().spaceId +
                                     "&expiredBefore=2021-05-04T10:20:30Z");

    // The service code here is 1002, unlike the 1999 of the offers test, yet the result is again
    // 3592: for both, the 404 status leads to the same library code.
    EXPECT_TRUE(failedWith(deleteExpired(), 3592, "SecondaryStoreErrorHandler received server error : no inventory"));
}

TEST_F(StoreRequestsTest, ADeletedInventoryGivesItsTransactionOrAClearFault)
{
    const std::string transaction = "{\"transactionId\":\"" + storeId(9) + "\",\"items\":[]}";
    // One reply for each of the three calls below, in this order: a good transaction, a body that
    // is not JSON, and valid JSON without a transaction id.
    m_services.http().route(kInventoryPath, {ScriptedResponse::withBody(200, transaction),
                                             ScriptedResponse::withBody(200, "not json"),
                                             ScriptedResponse::withBody(200, R"({"items":[]})")});
    const ProfileId profile(String(cstest::SessionFixture().profileId.c_str()));
    const auto deleteInventory = [&] {
        AsyncResultInternal<TransactionInfo> result("StoreRequestsTest::deleteInventory");
        result.startTask(SmartPtr<Job>(newObject<JobDeleteInventory>(
            CORSERVICES_HERE, result, *m_signedIn->facade().getFacadeInternal(), profile, space())));
        return result;
    };

    auto deleted = deleteInventory();
    ASSERT_TRUE(deleted.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(deleted.hasSucceeded()) << text(deleted.getError().m_message);
    EXPECT_EQ(text(static_cast<const String&>(deleted.getResult().m_transactionId)), storeId(9));
    const auto deletes = m_services.requestsOf("DELETE", kInventoryPath);
    ASSERT_EQ(deletes.size(), 1u);
    // The space is the only parameter: the profile, although given to the job, does not show in
    // the address.
    EXPECT_EQ(deletes[0].target, std::string(kInventoryPath) + "?spaceId=" + cstest::SessionFixture().spaceId);

    // Both faults share code 10 and differ in the message, "Invalid JSON" for a body that cannot
    // be parsed and "Unexpected JSON" for one that parses but lacks its id. Each repeats the body
    // received, which helps when reading a host's log.
    EXPECT_TRUE(failedWith(deleteInventory(), 10, "Invalid JSON in response's body for delete inventory: not json"));
    EXPECT_TRUE(failedWith(deleteInventory(), 10,
                           "Unexpected JSON in response's body for delete inventory: {\"items\":[]}"));
}

TEST_F(StoreRequestsTest, TheProductMappingKeepsTheLastMultiplierOfAnItemAndNeedsItsList)
{
    const std::string item = storeId(5);
    // The first product lists the same item twice, with multipliers 2 and then 7. The second has
    // neither a name nor items and is still a valid mapping.
    const std::string mappings = R"({"mappings":[{"primaryStoreItemId":"dlc-1","name":"Pack","items":[)"
                                 R"({"itemId":")" + item + R"(","multiplier":2},{"itemId":")" + item +
                                 R"(","multiplier":7}]},{"primaryStoreItemId":"dlc-2","items":[]}]})";
    // The second reply has its list under "mapping" instead of "mappings", so the list counts as
    // missing. The third has the list, but its only entry does not say which product it belongs
    // to.
    m_services.http().route(kMappingPath, {ScriptedResponse::withBody(200, mappings),
                                           ScriptedResponse::withBody(200, R"({"mapping":[]})"),
                                           ScriptedResponse::withBody(200, R"({"mappings":[{"items":[]}]})")});
    const auto requestMapping = [&] {
        AsyncResultInternal<Vector<StoreItemsMapping>> result("StoreRequestsTest::requestMapping");
        result.startTask(SmartPtr<Job>(
            newObject<JobRequestMapping>(CORSERVICES_HERE, result, *m_signedIn->facade().getFacadeInternal(), space())));
        return result;
    };

    auto read = requestMapping();
    ASSERT_TRUE(read.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(read.hasSucceeded()) << text(read.getError().m_message);
    ASSERT_EQ(read.getResult().size(), 2u);
    EXPECT_EQ(text(read.getResult()[0].m_name.value()), "Pack");
    // Items are held by id, so the two entries become one and the later multiplier, 7, replaces
    // the 2.
    ASSERT_EQ(read.getResult()[0].m_items.size(), 1u);
    EXPECT_EQ(read.getResult()[0].m_items.begin()->second, 7);
    EXPECT_FALSE(read.getResult()[1].m_name.isSpecified());

    // A missing list and an unreadable entry give the same text, followed by the body as received;
    // only that body tells the two apart.
    const std::string prefix = "Request JobRequestMapping failed. Unexpected or missing JSON in response's body: ";
    EXPECT_TRUE(failedWith(requestMapping(), 10, prefix + R"({"mapping":[]})"));
    EXPECT_TRUE(failedWith(requestMapping(), 10, prefix + R"({"mappings":[{"items":[]}]})"));
}

// The host's calls on the store client: each is checked on the caller's thread, and a refused call sends nothing.
TEST_F(StoreRequestsTest, TheClientRefusesBadCallsBeforeAnyRequest)
{
    SecondaryStoreClient& client = m_signedIn->facade().getSecondaryStoreClient();
    // Requests to every path are counted, as starting the session may already have sent some.
    // Comparing totals at the end covers all the calls of this test at once.
    const std::size_t before = m_services.http().requests().size();
    Vector<StoreItemId> tooMany;
    // The loop makes 51 well-formed ids, one over the limit of 50, so the number of ids is the
    // only thing wrong with that call.
    for (unsigned n = 0; n < 51; ++n)
        tooMany.push_back(StoreItemId(String(storeId(n).c_str())));
    OfferSpace invalidOffer;
    invalidOffer.m_offerId = StoreOfferId(String("bad"));
    const SpaceId invalidSpace(String("not-a-space"));
    struct Case {
        const char* what;
        AsyncResultBase result;
        unsigned code;
        std::string message;
    };
    // Filling the table is what makes the calls: all five have been made before the first is
    // checked. Default-built profile and space ids are accepted by the client, as the next test
    // shows, so each row is refused for the one argument it names.
    const Case cases[] = {
        {"51 item ids", client.requestItems(tooMany, SpaceId()), 3586, "Too many ids requested. Maximum at a time: 50"},
        {"an invalid space", client.requestOffersSpace(Vector<StoreOfferId>(), invalidSpace), 3585,
         "Cannot perform request with invalid space Id"},
        {"an invalid offer", client.applyOffer(invalidOffer, ProfileId(), SpaceId()), 3585,
         "Cannot perform request with invalid offer Id"},
        {"an invalid profile", client.deleteInventory(ProfileId(String("nobody")), SpaceId()), 3585,
         "Cannot perform request with invalid profile Id"},
        {"an invalid date", client.deleteExpiredDetails(DateTime(), ProfileId(), SpaceId()), 3585,
         "Cannot perform request with invalid datetime"},
    };
    for (const Case& item : cases)
        EXPECT_TRUE(failedWith(item.result, item.code, item.message)) << item.what;
    // An empty list of ids is not an error: the call has already succeeded, with an empty result,
    // when it returns. No wait comes before the check, and the total below shows that nothing was
    // sent.
    const AsyncResult<Vector<StoreItem>> none = client.requestItems(Vector<StoreItemId>(), SpaceId());
    ASSERT_TRUE(none.hasSucceeded());
    EXPECT_TRUE(none.getResult().empty());
    EXPECT_EQ(m_services.http().requests().size(), before);
}

TEST_F(StoreRequestsTest, TheClientRunsOneInventoryTransactionAtATime)
{
    SecondaryStoreClient& client = m_signedIn->facade().getSecondaryStoreClient();
    ScriptedResponse held = ScriptedResponse::withBody(200, "{\"transactionId\":\"" + storeId(9) + "\",\"items\":[]}");
    // The server keeps this reply back until it is released, so the first deletion is sure to be
    // still running during the calls below, without any reliance on timing.
    held.hold = std::make_shared<cstest::ReplyHold>();
    m_services.http().route(kInventoryPath, {held});
    m_services.http().route(kItemsPath, {ScriptedResponse::withBody(200, "{\"items\":[" + itemJson(1) + "]}")});
    const AsyncResult<TransactionInfo> first = client.deleteInventory(ProfileId(), SpaceId());
    // The second deletion is turned away with code 11 instead of waiting its turn, so a host must
    // call again once the first has ended.
    EXPECT_TRUE(failedWith(client.deleteInventory(ProfileId(), SpaceId()), 11, "Couldn't queue a new job."));
    const AsyncResult<Vector<StoreItem>> items =
        client.requestItems(Vector<StoreItemId>(1, StoreItemId(String(storeId(1).c_str()))), SpaceId());
    // The deletion is still held at this point. If item requests shared its queue, this wait would
    // run out.
    ASSERT_TRUE(items.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(items.hasSucceeded()) << text(items.getError().m_message);
    EXPECT_EQ(items.getResult().size(), 1u) << "items go on beside a transaction";
    // The release has to come after the items are checked, or they would no longer be running
    // beside a transaction, and before the wait on the first deletion, which cannot end without
    // it.
    held.hold->release();
    ASSERT_TRUE(first.wait(cstest::kCallDeadlineMs));
    EXPECT_TRUE(first.hasSucceeded()) << text(first.getError().m_message);
    // Only the first deletion reached the service; the refused one sent nothing.
    EXPECT_EQ(m_services.requestsOf("DELETE", kInventoryPath).size(), 1u);
}

}  // namespace
}  // namespace corservices
