// JsonWriter: pending and bound members, replacement under case-insensitive keys, arrays, replacement of array
// elements, null members, hand-over of parsed trees, long keys, and misuse that must leave the document unchanged.
#include <corservices/core/json/JsonWriter.h>

#include "corservices/core/json/AssignDefaultIfEmpty.h"

#include <corservices/core/json/Json.h>

#include "tests/client-sdk/json/JsonTestFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace corservices {
namespace {

class JsonWriterTest : public cstest::JsonTest {
protected:
    static std::string compact(const JsonWriter& writer)
    {
        return writer.renderContent(JsonWriter::Unformatted).getUtf8();
    }
};

TEST_F(JsonWriterTest, NewDocuments)
{
    EXPECT_EQ(compact(JsonWriter()), "{}");
    EXPECT_EQ(compact(JsonWriter(JsonWriterType::Array)), "[]");
    EXPECT_EQ(compact(JsonWriter(static_cast<JsonWriterType::Enum>(9))), "{}");
    EXPECT_EQ(compact(JsonWriter(String(R"({"a":[1]})"))), R"({"a":[1]})");
    EXPECT_EQ(compact(JsonWriter(String("not json"))), "");
    EXPECT_EQ(JsonWriter().renderContent(static_cast<JsonWriter::RenderType>(5)).getUtf8(), std::string("{\n}"));
}

TEST_F(JsonWriterTest, AssigningReplacesTheMemberUnderItsNewKey)
{
    JsonWriter writer;
    writer["a"] = 1;
    writer["b"] = true;
    writer["a"] = "x";
    EXPECT_EQ(compact(writer), R"({"a":"x","b":true})");

    writer["A"] = 2.5;
    EXPECT_EQ(compact(writer), R"({"A":2.500000,"b":true})");
    EXPECT_EQ(writer.getJson().getItemsCount(), 2);
}

TEST_F(JsonWriterTest, EveryKindOfValue)
{
    const Json source(R"({"k":[1,{"n":null}]})");
    const struct {
        std::function<void(JsonWriter)> assign;
        const char* member;
    } cases[] = {
        {[](JsonWriter w) { w = -3; }, "-3"},
        {[](JsonWriter w) { w = 4000000000u; }, "4000000000"},
        {[](JsonWriter w) { w = 0.125; }, "0.125000"},
        {[](JsonWriter w) { w = false; }, "false"},
        {[](JsonWriter w) { w = "text"; }, R"("text")"},
        {[](JsonWriter w) { w = u"\u00e9t\u00e9"; }, "\"\xC3\xA9t\xC3\xA9\""},
        {[](JsonWriter w) { w = String("a \"quoted\" text"); }, R"("a \"quoted\" text")"},
        {[&source](JsonWriter w) { w = source["k"]; }, R"([1,{"n":null}])"},
        {[](JsonWriter w) { w = Vector<int>{1, 2, 3}; }, "[1,2,3]"},
        {[](JsonWriter w) { w = Vector<int>{}; }, "[]"},
        {[](JsonWriter w) { w = Vector<String>{String("a"), String("b")}; }, R"(["a","b"])"},
        {[](JsonWriter w) { w = Vector<Json>{Json("1"), Json(""), Json(R"({"x":2})")}; }, R"([1,{"x":2}])"},
        {[](JsonWriter w) { w.setToNull(); }, "null"},
    };
    for (const auto& c : cases) {
        JsonWriter writer;
        c.assign(writer["m"]);
        EXPECT_EQ(compact(writer), std::string(R"({"m":)") + c.member + "}");
    }
}

TEST_F(JsonWriterTest, AssigningAJsonCopiesIt)
{
    Json source(R"({"inner":{"v":1}})");
    JsonWriter writer;
    writer["copy"] = source["inner"];
    JsonWriter{source}["inner"]["v"] = 99;
    EXPECT_EQ(compact(writer), R"({"copy":{"v":1}})");
    EXPECT_STREQ(source.renderContent(Json::Unformatted).getUtf8(), R"({"inner":{"v":99}})");
}

TEST_F(JsonWriterTest, IndexingCreatesOnlyPendingParents)
{
    JsonWriter writer;
    writer["a"]["b"] = true;
    EXPECT_EQ(compact(writer), R"({"a":{"b":true}})");

    writer["a"];
    writer["c"];
    EXPECT_EQ(compact(writer), R"({"a":{"b":true}})");

    // Indexing a member that does not exist yet, twice, makes it an object.
    writer["d"]["e"];
    EXPECT_EQ(compact(writer), R"({"a":{"b":true},"d":{}})");
}

TEST_F(JsonWriterTest, Arrays)
{
    JsonWriter writer;
    writer["list"].addItemToArray(1);
    writer["list"].addItemToArray(2.5);
    writer["list"].addItemToArray(true);
    writer["list"].addItemToArray("s");
    writer["list"].addItemToArray(u"w");
    writer["list"].addItemToArray(String("t"));
    writer["list"].addItemToArray(Json(R"({"o":1})"));
    writer["list"].addNullToArray();
    EXPECT_EQ(compact(writer), R"({"list":[1,2.500000,true,"s","w","t",{"o":1},null]})");

    JsonWriter array(JsonWriterType::Array);
    array.addItemToArray(Vector<int>{1, 2, 3});
    array.addItemToArray(Vector<String>{String("x")});
    array.addItemToArray(Vector<Json>{Json("[]")});
    array.addJsonStringToArray(String(R"({"parsed":true})"));
    EXPECT_EQ(compact(array), R"([[1,2,3],["x"],[[]],{"parsed":true}])");
}

TEST_F(JsonWriterTest, ReplacingArrayElements)
{
    const struct {
        std::function<bool(JsonWriter&)> replace;
        const char* element;
    } cases[] = {
        {[](JsonWriter& w) { return w.replaceItemInArray(1, Vector<int>{}); }, "[]"},
        {[](JsonWriter& w) { return w.replaceItemInArray(1, Vector<Json>{Json("1"), Json("?"), Json("3")}); },
         "[1,3]"},
        {[](JsonWriter& w) { return w.replaceItemInArray(1, Vector<String>{String("s")}); }, R"(["s"])"},
        {[](JsonWriter& w) { return w.replaceItemInArray(1, Json(R"({"a":[]})")); }, R"({"a":[]})"},
        {[](JsonWriter& w) { return w.replaceItemInArray(1, String("x")); }, R"("x")"},
        {[](JsonWriter& w) { return w.replaceItemInArray(1, 7); }, "7"},
        {[](JsonWriter& w) { return w.replaceItemInArray(1, -1.5); }, "-1.500000"},
        {[](JsonWriter& w) { return w.replaceItemInArray(1, "c"); }, R"("c")"},
        {[](JsonWriter& w) { return w.replaceItemInArray(1, u"\u00e9"); }, "\"\xC3\xA9\""},
        {[](JsonWriter& w) { return w.replaceItemInArray(1, true); }, "true"},
        {[](JsonWriter& w) { return w.replaceItemInArrayWithNull(1); }, "null"},
        {[](JsonWriter& w) { return w.replaceItemInArrayWithJsonString(1, String(R"({"o":{}})")); },
         R"({"o":{}})"},
    };
    for (const auto& c : cases) {
        JsonWriter writer(String("[1,2,3]"));
        EXPECT_TRUE(c.replace(writer)) << c.element;
        EXPECT_EQ(compact(writer), std::string("[1,") + c.element + ",3]");
    }
}

TEST_F(JsonWriterTest, ReplacingNeverLengthensOrCreates)
{
    JsonWriter writer(String("[1,2,3]"));
    EXPECT_FALSE(writer.replaceItemInArray(3, 4));
    EXPECT_FALSE(writer.replaceItemInArray(4294967295u, String("x")));
    EXPECT_FALSE(writer.replaceItemInArrayWithJsonString(0, String("{not json")));
    EXPECT_EQ(takeFailedChecks(), (std::vector<std::string>{"jsonObj != 0"}));
    EXPECT_EQ(compact(writer), "[1,2,3]");

    JsonWriter object;
    JsonWriter pending = object["later"];
    EXPECT_FALSE(pending.replaceItemInArray(0, 1));
    EXPECT_FALSE(pending.replaceItemInArrayWithNull(0));
    EXPECT_EQ(compact(object), "{}");
}

TEST_F(JsonWriterTest, SetToNull)
{
    JsonWriter writer(String(R"({"a":1,"b":[2],"c":3})"));
    writer["B"].setToNull();
    writer["d"].setToNull();
    EXPECT_EQ(compact(writer), R"({"a":1,"B":null,"c":3,"d":null})");

    writer.setToNull();
    EXPECT_EQ(takeFailedChecks(), (std::vector<std::string>{"m_parent != 0 && m_parent->type == cJSON_Object"}));
    EXPECT_EQ(compact(writer), R"({"a":1,"B":null,"c":3,"d":null})");
}

TEST_F(JsonWriterTest, KeysOf15And16BytesAreTheSameToTheDocument)
{
    JsonWriter writer;
    writer["fifteen-bytes.."] = 1;
    writer["sixteen-bytes..."] = 2;
    writer["SIXTEEN-BYTES..."] = 3;
    EXPECT_EQ(compact(writer), R"({"fifteen-bytes..":1,"SIXTEEN-BYTES...":3})");

    // A long key survives copying the writer; the host sees each copy released once.
    JsonWriter member = writer["a member key well past sixteen bytes"];
    JsonWriter copy(member);
    copy = "value";
    EXPECT_EQ(compact(writer),
              R"({"fifteen-bytes..":1,"SIXTEEN-BYTES...":3,"a member key well past sixteen bytes":"value"})");
}

TEST_F(JsonWriterTest, MisuseIsReportedAndChangesNothing)
{
    JsonWriter object;
    object["n"] = 1;
    JsonWriter array(JsonWriterType::Array);
    array.addItemToArray(1);

    object = 5;
    array["k"] = 2;
    object.addItemToArray(3);
    object["n"].addItemToArray(4);
    object.replaceItemInArray(0, 5);
    array.addJsonStringToObject(String("k"), String("{}"));
    EXPECT_EQ(takeFailedChecks(), (std::vector<std::string>{
                                      "m_parent != 0 && m_parent->type == cJSON_Object",
                                      "m_json.m_item == 0 || m_json.m_item->type == cJSON_Object",
                                      "m_parent != 0 && m_parent->type == cJSON_Object",
                                      "m_json.isTypeArray() || (m_json.m_item == 0 && m_parent != 0)",
                                      "m_json.isTypeArray() || (m_json.m_item == 0 && m_parent != 0)",
                                      "m_json.isTypeArray() || (m_json.m_item == 0 && m_parent != 0)",
                                      "m_json.m_item != 0 && m_json.m_item->type == cJSON_Object",
                                  }));
    EXPECT_EQ(compact(object), R"({"n":1})");
    EXPECT_EQ(compact(array), "[1]");

    // A writer with neither value nor parent takes nothing.
    JsonWriter nothing(String("{broken"));
    nothing["a"]["b"] = 1;
    nothing.addItemToArray("x");
    nothing.addNullToArray();
    EXPECT_EQ(takeFailedChecks(), (std::vector<std::string>{
                                      "m_parent != 0 && m_parent->type == cJSON_Object",
                                      "m_json.m_item != 0 || m_parent != 0",
                                      "m_json.isTypeArray() || (m_json.m_item == 0 && m_parent != 0)",
                                      "m_json.isTypeArray() || (m_json.m_item == 0 && m_parent != 0)",
                                  }));
    EXPECT_EQ(compact(nothing), "");
}

TEST_F(JsonWriterTest, AnInvalidJsonOrUnparsedTextAddsNothing)
{
    JsonWriter writer;
    writer["kept"] = 1;
    writer["kept"] = Json("");
    writer["absent"] = Json("");
    writer["list"].addJsonStringToArray(String("[oops"));
    writer.addJsonStringToObject(String("bad"), String("{oops"));
    EXPECT_EQ(takeFailedChecks(), (std::vector<std::string>{"value.m_item != 0", "value.m_item != 0",
                                                            "jsonObj != 0", "jsonToAdd.isValid()"}));
    // The pending member still became an array before the parsed text was found missing.
    EXPECT_EQ(compact(writer), R"({"kept":1,"list":[]})");
}

TEST_F(JsonWriterTest, HandedOverTreesLiveOnInTheWritersDocument)
{
    JsonWriter writer;
    writer.addJsonStringToObject(String("parsed"), String(R"({"deep":[1,2]})"));
    EXPECT_EQ(compact(writer), R"({"parsed":{"deep":[1,2]}})");

    Json alone(R"({"v":"moved"})");
    writer.addItemReferenceToObject_ObjectWillSurviveItem(String("moved"), alone);
    EXPECT_STREQ(alone.getKeyFast(), "moved");

    JsonWriter list(JsonWriterType::Array);
    Json element(R"("element")");
    list.addItemReferenceToArray_ArrayWillSurviveItem(element);
    // `alone` and `element` now share the writers' documents; their old owners hold nothing.
    JsonWriter{alone}["v"] = "changed through the view";
    EXPECT_EQ(compact(writer), R"({"parsed":{"deep":[1,2]},"moved":{"v":"changed through the view"}})");
    EXPECT_EQ(compact(list), R"(["element"])");
    EXPECT_STREQ(element.getValueStringFast(), "element");
}

TEST_F(JsonWriterTest, TreesOthersStillHoldAreCopiedNotMoved)
{
    const Json document(R"({"part":{"x":"a text"}})");
    {
        Json part = document["part"];
        JsonWriter writer;
        writer.addItemReferenceToObject_ObjectWillSurviveItem(String("part"), part);
        JsonWriter{part}["x"] = 2;
        EXPECT_EQ(compact(writer), R"({"part":{"x":2}})");

        Json shared = document;
        JsonWriter list(JsonWriterType::Array);
        list.addItemReferenceToArray_ArrayWillSurviveItem(shared);
        EXPECT_EQ(compact(list), R"([{"part":{"x":"a text"}}])");

        Json invalid("");
        list.addItemReferenceToArray_ArrayWillSurviveItem(invalid);
        writer.addItemReferenceToArray_ArrayWillSurviveItem(shared);
        EXPECT_EQ(takeFailedChecks(), (std::vector<std::string>{"value.isValid()", "m_json.isTypeArray()"}));
    }
    // The writers and every view of their documents are gone; the document they copied from is whole.
    EXPECT_STREQ(document.renderContent(Json::Unformatted).getUtf8(), R"({"part":{"x":"a text"}})");
}

TEST_F(JsonWriterTest, DefaultTextForEmptyMembers)
{
    JsonWriter writer(String(R"({"set":"kept","empty":"","number":1})"));
    AssignDefaultIfEmpty(writer["set"]);
    AssignDefaultIfEmpty(writer["empty"]);
    AssignDefaultIfEmpty(writer["number"]);
    AssignDefaultIfEmpty(writer["absent"]);
    EXPECT_EQ(compact(writer),
              R"({"set":"kept","empty":"customDefault","number":"customDefault","absent":"customDefault"})");
}

}  // namespace
}  // namespace corservices
