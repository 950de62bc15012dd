// Reading a reward through the field binder, with its requirement members and its consumable data.
#include "corservices/services/club/RewardInfoReader.h"

#include "corservices/services/club/ProgressionsHelper.h"

#include <corservices/core/types/DateTimeHelper.h>

#include <climits>

namespace corservices {

namespace {

constexpr std::int32_t kRewardIntegerAbsent = -1;

bool readRewardRequirements(const Json& array, void* content)
{
    ProgressionsHelper::RequirementWarnings warnings;
    warnings.unbound = "RewardInfo was unable to parse the requirement: ";
    warnings.invalidSpace = "RewardInfo was unable to parse the spaceId value for the requirement: ";
    ProgressionsHelper::readRequirements(array, static_cast<RewardInfo*>(content)->m_requiredActions.m_requirements,
                                         warnings);
    return true;
}

bool readRewardRequiredActions(const Json& object, void* content)
{
    RewardInfo& reward = *static_cast<RewardInfo*>(content);
    const JsonFieldBinding config[] = {
        {&reward.m_requiredActions.m_accomplished, "accomplished", JsonFieldType::Boolean, JsonFieldPresence::Mandatory},
        {fieldTarget(&readRewardRequirements), "requirements", JsonFieldType::NullableArrayCallback,
         JsonFieldPresence::Mandatory},
    };
    return ExtractionHelper::ExtractContent(config, object.getItems(), &reward);
}

bool readRewardSpaceIds(const Json& array, void* content)
{
    RewardInfo& reward = *static_cast<RewardInfo*>(content);
    reward.m_requiredSpaces.m_ids.clear();
    reward.m_requiredSpaceIds.clear();
    reward.m_requiredSpaces.m_ids.reserve(static_cast<std::size_t>(array.getItemsCount()));
    bool wellFormed = true;
    for (const Json& element : array.getItems()) {
        if (!element.isTypeString()) {
            wellFormed = false;
            break;
        }
        const SpaceId id(element.getValueString());
        if (!id.isValid()) {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::Club, "Found invalid SpaceId in requiredSpaces field parsing.");
            continue;
        }
        reward.m_requiredSpaces.m_ids.push_back(id);
        reward.m_requiredSpaceIds.push_back(id);
    }
    if (!wellFormed)
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Club, "Found error(s) in requiredSpaces field parsing.");
    return true;
}

bool readRewardRequiredSpaces(const Json& object, void* content)
{
    RewardInfo& reward = *static_cast<RewardInfo*>(content);
    const JsonFieldBinding config[] = {
        {&reward.m_requiredSpaces.m_accomplished, "accomplished", JsonFieldType::Boolean, JsonFieldPresence::Optional},
        {fieldTarget(&readRewardSpaceIds), "ids", JsonFieldType::NullableArrayCallback, JsonFieldPresence::Optional},
    };
    return ExtractionHelper::ExtractContent(config, object.getItems(), &reward);
}

bool readRewardRequiredForActions(const Json& array, void* content)
{
    ProgressionsHelper::RequirementWarnings warnings;
    warnings.unbound = "RewardInfo was unable to parse the requirementForAction value: ";
    warnings.invalidSpace = "RewardInfo was unable to parse the spaceId value for the requirement: ";
    warnings.nullSpaceIsInvalid = true;
    ProgressionsHelper::readRequirements(array, static_cast<RewardInfo*>(content)->m_requiredForActions, warnings);
    return true;
}

// The reward's consumable data, created with the first value the service gave.
ConsumableInfo& rewardConsumable(RewardInfo& reward)
{
    if (!reward.m_consumableInfo.isSpecified())
        reward.m_consumableInfo = ConsumableInfo();
    return reward.m_consumableInfo.value();
}

// The consumable values the binder read; an integer of -1, like an absent key, gives nothing.
struct RewardConsumableRead {
    std::int32_t typeId = INT_MIN;
    const char* typeName = nullptr;
    const char* startDate = nullptr;
    const char* endDate = nullptr;
    std::int32_t daysLeft = kRewardIntegerAbsent;
    std::int32_t timeFrameLimitInDays = kRewardIntegerAbsent;
    std::int32_t quantityLimit = kRewardIntegerAbsent;
    std::int32_t constraintId = kRewardIntegerAbsent;
    const char* constraintName = nullptr;
    std::int32_t quantityPurchased = kRewardIntegerAbsent;
    std::int32_t quantityUsed = kRewardIntegerAbsent;
};

void storeRewardInteger(RewardInfo& reward, std::int32_t value, Optional<int> ConsumableInfo::*field)
{
    if (value != kRewardIntegerAbsent)
        rewardConsumable(reward).*field = value;
}

void storeRewardDate(RewardInfo& reward, const char* text, Optional<DateTime> ConsumableInfo::*field)
{
    if (text != nullptr)
        rewardConsumable(reward).*field = DateTimeHelper::parseDateISO8601(String(text));
}

