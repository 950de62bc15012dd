// Reading challenge descriptions through the field binder: one reader over the three families, which differ in
// their records, in what they require and in the texts of their log lines.
#include "corservices/services/club/ChallengeDetailsReaders.h"

#include "corservices/services/club/ChallengeHelper.h"

#include <corservices/core/types/StringStream.h>

#include <iterator>
#include <type_traits>

namespace corservices {

namespace {

constexpr const char* kChallengeOperationTexts[] = {"gt", "gte", "lt", "lte", "eq"};
constexpr const char* kChallengeProgressionTexts[] = {"absolute", "percentage"};
constexpr const char* kChallengeTypeTexts[] = {"regular", "event", "premium"};

// The index of `text` (any letter case) in `texts`, or -1.
template <std::size_t N>
int challengeTextIndex(const String& text, const char* const (&texts)[N])
{
    const String lower = text.convertToLowerCase();
    for (std::size_t index = 0; index < N; ++index) {
        if (lower == texts[index])
            return static_cast<int>(index);
    }
    return -1;
}

struct SpaceChallengeFamily {
    using Details = ChallengeDetails;
    using Threshold = ChallengeThreshold;
    using Reward = ChallengeReward;
    // Localizations and thresholds may be absent or null.
    static constexpr bool kListsRequired = false;
    static constexpr bool kHasObj = false;
    static constexpr bool kHasType = false;
    static constexpr String Details::*kOperationText = &Details::m_operationText;
    static constexpr const char* kProgressionWarning = "ChallengeDetailsPrivate::extractDataInternal: m_progressionType = ";
    static constexpr const char* kOperationWarning = "ChallengeDetailsPrivate::extractDataInternal: m_operationType = ";
    static constexpr const char* kThresholdWarning = "Thresholds JSON structure unexpected: ";
};

struct CommunityChallengeFamily {
    using Details = ChallengeDetailsCommunity;
    using Threshold = ChallengeCommunityThreshold;
    using Reward = ChallengeCommunityReward;
    static constexpr bool kListsRequired = true;
    static constexpr bool kHasObj = true;
    static constexpr bool kHasType = false;
    static constexpr String Details::*kOperationText = &Details::m_operationText;
    static constexpr const char* kProgressionWarning =
        "ChallengeDetailsCommunityPrivate::extractDataInternal: m_progressionTypeText = ";
    static constexpr const char* kOperationWarning =
        "ChallengeDetailsCommunityPrivate::extractDataInternal: m_operationText = ";
    static constexpr const char* kThresholdWarning = "ChallengeDetailsCommunityPrivate::parseThresholds unexpected JSON structure: ";
    static constexpr const char* kRewardWarning = "ChallengeDetailsCommunityPrivate::parseRewards unexpected JSON structure: ";
};

struct ProfileChallengeFamily {
    using Details = ChallengeDetailsProfile;
    using Threshold = ChallengeProfileThreshold;
    using Reward = ChallengeProfileReward;
    static constexpr bool kListsRequired = true;
    static constexpr bool kHasObj = true;
    static constexpr bool kHasType = true;
    static constexpr String Details::*kOperationText = &Details::m_operationTypeText;
    static constexpr const char* kProgressionWarning =
        "ChallengeDetailsProfilePrivate::extractDataInternal: m_progressionTypeText = ";
    static constexpr const char* kOperationWarning =
        "ChallengeDetailsProfilePrivate::extractDataInternal: m_operationTypeText = ";
    static constexpr const char* kThresholdWarning = "ChallengeDetailsProfilePrivate::parseThresholds unexpected JSON structure: ";
    static constexpr const char* kRewardWarning = "ChallengeDetailsProfilePrivate::parseRewards unexpected JSON structure: ";
};

void warnChallengeElement(const char* message, const Json& element)
{
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Club, message << element.renderContent(Json::Unformatted));
}

// A reward of a space challenge.
bool readSpaceChallengeReward(const Json& element, ChallengeReward& reward)
{
    const JsonFieldBinding config[] = {
        {&reward.m_type, "type", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&reward.m_value, "value", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {fieldTarget(&ChallengeHelper::bindLocalizations<ChallengeReward>), "localizations",
         JsonFieldType::ArrayCallback, JsonFieldPresence::Mandatory},
    };
    if (ExtractionHelper::ExtractContent(config, element.getItems(), &reward))
        return true;
    warnChallengeElement("Rewards JSON structure unexpected:", element);
    return false;
}

// A reward of a community or player challenge; false also for one dropped for its null service or item.
template <class Family>
bool readFamilyChallengeReward(const Json& element, typename Family::Reward& reward)
{
    const char* service = nullptr;
    const char* item = nullptr;
    const JsonFieldBinding config[] = {
        {&reward.m_typeText, "type", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&reward.m_value, "value", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&service, "service", JsonFieldType::NullableRawText, JsonFieldPresence::Mandatory},
        {&item, "item", JsonFieldType::NullableRawText, JsonFieldPresence::Mandatory},
        {fieldTarget(&ChallengeHelper::bindLocalizations<typename Family::Reward>), "localizations",
         JsonFieldType::ArrayCallback, JsonFieldPresence::Mandatory},
    };
    if (!ExtractionHelper::ExtractContent(config, element.getItems(), &reward)) {
        warnChallengeElement(Family::kRewardWarning, element);
        return false;
    }
    const String lowerType = reward.m_typeText.convertToLowerCase();
    reward.m_type = lowerType == "xp"       ? ChallengeRewardType::Xp
                    : lowerType == "renown" ? ChallengeRewardType::Renown
                                            : ChallengeRewardType::Other;
    if (service == nullptr || item == nullptr)
        return false;
    reward.m_service = service;
    reward.m_item = item;
    return true;
}

template <class Family>
bool parseChallengeRewards(const Json& rewards, typename Family::Threshold& threshold)
{
    for (const Json& element : rewards.getItems()) {
        typename Family::Reward reward;
        bool read;
        if constexpr (std::is_same_v<Family, SpaceChallengeFamily>)
            read = readSpaceChallengeReward(element, reward);
        else
            read = readFamilyChallengeReward<Family>(element, reward);
        if (read)
            threshold.m_rewards.push_back(reward);
    }
    return true;
}

template <class Family>
bool bindChallengeRewards(const Json& member, void* content)
{
    return parseChallengeRewards<Family>(member, *static_cast<typename Family::Threshold*>(content));
}

// The binder kind of the localizations and thresholds of a family, and whether they must be there.
template <class Family>
constexpr std::int32_t challengeListKind()
{
    return Family::kListsRequired ? JsonFieldType::ArrayCallback : JsonFieldType::NullableArrayCallback;
}

template <class Family>
constexpr std::int32_t challengeListPresence()
{
    return Family::kListsRequired ? JsonFieldPresence::Mandatory : JsonFieldPresence::Optional;
}

template <class Family>
bool parseChallengeThresholds(const Json& thresholds, typename Family::Details& details)
{
    for (const Json& element : thresholds.getItems()) {
        typename Family::Threshold threshold;
        const JsonFieldBinding config[] = {
            {&threshold.m_value, "value", JsonFieldType::Double, JsonFieldPresence::Mandatory},
            {fieldTarget(&bindChallengeRewards<Family>), "rewards", challengeListKind<Family>(),
             challengeListPresence<Family>()},
        };
        if (!ExtractionHelper::ExtractContent(config, element.getItems(), &threshold)) {
            warnChallengeElement(Family::kThresholdWarning, element);
            continue;
        }
        details.m_thresholds.push_back(threshold);
    }
    return true;
}

template <class Family>
bool bindChallengeThresholds(const Json& member, void* content)
{
    return parseChallengeThresholds<Family>(member, *static_cast<typename Family::Details*>(content));
}

// The "obj" store of the community and player challenges; the space challenge has none.
template <class Details>
void* challengeObjTarget()
{
    if constexpr (std::is_same_v<Details, ChallengeDetails>)
        return nullptr;
    else
        return fieldTarget(&storeObjectOrEmpty<Details, &Details::m_obj>);
}

// The "type" text of a player challenge; the other families have none (their table leaves the entry out).
template <class Details>
void* challengeTypeTextTarget(Details& details)
{
    if constexpr (std::is_same_v<Details, ChallengeDetailsProfile>)
        return &details.m_typeText;
    else
        return nullptr;
}

template <class Family>
bool readChallengeDetails(const Json& json, typename Family::Details& details, bool spaceIdMandatory)
{
    using Details = typename Family::Details;
    String spaceId;
    String challengeId;
    const JsonFieldBinding config[] = {
        {&spaceId, "spaceId", JsonFieldType::String,
         spaceIdMandatory ? JsonFieldPresence::Mandatory : JsonFieldPresence::Optional},
        {&challengeId, "challengeId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&(details.*Family::kOperationText), "operation", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&details.m_progressionTypeText, "progressionType", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {fieldTarget(&ChallengeHelper::bindLocalizations<Details>), "localizations", challengeListKind<Family>(),
         challengeListPresence<Family>()},
        {fieldTarget(&bindChallengeThresholds<Family>), "thresholds", challengeListKind<Family>(),
         challengeListPresence<Family>()},
        // The entries below are the families' own: a table is cut after what its family reads.
        {challengeObjTarget<Details>(), "obj", JsonFieldType::NullableObjectCallback, JsonFieldPresence::Optional},
        {challengeTypeTextTarget(details), "type", JsonFieldType::String, JsonFieldPresence::Mandatory},
    };
    const std::size_t fields = std::size(config) - (Family::kHasObj ? 0 : 1) - (Family::kHasType ? 0 : 1);
    if (!ExtractionHelper::ExtractContent(config, fields, json.getItems(), &details))
        return false;
    details.m_spaceId = SpaceId(spaceId);
    details.m_challengeId = ChallengeId(challengeId);
    const int progression = challengeTextIndex(details.m_progressionTypeText, kChallengeProgressionTexts);
    details.m_progressionType = static_cast<ChallengeProgressionType::Enum>(progression + 1);
    if (progression < 0)
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Club, Family::kProgressionWarning << details.m_progressionTypeText);
    const String& operationText = details.*Family::kOperationText;
    const int operation = challengeTextIndex(operationText, kChallengeOperationTexts);
    details.m_operationType = operation < 0 ? ChallengeOperationType::Invalid
                                            : static_cast<ChallengeOperationType::Enum>(operation);
    if (operation < 0)
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Club, Family::kOperationWarning << operationText);
    if constexpr (Family::kHasType) {
        const int type = challengeTextIndex(details.m_typeText, kChallengeTypeTexts);
        if (type < 0) {
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::Club,
                            "ChallengeDetailsProfilePrivate::extractDataInternal: m_typeText = " << details.m_typeText);
            return false;
        }
        details.m_type = static_cast<ChallengeType::Enum>(type);
    }
    return (details.m_spaceId.isValid() || !spaceIdMandatory) && details.m_challengeId.isValid() &&
           details.m_progressionType != ChallengeProgressionType::Invalid &&
           details.m_operationType != ChallengeOperationType::Invalid;
}

