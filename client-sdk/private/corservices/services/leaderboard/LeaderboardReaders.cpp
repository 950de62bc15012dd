// Reading leaderboards, their standings and predictions.
#include "corservices/services/leaderboard/LeaderboardReaders.h"

#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/types/DateTimeHelper.h>

namespace corservices {

namespace {

bool readLeaderboardStanding(const Json& element, LeaderboardStanding& standing)
{
    String profileId;
    const char* lastModified = nullptr;
    const JsonFieldBinding config[] = {
        {&profileId, "profileId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&standing.rank, "rank", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&standing.value, "value", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&standing.percentile, "percentile", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&lastModified, "lastModified", JsonFieldType::RawText, JsonFieldPresence::Mandatory},
    };
    if (!ExtractionHelper::ExtractContent(config, element.getItems(), nullptr) || lastModified == nullptr)
        return false;
    const DateTime date = DateTimeHelper::parseDateISO8601(String(lastModified));
    if (!Guid::isValid(profileId, false) || !date.isValid()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Leaderboard, "Invalid ProfileId or LastModified date.");
        return false;
    }
    standing.profileId = ProfileId(profileId);
    standing.lastModified = date;
    return true;
}

// A standing that cannot be read is left out; it never fails the leaderboard.
bool readLeaderboardStandings(const Json& member, void* content)
{
    Vector<LeaderboardStanding>& standings = static_cast<LeaderboardInfo*>(content)->standings;
    standings.clear();
    const auto& elements = member.getItems();
    standings.reserve(elements.size());
    for (const Json& element : elements) {
        LeaderboardStanding standing;
        if (readLeaderboardStanding(element, standing))
            standings.push_back(standing);
    }
    return true;
}

// Absent stays the default date; present must be a valid one.
bool convertLeaderboardDate(const char* text, DateTime& date)
{
    if (text == nullptr)
        return true;
    date = DateTimeHelper::parseDateISO8601(String(text));
    return date.isValid();
}

}  // namespace

bool LeaderboardInfoPrivate_BF::extractData(const Json& json, LeaderboardInfo& info)
{
    const char* startDate = nullptr;
    const char* endDate = nullptr;
    const char* lastModified = nullptr;
    const JsonFieldBinding config[] = {
        {fieldTarget(&readLeaderboardStandings), "standings", JsonFieldType::ArrayCallback,
         JsonFieldPresence::Mandatory},
        {&info.cardinality, "cardinality", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&startDate, "startDate", JsonFieldType::RawText, JsonFieldPresence::Optional},
        {&endDate, "endDate", JsonFieldType::RawText, JsonFieldPresence::Optional},
        {&lastModified, "lastModified", JsonFieldType::RawText, JsonFieldPresence::Mandatory},
    };
    if (!ExtractionHelper::ExtractContent(config, json.getItems(), &info) || lastModified == nullptr)
        return false;
    return convertLeaderboardDate(startDate, info.startDate) && convertLeaderboardDate(endDate, info.endDate) &&
           convertLeaderboardDate(lastModified, info.lastModified);
}

bool LeaderboardPredictionPrivate_BF::extractData(const Json& json, LeaderboardPrediction& prediction)
{
    const char* startDate = nullptr;
    const char* endDate = nullptr;
    const JsonFieldBinding config[] = {
        {&prediction.cardinality, "cardinality", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&prediction.percentile, "percentile", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&prediction.rank, "rank", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&prediction.value, "value", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&startDate, "startDate", JsonFieldType::RawText, JsonFieldPresence::Mandatory},
        {&endDate, "endDate", JsonFieldType::NullableRawText, JsonFieldPresence::Mandatory},
    };
    if (!ExtractionHelper::ExtractContent(config, json.getItems(), nullptr) || startDate == nullptr)
        return false;
    return convertLeaderboardDate(startDate, prediction.startDate) && convertLeaderboardDate(endDate, prediction.endDate);
}

}  // namespace corservices