void storeRewardConsumable(RewardInfo& reward, const RewardConsumableRead& read)
{
    if (read.typeId != INT_MIN)
        rewardConsumable(reward).m_consumableTypeId = read.typeId;
    if (read.typeName != nullptr)
        rewardConsumable(reward).m_consumableTypeName = read.typeName;
    storeRewardDate(reward, read.startDate, &ConsumableInfo::m_startDate);
    storeRewardDate(reward, read.endDate, &ConsumableInfo::m_endDate);
    storeRewardInteger(reward, read.daysLeft, &ConsumableInfo::m_daysLeft);
    storeRewardInteger(reward, read.timeFrameLimitInDays, &ConsumableInfo::m_timeFrameLimitInDays);
    storeRewardInteger(reward, read.quantityLimit, &ConsumableInfo::m_quantityLimit);
    storeRewardInteger(reward, read.constraintId, &ConsumableInfo::m_consumableConstraintId);
    if (read.constraintName != nullptr)
        rewardConsumable(reward).m_consumableConstraintName = String(read.constraintName);
    storeRewardInteger(reward, read.quantityPurchased, &ConsumableInfo::m_quantityPurchased);
    storeRewardInteger(reward, read.quantityUsed, &ConsumableInfo::m_quantityUsed);
}

}  // namespace

bool RewardInfoPrivate::extractData(const Json& json, const String& movieBaseUrl, RewardInfo& reward)
{
    reward.m_kind = 1;
    std::int32_t typeCode = 0;
    RewardConsumableRead consumable;
    const JsonFieldBinding config[] = {
        {&reward.m_id, "id", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&reward.m_name, "name", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&reward.m_description, "description", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&reward.m_instruction, "instruction", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&reward.m_value, "value", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {fieldTarget(&ProgressionsHelper::parseImages<RewardInfo>), "images", JsonFieldType::NullableArrayCallback,
         JsonFieldPresence::Mandatory},
        {fieldTarget(&ProgressionsHelper::parseTags<RewardInfo>), "tags", JsonFieldType::NullableArrayCallback,
         JsonFieldPresence::Mandatory},
        {fieldTarget(&ProgressionsHelper::parseGroups<RewardInfo>), "groups", JsonFieldType::NullableArrayCallback,
         JsonFieldPresence::Mandatory},
        {fieldTarget(&readRewardRequiredActions), "requiredActions", JsonFieldType::NullableObjectCallback,
         JsonFieldPresence::Mandatory},
        {fieldTarget(&readRewardRequiredSpaces), "requiredSpaces", JsonFieldType::NullableObjectCallback,
         JsonFieldPresence::Mandatory},
        {fieldTarget(&readRewardRequiredForActions), "requiredForActions", JsonFieldType::NullableArrayCallback,
         JsonFieldPresence::Mandatory},
        {fieldTarget(&storeObjectOrEmpty<RewardInfo, &RewardInfo::m_obj>), "obj", JsonFieldType::NullableObjectCallback,
         JsonFieldPresence::Optional},
        {&reward.m_isOwned, "isOwned", JsonFieldType::Boolean, JsonFieldPresence::Optional},
        {&typeCode, "typeId", JsonFieldType::Integer, JsonFieldPresence::Optional},
        {&reward.m_rewardLocation, "rewardLocation", JsonFieldType::String, JsonFieldPresence::Optional},
        {&consumable.typeId, "consumableTypeId", JsonFieldType::Integer, JsonFieldPresence::Optional},
        {&consumable.typeName, "consumableTypeName", JsonFieldType::RawText, JsonFieldPresence::Optional},
        {&consumable.startDate, "startDate", JsonFieldType::RawText, JsonFieldPresence::Optional},
        {&consumable.endDate, "endDate", JsonFieldType::RawText, JsonFieldPresence::Optional},
        {&consumable.daysLeft, "daysLeft", JsonFieldType::Integer, JsonFieldPresence::Optional},
        {&consumable.timeFrameLimitInDays, "timeFrameLimitInDays", JsonFieldType::Integer, JsonFieldPresence::Optional},
        {&consumable.quantityLimit, "quantityLimit", JsonFieldType::Integer, JsonFieldPresence::Optional},
        {&consumable.constraintId, "consumableConstraintId", JsonFieldType::Integer, JsonFieldPresence::Optional},
        {&consumable.constraintName, "consumableConstraintName", JsonFieldType::RawText, JsonFieldPresence::Optional},
        {&consumable.quantityPurchased, "quantityPurchased", JsonFieldType::Integer, JsonFieldPresence::Optional},
        {&consumable.quantityUsed, "quantityUsed", JsonFieldType::Integer, JsonFieldPresence::Optional},
    };
    if (!ExtractionHelper::ExtractContent(config, json.getItems(), &reward))
        return false;
    if (typeCode != 0)
        reward.m_kind = typeCode == 2 ? 1 : 0;
    storeRewardConsumable(reward, consumable);
    ProgressionsHelper::prefixImages(reward, movieBaseUrl);
    return !reward.m_id.isEmpty() && !reward.m_name.isEmpty() && !reward.m_description.isEmpty() &&
           !reward.m_instruction.isEmpty() && reward.m_value != -1;
}

}  // namespace corservices