void writeChallengeDetailsFrame(StringStream& stream, const char* title, bool end)
{
    stream << endl << ">>>> " << title << (end ? " [END] <<<<" : " [BEGIN] <<<<") << endl;
}

}  // namespace

bool ChallengeDetailsPrivate::extractDataInternal(const Json& json, ChallengeDetails& details, bool spaceIdMandatory)
{
    return readChallengeDetails<SpaceChallengeFamily>(json, details, spaceIdMandatory);
}

bool ChallengeDetailsPrivate::extractData(const Json& json, ChallengeDetails& details)
{
    return extractDataInternal(json, details, true);
}

bool ChallengeDetailsPrivate::parseThresholds(const Json& thresholds, ChallengeDetails& details)
{
    return parseChallengeThresholds<SpaceChallengeFamily>(thresholds, details);
}

bool ChallengeDetailsPrivate::parseRewards(const Json& rewards, ChallengeThreshold& threshold)
{
    return parseChallengeRewards<SpaceChallengeFamily>(rewards, threshold);
}

bool ChallengeDetailsCommunityPrivate::extractDataInternal(const Json& json, ChallengeDetailsCommunity& details,
                                                           bool spaceIdMandatory)
{
    return readChallengeDetails<CommunityChallengeFamily>(json, details, spaceIdMandatory);
}

