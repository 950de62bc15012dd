// Reading the stats service's answers through the field binder.
#include "corservices/services/stats/StatsReaders.h"

#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/services/stats/StatTypesText.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/types/DateTimeHelper.h>

#include <type_traits>

namespace corservices {

namespace {

String statsJsonText(const Json& json)
{
    return json.renderContent(Json::Unformatted);
}

// A card's date: set when the service gave a text that is a valid date, unset otherwise.
void readStatCardDate(const char* text, Optional<DateTime>& date)
{
    if (text == nullptr)
        return;
    date = DateTimeHelper::parseDateISO8601(String(text));
    if (!date.value().isValid())
        date.clear();
}

// A stat's date: set whenever the service gave a text; false when that text is no date.
bool readStatDate(const char* text, Optional<DateTime>& date)
{
    if (text == nullptr)
        return true;
    date = DateTimeHelper::parseDateISO8601(String(text));
    return date.value().isValid();
}

// Both kinds of stat card; a profile card also has its "obj" text.
template <class Card>
bool readStatCard(const Json& json, Card& card)
{
    constexpr bool kProfileCard = std::is_same_v<Card, StatCardProfileFields>;
    String format;
    String semantic;
    String sort;
    String obj;
    const char* startDate = nullptr;
    const char* endDate = nullptr;
    const char* lastModified = nullptr;
    const JsonFieldBinding config[] = {
        {&card.statName, "statName", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&card.displayName, "displayName", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&card.locale, "locale", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&card.value, "value", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&card.ordinal, "ordinal", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&format, "format", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&card.unit, "unit", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&semantic, "semantic", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&sort, "sort", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&startDate, "startDate", JsonFieldType::NullableRawText, JsonFieldPresence::Mandatory},
        {&endDate, "endDate", JsonFieldType::NullableRawText, JsonFieldPresence::Mandatory},
        {&lastModified, "lastModified", JsonFieldType::NullableRawText, JsonFieldPresence::Mandatory},
        {&obj, "obj", JsonFieldType::String,
         kProfileCard ? JsonFieldPresence::Mandatory : JsonFieldPresence::Optional},
    };
    // The community card has no "obj": the last entry is left out of its table.
    const std::size_t fields = kProfileCard ? std::size(config) : std::size(config) - 1;
    if (!ExtractionHelper::ExtractContent(config, fields, json.getItems(), nullptr))
        return false;
    if constexpr (kProfileCard)
        card.obj = obj;
    if (!TypesPrivate_BF::getFormatTypeFromString(format, card.format) ||
        !TypesPrivate_BF::getSemanticFromString(semantic, card.semantic) ||
        !TypesPrivate_BF::getSortFromString(sort, card.sort))
        return false;
    readStatCardDate(startDate, card.startDate);
    readStatCardDate(endDate, card.endDate);
    readStatCardDate(lastModified, card.lastModified);
    return true;
}

// Reads every child of `json` with `reader` and hands each to `keep`; the first child that cannot be read is
// logged with `failure` and ends the walk.
template <class Fields, class Keep>
bool readStatsChildren(const Json& json, bool (*reader)(const Json&, Fields&), const char* failure, Keep keep)
{
    for (const Json& child : json.getItems()) {
        Fields fields;
        if (!reader(child, fields)) {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::Stats, failure);
            return false;
        }
        keep(child, fields);
    }
    return true;
}

bool parseStatProfileObj(const Json& member, void* content)
{
    return StatProfileFieldsPrivate_BF::ParseObj(member, *static_cast<StatProfileFields*>(content));
}

bool parseStatCardsOfProfile(const Json& member, void* content)
{
    return StatCardsProfilesPrivate_BF::parseStatCards(member,
                                                        *static_cast<Vector<StatCardProfileFields>*>(content));
}

bool parseStatsOfProfile(const Json& member, void* content)
{
    return StatsProfilesPrivate_BF::ParseStats(member, *static_cast<StatsInfoProfile*>(content));
}

// One element of a "profiles" array: its "profileId" and the record `key` holds, read by `callback` into `record`.
template <class Record>
bool readProfileElement(const Json& element, const char* key, std::int32_t kind, JsonFieldCallback callback,
                        String& profileId, Record& record)
{
    const JsonFieldBinding config[] = {
        {&profileId, "profileId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {fieldTarget(callback), key, kind, JsonFieldPresence::Mandatory},
    };
    return ExtractionHelper::ExtractContent(config, element.getItems(), &record) && !profileId.isEmpty();
}

}  // namespace

bool StatCardCommunityFieldsPrivate_BF::extractData(const Json& json, StatCardCommunityFields& card)
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Stats,
                    "StatCardCommunityFieldsPrivate_BF::extractData(): " << statsJsonText(json));
    return readStatCard(json, card);
}

bool StatCardProfileFieldsPrivate_BF::extractData(const Json& json, StatCardProfileFields& card)
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Stats,
                    "StatCardProfileFieldsPrivate_BF::extractData(): " << statsJsonText(json));
    return readStatCard(json, card);
}

