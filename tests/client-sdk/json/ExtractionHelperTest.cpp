// The field binder: each kind's accepted types and stores, presence and the missing mask, callbacks whose result
// counts or not, case-insensitive keys, and the log lines (keys only) of what did not fit.
#include "corservices/core/json/ExtractionHelper.h"

#include "corservices/core/log/EventLog.h"
#include "corservices/core/log/OutputFormat.h"

#include <corservices/core/containers/Optional.h>

#include "tests/client-sdk/json/JsonTestFixture.h"
#include "tests/support/client-sdk/LibraryInstance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::TestHost;

// Every kind's field, each starting from a value no JSON member gives.
struct Record {
    bool flag = false;
    std::int32_t integer = -1;
    String text = "initial";
    const char* raw = "initial";
    double number = -1;
    int callbackCalls = 0;
    bool callbackResult = true;
    Optional<Json> object;
    Vector<double> thresholds;
};

bool countingCallback(const Json&, void* content)
{
    auto* record = static_cast<Record*>(content);
    ++record->callbackCalls;
    return record->callbackResult;
}

class ExtractionHelperTest : public cstest::JsonTest {
protected:
    ExtractionHelperTest()
    {
        m_instance.eventLog().setLogLevel(LogLevel::Debug);
        m_instance.eventLog().getOutputFormat().setShowTag(OutputFormat::TimeOfDay, false);
    }

    static std::vector<std::string> takeLines()
    {
        std::vector<std::string> texts;
        for (const cstest::HostLogLine& line : TestHost::instance().takeLogLines())
            texts.push_back(line.text);
        return texts;
    }

    static std::string line(const char* level, const std::string& text)
    {
        return std::string("[CorServices - ") + level + "| Core]: " + text + " \n";
    }

    // Binds one entry of `kind` to the member "m" of `document`.
    static bool bindOne(const Json& document, std::int32_t kind, Record& record, std::int32_t presence = 1)
    {
        void* target = nullptr;
        switch (kind) {
        case JsonFieldType::Boolean:
        case JsonFieldType::BooleanTrue:
        case JsonFieldType::NullableBoolean:
            target = &record.flag;
            break;
        case JsonFieldType::Integer:
        case JsonFieldType::NullableInteger:
            target = &record.integer;
            break;
        case JsonFieldType::String:
        case JsonFieldType::NullableString:
        case JsonFieldType::StringOrNullText:
        case JsonFieldType::Url:
            target = &record.text;
            break;
        case JsonFieldType::RawText:
        case JsonFieldType::NullableRawText:
            target = &record.raw;
            break;
        case JsonFieldType::Double:
        case JsonFieldType::NullableDouble:
            target = &record.number;
            break;
        default:
            target = fieldTarget(&countingCallback);
            break;
        }
        const JsonFieldBinding fields[] = {{target, "m", kind, presence}};
        return ExtractionHelper::ExtractContent(fields, document.getItems(), &record);
    }

    cstest::LibraryInstance m_instance;
};