bool ChallengeDetailsCommunityPrivate::extractData(const Json& json, ChallengeDetailsCommunity& details)
{
    return extractDataInternal(json, details, true);
}

bool ChallengeDetailsCommunityPrivate::parseThresholds(const Json& thresholds, ChallengeDetailsCommunity& details)
{
    return parseChallengeThresholds<CommunityChallengeFamily>(thresholds, details);
}

bool ChallengeDetailsCommunityPrivate::parseRewards(const Json& rewards, ChallengeCommunityThreshold& threshold)
{
    return parseChallengeRewards<CommunityChallengeFamily>(rewards, threshold);
}

bool ChallengeDetailsProfilePrivate::extractDataInternal(const Json& json, ChallengeDetailsProfile& details,
                                                         bool spaceIdMandatory)
{
    return readChallengeDetails<ProfileChallengeFamily>(json, details, spaceIdMandatory);
}

bool ChallengeDetailsProfilePrivate::extractData(const Json& json, ChallengeDetailsProfile& details)
{
    return extractDataInternal(json, details, true);
}

bool ChallengeDetailsProfilePrivate::parseThresholds(const Json& thresholds, ChallengeDetailsProfile& details)
{
    return parseChallengeThresholds<ProfileChallengeFamily>(thresholds, details);
}

