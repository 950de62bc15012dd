// Outside text through the JSON parser, the views over its tree, the field binder and the minifier. Whatever
// parses must print (compact and formatted) to a text that parses again, whole, into the same tree (numbers within
// the printer's six digits, non-finite numbers as null), and printing must settle on one text after a few rounds.
#include <corservices/core/json/Json.h>
#include <corservices/core/json/JsonWriter.h>

#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/json/JsonMinify.h"
#include "corservices/core/json/JsonParser.h"
#include "corservices/core/json/JsonPrinter.h"
#include "corservices/core/json/cJSON.h"

#include "FuzzHost.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace corservices;

namespace {

bool sameNumber(double first, double second)
{
    if (!std::isfinite(first) || !std::isfinite(second))
        return false;
    return std::fabs(first - second) <= 1e-6 * std::fmax(1.0, std::fabs(first));
}

bool sameTree(const cJSON* first, const cJSON* second)
{
    for (; first && second; first = first->next, second = second->next) {
        if (std::strcmp(cJSON_GetKey(first), cJSON_GetKey(second)) != 0)
            return false;
        // The printer writes a number JSON cannot spell as null.
        if (first->type == cJSON_Number && !std::isfinite(first->valuedouble)) {
            if (second->type != cJSON_NULL)
                return false;
            continue;
        }
        if (first->type != second->type)
            return false;
        if (first->type == cJSON_Number && !sameNumber(first->valuedouble, second->valuedouble))
            return false;
        if (first->type == cJSON_String && std::strcmp(first->valuestring, second->valuestring) != 0)
            return false;
        if (!sameTree(first->child, second->child))
            return false;
    }
    return !first && !second;
}

// Whole numbers from 2^53 up print as their exact digits, but the parser's running sum of digits rounds there, so
// the text can read back as a neighbouring double whose digits read back as the first: the text then alternates
// between two spellings of nearly the same number instead of settling.
bool holdsInexactlyReadNumber(const cJSON* node)
{
    for (; node; node = node->next) {
        const double magnitude = std::fabs(node->valuedouble);
        if (node->type == cJSON_Number && magnitude >= 9007199254740992.0 && magnitude < 1e60)
            return true;
        if (holdsInexactlyReadNumber(node->child))
            return true;
    }
    return false;
}

std::string print(const cJSON* node, bool formatted)
{
    const BasicString<char> text = formatted ? cJSON_Print(node) : cJSON_PrintUnformatted(node);
    return std::string(text.data(), text.size());
}

void checkRoundTrip(const cJSON* tree, bool formatted)
{
    std::string text = print(tree, formatted);
    cJSON* again = cJSON_ParseWithOpts(text.c_str(), nullptr, 1);
    if (!again || !sameTree(tree, again))
        std::abort();
    // Numbers may move between the printer's forms once or twice (9.9999996 -> 10.000000 -> 10); then the text
    // stays put.
    bool mustSettle = !holdsInexactlyReadNumber(tree);
    for (int round = 0; round < 3; ++round) {
        mustSettle = mustSettle && !holdsInexactlyReadNumber(again);
        text = print(again, formatted);
        cJSON_Delete(again);
        again = cJSON_ParseWithOpts(text.c_str(), nullptr, 1);
        if (!again)
            std::abort();
    }
    mustSettle = mustSettle && !holdsInexactlyReadNumber(again);
    const bool settled = print(again, formatted) == text;
    cJSON_Delete(again);
    if (mustSettle && !settled)
        std::abort();
}

// Reads every view of the tree the way the services' parsers do.
std::size_t walk(const Json& value)
{
    std::size_t seen = value.getKey().getLength() + value.getValueString().getLength();
    seen += static_cast<std::size_t>(value.getValueInteger() & 1);
    Vector<Json> elements;
    if (value.getValues(elements) != value.isTypeArray())
        std::abort();
    for (const Json& item : value.getItems()) {
        if (value.isTypeObject() && !value[item.getKeyFast()].isValid())
            std::abort();
        seen += walk(item);
    }
    return seen;
}

bool anyMember(const Json&, void*)
{
    return true;
}

// One entry of every kind over the top-level members "k0" to "k18".
void bindAllKinds(const Json& value)
{
    struct Fields {
        bool flags[19];
        std::int32_t integer;
        String text;
        const char* raw;
        double number;
    } fields{};
    static const char* const kKeys[19] = {"k0",  "k1",  "k2",  "k3",  "k4",  "k5",  "k6",  "k7",  "k8", "k9",
                                          "k10", "k11", "k12", "k13", "k14", "k15", "k16", "k17", "k18"};
    JsonFieldBinding table[19];
    for (int kind = 0; kind < 19; ++kind) {
        void* target = &fields.flags[kind];
        if (kind == JsonFieldType::Integer || kind == JsonFieldType::NullableInteger)
            target = &fields.integer;
        else if (kind == JsonFieldType::String || kind == JsonFieldType::NullableString ||
                 kind == JsonFieldType::StringOrNullText || kind == JsonFieldType::Url)
            target = &fields.text;
        else if (kind == JsonFieldType::RawText || kind == JsonFieldType::NullableRawText)
            target = &fields.raw;
        else if (kind == JsonFieldType::Double || kind == JsonFieldType::NullableDouble)
            target = &fields.number;
        else if ((kind >= JsonFieldType::ArrayCallback && kind <= JsonFieldType::AnyCallback) ||
                 kind >= JsonFieldType::NullableObjectCallback)
            target = fieldTarget(&anyMember);
        const std::int32_t presence = kind % 2 ? JsonFieldPresence::Optional : JsonFieldPresence::Mandatory;
        table[kind] = {target, kKeys[kind], kind, presence};
    }
    ExtractionHelper::ExtractContent(table, value.getItems(), &fields);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzhost::installWithJson();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);

    cJSON* tree = cJSON_Parse(text.c_str());
    if (tree) {
        checkRoundTrip(tree, false);
        checkRoundTrip(tree, true);
        cJSON_Delete(tree);

        const Json value(text.c_str());
        walk(value);
        bindAllKinds(value);
        JsonWriter writer;
        writer["copy"] = value;
        writer["copy"].addItemToArray(1);
        if (writer.renderContent(JsonWriter::Unformatted).isEmpty())
            std::abort();
    }

    const std::size_t length = std::strlen(text.c_str());
    cJSON_Minify(text.data());
    if (std::strlen(text.c_str()) > length)
        std::abort();

    fuzzhost::checkJsonNodesReturned();
    return 0;
}
