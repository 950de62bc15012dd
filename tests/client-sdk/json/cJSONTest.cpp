// Node operations: key storage, lookups by key, detaching and replacing, references, copies, deletion of sibling
// chains, the minifier and the fixed allocator.
#include "corservices/core/json/JsonMinify.h"
#include "corservices/core/json/JsonParser.h"
#include "corservices/core/json/JsonPrinter.h"
#include "corservices/core/json/cJSON.h"

#include "tests/client-sdk/json/JsonTestFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace corservices {
namespace {

using cstest::TestHost;

class cJSONTest : public cstest::JsonTest {
protected:
    static std::string compact(const cJSON* node)
    {
        const BasicString<char> text = cJSON_PrintUnformatted(node);
        return std::string(text.data(), text.size());
    }
};

TEST_F(cJSONTest, KeysUpTo15BytesLiveInTheNodeLongerOnesOnTheHeap)
{
    const struct {
        const char* key;
        bool inNode;
        bool hasKey;
    } cases[] = {
        {"", true, false},
        {"k", true, true},
        {"fifteen-bytes.."/*15*/, true, true},
        // A control byte at the end of a key in the node is no mark of a key of its own.
        {"fifteen-bytes.\x01", true, true},
        {"sixteen-bytes..."/*16*/, false, true},
        {"a much longer member name than any buffer", false, true},
    };
    for (const auto& c : cases) {
        cJSON* node = cJSON_CreateNull();
        ASSERT_NE(node, nullptr);
        cJSON_SetKey(node, c.key);
        EXPECT_STREQ(cJSON_GetKey(node), c.key) << c.key;
        EXPECT_EQ(cJSON_LongKey(node) == nullptr, c.inNode) << c.key;
        EXPECT_EQ(cJSON_HasKey(node), c.hasKey) << c.key;
        // Setting again releases what was there: the host sees every long key come back.
        cJSON_SetKey(node, "other");
        EXPECT_STREQ(cJSON_GetKey(node), "other");
        cJSON_Delete(node);
    }
}

TEST_F(cJSONTest, ObjectLookupIgnoresCaseAndTakesTheFirstOfDuplicates)
{
    cJSON* object = cJSON_Parse(R"({"Alpha":1,"alpha":2,"a_long_member_name":3,"beta":4})");
    ASSERT_NE(object, nullptr);
    const struct {
        const char* key;
        int expected;  // 0: absent
    } cases[] = {
        {"alpha", 1}, {"ALPHA", 1}, {"A_LONG_MEMBER_NAME", 3}, {"Beta", 4}, {"gamma", 0}, {"alph", 0}, {"", 0},
    };
    for (const auto& c : cases) {
        const cJSON* item = cJSON_GetObjectItem(object, c.key);
        EXPECT_EQ(item ? item->valueint : 0, c.expected) << c.key;
    }
    EXPECT_EQ(cJSON_GetObjectItem(object, nullptr), nullptr);
    EXPECT_EQ(cJSON_GetObjectItem(nullptr, "alpha"), nullptr);
    cJSON_Delete(object);
}

TEST_F(cJSONTest, CaseInsensitiveComparison)
{
    const struct {
        const char* first;
        const char* second;
        int expected;
    } cases[] = {
        {"abc", "ABC", 0}, {"abc", "abd", 'c' - 'd'}, {"ab", "abc", -'c'}, {"B", "a", 'b' - 'a'},
        {nullptr, nullptr, 0}, {nullptr, "a", 1}, {"a", nullptr, 1}, {"\xC3\xA9", "\xC3\x89", 0xA9 - 0x89},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cJSON_strcasecmp(c.first, c.second), c.expected) << (c.first ? c.first : "null");
}

TEST_F(cJSONTest, DetachingKeepsTheRestInOrder)
{
    const struct {
        int index;
        const char* detached;
        const char* rest;
    } cases[] = {
        {0, "1", "[2,3]"}, {1, "2", "[1,3]"}, {2, "3", "[1,2]"}, {3, nullptr, "[1,2,3]"}, {-1, nullptr, "[1,2,3]"},
    };
    for (const auto& c : cases) {
        cJSON* array = cJSON_Parse("[1,2,3]");
        cJSON* item = cJSON_DetachItemFromArray(array, c.index);
        if (c.detached) {
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(compact(item), c.detached);
            EXPECT_EQ(item->next, nullptr);
            EXPECT_EQ(item->prev, nullptr);
        } else {
            EXPECT_EQ(item, nullptr);
        }
        EXPECT_EQ(compact(array), c.rest) << c.index;
        cJSON_Delete(item);
        cJSON_Delete(array);
    }

    cJSON* object = cJSON_Parse(R"({"a":1,"B":2})");
    cJSON_DeleteItemFromObject(object, "b");
    cJSON_DeleteItemFromObject(object, "missing");
    EXPECT_EQ(compact(object), R"({"a":1})");
    cJSON_Delete(object);
}

TEST_F(cJSONTest, ReplacingTakesThePlaceOrChangesNothing)
{
    cJSON* array = cJSON_Parse("[1,2,3]");
    cJSON_ReplaceItemInArray(array, 0, cJSON_CreateString("x"));
    cJSON_ReplaceItemInArray(array, 2, cJSON_CreateNull());
    EXPECT_EQ(compact(array), R"(["x",2,null])");
    EXPECT_EQ(array->child->prev, nullptr);

    // Past the end nothing happens and the new item stays the caller's.
    cJSON* spare = cJSON_CreateTrue();
    cJSON_ReplaceItemInArray(array, 3, spare);
    EXPECT_EQ(compact(array), R"(["x",2,null])");
    EXPECT_EQ(spare->next, nullptr);
    cJSON_Delete(spare);
    cJSON_Delete(array);

    cJSON* object = cJSON_Parse(R"({"a":1,"b":2,"c":3})");
    cJSON_ReplaceItemInObject(object, "B", cJSON_CreateFalse());
    EXPECT_EQ(compact(object), R"({"a":1,"B":false,"c":3})");
    spare = cJSON_CreateTrue();
    cJSON_ReplaceItemInObject(object, "d", spare);
    EXPECT_EQ(compact(object), R"({"a":1,"B":false,"c":3})");
    cJSON_Delete(spare);
    cJSON_Delete(object);
}

TEST_F(cJSONTest, DeletingANodeDeletesTheSiblingsAfterIt)
{
    cJSON* first = cJSON_CreateString("first");
    cJSON* second = cJSON_Parse(R"({"member":"a string value"})");
    cJSON* third = cJSON_CreateNumber(3);
    cJSON_AppendSibling(cJSON_AppendSibling(first, second), third);
    cJSON_Delete(first);
    EXPECT_EQ(JsonNodesPoolManager::getTotalNumberOfFreeNodes(), 200u);
}

TEST_F(cJSONTest, ReferencesBorrowAndNeverFree)
{
    cJSON* source = cJSON_Parse(R"({"text":"a string of some length","list":[1,2]})");
    cJSON* holder = cJSON_CreateArray();
    cJSON_AddItemReferenceToArray(holder, source);
    cJSON* named = cJSON_CreateObject();
    cJSON_AddItemReferenceToObject(named, "ref", cJSON_GetObjectItem(source, "list"));
    ASSERT_NE(holder->child, nullptr);
    EXPECT_EQ(holder->child->type, cJSON_Object | cJSON_IsReference);
    EXPECT_EQ(holder->child->child, source->child);
    EXPECT_EQ(compact(holder), R"([{"text":"a string of some length","list":[1,2]}])");
    EXPECT_EQ(compact(named), R"({"ref":[1,2]})");
    // The reference's own key is cleared, not the referent's.
    EXPECT_STREQ(cJSON_GetKey(cJSON_GetObjectItem(source, "list")), "list");

    cJSON_Delete(holder);
    cJSON_Delete(named);
    EXPECT_EQ(compact(source), R"({"text":"a string of some length","list":[1,2]})");
    cJSON_Delete(source);
}

TEST_F(cJSONTest, DuplicateMakesAFreeStandingOrdinaryCopy)
{
    cJSON* source = cJSON_Parse(R"({"outer":{"a member with a long name":"text","n":[1,2]}})");
    cJSON* holder = cJSON_CreateObject();
    cJSON_AddItemReferenceToObject(holder, "alias", cJSON_GetObjectItem(source, "outer"));

    cJSON* deep = cJSON_Duplicate(holder->child, 1);
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->type, cJSON_Object);
    EXPECT_STREQ(cJSON_GetKey(deep), "alias");
    EXPECT_EQ(deep->next, nullptr);
    EXPECT_NE(deep->child, source->child->child);
    EXPECT_NE(deep->child->valuestring, source->child->child->valuestring);
    EXPECT_EQ(compact(deep), R"({"a member with a long name":"text","n":[1,2]})");