bool ChallengeDetailsProfilePrivate::parseRewards(const Json& rewards, ChallengeProfileThreshold& threshold)
{
    return parseChallengeRewards<ProfileChallengeFamily>(rewards, threshold);
}

StringStream& operator<<(StringStream& stream, const ChallengeDetails& details)
{
    writeChallengeDetailsFrame(stream, "ChallengeDetails", false);
    stream << "SpaceId: " << details.m_spaceId << endl;
    stream << "ChallengeId: " << details.m_challengeId << endl;
    stream << "Operation: " << details.m_operationText << endl;
    stream << "ProgressionType: " << details.m_progressionTypeText << endl;
    writeChallengeDetailsFrame(stream, "ChallengeDetails", true);
    return stream;
}

StringStream& operator<<(StringStream& stream, const ChallengeDetailsCommunity& details)
{
    writeChallengeDetailsFrame(stream, "CommunityChallengeDetails", false);
    stream << "SpaceId: " << details.m_spaceId << endl;
    stream << "ChallengeId: " << details.m_challengeId << endl;
    stream << "Operation: " << details.m_operationText << endl;
    stream << "ProgressionType: " << details.m_progressionTypeText << endl;
    writeChallengeDetailsFrame(stream, "CommunityChallengeDetails", true);
    return stream;
}

StringStream& operator<<(StringStream& stream, const ChallengeDetailsProfile& details)
{
    writeChallengeDetailsFrame(stream, "ChallengeDetailsProfile", false);
    stream << "SpaceId: " << details.m_spaceId << endl;
    stream << "ChallengeId: " << details.m_challengeId << endl;
    stream << "Type: " << details.m_typeText << endl;
    stream << "Operation: " << details.m_operationTypeText << endl;
    stream << "ProgressionType: " << details.m_progressionTypeText << endl;
    writeChallengeDetailsFrame(stream, "ChallengeDetailsProfile", true);
    return stream;
}

}  // namespace corservices
