// Every integer field the library reads from the services' JSON, with the values it takes, in one table: a field
// bound in the sources without a row here fails, and so does a row whose field is gone. Each field takes a whole
// number within 32 bits (and null where it is nullable); anything else is refused by key, through the one binder
// every row goes through, so a record is never taken with a number cut or wrapped to fit. The store item's fields
// are also swept through their record's reader at the ends of the type.
#include "tests/support/SourceFolder.h"
#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/LibraryInstance.h"

#include <corservices/core/json/Json.h>
#include <corservices/services/secondaryStore/StoreItem.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <optional>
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

// The field's record read with the field's member given as `number` (raw JSON): the value it keeps, or none when
// the record was refused.
using RecordSweep = std::optional<std::int64_t> (*)(const std::string& key, const std::string& number);

std::optional<std::int64_t> readStoreItem(const std::string& key, const std::string& number);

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

using Found = std::tuple<std::string, std::string, bool>;  // file, key, nullable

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
std::vector<Found> bindingsInSources()
{
    const std::filesystem::path root = testsupport::SourceFolder() / "client-sdk" / "private" / "corservices";
    std::vector<Found> found;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
        const std::string extension = file.path().extension().string();
        if (extension != ".cpp" && extension != ".h")
            continue;
        const std::string relative = file.path().lexically_relative(root).generic_string();
        if (relative == "core/json/ExtractionHelper.cpp")
            continue;
        const std::string text = fileText(file.path());
        for (const auto& [kind, nullable] : {std::pair("JsonFieldType::Integer", false),
                                             std::pair("JsonFieldType::NullableInteger", true)}) {
            const std::string name = kind;
            for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
                const std::size_t after = at + name.size();
                const bool longerName = after < text.size() &&
                                        (std::isalnum(static_cast<unsigned char>(text[after])) || text[after] == '_');
                if (longerName)
                    continue;
                const std::string key = keyBefore(text, at);
                if (!key.empty())
                    found.emplace_back(relative, key, nullable);
            }
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(IntegerBindingsTest, EveryIntegerFieldOfTheSourcesHasItsRow)
{
    std::vector<Found> listed;
    for (const IntegerBinding& binding : kIntegerBindings)
        listed.emplace_back(binding.file, binding.key, binding.range.takesNull);
    std::sort(listed.begin(), listed.end());
    const std::vector<Found> inSources = bindingsInSources();
    ASSERT_FALSE(inSources.empty()) << "no binding found under " << testsupport::SourceFolder();
    std::vector<Found> withoutRow;
    std::vector<Found> withoutField;
    std::set_difference(inSources.begin(), inSources.end(), listed.begin(), listed.end(),
                        std::back_inserter(withoutRow));
    std::set_difference(listed.begin(), listed.end(), inSources.begin(), inSources.end(),
                        std::back_inserter(withoutField));
    for (const auto& [file, key, nullable] : withoutRow)
        ADD_FAILURE() << file << ": the integer field \"" << key << "\" has no row";
    for (const auto& [file, key, nullable] : withoutField)
        ADD_FAILURE() << file << ": the row of \"" << key << "\" names no integer field of the sources";
}

// Each swept field at the ends of its range and beyond 32 bits: what fits is kept as sent, the rest refuses the
// record with a line that names the field.
TEST(IntegerBindingsTest, SweptFieldsKeepWhatFitsAndRefuseTheRest)
{
    cstest::JsonPools pools;
    cstest::LibraryInstance instance;
    std::size_t swept = 0;
    for (const IntegerBinding& binding : kIntegerBindings) {
        if (!binding.sweep)
            continue;
        ++swept;
        const IntegerRange range = binding.range;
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
            SCOPED_TRACE(std::string(binding.file) + " " + binding.key + " = " + value.number);
            cstest::takeLogTexts();
            EXPECT_EQ(binding.sweep(binding.key, value.number), value.kept);
            if (!value.kept) {
                EXPECT_TRUE(cstest::anyContains(cstest::takeLogTexts(),
                                                std::string("field refused: ") + binding.key));
            }
        }
    }
    EXPECT_GT(swept, 0u);
}

}  // namespace
}  // namespace corservices
