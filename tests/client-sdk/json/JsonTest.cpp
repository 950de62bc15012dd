// Json views: construction from text, neutral answers on the wrong type or an invalid view, member and element
// access, document sharing and independence of clones, rendering and the stream operator.
#include <corservices/core/json/Json.h>

#include <corservices/core/json/JsonWriter.h>
#include <corservices/core/types/StringStream.h>

#include "tests/client-sdk/json/JsonTestFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace corservices {
namespace {

class JsonValueTest : public cstest::JsonTest {
protected:
    static std::vector<std::string> keysOf(const Vector<Json>& items)
    {
        std::vector<std::string> keys;
        for (const Json& item : items)
            keys.emplace_back(item.getKey().getUtf8());
        return keys;
    }
};

TEST_F(JsonValueTest, ConstructionFromText)
{
    EXPECT_EQ(std::string(Json().renderContent(Json::Unformatted).getUtf8()), "{}");
    EXPECT_TRUE(Json().isTypeObject());

    const Json invalid[] = {Json(String()), Json(static_cast<const char*>(nullptr)), Json(""), Json("{\"a\":"),
                            Json("dummy"), Json(String("[1,"))};
    for (const Json& value : invalid) {
        EXPECT_FALSE(value.isValid());
        EXPECT_EQ(value.getType(), JsonValueType::Invalid);
        EXPECT_FALSE(value.isTypeArray() || value.isTypeBoolean() || value.isTypeNull() || value.isTypeNumber() ||
                     value.isTypeObject() || value.isTypeString());
        EXPECT_EQ(value.getValueInteger(), 0);
        EXPECT_EQ(value.getValueDouble(), 0.0);
        EXPECT_FALSE(value.getValueBoolean());
        EXPECT_TRUE(value.getValueString().isEmpty());
        EXPECT_EQ(value.getValueStringFast(), nullptr);
        EXPECT_TRUE(value.renderContent(Json::Formatted).isEmpty());
        EXPECT_EQ(value.getItemsCount(), 0);
        EXPECT_TRUE(value.getItems().empty());
        EXPECT_TRUE(value.getKey().isEmpty());
        EXPECT_STREQ(value.getKeyFast(), "");
    }
    // Text after the first value is ignored.
    EXPECT_TRUE(Json("[1] trailing").isTypeArray());
}

TEST_F(JsonValueTest, GettersAnswerOnlyForTheirKind)
{
    const Json document(R"({"f":false,"t":true,"n":2.75,"big":3000000000,"s":"text","z":null,"a":[1],"o":{}})");
    const struct {
        const char* key;
        JsonValueType::Enum type;
        bool isBoolean;
        bool boolValue;
        int integer;
        double number;
        const char* text;
    } cases[] = {
        {"f", JsonValueType::False, true, false, 0, 0, ""},
        {"t", JsonValueType::True, true, true, 0, 0, ""},
        {"n", JsonValueType::Number, false, false, 2, 2.75, ""},
        {"big", JsonValueType::Number, false, false, INT_MIN, 3e9, ""},
        {"s", JsonValueType::String, false, false, 0, 0, "text"},
        {"z", JsonValueType::Null, false, false, 0, 0, ""},
        {"a", JsonValueType::Array, false, false, 0, 0, ""},
        {"o", JsonValueType::Object, false, false, 0, 0, ""},
    };
    for (const auto& c : cases) {
        const Json value = document[c.key];
        EXPECT_EQ(value.getType(), c.type) << c.key;
        EXPECT_EQ(value.isTypeBoolean(), c.isBoolean) << c.key;
        EXPECT_EQ(value.getValueBoolean(), c.boolValue) << c.key;
        EXPECT_EQ(value.getValueInteger(), c.integer) << c.key;
        EXPECT_EQ(value.getValueDouble(), c.number) << c.key;
        EXPECT_STREQ(value.getValueString().getUtf8(), c.text) << c.key;
        EXPECT_EQ(value.getValueStringFast() != nullptr, c.type == JsonValueType::String) << c.key;

        // The out-parameter forms report their kind and leave the target alone otherwise.
        int integer = -1;
        double number = -1;
        String text("untouched");
        bool flag = true;
        const bool isNumber = c.type == JsonValueType::Number;
        EXPECT_EQ(value.getValue(integer), isNumber) << c.key;
        EXPECT_EQ(integer, isNumber ? c.integer : -1) << c.key;
        EXPECT_EQ(value.getValue(number), isNumber) << c.key;
        EXPECT_EQ(number, isNumber ? c.number : -1.0) << c.key;
        EXPECT_EQ(value.getValue(text), c.type == JsonValueType::String) << c.key;
        EXPECT_STREQ(text.getUtf8(), c.type == JsonValueType::String ? c.text : "untouched") << c.key;
        EXPECT_EQ(value.getValue(flag), c.isBoolean) << c.key;
        EXPECT_EQ(flag, c.isBoolean ? c.boolValue : true) << c.key;
    }
}

TEST_F(JsonValueTest, MemberLookupIgnoresCaseAndStaysInvalidThroughMissingKeys)
{
    const Json document(R"({"Key":{"Inner":[10,20]},"list":["first","second"]})");
    EXPECT_EQ(document["KEY"]["inner"].getItemsCount(), 2);
    EXPECT_EQ(document[String("key")]["INNER"].getValueArray()[1].getValueInteger(), 20);

    const Json missing = document["absent"]["deeper"]["deepest"];
    EXPECT_FALSE(missing.isValid());
    EXPECT_FALSE(Json("5")["x"].isValid());
    // Array elements have no names: only the empty key finds the first one.
    EXPECT_STREQ(document["list"][""].getValueString().getUtf8(), "first");
    EXPECT_FALSE(document["list"]["first"].isValid());
}

TEST_F(JsonValueTest, ViewsKeepTheirDocumentAlive)
{
    Vector<Json> elements;
    Json child;
    {
        const Json document(R"({"a":{"b":"kept"},"c":[1,2,3]})");
        child = document["a"]["b"];
        elements = document["c"].getValueArray();
    }
    EXPECT_STREQ(child.getValueString().getUtf8(), "kept");
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[2].getValueInteger(), 3);
}

