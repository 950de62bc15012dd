// Reading challenge progress reports through the field binder, and their text forms.
#include "corservices/services/club/ChallengeInfoReaders.h"

#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/services/club/ChallengeHelper.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/types/DateTimeHelper.h>
#include <corservices/core/types/StringStream.h>

#include <type_traits>

namespace corservices {

namespace {

// Turns one JSON progress report into a challenge record and writes such records as framed text.
// The community and player reports share one template that picks field names, JSON types and
// targets from the record type at compile time; the plain report has its own reader because it
// carries a status. The binder first fills locals and, through callbacks, parts of the record
// itself; only when that succeeds are the locals turned into ids, floats and dates and checked.
// These status texts stand in enum order, since a text's index plus one is its status value.
constexpr const char* kChallengeStatusTexts[] = {"activated", "completed", "banked"};

// Gives the binder one address for a table row whose meaning depends on the record. The discarded
// branch is not compiled for the community record, so that type needs no m_locked. The pointer is
// untyped, so the JSON type chosen in the same row has to match what it points to.
template <class Record>
void* lockedOrCommunityProgression(Record& info, double& communityProgression)
{
    if constexpr (std::is_same_v<Record, ChallengeInfoProfile>)
        return &info.m_locked;
    else
        return &communityProgression;
}

// What the community and player reports share: the ids, the progression kept in `progression`, the activation
// date and the two threshold lists. `locked` is bound for the player report only.
template <class Record>
bool readChallengeReport(const Json& json, Record& info)
{
    // This one constant chooses the name and type of the differing rows below, so both change
    // together.
    constexpr bool kProfileReport = std::is_same_v<Record, ChallengeInfoProfile>;
    String profileId;
    String spaceId;
    String challengeId;
    // Both numbers are bound as doubles and narrowed to float only on their way into the record.
    // For a player report communityProgression stays 0 and is not used.
    double progression = 0;
    double communityProgression = 0;
    // Stays null when the binder stores no text, which is how a report without an activation date
    // is told apart below.
    const char* activationDate = nullptr;
    const JsonFieldBinding config[] = {
        {&profileId, "profileId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&spaceId, "spaceId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&challengeId, "challengeId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&activationDate, "activationDate", JsonFieldType::NullableRawText, JsonFieldPresence::Optional},
        {fieldTarget(&ChallengeHelper::storeFloatList<Record, &Record::m_thresholdsToCollect>), "thresholdsToCollect",
         JsonFieldType::ArrayCallback, JsonFieldPresence::Mandatory},
        {fieldTarget(&ChallengeHelper::storeFloatList<Record, &Record::m_thresholdsCollected>), "thresholdsCollected",
         JsonFieldType::ArrayCallback, JsonFieldPresence::Mandatory},
        {&progression, kProfileReport ? "progression" : "playerProgression", JsonFieldType::NullableDouble,
         JsonFieldPresence::Mandatory},
        // The player report has "locked" where the community one has the community's progression.
        {lockedOrCommunityProgression(info, communityProgression), kProfileReport ? "locked" : "communityProgression",
         kProfileReport ? JsonFieldType::Boolean : JsonFieldType::NullableDouble, JsonFieldPresence::Mandatory},
    };
    // The record is handed over as the callbacks' content, and storeFloatList casts it back to
    // Record. That callback appends, so a record that already held thresholds would keep them in
    // front of the new ones.
    if (!ExtractionHelper::ExtractContent(config, json.getItems(), &info))
        return false;
    info.m_profileId = ProfileId(profileId);
    info.m_spaceId = SpaceId(spaceId);
    info.m_challengeId = ChallengeId(challengeId);
    if constexpr (kProfileReport) {
        info.m_progression = static_cast<float>(progression);
    } else {
        info.m_playerProgression = static_cast<float>(progression);
        info.m_communityProgression = static_cast<float>(communityProgression);
    }
    // The null test comes before the String is built; without a text the date stays unspecified.
    if (activationDate != nullptr)
        info.m_activationDate = DateTimeHelper::parseDateISO8601(String(activationDate));
    // A missing date is accepted, but one that was given must be valid. A report with good ids and
    // no date passes, while the same report with an unparsable date is refused.
    const bool valid = info.m_profileId.isValid() && info.m_spaceId.isValid() && info.m_challengeId.isValid() &&
                       (!info.m_activationDate.isSpecified() || info.m_activationDate.value().isValid());
    // The status is not taken from the report: both record types get this fixed text and 0, even
    // when the answer is false.
    info.m_statusText = "unspecified";
    info.m_status = 0;
    return valid;
}

// The leading line break sets the frame apart from whatever was written before. The title
// ChallengeInfo gives ">>>> ChallengeInfo [BEGIN] <<<<" on a line of its own.
void writeChallengeFrameStart(StringStream& stream, const char* title)
{
    stream << endl << ">>>> " << title << " [BEGIN] <<<<" << endl;
}

void writeChallengeFrameEnd(StringStream& stream, const char* title)
{
    stream << endl << ">>>> " << title << " [END] <<<<" << endl;
}

// The specified test guards value(). The text has neither milliseconds nor a UTC designator.
String challengeDateText(const Optional<DateTime>& date)
{
    if (!date.isSpecified())
        return "Not Specified";
    return DateTimeHelper::formatDateISO8601(date.value(), ISO8601_ms::NoMilliseconds, ISO8601_UTC::NoDesignator);
}

// The separator goes before every element but the first, so thresholds a and b give "label: a, b"
// with nothing trailing. An empty list still gets its label line.
void writeChallengeThresholds(StringStream& stream, const char* label, const Vector<float>& thresholds)
{
    stream << label << ": ";
    for (std::size_t index = 0; index < thresholds.size(); ++index)
        stream << (index == 0 ? "" : ", ") << thresholds[index];
    stream << endl;
}

// The lines the community and player reports share, up to their progression.
template <class Record>
void writeChallengeIds(StringStream& stream, const Record& info)
{
    // The plain ChallengeInfo text goes through here too, so a change shows in all three forms.
    stream << "ProfileId: " << info.m_profileId << endl;
    stream << "SpaceId: " << info.m_spaceId << endl;
    stream << "ChallengeId: " << info.m_challengeId << endl;
}

}  // namespace

// Ids, progression and status pass through locals, while "obj" is stored straight into the record
// by its callback. That is why the record itself is passed to the binder as content.
bool ChallengeInfoPrivate::extractData(const Json& json, ChallengeInfo& info)
{
    String profileId;
    String spaceId;
    String challengeId;
    double progression = 0;
    String status;
    const JsonFieldBinding config[] = {
        {&profileId, "profileId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&spaceId, "spaceId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&challengeId, "challengeId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&progression, "progression", JsonFieldType::NullableDouble, JsonFieldPresence::Mandatory},
        {&status, "status", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {fieldTarget(&storeObjectOrEmpty<ChallengeInfo, &ChallengeInfo::m_obj>), "obj",
         JsonFieldType::NullableObjectCallback, JsonFieldPresence::Optional},
    };
    if (!ExtractionHelper::ExtractContent(config, json.getItems(), &info))
        return false;
    info.m_profileId = ProfileId(profileId);
    info.m_spaceId = SpaceId(spaceId);
    info.m_challengeId = ChallengeId(challengeId);
    const String lowerStatus = status.convertToLowerCase();
    // "Banked" is lowered to "banked", matches index 2 and gives status 3. An unknown text matches
    // nothing and leaves the status as it was, so the refusal below relies on the record coming in
    // as Unspecified. The bound 3 has to follow the size of the text table.
    for (std::int32_t index = 0; index < 3; ++index) {
        if (lowerStatus == kChallengeStatusTexts[index])
            info.m_status = static_cast<ChallengeStatus::Enum>(index + 1);
    }
    // An unknown status is only logged here; the progression is still stored, and the final check
    // refuses the record.
    if (info.m_status == ChallengeStatus::Unspecified)
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Club,
                        "ChallengeInfoPrivate::extractData: m_status = " << static_cast<std::int32_t>(info.m_status));
    info.m_progression = static_cast<float>(progression);
    return info.m_profileId.isValid() && info.m_spaceId.isValid() && info.m_challengeId.isValid() &&
           info.m_status != ChallengeStatus::Unspecified;
}

bool ChallengeInfoCommunityPrivate::extractData(const Json& json, ChallengeInfoCommunity& info)
{
    return readChallengeReport(json, info);
}

bool ChallengeInfoProfilePrivate::extractData(const Json& json, ChallengeInfoProfile& info)
{
    return readChallengeReport(json, info);
}

// The status is written as its number, so a banked challenge shows 3.
StringStream& operator<<(StringStream& stream, const ChallengeInfo& info)
{
    writeChallengeFrameStart(stream, "ChallengeInfo");
    writeChallengeIds(stream, info);
    stream << "Progression: " << info.m_progression << endl;
    stream << "Status: " << static_cast<std::int32_t>(info.m_status) << endl;
    writeChallengeFrameEnd(stream, "ChallengeInfo");
    return stream;
}

// The frame title differs from the type's name, and collected thresholds come before those still
// to collect.
StringStream& operator<<(StringStream& stream, const ChallengeInfoCommunity& info)
{
    writeChallengeFrameStart(stream, "CommunityChallengeInfo");
    writeChallengeIds(stream, info);
    stream << "PlayerProgression: " << info.m_playerProgression << endl;
    stream << "CommunityProgression: " << info.m_communityProgression << endl;
    stream << "ActivationDate: " << challengeDateText(info.m_activationDate) << endl;
    writeChallengeThresholds(stream, "ThresholdsCollected", info.m_thresholdsCollected);
    writeChallengeThresholds(stream, "ThresholdsToCollect", info.m_thresholdsToCollect);
    writeChallengeFrameEnd(stream, "CommunityChallengeInfo");
    return stream;
}

// Here the single progression is the player's own, and the locked flag is written in addition to
// what the community form shows after its progressions.
StringStream& operator<<(StringStream& stream, const ChallengeInfoProfile& info)
{
    writeChallengeFrameStart(stream, "PlayerChallengeInfo");
    writeChallengeIds(stream, info);
    stream << "Progression: " << info.m_progression << endl;
    stream << "ActivationDate: " << challengeDateText(info.m_activationDate) << endl;
    stream << "Locked: " << info.m_locked << endl;
    writeChallengeThresholds(stream, "ThresholdsCollected", info.m_thresholdsCollected);
    writeChallengeThresholds(stream, "ThresholdsToCollect", info.m_thresholdsToCollect);
    writeChallengeFrameEnd(stream, "PlayerChallengeInfo");
    return stream;
}

}  // namespace corservices
