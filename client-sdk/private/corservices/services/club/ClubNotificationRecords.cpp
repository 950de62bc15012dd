// Reading the club events from a notification's content: the envelope every message shares, then the record's own
// "content" member.
#include <corservices/services/club/ClubNotificationRecords.h>

#include "corservices/services/club/ChallengeHelper.h"

#include <corservices/core/types/DateTimeHelper.h>

namespace corservices {

namespace {

// What differs between the kinds of club messages, so that one reader can serve them all. The
// instances are temporaries made in the parse calls, and the texts are string literals.
struct ClubMessageForm {
    // Compared with the envelope's "notificationType" without regard to case.
    const char* wireType;
    // The Error line of a content that is not a JSON object; null: none.
    const char* invalidText;
    // The envelope carries the source application and the space.
    bool withIds;
    // The same Error line when the envelope does not bind.
    bool logUnbound;
};

// Both sides are lowered, so "club_badge_acquired" equals "CLUB_BADGE_ACQUIRED". Surrounding
// spaces are not removed and still make a difference.
bool sameTextNoCase(const String& text, const char* expected)
{
    return text.convertToLowerCase() == String(expected).convertToLowerCase();
}

// The envelope of `content` into `record`, with `contentReader` reading its "content" member into the record;
// true when it binds, is of `form`'s kind, and has a valid date (and valid ids when it carries them).
template <class Record>
bool readClubMessage(const String& content, const ClubMessageForm& form, JsonFieldCallback contentReader,
                     Record& record)
{
    const Json message(content);
    // Captures `form` by reference, which is fine as it is called only inside this function. It
    // stays silent for a form without a text, such as the progression's.
    const auto logInvalid = [&form] {
        if (form.invalidText != nullptr)
            CORSERVICES_LOG(LogLevel::Error, LogCategory::CoreNotification, form.invalidText);
    };
    if (!message.isTypeObject()) {
        logInvalid();
        return false;
    }
    String type;
    String application;
    String space;
    String datePosted;
    // The order of the rows matters: the two id rows have to stay last, because a form without ids
    // cuts the table from five rows to three by its count alone.
    JsonFieldBinding config[] = {
        {&type, "notificationType", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&datePosted, "datePosted", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {fieldTarget(contentReader), "content", JsonFieldType::ObjectCallback, JsonFieldPresence::Mandatory},
        {&application, "sourceApplicationId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&space, "spaceId", JsonFieldType::String, JsonFieldPresence::Mandatory},
    };
    // Without ids the last two rows are left out.
    const std::size_t fields = form.withIds ? std::size(config) : std::size(config) - 2;
    // `contentReader` gets &record as its context, and it runs during this extraction, before the
    // message type is compared. On a false return the record may therefore be partly filled, and
    // its fields should not be used.
    if (!ExtractionHelper::ExtractContent(config, fields, message.getItems(), &record)) {
        if (form.logUnbound)
            logInvalid();
        return false;
    }
    // Stored before it is judged, so an unreadable date ends up in the record too and shows only
    // in the return value.
    record.m_datePosted = DateTimeHelper::parseDateISO8601(datePosted);
    bool valid = sameTextNoCase(type, form.wireType) && record.m_datePosted.isValid();
    // Compiled out for the badge record, the one kind whose form has withIds false. This test and
    // that flag have to agree, since the two strings are filled only when their rows were bound.
    if constexpr (!std::is_same_v<Record, NotificationBadgeAcquired>) {
        record.m_sourceApplicationId = ApplicationId(application);
        record.m_spaceId = SpaceId(space);
        valid = valid && record.m_sourceApplicationId.isValid() && record.m_spaceId.isValid();
    }
    return valid;
}

// `content` has to point to a NotificationProgressionReached: the cast from void* is not checked,
// so this reader may only be paired with that record.
bool readProgressionContent(const Json& member, void* content)
{
    NotificationProgressionReached& record = *static_cast<NotificationProgressionReached*>(content);
    String progressionId;
    String type;
    const JsonFieldBinding config[] = {
        {&progressionId, "progressionId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&type, "type", JsonFieldType::String, JsonFieldPresence::Mandatory},
    };
    // The rows bind to local strings, so no context is needed and nullptr is passed.
    if (!ExtractionHelper::ExtractContent(config, member.getItems(), nullptr))
        return false;
    record.m_progressionId = ProgressionId(progressionId);
    // The message's type is compared with the kind the record already has, not stored into it.
    // m_progressionType must be set before parsing, and a message about another kind of
    // progression is refused.
    return sameTextNoCase(type, ProgressionType::getString(record.m_progressionType)) &&
           record.m_progressionId.isValid();
}

// Binds straight into the record. An empty badge id passes here and is refused by parseContent.
bool readBadgeContent(const Json& member, void* content)
{
    const JsonFieldBinding config[] = {
        {&static_cast<NotificationBadgeAcquired*>(content)->m_badgeId, "badgeId", JsonFieldType::String,
         JsonFieldPresence::Mandatory},
    };
    return ExtractionHelper::ExtractContent(config, member.getItems(), nullptr);
}

bool readRewardContent(const Json& member, void* content)
{
    String& rewardId = static_cast<NotificationRewardPurchased*>(content)->m_rewardId;
    const JsonFieldBinding config[] = {
        {&rewardId, "rewardId", JsonFieldType::String, JsonFieldPresence::Mandatory},
    };
    // A reward id that is present but empty is refused here, inside the content reader, not in
    // parseContent as for the badge.
    return ExtractionHelper::ExtractContent(config, member.getItems(), nullptr) && !rewardId.isEmpty();
}

// The prefix of a challenge record's Warning line for a type text that names no challenge kind.
template <class Record>
const char* challengeKindWarning()
{
    // Chosen at compile time. The last branch takes whatever is not named above, so a new
    // challenge record would need its own branch to be logged under its own name.
    if constexpr (std::is_same_v<Record, NotificationChallengeBanked>)
        return "NotificationChallengeBanked::parseContent: m_typeText = ";
    else if constexpr (std::is_same_v<Record, NotificationChallengeCompleted>)
        return "NotificationChallengeCompleted::parseContent: m_typeText = ";
    else if constexpr (std::is_same_v<Record, NotificationChallengeParticipationStarted>)
        return "NotificationChallengeParticipationStarted::parseContent: m_typeText = ";
    else
        return "NotificationChallengeThresholdReached::parseContent: m_typeText = ";
}

// "challengeId" and "type" of every challenge record, with the members only some of them have.
template <class Record>
bool readChallengeContent(const Json& member, void* content)
{
    // Unchecked cast: the reader must be instantiated for the same Record that readClubMessage
    // passes as context, which readChallengeMessage ensures by using one template argument for
    // both.
    Record& record = *static_cast<Record*>(content);
    String challengeId;
    // Holds the one number that some records have. It is read as a double and narrowed to the
    // record's float after the extraction.
    double number = 0;
    // The first two rows are common to all. The last two start without a target and must not be
    // counted before a branch below has given them one.
    JsonFieldBinding config[] = {
        {&challengeId, "challengeId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&record.m_typeText, "type", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {nullptr, "thresholds", JsonFieldType::ArrayCallback, JsonFieldPresence::Mandatory},
        {nullptr, "thresholdsBanked", JsonFieldType::ArrayCallback, JsonFieldPresence::Mandatory},
    };
    // Two is the count for a participation record, which has no further members. Banked and
    // threshold records raise it to 4, a completed one to 3.
    std::size_t fields = 2;
    if constexpr (std::is_same_v<Record, NotificationChallengeBanked>) {
        // The callbacks receive &record through the extraction below, which is how they find the
        // member named in their template argument.
        config[2].target = fieldTarget(&ChallengeHelper::storeFloatList<Record, &Record::m_thresholds>);
        config[3].target = fieldTarget(&ChallengeHelper::storeFloatList<Record, &Record::m_thresholdsBanked>);
        fields = 4;
    } else if constexpr (std::is_same_v<Record, NotificationChallengeThresholdReached>) {
        config[2].target = fieldTarget(&ChallengeHelper::storeFloatList<Record, &Record::m_thresholds>);
        // Replaces the whole row, so "thresholdsBanked" is not looked for in this kind of message.
        config[3] = {&number, "thresholdReached", JsonFieldType::Double, JsonFieldPresence::Mandatory};
        fields = 4;
    } else if constexpr (std::is_same_v<Record, NotificationChallengeCompleted>) {
        // Takes the place of "thresholds", and with a count of 3 the fourth row, still without a
        // target, is never passed on.
        config[2] = {&number, "progression", JsonFieldType::Double, JsonFieldPresence::Mandatory};
        fields = 3;
    }
    // Every counted row is mandatory, so a banked message without "thresholdsBanked" is refused
    // though its id and type are there.
    if (!ExtractionHelper::ExtractContent(config, fields, member.getItems(), &record))
        return false;
    // The id is converted here but its validity is tested later, in readChallengeMessage.
    record.m_challengeId = ChallengeId(challengeId);
    if constexpr (std::is_same_v<Record, NotificationChallengeThresholdReached>)
        record.m_thresholdReached = static_cast<float>(number);
    if constexpr (std::is_same_v<Record, NotificationChallengeCompleted>)
        record.m_progression = static_cast<float>(number);
    // Works on the m_typeText bound above, so it has to come after the extraction. Its answer
    // decides the return value, and the prefix names the record in the log.
    return ChallengeHelper::parseChallengeKind(String(challengeKindWarning<Record>()), record);
}

// Common to the four challenge records: all carry the ids, and all log only a content that is no
// JSON object, not an envelope that fails to bind.
template <class Record>
bool readChallengeMessage(const String& content, const char* wireType, const char* invalidText, Record& record)
{
    // The id is looked at only after the message was read in full, since the && stops at a failed
    // read.
    return readClubMessage(content, ClubMessageForm{wireType, invalidText, true, false},
                           &readChallengeContent<Record>, record) &&
           record.m_challengeId.isValid();
}

}  // namespace

// With a null text a malformed message is refused without a log line.
bool NotificationProgressionReached::parseContent(const String& content)
{
    return readClubMessage(content, ClubMessageForm{"CLUB_PROGRESSION_REACHED", nullptr, true, false},
                           &readProgressionContent, *this);
}

bool NotificationBadgeAcquired::parseContent(const String& content)
{
    // The only form without ids: "sourceApplicationId" and "spaceId" may be missing from this
    // message.
    return readClubMessage(content,
                           ClubMessageForm{"CLUB_BADGE_ACQUIRED", "NotificationBadgeAcquired invalid content", false,
                                           false},
                           &readBadgeContent, *this) &&
           !m_badgeId.isEmpty();
}

bool NotificationChallengeBanked::parseContent(const String& content)
{
    return readChallengeMessage(content, "CLUB_CHALLENGE_BANKED", "NotificationChallengeBanked invalid content", *this);
}

bool NotificationChallengeCompleted::parseContent(const String& content)
{
    return readChallengeMessage(content, "CLUB_CHALLENGE_COMPLETED", "NotificationChallengeCompleted invalid content",
                                *this);
}

bool NotificationChallengeParticipationStarted::parseContent(const String& content)
{
    return readChallengeMessage(content, "CLUB_CHALLENGE_PARTICIPATION",
                                "NotificationChallengeParticipationStarted invalid content", *this);
}

bool NotificationChallengeThresholdReached::parseContent(const String& content)
{
    return readChallengeMessage(content, "CLUB_CHALLENGE_THRESHOLD_REACHED",
                                "NotificationChallengeThresholdReached invalid content", *this);
}

// The only form that also logs when the envelope does not bind, for instance when "datePosted" is
// missing. A wrong type or an invalid date is still refused silently.
bool NotificationRewardPurchased::parseContent(const String& content)
{
    return readClubMessage(content,
                           ClubMessageForm{"CLUB_REWARD_PURCHASED", "NotificationRewardPurchased invalid content", true,
                                           true},
                           &readRewardContent, *this);
}

}  // namespace corservices
