// Every integer the library reads from the services' JSON, with the values it takes, in two tables: the fields
// bound through the binder, and the readers that take a number by hand through the one checked reader
// (readJsonInteger). A binding or a call of the checked reader in the sources without a row here fails, and so does a
// row whose reader is gone; so does any read of an integer that passes the checked reader by (Json's getValue into
// an integer, getValueInteger, a node's valueint). Each field takes a whole number within its range (and null where
// it is nullable); anything else is refused by key, so a record is never taken with a number cut or wrapped to fit.
// The store item's fields, a fault's number and a read-back event's context ids are also swept through their
// readers at the ends of the type.
#include "tests/support/SourceFolder.h"
#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/LibraryInstance.h"

#include "corservices/core/errors/ServerFault.h"
#include "corservices/services/event/EventConfigInfo.h"
#include "corservices/services/event/EventRequest.h"

#include <corservices/core/json/Json.h>
#include <corservices/services/secondaryStore/StoreItem.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace corservices {
namespace {

// The values a field takes.
struct IntegerRange {
    std::int64_t lowest;
    std::int64_t highest;
    bool takesNull;
};

constexpr IntegerRange kWhole = {INT32_MIN, INT32_MAX, false};
constexpr IntegerRange kWholeOrNull = {INT32_MIN, INT32_MAX, true};
// A bound that only a number above 0 sets; the others leave it unset.
constexpr IntegerRange kBoundAbove0 = {1, INT32_MAX, false};
constexpr IntegerRange kUnsigned32 = {0, UINT32_MAX, false};
// A code of 32 bits read with sign or without.
constexpr IntegerRange kSignedOrUnsigned32 = {INT32_MIN, UINT32_MAX, false};

// The field's record read with the field's member given as `number` (raw JSON): the value it keeps, or none when
// the record was refused.
using RecordSweep = std::optional<std::int64_t> (*)(const std::string& key, const std::string& number);

std::optional<std::int64_t> readStoreItem(const std::string& key, const std::string& number);
std::optional<std::int64_t> readFaultNumber(const std::string& key, const std::string& number);
std::optional<std::int64_t> readContextStop(const std::string& key, const std::string& number);
std::optional<std::int64_t> readContextOfAnEvent(const std::string& key, const std::string& number);

struct IntegerBinding {
    const char* file;  // under client-sdk/private/corservices
    const char* key;
    IntegerRange range;
    RecordSweep sweep;  // null: swept through the binder alone
};

const IntegerBinding kIntegerBindings[] = {
    {"services/secondaryStore/StoreItemsMappingPrivate.cpp", "multiplier", kWhole, nullptr},
    {"services/secondaryStore/OfferSpacePrivate.cpp", "maximumQuantity", kWhole, nullptr},
    {"services/secondaryStore/OfferSpacePrivate.cpp", "minimumQuantity", kWhole, nullptr},
    {"services/secondaryStore/OfferSpacePrivate.cpp", "partitionIndex", kWhole, nullptr},
    {"services/secondaryStore/OfferSpacePrivate.cpp", "revision", kWhole, nullptr},
    {"services/secondaryStore/OfferSpacePrivate.cpp", "quantity", kWhole, nullptr},
    {"services/secondaryStore/OfferSpacePrivate.cpp", "iterationCount", kWhole, nullptr},
    {"services/secondaryStore/OfferSpacePrivate.cpp", "minimumQuantity", kWhole, nullptr},
    {"services/secondaryStore/OfferSpacePrivate.cpp", "maximumQuantity", kWhole, nullptr},
    {"services/secondaryStore/StoreItem.cpp", "duration", kWholeOrNull, readStoreItem},
    {"services/secondaryStore/StoreItem.cpp", "revision", kWhole, readStoreItem},
    {"services/secondaryStore/StoreItem.cpp", "maximumQuantity", kBoundAbove0, readStoreItem},
    {"services/secondaryStore/InventoryElementPrivate.cpp", "quantity", kWhole, nullptr},
    {"services/secondaryStore/InventoryElementPrivate.cpp", "quantity", kWhole, nullptr},
    {"services/secondaryStore/InventoryElementPrivate.cpp", "quantityBefore", kWholeOrNull, nullptr},
    {"services/user/UserRecordReaders.cpp", "ErrorCode", kWhole, nullptr},
    {"services/user/UserRecordReaders.cpp", "ageRequired", kWhole, nullptr},
    {"services/stats/StatsReaders.cpp", "ordinal", kWhole, nullptr},
    {"services/club/RewardInfoReader.cpp", "value", kWhole, nullptr},
    {"services/club/RewardInfoReader.cpp", "typeId", kWhole, nullptr},
    {"services/club/RewardInfoReader.cpp", "consumableTypeId", kWhole, nullptr},
    {"services/club/RewardInfoReader.cpp", "daysLeft", kWhole, nullptr},
    {"services/club/RewardInfoReader.cpp", "timeFrameLimitInDays", kWhole, nullptr},
    {"services/club/RewardInfoReader.cpp", "quantityLimit", kWhole, nullptr},
    {"services/club/RewardInfoReader.cpp", "consumableConstraintId", kWhole, nullptr},
    {"services/club/RewardInfoReader.cpp", "quantityPurchased", kWhole, nullptr},
    {"services/club/RewardInfoReader.cpp", "quantityUsed", kWhole, nullptr},
    {"services/club/ProgressionReaders.cpp", "xp", kWhole, nullptr},
    {"services/club/ProgressionReaders.cpp", "value", kWhole, nullptr},
    {"services/club/ChallengePoolReaders.cpp", "activationLimit", kWhole, nullptr},
    {"services/club/ChallengePoolReaders.cpp", "activationLimit", kWhole, nullptr},
    {"services/club/ChallengeDetailsReaders.cpp", "value", kWhole, nullptr},
    {"services/club/ChallengeDetailsReaders.cpp", "value", kWhole, nullptr},
    {"services/event/EventConfigInfo.cpp", "playtimeEventPeriodSeconds", kWhole, nullptr},
    {"services/configuration/ConfigInfoParamReaders.cpp", "initialDelayMsec", kWhole, nullptr},
    {"services/configuration/ConfigInfoParamReaders.cpp", "incrementFactorMsec", kWhole, nullptr},
    {"services/configuration/ConfigInfoParamReaders.cpp", "randomDelayMsec", kWhole, nullptr},
    {"services/configuration/ConfigInfoParamReaders.cpp", "connectionLostDelayMsec", kWhole, nullptr},
    {"services/configuration/ConfigInfoParamReaders.cpp", "initialDelayMsec", kWhole, nullptr},
    {"services/configuration/ConfigInfoParamReaders.cpp", "incrementFactorMsec", kWhole, nullptr},
    {"services/configuration/ConfigInfoParamReaders.cpp", "maxCount", kWhole, nullptr},
    {"services/configuration/ConfigInfoResource.cpp", "version", kWhole, nullptr},
    {"services/configuration/ConfigInfoResource.cpp", "timeToLiveMs", kWhole, nullptr},
    {"services/configuration/ConfigInfoSdk.cpp", "corservicesMaxTextLength", kWhole, nullptr},
    {"services/configuration/ConfigInfoSdk.cpp", "prodMaxTextLength", kWhole, nullptr},
    {"services/configuration/ConfigInfoSdk.cpp", "ticketTTL", kWhole, nullptr},
    {"services/configuration/ConfigInfoSdk.cpp", "createSessionRestPeriodMSec", kWhole, nullptr},
    {"services/configuration/ConfigInfoSdk.cpp", "createSessionRestRandomMSec", kWhole, nullptr},
    {"services/configuration/ConfigInfoSdk.cpp", "popEventsTimeoutMsec", kWhole, nullptr},
    {"services/configuration/ConfigInfoSdk.cpp", "connectionPingIntervalSec", kWhole, nullptr},
    {"services/configuration/ConfigInfoSdk.cpp", "xboxOneResumeFromSuspendedDelayMsec", kWhole, nullptr},
    {"services/application/ApplicationRecords.cpp", "sessionsCount", kWhole, nullptr},
    {"services/news/NewsRecords.cpp", "priority", kWhole, nullptr},
    {"services/news/NewsRecords.cpp", "displayTime", kWhole, nullptr},
    {"services/authentication/AccountIssue.cpp", "type", kWholeOrNull, nullptr},
    {"services/leaderboard/LeaderboardReaders.cpp", "rank", kWhole, nullptr},
    {"services/leaderboard/LeaderboardReaders.cpp", "percentile", kWhole, nullptr},
    {"services/leaderboard/LeaderboardReaders.cpp", "cardinality", kWhole, nullptr},
    {"services/leaderboard/LeaderboardReaders.cpp", "cardinality", kWhole, nullptr},
    {"services/leaderboard/LeaderboardReaders.cpp", "percentile", kWhole, nullptr},
    {"services/leaderboard/LeaderboardReaders.cpp", "rank", kWhole, nullptr},
    {"core/json/JsonRecordReaders.h", "activationLimit", kWhole, nullptr},
    {"core/json/JsonRecordReaders.cpp", "initialDelayMsec", kWhole, nullptr},
    {"core/json/JsonRecordReaders.cpp", "incrementFactorMsec", kWhole, nullptr},
    {"core/json/JsonRecordReaders.cpp", "randomDelayMsec", kWhole, nullptr},
    {"core/json/JsonRecordReaders.cpp", "connectionLostDelayMsec", kWhole, nullptr},
};

// A reader that takes a number by hand, through the checked reader: its file, the member it reads as the call's
// first argument names it, and that member's key. The binder's own call is the first row: its fields are the table
// above.
struct CheckedReader {
    const char* file;  // under client-sdk/private/corservices
    const char* member;
    const char* key;
    IntegerRange range;
    // Null: held by the test of its own reader named beside the row.
    RecordSweep sweep;
};

const CheckedReader kCheckedReaders[] = {
    {"core/json/ExtractionHelper.cpp", "member", "", kWhole, nullptr},
    // RestErrorHandler.AFaultCodeBeyond32BitsOrWithAFractionIsNotTaken
    {"core/errors/RestErrorHandler.cpp", "member", "errorCode", kSignedOrUnsigned32, nullptr},
    {"core/errors/ServerFault.cpp", "member", "ErrorNumber", kWhole, readFaultNumber},
    // HttpRetryHandlerTest.RepliesAreRetriedByStatusAndByTheServiceErrorCodeOfA503
    {"core/http/HttpRetryHandler.cpp", R"(document["errorCode"])", "errorCode", kWhole, nullptr},
    // NotificationConnectionTest.OnlyRetryableRefusalsAreMarkedRecoverable
    {"services/notification/JobInitiateConnection.cpp", R"(document["errorCode"])", "errorCode", kWhole, nullptr},
    {"services/event/EventRequest.cpp", R"(json["typeData"]["contextId"])", "contextId", kWhole, readContextStop},
    {"services/event/EventRequest.cpp", "context", "", kWhole, readContextOfAnEvent},
    // ClubProgressionsTest.APurchaseDropsTheCachedRewardsAndPanel
    {"services/club/jobs/JobPurchaseReward.cpp", "balance", "unitBalance", kUnsigned32, nullptr},
    // EntityRecordsTest.RevisionsAreReadWholeUpToTheLargest32BitCount
    {"services/entity/EntityRecords.cpp", "member", "revision", kUnsigned32, nullptr},
};

// A fault's body with the number given as its member `key`: the code it keeps, or none when it was not taken.
std::optional<std::int64_t> readFaultNumber(const std::string& key, const std::string& number)
{
    constexpr Errors::ErrorCode kUnread = 0x7EADBEEF;
    ServerFault::Response response;
    response.statusCode = 400;
    response.body = String(("{\"" + key + "\":" + number + ",\"Description\":\"d\"}").c_str());
    const ServerFault fault(kUnread, response);
    const Errors::ErrorCode code = fault.getErrorDetails().m_code;
    return code == kUnread ? std::nullopt : std::optional<std::int64_t>(static_cast<std::int32_t>(code));
}

// A context stop read back from unsent-event text with the JSON `json`: the id it keeps as its own
// (`contextOfTheEvent` false) or as the context it was pushed in, or none.
std::optional<std::int64_t> readUnsentEvent(const std::string& json, bool contextOfTheEvent)
{
    const auto part = [](const char* tag, const std::string& value) {
        return "CS\t" + std::string(tag) + "\t" + value + "CS\tDLIM\r";
    };
    const std::string text =
        part("ETAG", "context.stop.one") + part("JSON", json) + part("TMSP", "1700000000000") + "CS\tREND\r";
    std::uint64_t position = 0;
    const EventRequestPtr request =
        EventRequest::parseUnsentFormat(text.data(), text.size(), position, EventConfigInfo());
    if (!request.isValid() || request->m_unsentEvents.size() != 1)
        return std::nullopt;
    const UnsentEvent& event = request->m_unsentEvents[0];
    if (contextOfTheEvent)
        return event.m_contexts.empty() ? std::nullopt : std::optional<std::int64_t>(event.m_contexts[0]);
    return event.m_contextRole == UnsentEvent::ContextRole::Stop ? std::optional<std::int64_t>(event.m_contextId)
                                                                 : std::nullopt;
}

std::optional<std::int64_t> readContextStop(const std::string&, const std::string& number)
{
    return readUnsentEvent(R"({"type":"context.stop.one","typeData":{"contextId":)" + number + R"(},"contexts":[]})",
                           false);
}

std::optional<std::int64_t> readContextOfAnEvent(const std::string&, const std::string& number)
{
    return readUnsentEvent(R"({"type":"context.stop.one","typeData":{},"contexts":[)" + number + "]}", true);
}

std::optional<std::int64_t> readStoreItem(const std::string& key, const std::string& number)
{
    std::string json = R"({"itemId":"00000001-0000-0000-0000-000000000022","spaceId":)"
                       R"("00000002-0000-0000-0000-000000000022","type":"weapon","nameId":"sword",)"
                       R"("duration":60,"revision":3,"lastModified":"2021-05-04T10:20:30Z","tags":[],"obj":null,)"
                       R"("maximumQuantity":5})";
    const std::string member = "\"" + key + "\":";
    const std::size_t at = json.find(member) + member.size();
    json.replace(at, json.find_first_of(",}", at) - at, number);
    StoreItem item;
    if (!item.parseJson(Json(json.c_str())))
        return std::nullopt;
    if (key == "duration")
        return item.m_duration.value();
    if (key == "revision")
        return item.m_revision;
    return item.m_maximumQuantity.isSpecified() ? item.m_maximumQuantity.value() : 0;
}

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct SourceFile {
    std::string relative;  // under client-sdk/private/corservices
    std::string text;
};

std::vector<SourceFile> librarySources()
{
    const std::filesystem::path root = testsupport::SourceFolder() / "client-sdk" / "private" / "corservices";
    std::vector<SourceFile> files;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
        const std::string extension = file.path().extension().string();
        if (extension == ".cpp" || extension == ".h")
            files.push_back({file.path().lexically_relative(root).generic_string(), fileText(file.path())});
    }
    return files;
}