TEST_F(JsonValueTest, ItemsInTextOrderWithTheirKeys)
{
    const Json document(R"({"z":1,"a":2,"a member name past 15":3,"A":4})");
    const Vector<Json> items = document.getItems();
    EXPECT_EQ(keysOf(items), (std::vector<std::string>{"z", "a", "a member name past 15", "A"}));
    EXPECT_EQ(document.getItemsCount(), 4);
    EXPECT_TRUE(document["z"].getItems().empty());
    EXPECT_TRUE(Json(R"("text")").getItems().empty());
    EXPECT_TRUE(document.getValueArray().empty());
}

TEST_F(JsonValueTest, GetValuesOnlyForArrays)
{
    Vector<Json> values{Json("1")};
    EXPECT_FALSE(Json(R"("text")").getValues(values));
    EXPECT_EQ(values.size(), 1u);
    EXPECT_TRUE(Json("[]").getValues(values));
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(Json(R"([true,"b"])").getValues(values));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_TRUE(values[0].getValueBoolean());
    EXPECT_STREQ(values[1].getValueStringFast(), "b");
}

TEST_F(JsonValueTest, ACloneSharesNothing)
{
    const Json document(R"({"member":{"x":1}})");
    const Json clone = document["member"].cloneInstance();
    EXPECT_STREQ(clone.getKeyFast(), "member");

    JsonWriter cloneWriter(clone);
    cloneWriter["x"] = 2;
    JsonWriter sourceWriter(document);
    sourceWriter["member"]["y"] = true;
    EXPECT_STREQ(document.renderContent(Json::Unformatted).getUtf8(), R"({"member":{"x":1,"y":true}})");
    EXPECT_STREQ(clone.renderContent(Json::Unformatted).getUtf8(), R"({"x":2})");

    EXPECT_FALSE(Json("").cloneInstance().isValid());
}

TEST_F(JsonValueTest, AReferenceMatchesNoType)
{
    const Json borrowed(R"({"list":[1,2]})");
    JsonWriter writer;
    writer.addItemReferenceToObject_ItemWillSurviveObject("alias", borrowed["list"]);
    const Json alias = writer.getJson()["alias"];
    EXPECT_EQ(static_cast<std::uint32_t>(alias.getType()), 0x105u);
    EXPECT_FALSE(alias.isTypeArray());
    EXPECT_TRUE(alias.getItems().empty());
    EXPECT_STREQ(writer.renderContent(JsonWriter::Unformatted).getUtf8(), R"({"alias":[1,2]})");
}

TEST_F(JsonValueTest, RenderingAndTheStreamOperator)
{
    const Json document(R"({"a":[1,2],"b":"x"})");
    EXPECT_STREQ(document.renderContent(Json::Formatted).getUtf8(), "{\n\t\"a\":\t[1, 2],\n\t\"b\":\t\"x\"\n}");
    EXPECT_STREQ(document.renderContent(Json::Unformatted).getUtf8(), R"({"a":[1,2],"b":"x"})");
    EXPECT_STREQ(document.renderContent(static_cast<Json::RenderType>(2)).getUtf8(), R"({"a":[1,2],"b":"x"})");

    StringStream stream;
    stream << "body: " << document["a"] << " / " << Json("");
    EXPECT_STREQ(stream.getContent().getUtf8(), "body: [1,2] / ");
}

}  // namespace
}  // namespace corservices
