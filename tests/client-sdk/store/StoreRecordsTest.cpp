// The store records as the store's replies give them: which objects each reader takes or refuses, what a refused
// part leaves behind, and the lines that tell why.
#include "corservices/core/log/EventLog.h"
#include "corservices/services/primaryStore/PrimaryStoreUpdateErrorPrivate.h"
#include "corservices/services/secondaryStore/InventoryElementPrivate.h"
#include "corservices/services/secondaryStore/OfferSpacePrivate.h"

#include <corservices/services/secondaryStore/SecondaryStoreNotification.h>
#include <corservices/services/secondaryStore/StoreItem.h>

#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/NumberedGuid.h"
#include "tests/support/client-sdk/StringText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace corservices {
namespace {

using cstest::anyContains;
using cstest::text;

using Members = std::vector<std::pair<std::string, std::string>>;

// An object of `members` (raw JSON values) with `key` set to `value`, or left out when `value` is null.
std::string objectWith(Members members, const std::string& key = "", const char* value = nullptr)
{
    // The flag records that `key` was met, even when its member is then dropped, so the step after
    // the loop cannot add it back. With key "duration" and a null value the member vanishes; with
    // key "maximumQuantity", which `kStoreItem` lacks, and value "5", the loop changes nothing and
    // the member is added at the end.
    bool replaced = false;
    std::string object = "{";
    for (auto& member : members) {
        if (member.first == key) {
            replaced = true;
            if (!value)
                continue;
            // `members` is taken by value, so this changes a private copy and the shared constants
            // stay whole for the next row.
            member.second = value;
        }
        // The comma depends on the text built so far, not on the member's position: a size above 1
        // means something follows the opening brace. Dropping the first member, as the row without
        // "itemId" does, therefore leaves no stray comma.
        object += (object.size() > 1 ? "," : "") + ("\"" + member.first + "\":" + member.second);
    }
    // An empty key, the default, gives the members unchanged. A null value for a key that is not
    // among them also adds nothing.
    if (!replaced && value && !key.empty())
        object += (object.size() > 1 ? "," : "") + ("\"" + key + "\":" + value);
    return object + "}";
}

// Nothing is escaped, so the value must hold no quote or backslash. The callers here pass only
// numbered ids.
std::string quoted(const std::string& value)
{
    return "\"" + value + "\"";
}

// The ids stand above the member lists because objects of one file are initialised in the order
// they are written: `kStoreItem` and the lists after it copy these strings, and would read unbuilt
// ones if moved up.
const std::string kItemId = cstest::numberedGuid(1, 34);
const std::string kSpaceId = cstest::numberedGuid(2, 34);
const std::string kOfferId = cstest::numberedGuid(3, 34);

// Values are raw JSON, so a string carries its own quotes and a number does not. "itemId" must
// stay first, since a test renames the member at index 0, and "maximumQuantity" is left out on
// purpose of the checks that expect it unspecified.
const Members kStoreItem = {
    {"itemId", quoted(kItemId)},  {"spaceId", quoted(kSpaceId)},
    {"type", R"("weapon")"},      {"nameId", R"("sword")"},
    {"duration", "60"},           {"revision", "3"},
    {"lastModified", R"("2021-05-04T10:20:30Z")"},
    {"tags", R"(["a","b"])"},     {"obj", R"({"k":1})"},
};

// The default's numbers differ from the outer ones (minimum 3 against 1), so a reader that mixed
// up the two levels would show in the checks.
const std::string kPossibleItem = R"({"tags":["gem"],"minimumQuantity":1,"maximumQuantity":2,"probability":0.5,)"
                                  R"("default":{"tags":["coin"],"minimumQuantity":3,"maximumQuantity":4}})";

// There is no "visibleEndDate" here: the whole offer is expected to leave it unspecified, and the
// rows that test it have it added at the end of the object.
const Members kOffer = {
    {"offerId", quoted(kOfferId)},
    {"spaceId", quoted(kSpaceId)},
    {"public", "true"},
    {"type", R"("bundle")"},
    {"partitionIndex", "2"},
    {"nameId", R"("pack")"},
    {"revision", "7"},
    {"lastModified", R"("2021-05-04T10:20:30Z")"},
    {"tags", R"(["t"])"},
    {"items", "[{\"itemId\":" + quoted(kItemId) + ",\"quantity\":5}]"},
    {"dynamicItemsGroups", "[{\"iterationCount\":1,\"drawMode\":\"random\",\"possibleItems\":[" + kPossibleItem + "]}]"},
};

// "quantityBefore" is missing, which is right for a plain inventory element but not for one inside
// a transaction. Tests that build transactions add it through `objectWith`.
const Members kInventoryElement = {
    {"itemId", quoted(kItemId)},
    {"quantity", "4"},
    {"expirationDate", R"("2021-06-01T00:00:00Z")"},
    {"expirationDetails", R"([{"quantity":1,"expirationDate":"2021-06-01T00:00:00Z"}])"},
    {"lastModified", R"("2021-05-04T10:20:30Z")"},
};

// Members are built in the order declared and destroyed in reverse, so the JSON pools are there
// before the library instance and outlast it. Keep that order when adding members.
class StoreRecordsTest : public ::testing::Test {
protected:
    // The level is lowered before each test body because several tests compare the lines the
    // readers write, and a line filtered out by level would look like one never written.
    StoreRecordsTest() { m_instance.eventLog().setLogLevel(LogLevel::Debug); }