TEST_F(ExtractionHelperTest, EveryKindStoresWhatItAccepts)
{
    const struct {
        std::int32_t kind;
        const char* json;
        bool matched;
        const char* stored;  // the changed field as text, or "" for none
    } cases[] = {
        {JsonFieldType::Boolean, R"({"m":true})", true, "flag=1"},
        {JsonFieldType::Boolean, R"({"m":1})", false, ""},
        {JsonFieldType::BooleanTrue, R"({"m":true})", true, "flag=1"},
        {JsonFieldType::BooleanTrue, R"({"m":false})", false, ""},
        {JsonFieldType::NullOnly, R"({"m":null})", true, ""},
        {JsonFieldType::NullOnly, R"({"m":0})", false, ""},
        {JsonFieldType::Integer, R"({"m":-7})", true, "integer=-7"},
        {JsonFieldType::Integer, R"({"m":"7"})", false, ""},
        {JsonFieldType::String, R"({"m":"s"})", true, "text=s"},
        {JsonFieldType::String, R"({"m":null})", false, ""},
        {JsonFieldType::ArrayCallback, R"({"m":[]})", true, "calls=1"},
        {JsonFieldType::ArrayCallback, R"({"m":{}})", false, ""},
        {JsonFieldType::ObjectCallback, R"({"m":{}})", true, "calls=1"},
        {JsonFieldType::AnyCallback, R"({"m":null})", true, "calls=1"},
        {JsonFieldType::AnyCallback, R"({"m":"x"})", true, "calls=1"},
        {JsonFieldType::NullableBoolean, R"({"m":null})", true, ""},
        {JsonFieldType::NullableBoolean, R"({"m":true})", true, "flag=1"},
        {JsonFieldType::NullableInteger, R"({"m":null})", true, ""},
        {JsonFieldType::NullableInteger, R"({"m":3})", true, "integer=3"},
        {JsonFieldType::NullableString, R"({"m":null})", true, ""},
        {JsonFieldType::NullableString, R"({"m":"n"})", true, "text=n"},
        {JsonFieldType::StringOrNullText, R"({"m":null})", true, "text=NULL"},
        {JsonFieldType::StringOrNullText, R"({"m":"v"})", true, "text=v"},
        {JsonFieldType::RawText, R"({"m":"raw"})", true, "raw=raw"},
        {JsonFieldType::NullableRawText, R"({"m":null})", true, "raw=(null)"},
        {JsonFieldType::NullableRawText, R"({"m":"r"})", true, "raw=r"},
        {JsonFieldType::Url, R"({"m":"https://x"})", true, "text=https://x"},
        {JsonFieldType::Double, R"({"m":2.5})", true, "number=2.5"},
        {JsonFieldType::Double, R"({"m":true})", false, ""},
        {JsonFieldType::NullableDouble, R"({"m":null})", true, ""},
        {JsonFieldType::NullableDouble, R"({"m":0.5})", true, "number=0.5"},
        {JsonFieldType::NullableObjectCallback, R"({"m":null})", true, ""},
        {JsonFieldType::NullableObjectCallback, R"({"m":{}})", true, "calls=1"},
        {JsonFieldType::NullableArrayCallback, R"({"m":null})", true, ""},
        {JsonFieldType::NullableArrayCallback, R"({"m":[1]})", true, "calls=1"},
        {JsonFieldType::NullableArrayCallback, R"({"m":1})", false, ""},
    };
    for (const auto& c : cases) {
        Record record;
        const Json document(c.json);
        // Mandatory, so the result says whether the member was matched.
        EXPECT_EQ(bindOne(document, c.kind, record, JsonFieldPresence::Mandatory), c.matched) << c.kind << c.json;
        std::string stored;
        if (record.flag)
            stored = "flag=1";
        if (record.integer != -1)
            stored = "integer=" + std::to_string(record.integer);
        if (record.text != "initial")
            stored = std::string("text=") + record.text.getUtf8();
        if (std::string(record.raw ? record.raw : "(null)") != "initial")
            stored = std::string("raw=") + (record.raw ? record.raw : "(null)");
        if (record.number != -1)
            stored = "number=" + std::string(record.number == 2.5 ? "2.5" : record.number == 0.5 ? "0.5" : "?");
        if (record.callbackCalls)
            stored = "calls=" + std::to_string(record.callbackCalls);
        EXPECT_EQ(stored, c.stored) << c.kind << c.json;
        takeLines();
    }
}

// At the ends of the field: a whole number within 32 bits is stored as sent; a fraction or a number beyond the
// field is neither cut nor wrapped but refused by key, with the field as it was and the extraction failed.
TEST_F(ExtractionHelperTest, AnIntegerBeyondItsFieldOrWithAFractionIsRefusedByKey)
{
    const struct {
        const char* number;
        bool fits;
        std::int32_t stored;
    } cases[] = {
        {"-2147483648", true, -2147483648}, {"2147483647", true, 2147483647}, {"0", true, 0},
        {"-0", true, 0},                    {"5e2", true, 500},               {"-2147483649", false, -1},
        {"2147483648", false, -1},          {"4294967296", false, -1},        {"59.9", false, -1},
        {"-0.5", false, -1},                {"1e30", false, -1},              {"-1e308", false, -1},
    };
    for (std::int32_t kind : {JsonFieldType::Integer, JsonFieldType::NullableInteger}) {
        for (const auto& c : cases) {
            Record record;
            const Json document(("{\"m\":" + std::string(c.number) + "}").c_str());
            EXPECT_EQ(bindOne(document, kind, record, JsonFieldPresence::Optional), c.fits) << kind << " " << c.number;
            EXPECT_EQ(record.integer, c.stored) << kind << " " << c.number;
            const std::vector<std::string> refused = {
                line("Error", "Number is no whole number within 32 bits, field refused: m")};
            EXPECT_EQ(takeLines(), c.fits ? std::vector<std::string>() : refused) << kind << " " << c.number;
        }
    }
}

TEST_F(ExtractionHelperTest, AllOptionalOverAnEmptyObjectChangesNothing)
{
    Record record;
    const JsonFieldBinding fields[] = {
        {&record.text, "name", JsonFieldType::String, JsonFieldPresence::Optional},
        {&record.integer, "count", JsonFieldType::Integer, JsonFieldPresence::Optional},
    };
    EXPECT_TRUE(ExtractionHelper::ExtractContent(fields, Json("{}").getItems(), &record));
    EXPECT_STREQ(record.text.getUtf8(), "initial");
    EXPECT_EQ(record.integer, -1);
    EXPECT_TRUE(takeLines().empty());
}

TEST_F(ExtractionHelperTest, AMandatoryMemberOfTheWrongTypeIsLoggedThreeWays)
{
    Record record;
    const JsonFieldBinding fields[] = {
        {&record.text, "name", JsonFieldType::String, JsonFieldPresence::Mandatory},
    };
    EXPECT_FALSE(ExtractionHelper::ExtractContent(fields, Json(R"({"Name":5})").getItems(), &record));
    EXPECT_EQ(takeLines(), (std::vector<std::string>{
                               line("Error", "Field type differs from expected type for: Name"),
                               line("Info", "Unused JSON field: Name"),
                               line("Error", "Missing mandatory field: name"),
                           }));
}

TEST_F(ExtractionHelperTest, KeysMatchWithoutCaseAndLaterEntriesMayAccept)
{
    Record record;
    const JsonFieldBinding fields[] = {
        {&record.text, "value", JsonFieldType::String, JsonFieldPresence::Optional},
        {&record.integer, "VALUE", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&record.flag, "other", JsonFieldType::Boolean, JsonFieldPresence::Optional},
    };
    EXPECT_TRUE(ExtractionHelper::ExtractContent(fields, Json(R"({"Value":42,"OTHER":true,"extra":"x"})").getItems(),
                                                 &record));
    EXPECT_EQ(record.integer, 42);
    EXPECT_TRUE(record.flag);
    EXPECT_EQ(takeLines(), (std::vector<std::string>{
                               line("Error", "Field type differs from expected type for: Value"),
                               line("Info", "Unused JSON field: extra"),
                           }));
}

TEST_F(ExtractionHelperTest, ANullMemberIsNotATypeDifferenceButStillMissing)
{
    Record record;
    const JsonFieldBinding fields[] = {
        {&record.text, "name", JsonFieldType::String, JsonFieldPresence::Mandatory},
    };
    EXPECT_FALSE(ExtractionHelper::ExtractContent(fields, Json(R"({"name":null})").getItems(), &record));
    EXPECT_EQ(takeLines(), (std::vector<std::string>{
                               line("Info", "Unused JSON field: name"),
                               line("Error", "Missing mandatory field: name"),
                           }));
}

TEST_F(ExtractionHelperTest, ALaterMemberOverwritesAndFillsTheRestDespiteFailure)
{
    Record record;
    const JsonFieldBinding fields[] = {
        {&record.integer, "n", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&record.text, "missing", JsonFieldType::String, JsonFieldPresence::Mandatory},
    };
    EXPECT_FALSE(ExtractionHelper::ExtractContent(fields, Json(R"({"n":1,"n":2})").getItems(), &record));
    EXPECT_EQ(record.integer, 2);
    takeLines();
}

TEST_F(ExtractionHelperTest, OnlyCountedCallbacksDecide)
{
    const struct {
        std::int32_t kind;
        const char* json;
        bool result;
    } cases[] = {
        {JsonFieldType::ArrayCallback, R"({"m":[]})", false},
        {JsonFieldType::ObjectCallback, R"({"m":{}})", false},
        {JsonFieldType::AnyCallback, R"({"m":1})", false},
        {JsonFieldType::NullableObjectCallback, R"({"m":{}})", false},
        {JsonFieldType::NullableArrayCallback, R"({"m":[]})", true},
    };
    for (const auto& c : cases) {
        Record record;
        record.callbackResult = false;
        EXPECT_EQ(bindOne(Json(c.json), c.kind, record), c.result) << c.kind;
        EXPECT_EQ(record.callbackCalls, 1) << c.kind;
    }
}

TEST_F(ExtractionHelperTest, ABadPresenceEndsTheCallBeforeAnythingIsStored)
{
    Record record;
    const JsonFieldBinding fields[] = {
        {&record.integer, "n", JsonFieldType::Integer, JsonFieldPresence::Optional},
        {&record.text, "s", JsonFieldType::String, 0},
    };
    EXPECT_FALSE(ExtractionHelper::ExtractContent(fields, Json(R"({"n":5,"s":"x"})").getItems(), &record));
    EXPECT_EQ(record.integer, -1);
    EXPECT_STREQ(record.text.getUtf8(), "initial");
    EXPECT_EQ(takeLines(), (std::vector<std::string>{line("Error", "Mandatory property not set for item: s")}));
}

TEST_F(ExtractionHelperTest, TablesOfMoreThan32EntriesAreRefused)
{
    Record record;
    Vector<JsonFieldBinding> fields(33, JsonFieldBinding{&record.integer, "n", JsonFieldType::Integer, 1});
    EXPECT_FALSE(ExtractionHelper::ExtractContent(fields.data(), fields.size(), Json(R"({"n":5})").getItems(),
                                                  &record));
    EXPECT_EQ(record.integer, -1);
    EXPECT_EQ(TestHost::instance().takeHostAsserts().size(), 1u);
}

TEST_F(ExtractionHelperTest, SharedCallbacks)
{
    Record record;
    const JsonFieldBinding fields[] = {
        {fieldTarget(&storeObjectOrEmpty<Record, &Record::object>), "obj", JsonFieldType::NullableObjectCallback,
         JsonFieldPresence::Optional},
        {fieldTarget(&storeNumberList<Record, &Record::thresholds>), "thresholds", JsonFieldType::ArrayCallback,
         JsonFieldPresence::Optional},
    };
    Json document(R"({"obj":{"a":1},"thresholds":[1,2.5,"x",4]})");
    EXPECT_TRUE(ExtractionHelper::ExtractContent(fields, document.getItems(), &record));
    EXPECT_STREQ(record.object.value().renderContent(Json::Unformatted).getUtf8(), R"({"a":1})");
    EXPECT_EQ(record.thresholds, (Vector<double>{1, 2.5, 0, 4}));

    // The stored object is a copy: it outlives the response it came from.
    document = Json();
    EXPECT_STREQ(record.object.value().renderContent(Json::Unformatted).getUtf8(), R"({"a":1})");

    Record other;
    EXPECT_TRUE(ExtractionHelper::ExtractContent(fields, Json(R"({"obj":[1]})").getItems(), &other));
    EXPECT_STREQ(other.object.value().renderContent(Json::Unformatted).getUtf8(), "{}");
    takeLines();
}

}  // namespace
}  // namespace corservices