bool StatCommunityFieldsPrivate_BF::extractData(const Json& json, StatCommunityFields& stat)
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Stats,
                    "StatCommunityFieldsPrivate_BF::extractData(): " << statsJsonText(json));
    const char* startDate = nullptr;
    const char* endDate = nullptr;
    const char* lastModified = nullptr;
    const JsonFieldBinding config[] = {
        {&stat.value, "value", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&startDate, "startDate", JsonFieldType::NullableRawText, JsonFieldPresence::Mandatory},
        {&endDate, "endDate", JsonFieldType::NullableRawText, JsonFieldPresence::Mandatory},
        {&lastModified, "lastModified", JsonFieldType::NullableRawText, JsonFieldPresence::Mandatory},
    };
    if (!ExtractionHelper::ExtractContent(config, json.getItems(), nullptr))
        return false;
    const bool startValid = readStatDate(startDate, stat.startDate);
    const bool endValid = readStatDate(endDate, stat.endDate);
    const bool lastModifiedValid = readStatDate(lastModified, stat.lastModified);
    return startValid && endValid && lastModifiedValid;
}

bool StatProfileFieldsPrivate_BF::ParseObj(const Json& json, StatProfileFields& stat)
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Stats, "StatProfileFieldsPrivate_BF::ParseObj(): " << statsJsonText(json));
    stat.obj = json.cloneInstance();
    return true;
}

bool StatProfileFieldsPrivate_BF::extractData(const Json& json, StatProfileFields& stat)
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Stats,
                    "StatProfileFieldsPrivate_BF::extractData() : " << statsJsonText(json));
    const char* startDate = nullptr;
    const char* endDate = nullptr;
    const char* lastModified = nullptr;
    const JsonFieldBinding config[] = {
        {&stat.value, "value", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&startDate, "startDate", JsonFieldType::NullableRawText, JsonFieldPresence::Mandatory},
        {&endDate, "endDate", JsonFieldType::NullableRawText, JsonFieldPresence::Mandatory},
        {fieldTarget(&parseStatProfileObj), "obj", JsonFieldType::NullableObjectCallback,
         JsonFieldPresence::Mandatory},
        {&lastModified, "lastModified", JsonFieldType::NullableRawText, JsonFieldPresence::Mandatory},
    };
    if (!ExtractionHelper::ExtractContent(config, json.getItems(), &stat))
        return false;
    const bool startValid = readStatDate(startDate, stat.startDate);
    const bool endValid = readStatDate(endDate, stat.endDate);
    const bool lastModifiedValid = readStatDate(lastModified, stat.lastModified);
    return startValid && endValid && lastModifiedValid;
}

bool StatCardsCommunityPrivate_BF::extractData(const Json& json, StatCardsCommunity& cards)
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Stats,
                    "StatCardsCommunityPrivate_BF::extractData() : " << statsJsonText(json));
    return readStatsChildren(json, &StatCardCommunityFieldsPrivate_BF::extractData, "Failed to parse StatCardsCommunity",
                             [&cards](const Json&, const StatCardCommunityFields& card) { cards.push_back(card); });
}

bool StatCardsProfilesPrivate_BF::parseStatCards(const Json& json, Vector<StatCardProfileFields>& cards)
{
    return readStatsChildren(json, &StatCardProfileFieldsPrivate_BF::extractData, "Failed to parse StatCardsInfo",
                             [&cards](const Json&, const StatCardProfileFields& card) { cards.push_back(card); });
}

bool StatCardsProfilesPrivate_BF::extractData(const Json& json, StatCardsProfiles& cards)
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Stats,
                    "StatCardsProfilesPrivate_BF::extractData() : " << statsJsonText(json));
    for (const Json& element : json.getItems()) {
        String profileId;
        Vector<StatCardProfileFields> profileCards;
        if (!readProfileElement(element, "Statscards", JsonFieldType::ArrayCallback, &parseStatCardsOfProfile,
                                profileId, profileCards))
            return false;
        cards.emplace(ProfileId(profileId), profileCards);
    }
    return true;
}

bool StatsCommunityExPrivate::extractData(const Json& json, StatsCommunity& stats)
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Stats,
                    "StatsCommunityExPrivate::extractData() : " << statsJsonText(json));
    return readStatsChildren(json, &StatCommunityFieldsPrivate_BF::extractData, "Failed to parse StatCommunityFields",
                             [&stats](const Json& member, const StatCommunityFields& stat) {
                                 stats[member.getKey()] = stat;
                             });
}

bool StatsInfoProfilePrivate_BF::extractData(const Json& json, StatsInfoProfile& stats)
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Stats,
                    "StatsInfoProfilePrivate_BF::extractData() : " << statsJsonText(json));
    return readStatsChildren(json, &StatProfileFieldsPrivate_BF::extractData, "Failed to parse StatProfileFields",
                             [&stats](const Json& member, const StatProfileFields& stat) {
                                 stats.emplace(member.getKey(), stat);
                             });
}

bool StatsProfilesPrivate_BF::ParseStats(const Json& json, StatsInfoProfile& stats)
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Stats, "StatsProfilesPrivate_BF::ParseStats() : " << statsJsonText(json));
    if (StatsInfoProfilePrivate_BF::extractData(json, stats))
        return true;
    CORSERVICES_LOG(LogLevel::Error, LogCategory::Stats, "Failed to parse StatsInfoProfile");
    return false;
}

bool StatsProfilesPrivate_BF::extractData(const Json& json, StatsProfiles& profiles)
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Stats,
                    "StatsProfilesPrivate_BF::extractData() : " << statsJsonText(json));
    for (const Json& element : json.getItems()) {
        String profileId;
        StatsInfoProfile stats;
        if (!readProfileElement(element, "stats", JsonFieldType::ObjectCallback, &parseStatsOfProfile, profileId,
                                stats))
            return false;
        profiles.emplace(ProfileId(profileId), stats);
    }
    return true;
}

}  // namespace corservices