    cstest::JsonPools m_jsonPools;
    cstest::LibraryInstance m_instance;
};

// First the complete item is read, then one member at a time is changed, so a refusal can be put
// down to that member alone.
TEST_F(StoreRecordsTest, ACatalogueItemIsTakenOnlyWhole)
{
    StoreItem whole;
    ASSERT_TRUE(whole.parseJson(Json(objectWith(kStoreItem).c_str())));
    EXPECT_EQ(text(static_cast<const String&>(whole.m_itemId)), kItemId);
    EXPECT_EQ(text(whole.m_type), "weapon");
    EXPECT_EQ(whole.m_duration.value(), 60);
    EXPECT_EQ(whole.m_revision, 3);
    EXPECT_TRUE(whole.m_lastModified.isValid());
    EXPECT_EQ(whole.m_tags.size(), 2u);
    EXPECT_TRUE(whole.m_obj.isSpecified());
    EXPECT_FALSE(whole.m_maximumQuantity.isSpecified());

    // The rows tell a null value from an absent key: "duration" as null is taken and reads as 0,
    // but without the key the whole item is refused. "maximumQuantity" as 0 is taken yet counts as
    // unspecified, while 5 is kept.
    const struct {
        const char* key;
        const char* value;  // null: the key left out
        bool accepted;
        const char* line;  // a line the reading writes, or null
    } cases[] = {
        {"itemId", nullptr, false, nullptr},
        {"duration", "null", true, nullptr},
        {"duration", nullptr, false, nullptr},
        {"maximumQuantity", "0", true, nullptr},
        {"maximumQuantity", "5", true, nullptr},
        {"tags", R"(["a",1])", true, "List of tags is incorrect. Cannot parse StoreItem"},
        {"lastModified", R"("yesterday")", false, nullptr},
        {"itemId", R"("not-a-guid")", false, nullptr},
        {"obj", "null", true, nullptr},
    };
    for (const auto& c : cases) {
        // The null test is needed because building a string from a null pointer is undefined.
        SCOPED_TRACE(std::string(c.key) + " = " + (c.value ? c.value : "(absent)"));
        // Lines left by earlier rows are taken and dropped here, so the search below sees only
        // what this row's reading wrote.
        cstest::takeLogTexts();
        StoreItem item;
        EXPECT_EQ(item.parseJson(Json(objectWith(kStoreItem, c.key, c.value).c_str())), c.accepted);
        if (c.line) {
            EXPECT_TRUE(anyContains(cstest::takeLogTexts(), c.line)) << c.line;
        }
        // After a refusal the item's fields are not examined: this test promises nothing about
        // what a refused item holds.
        if (!c.accepted)
            continue;
        if (std::string(c.key) == "duration") {
            EXPECT_EQ(item.m_duration.value(), 0);
        }
        if (std::string(c.key) == "maximumQuantity") {
            EXPECT_EQ(item.m_maximumQuantity.isSpecified(), std::string(c.value) == "5");
        }
        // One bad element costs the whole list but not the item: from ["a",1] not even "a" is
        // kept, and the item is still accepted.
        if (std::string(c.key) == "tags") {
            EXPECT_TRUE(item.m_tags.empty());
        }
        if (std::string(c.key) == "obj") {
            EXPECT_FALSE(item.m_obj.isSpecified());
        }
    }

    StoreItem upperCase;
    // The table above shows that an item without "itemId" is refused, so success here proves that
    // "ITEMID" was matched and not merely ignored.
    Members renamed = kStoreItem;
    renamed[0].first = "ITEMID";
    EXPECT_TRUE(upperCase.parseJson(Json(objectWith(renamed).c_str()))) << "keys match in any letter case";
}

TEST_F(StoreRecordsTest, AnOfferIsRefusedForAnyBadPartOfItsGroups)
{
    OfferSpace whole;
    ASSERT_TRUE(OfferSpacePrivate::extractData(Json(objectWith(kOffer).c_str()), whole));
    EXPECT_EQ(text(static_cast<const String&>(whole.m_offerId)), kOfferId);
    EXPECT_TRUE(whole.m_public);
    EXPECT_EQ(whole.m_revision, 7);
    ASSERT_EQ(whole.m_items.size(), 1u);
    EXPECT_EQ(whole.m_items[0].m_quantity, 5);
    ASSERT_EQ(whole.m_dynamicItemsGroups.size(), 1u);
    const OfferDynamicItemsGroup& group = whole.m_dynamicItemsGroups[0];
    EXPECT_EQ(text(group.m_drawMode.value()), "random");
    ASSERT_EQ(group.m_possibleItems.size(), 1u);
    EXPECT_DOUBLE_EQ(group.m_possibleItems[0].m_probability, 0.5);
    ASSERT_TRUE(group.m_possibleItems[0].m_default.isSpecified());
    // The 3 can only come from the nested default, as the possible item itself has a minimum of 1.
    EXPECT_EQ(group.m_possibleItems[0].m_default.value().m_minimumQuantity, 3);
    EXPECT_FALSE(whole.m_visibleEndDate.isSpecified());

    // The outer entry has all its numbers and only its default lacks "minimumQuantity". The fault
    // thus lies three levels below the offer (group, possible item, default) and must still travel
    // up and refuse the offer.
    const std::string noMinimum = R"({"tags":[],"minimumQuantity":1,"maximumQuantity":2,"probability":0.5,)"
                                  R"("default":{"tags":null,"maximumQuantity":4}})";
    const std::string badItemTags = R"({"tags":[1],"minimumQuantity":1,"maximumQuantity":2,"probability":0.5})";
    const std::string groupsWith = R"([{"iterationCount":1,"possibleItems":[)";
    // The table keeps bare pointers into these strings, so they need names that live as long as
    // the loop; a temporary joined inside the table would be gone before it was read.
    const std::string groupsWithNoMinimum = groupsWith + noMinimum + "]}]";
    const std::string groupsWithBadTags = groupsWith + badItemTags + "]}]";
    // How strict the reader is depends on the part. An unreadable "lastModified" is forgiven here,
    // though a catalogue item is refused for it, while an unreadable "visibleEndDate" refuses the
    // offer. An item without an id and a bad tag list are let through; any bad group is not.
    const struct {
        const char* key;
        const char* value;
        bool accepted;
        const char* line;
    } cases[] = {
        {"visibleEndDate", "null", true, nullptr},
        {"visibleEndDate", R"("2021-07-01T00:00:00Z")", true, nullptr},
        {"visibleEndDate", R"("soon")", false, nullptr},
        {"lastModified", R"("soon")", true, nullptr},
        {"items", R"([{"quantity":2}])", true, nullptr},
        {"tags", "[2]", true, "List of tags is incorrect. Cannot parse OfferSpace"},
        {"dynamicItemsGroups", R"([{"possibleItems":[]}])", false,
         "List of Dynamic Items Group is incorrect. Cannot parse OfferSpace"},
        {"dynamicItemsGroups", groupsWithNoMinimum.c_str(), false, nullptr},
        {"dynamicItemsGroups", groupsWithBadTags.c_str(), false,
         "List of tags is incorrect. Cannot parse OfferPossibleItem"},
        {"dynamicItemsGroups", R"([{"iterationCount":1,"possibleItems":[3]}])", false, nullptr},
        {"public", nullptr, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + (c.value ? c.value : "(absent)"));
        cstest::takeLogTexts();
        OfferSpace offer;
        EXPECT_EQ(OfferSpacePrivate::extractData(Json(objectWith(kOffer, c.key, c.value).c_str()), offer),
                  c.accepted);
        if (c.line) {
            EXPECT_TRUE(anyContains(cstest::takeLogTexts(), c.line)) << c.line;
        }
        // Every row with this key is a refused one, so this looks at the offer after a false
        // return: groups read before the fault must not remain.
        if (std::string(c.key) == "dynamicItemsGroups") {
            EXPECT_TRUE(offer.m_dynamicItemsGroups.empty()) << "a refused group list is emptied";
        }
        if (std::string(c.key) == "items") {
            ASSERT_EQ(offer.m_items.size(), 1u);
            EXPECT_FALSE(offer.m_items[0].m_itemId.isValid()) << "an element without an id is kept";
        }
        if (std::string(c.key) == "lastModified") {
            EXPECT_FALSE(offer.m_lastModified.isValid());
        }
    }
}

TEST_F(StoreRecordsTest, InventoryElementsDropBadDetailsAndTransactionsAreTakenWhole)
{
    // Only the first of the three details is good: the second has a date that cannot be read and
    // the third has none. One is kept and two lines are logged, one for each detail dropped.
    const std::string details = R"([{"quantity":1,"expirationDate":"2021-06-01T00:00:00Z"},)"
                                R"({"quantity":2,"expirationDate":"never"},{"quantity":3}])";
    cstest::takeLogTexts();
    InventoryElement element;
    // With false as the last argument the element is taken although it has no "quantityBefore".
    // The transactions below refuse an element lacking it.
    ASSERT_TRUE(InventoryElementPrivate::extractData(
        Json(objectWith(kInventoryElement, "expirationDetails", details.c_str()).c_str()), element, false));
    ASSERT_EQ(element.m_expirationDetails.size(), 1u);
    EXPECT_EQ(element.m_expirationDetails[0].m_quantity, 1);
    EXPECT_EQ(cstest::countContaining(cstest::takeLogTexts(),
                                      "One item had an incorrect expirationDetail. This expirationDetail is removed"),
              2u);
    EXPECT_FALSE(element.m_quantityBefore.isSpecified());

    InventoryElement noDate;
    ASSERT_TRUE(InventoryElementPrivate::extractData(
        Json(objectWith(kInventoryElement, "expirationDate", "null").c_str()), noDate, false));
    EXPECT_FALSE(noDate.m_expirationDate.isSpecified());

    const std::string withoutBefore = objectWith(kInventoryElement);
    const std::string withBefore = objectWith(kInventoryElement, "quantityBefore", "1");
    // Both refused rows begin with a good element. If the reader simply stopped at the bad one,
    // the transaction would hold one item, not the 0 expected below.
    const struct {
        const char* what;
        std::string items;
        bool accepted;
    } cases[] = {
        {"every element with its quantity before", "[" + withBefore + "," + withBefore + "]", true},
        {"an element without its quantity before", "[" + withBefore + "," + withoutBefore + "]", false},
        {"an element that is not an object", "[" + withBefore + ",7]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TransactionInfo transaction;
        // The offer's id serves as the transaction id, since only a well-formed id is needed. It
        // is good in every row, so finding it invalid after a refusal shows the reset covers the
        // id as well as the items.
        const std::string reply = "{\"transactionId\":" + quoted(kOfferId) + ",\"items\":" + c.items + "}";
        EXPECT_EQ(TransactionInfoPrivate::extractData(Json(reply.c_str()), transaction), c.accepted);
        EXPECT_EQ(transaction.m_items.size(), c.accepted ? 2u : 0u) << "a refused transaction is reset";
        EXPECT_EQ(transaction.m_transactionId.isValid(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(transaction.m_items[0].m_quantityBefore.value(), 1);
        }
    }
}

TEST_F(StoreRecordsTest, AnUpdateErrorNeedsItsMessageAndProduct)
{
    // The first row writes one key in capitals to show that letter case does not matter here
    // either. In the last row the message is present but is a number, which is refused just like a
    // missing one.
    const struct {
        const char* json;
        bool accepted;
    } cases[] = {
        {R"({"errorMessage":"not owned","PRIMARYSTOREITEMID":"dlc-1"})", true},
        {R"({"errorMessage":"not owned"})", false},
        {R"({"errorMessage":3,"primaryStoreItemId":"dlc-1"})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        PrimaryStoreUpdateError error;
        EXPECT_EQ(PrimaryStoreUpdateErrorPrivate::extractData(Json(c.json), error), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(text(error.m_primaryStoreItemId), "dlc-1");
            EXPECT_EQ(text(error.m_errorMessage), "not owned");
        }
    }
}

TEST_F(StoreRecordsTest, APurchasesUpdateThatCannotBeReadWholeIsReportedAsAFailure)
{
    // A quantity before of 0 is a real value, not an absent one: the element must be readable, or
    // the first row would lose its result.
    const std::string transaction = "{\"transactionId\":" + quoted(kOfferId) + ",\"items\":[" +
                                    objectWith(kInventoryElement, "quantityBefore", "0") + "]}";
    const std::string error = R"({"errorMessage":"not owned","primaryStoreItemId":"dlc-1"})";
    // A false return does not mean an empty update. In the third row the second transaction has no
    // id, so the first is kept (1 result) and the read is still not whole; a missing "errors" list
    // has the same effect.
    const struct {
        const char* what;
        std::string content;
        bool whole;
        std::size_t results;
        std::size_t errors;
    } cases[] = {
        {"both lists", "{\"results\":[" + transaction + "],\"errors\":[" + error + "]}", true, 1, 1},
        {"no errors list", "{\"results\":[" + transaction + "]}", false, 1, 0},
        {"a transaction that cannot be read", "{\"results\":[" + transaction + R"(,{"items":[]}],"errors":[]})", false,
         1, 0},
        {"not JSON", "nothing", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cstest::takeLogTexts();
        const SecondaryStoreNotification notification(SecondaryStoreNotificationType::PrimaryStoreUpdate,
                                                      String(c.content.c_str()));
        InventoryUpdatePrimaryStore update;
        EXPECT_EQ(notification.getInventoryUpdatePrimaryStore(update), c.whole);
        EXPECT_EQ(update.results.size(), c.results) << "what was read is kept";
        EXPECT_EQ(update.errors.size(), c.errors);
        // The comparison works both ways: the line must appear when the read is not whole and must
        // be absent when it is.
        EXPECT_EQ(anyContains(cstest::takeLogTexts(), "There's was a problem generating the InventoryUpdatePrimaryStore"),
                  !c.whole);
    }
}

}  // namespace
}  // namespace corservices