    cJSON* shallow = cJSON_Duplicate(cJSON_GetObjectItem(source, "outer"), 0);
    EXPECT_EQ(compact(shallow), "{}");

    cJSON_Delete(holder);
    cJSON_Delete(source);
    EXPECT_EQ(compact(deep), R"({"a member with a long name":"text","n":[1,2]})");
    cJSON_Delete(deep);
    cJSON_Delete(shallow);
    EXPECT_EQ(cJSON_Duplicate(nullptr, 1), nullptr);
}

TEST_F(cJSONTest, ADuplicateTheHostCannotCompleteLeavesNothingBehind)
{
    cJSON* source = cJSON_Parse(R"(["one","two","three"])");
    TestHost::instance().refuseAllocationsAfter(1);
    EXPECT_EQ(cJSON_Duplicate(source, 1), nullptr);
    TestHost::instance().acceptAllAllocations();
    cJSON_Delete(source);
}

TEST_F(cJSONTest, CreatorsBuildTheValuesTheyName)
{
    const int ints[] = {1, -2, 3};
    const float floats[] = {0.5f, 1.5f};
    const double doubles[] = {2.25, -1e-7};
    const char* texts[] = {"a", "b\"c"};
    const struct {
        cJSON* node;
        const char* text;
    } cases[] = {
        {cJSON_CreateNull(), "null"},
        {cJSON_CreateTrue(), "true"},
        {cJSON_CreateFalse(), "false"},
        {cJSON_CreateBool(7), "true"},
        {cJSON_CreateBool(0), "false"},
        {cJSON_CreateNumber(-12), "-12"},
        {cJSON_CreateString("s"), R"("s")"},
        {cJSON_CreateArray(), "[]"},
        {cJSON_CreateObject(), "{}"},
        {cJSON_CreateIntArray(ints, 3), "[1,-2,3]"},
        {cJSON_CreateFloatArray(floats, 2), "[0.500000,1.500000]"},
        {cJSON_CreateDoubleArray(doubles, 2), "[2.250000,-1.000000e-07]"},
        {cJSON_CreateStringArray(texts, 2), R"(["a","b\"c"])"},
        {cJSON_CreateIntArray(ints, 0), "[]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compact(c.node), c.text);
        cJSON_Delete(c.node);
    }
    cJSON* number = cJSON_CreateNumber(-7.9);
    EXPECT_EQ(number->valueint, -7);
    cJSON_Delete(number);
}