bool isNamePart(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

using Found = std::tuple<std::string, std::string, bool>;  // file, key (or the member read), nullable

// The key of the entry whose kind is named at `kind` in `text`: the string literal just before it and its comma,
// or empty when there is none (a mention of the kind elsewhere).
std::string keyBefore(const std::string& text, std::size_t kind)
{
    std::size_t at = text.find_last_not_of(" \t\r\n", kind == 0 ? 0 : kind - 1);
    if (at == std::string::npos || text[at] != ',')
        return "";
    at = text.find_last_not_of(" \t\r\n", at - 1);
    if (at == std::string::npos || text[at] != '"' || at == 0)
        return "";
    const std::size_t open = text.rfind('"', at - 1);
    return open == std::string::npos ? "" : text.substr(open + 1, at - open - 1);
}

// Every integer binding of the library's sources: the entries that name a key and an integer kind.
std::vector<Found> bindingsInSources(const std::vector<SourceFile>& sources)
{
    std::vector<Found> found;
    for (const SourceFile& file : sources) {
        if (file.relative == "core/json/ExtractionHelper.cpp")
            continue;
        for (const auto& [kind, nullable] : {std::pair("JsonFieldType::Integer", false),
                                             std::pair("JsonFieldType::NullableInteger", true)}) {
            const std::string name = kind;
            for (std::size_t at = file.text.find(name); at != std::string::npos; at = file.text.find(name, at + 1)) {
                const std::size_t after = at + name.size();
                if (after < file.text.size() && isNamePart(file.text[after]))
                    continue;
                const std::string key = keyBefore(file.text, at);
                if (!key.empty())
                    found.emplace_back(file.relative, key, nullable);
            }
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Every call of the checked reader outside its own files, by the member its first argument reads.
std::vector<Found> checkedReadsInSources(const std::vector<SourceFile>& sources)
{
    const std::string call = "readJsonInteger(";
    std::vector<Found> found;
    for (const SourceFile& file : sources) {
        if (file.relative.rfind("core/json/JsonInteger.", 0) == 0)
            continue;
        for (std::size_t at = file.text.find(call); at != std::string::npos; at = file.text.find(call, at + 1)) {
            if (at > 0 && isNamePart(file.text[at - 1]))
                continue;
            // The first argument: up to the first comma or the closing parenthesis outside brackets.
            std::size_t end = at + call.size();
            for (int depth = 0; end < file.text.size(); ++end) {
                const char c = file.text[end];
                if (depth == 0 && (c == ',' || c == ')'))
                    break;
                depth += (c == '(' || c == '[') ? 1 : (c == ')' || c == ']') ? -1 : 0;
            }
            found.emplace_back(file.relative, file.text.substr(at + call.size(), end - at - call.size()), false);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The reads of an integer that pass the checked reader by: a node's value as an int, whole or through getValue into
// a variable the file declares as an integer. The JSON layer's own parser, printer and value node set them.
std::vector<std::string> directIntegerReadsInSources(const std::vector<SourceFile>& sources)
{
    const std::regex intoVariable(R"(getValue\(\s*([A-Za-z_]\w*)\s*\))");
    std::vector<std::string> found;
    for (const SourceFile& file : sources) {
        const std::string& name = file.relative;
        if (name == "core/json/Json.cpp" || name.rfind("core/json/cJSON.", 0) == 0 ||
            name.rfind("core/json/JsonParser.", 0) == 0 || name.rfind("core/json/JsonPrinter.", 0) == 0)
            continue;
        for (const char* whole : {"getValueInteger(", "valueint"}) {
            if (file.text.find(whole) != std::string::npos)
                found.push_back(name + ": " + whole);
        }
        if (file.text.find("getValue(") == std::string::npos)
            continue;
        for (auto match = std::sregex_iterator(file.text.begin(), file.text.end(), intoVariable);
             match != std::sregex_iterator(); ++match) {
            const std::string variable = (*match)[1];
            const std::regex declared(R"(\b(int|long|short|unsigned|std::u?int(8|16|32|64)_t|u?int(8|16|32|64)_t)\s+)" +
                                      variable + R"(\b)");
            if (std::regex_search(file.text, declared))
                found.push_back(name + ": getValue(" + variable + ")");
        }
    }
    return found;
}

// What the sources hold and a table lists, each without the other.
void compare(const std::vector<Found>& inSources, std::vector<Found> listed, const char* what)
{
    std::sort(listed.begin(), listed.end());
    std::vector<Found> withoutRow;
    std::vector<Found> withoutReader;
    std::set_difference(inSources.begin(), inSources.end(), listed.begin(), listed.end(),
                        std::back_inserter(withoutRow));
    std::set_difference(listed.begin(), listed.end(), inSources.begin(), inSources.end(),
                        std::back_inserter(withoutReader));
    for (const auto& [file, key, nullable] : withoutRow)
        ADD_FAILURE() << file << ": the " << what << " of \"" << key << "\" has no row";
    for (const auto& [file, key, nullable] : withoutReader)
        ADD_FAILURE() << file << ": the row of \"" << key << "\" names no " << what << " of the sources";
}

TEST(IntegerBindingsTest, EveryIntegerFieldAndEveryCheckedReadOfTheSourcesHasItsRow)
{
    const std::vector<SourceFile> sources = librarySources();
    ASSERT_FALSE(sources.empty()) << "no source found under " << testsupport::SourceFolder();
    std::vector<Found> bindings;
    for (const IntegerBinding& binding : kIntegerBindings)
        bindings.emplace_back(binding.file, binding.key, binding.range.takesNull);
    compare(bindingsInSources(sources), bindings, "integer binding");
    std::vector<Found> readers;
    for (const CheckedReader& reader : kCheckedReaders)
        readers.emplace_back(reader.file, reader.member, false);
    compare(checkedReadsInSources(sources), readers, "checked read");
}

TEST(IntegerBindingsTest, NoIntegerIsReadPastTheCheckedReader)
{
    for (const std::string& read : directIntegerReadsInSources(librarySources()))
        ADD_FAILURE() << read << " reads an integer past readJsonInteger";
}

// The values of a swept reader at the ends of its range and beyond 32 bits: what fits is kept as sent, the rest is refused
// with a line that names the field.
void sweep(const char* file, const char* key, IntegerRange range, RecordSweep read)
{
    const struct {
        std::string number;
        std::optional<std::int64_t> kept;
    } values[] = {
        {std::to_string(range.lowest), range.lowest},
        {std::to_string(range.highest), range.highest},
        {std::to_string(std::int64_t{INT32_MIN} - 1), std::nullopt},
        {std::to_string(std::int64_t{INT32_MAX} + 1), std::nullopt},
        {"59.9", std::nullopt},
        {"1e30", std::nullopt},
        {"-1e30", std::nullopt},
    };
    for (const auto& value : values) {
        SCOPED_TRACE(std::string(file) + " " + key + " = " + value.number);
        cstest::takeLogTexts();
        EXPECT_EQ(read(key, value.number), value.kept);
        if (!value.kept) {
            EXPECT_TRUE(cstest::anyContains(cstest::takeLogTexts(), std::string("field refused: ") + key));
        }
    }
}

TEST(IntegerBindingsTest, SweptReadersKeepWhatFitsAndRefuseTheRest)
{
    cstest::JsonPools pools;
    cstest::LibraryInstance instance;
    std::size_t swept = 0;
    for (const IntegerBinding& binding : kIntegerBindings) {
        if (binding.sweep) {
            sweep(binding.file, binding.key, binding.range, binding.sweep);
            ++swept;
        }
    }
    for (const CheckedReader& reader : kCheckedReaders) {
        if (reader.sweep) {
            sweep(reader.file, reader.key, reader.range, reader.sweep);
            ++swept;
        }
    }
    EXPECT_GT(swept, 3u);
}

}  // namespace
}  // namespace corservices
