// The printer byte for byte: the four number forms, string escapes, the compact and formatted layouts of nested
// objects and arrays, long texts, and nodes the parser never makes (references, missing texts, non-finite numbers).
#include "corservices/core/json/JsonPrinter.h"

#include "corservices/core/json/JsonParser.h"
#include "corservices/core/json/cJSON.h"

#include "tests/client-sdk/json/JsonTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace corservices {
namespace {

// Checks printed text against exact expected strings, from nodes built directly or from JSON
// parsed first. Numbers and escapes are printed from single created nodes, which keeps the parser
// out of the result, while layouts and long texts go through a parse, a print and a delete in the
// shared helper. Printed results are copied into std::string for comparison, and the nodes remain
// the test's to delete.
class JsonPrinterTest : public cstest::JsonTest {
protected:
    // Copies by size and not up to a terminator, so an empty result becomes an empty string.
    static std::string text(const BasicString<char>& printed) { return std::string(printed.data(), printed.size()); }

    static std::string reprint(const char* json, bool formatted)
    {
        cJSON* node = cJSON_Parse(json);
        // ASSERT_NE would need a function returning void. After a failed parse the helper goes on
        // with a null node, which prints as empty text.
        EXPECT_NE(node, nullptr) << json;
        const std::string printed = text(formatted ? cJSON_Print(node) : cJSON_PrintUnformatted(node));
        cJSON_Delete(node);
        return printed;
    }
};

TEST_F(JsonPrinterTest, Numbers)
{
    // The form is chosen from the value before rounding: 999999999.9999996 is below 1e9, so it
    // stays in fixed notation though it prints as 1000000000.000000, whereas 15000000000.5 takes
    // an exponent. Whole numbers print all digits, at least up to 1e23, but 1e60 takes an
    // exponent. 0.0078125 is an exact tie at the sixth decimal and goes away from zero, to
    // 0.007813. Negative zero loses its sign, and non-finite values become null, JSON having no
    // notation for them.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {5, "5"},
        {-5, "-5"},
        {0, "0"},
        {-0.0, "0"},
        {2147483647.0, "2147483647"},
        {-2147483648.0, "-2147483648"},
        {2147483648.0, "2147483648"},
        {-2147483649.0, "-2147483649"},
        {3000000000.0, "3000000000"},
        {1e20, "100000000000000000000"},
        {1e21, "1000000000000000000000"},
        {-1e23, "-99999999999999991611392"},
        {9007199254740993.0, "9007199254740992"},
        {1.5e10, "15000000000"},
        {15000000000.5, "1.500000e+10"},
        {1e-7, "1.000000e-07"},
        {-2.5e-9, "-2.500000e-09"},
        {1e300, "1.000000e+300"},
        {1e60, "1.000000e+60"},
        {1234567890.5, "1.234568e+09"},
        {3.14, "3.140000"},
        {9.9999996, "10.000000"},
        {0.9999996, "1.000000"},
        {0.5, "0.500000"},
        {-0.25, "-0.250000"},
        {1e-6, "0.000001"},
        {999999999.5, "999999999.500000"},
        {0.89999999999999991, "0.900000"},
        {0.0078125, "0.007813"},
        {-0.0078125, "-0.007813"},
        {123.4567894999, "123.456789"},
        {999999999.9999996, "1000000000.000000"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
    };
    for (const auto& c : cases) {
        cJSON* node = cJSON_CreateNumber(c.value);
        EXPECT_EQ(text(cJSON_PrintUnformatted(node)), c.text) << c.value;
        cJSON_Delete(node);
    }
}

TEST_F(JsonPrinterTest, StringEscapes)
{
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"\x01", R"("\u0001")"},
        {"\x1F\x7F", "\"\\u001f\x7F\""},
        {"a/b", R"("a/b")"},
        {"\"\\\b\f\n\r\t", R"("\"\\\b\f\n\r\t")"},
        {"\xC3\xA9\xFF", "\"\xC3\xA9\xFF\""},
        {"", R"("")"},
    };
    for (const auto& c : cases) {
        cJSON* node = cJSON_CreateString(c.bytes);
        EXPECT_EQ(text(cJSON_PrintUnformatted(node)), c.text) << c.text;
        cJSON_Delete(node);
    }
}

TEST_F(JsonPrinterTest, CompactAndFormattedLayouts)
{
    // Formatted objects put each member on its own line, with a tab after the colon, while arrays
    // stay on one line. An array still adds a level of indentation: in [{"a":true}] the member
    // gets two tabs and its closing brace one.
    const struct {
        const char* json;
        const char* compact;
        const char* formatted;
    } cases[] = {
        {R"({"a":[1,2],"b":"x"})", R"({"a":[1,2],"b":"x"})", "{\n\t\"a\":\t[1, 2],\n\t\"b\":\t\"x\"\n}"},
        {"{}", "{}", "{\n}"},
        {"[]", "[]", "[]"},
        {R"({"o":{"k":1},"e":{}})", R"({"o":{"k":1},"e":{}})",
         "{\n\t\"o\":\t{\n\t\t\"k\":\t1\n\t},\n\t\"e\":\t{\n\t}\n}"},
        {R"([{"a":true},[null,false]])", R"([{"a":true},[null,false]])", "[{\n\t\t\"a\":\ttrue\n\t}, [null, false]]"},
        {R"({"a key longer than fifteen":"v"})", R"({"a key longer than fifteen":"v"})",
         "{\n\t\"a key longer than fifteen\":\t\"v\"\n}"},
        {R"({"q\"uote":1})", R"({"q\"uote":1})", "{\n\t\"q\\\"uote\":\t1\n}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reprint(c.json, false), c.compact) << c.json;
        EXPECT_EQ(reprint(c.json, true), c.formatted) << c.json;
    }
}

TEST_F(JsonPrinterTest, TextsLongerThanAChunkComeOutWhole)
{
    std::string json = "[";
    for (int i = 0; i < 2000; ++i) {
        if (i)
            json += ',';
        json += std::to_string(i);
    }
    json.append(R"(,")").append(5000, 'x').append(R"("])");
    // The input has no blanks and its numbers are in printed form, so it is its own expected
    // output: 13894 bytes, many small pieces followed by one string of 5000.
    EXPECT_EQ(reprint(json.c_str(), false), json);
}

TEST_F(JsonPrinterTest, NodesTheParserNeverMakes)
{
    cJSON* object = cJSON_CreateObject();
    cJSON* list = cJSON_Parse("[1,2]");
    // The object gets a reference to the list, so deleting the object must leave the list intact;
    // the test deletes it separately at the end.
    cJSON_AddItemReferenceToObject(object, "ref", list);
    cJSON* missingText = cJSON_CreateString(nullptr);
    cJSON_AddItemToObject(object, "missing", missingText);
    cJSON* unknown = cJSON_CreateNull();
    // A type the printer does not know yields no value at all, so the expected text has nothing
    // after the colon of "unknown".
    unknown->type = 9;
    cJSON_AddItemToObject(object, "unknown", unknown);
    EXPECT_EQ(text(cJSON_PrintUnformatted(object)), R"({"ref":[1,2],"missing":"","unknown":})");
    EXPECT_EQ(text(cJSON_PrintUnformatted(nullptr)), "");
    cJSON_Delete(object);
    cJSON_Delete(list);
}

}  // namespace
}  // namespace corservices