TEST_F(cJSONTest, AddingNamesTheItemAndIgnoresNull)
{
    cJSON* object = cJSON_CreateObject();
    cJSON_AddItemToObject(object, "first", cJSON_CreateNumber(1));
    cJSON_AddItemToObject(object, "second member, long", cJSON_CreateNumber(2));
    cJSON_AddItemToObject(object, "ignored", nullptr);
    cJSON_AddItemToArray(object, nullptr);
    cJSON_AddItemReferenceToArray(object, nullptr);
    EXPECT_EQ(compact(object), R"({"first":1,"second member, long":2})");
    EXPECT_EQ(cJSON_GetArraySize(object), 2);
    EXPECT_EQ(cJSON_GetArrayItem(object, 1)->valueint, 2);
    EXPECT_EQ(cJSON_GetArrayItem(object, 2), nullptr);
    cJSON_Delete(object);
}

TEST_F(cJSONTest, MinifyRemovesBlanksAndCommentsButNotStringContent)
{
    const struct {
        const char* text;
        const char* minified;
    } cases[] = {
        {"{ \"a\" : 1 } // trailing comment", R"({"a":1})"},
        {"{\r\n\t\"key with blanks\" :\t\"value /* not a comment */ // neither\"\n}",
         R"({"key with blanks":"value /* not a comment */ // neither"})"},
        {"[1, /* block\n comment */ 2]", "[1,2]"},
        {R"([ "escaped \" quote ", "back\\slash" ])", R"(["escaped \" quote ","back\\slash"])"},
        {"[1] /* never closed", "[1]"},
        {"\"unterminated  string", "\"unterminated  string"},
        {"a / b", "a/b"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        cJSON_Minify(text.data());
        EXPECT_STREQ(text.c_str(), c.minified) << c.text;
    }
    cJSON_Minify(nullptr);
}

TEST_F(cJSONTest, InitHooksLeavesAllocationToTheLibrary)
{
    cJSON_Hooks hooks{[](std::size_t) -> void* { return nullptr; }, [](void*) {}};
    cJSON_InitHooks(&hooks);
    cJSON_InitHooks(nullptr);
    cJSON* text = cJSON_CreateString("still allocated through the host");
    ASSERT_NE(text->valuestring, nullptr);
    bool seenByHost = false;
    for (const cstest::HostAllocation& allocation : TestHost::instance().allocations())
        seenByHost = seenByHost || allocation.size >= sizeof("still allocated through the host");
    EXPECT_TRUE(seenByHost);
    cJSON_Delete(text);
}

}  // namespace
}  // namespace corservices
