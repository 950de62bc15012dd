// Reading progression items through the field binder: one reader over the four kinds, which differ in how an
// item's numbers decide its kind and in the requirement lists they keep; and their text forms.
#include "corservices/services/club/ProgressionReaders.h"

#include "corservices/services/club/ProgressionsHelper.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/types/DateTimeHelper.h>
#include <corservices/core/types/StringStream.h>

#include <cstdint>
#include <type_traits>

namespace corservices {

namespace {

// The requirement members of an item, kept by each kind as it needs them.
struct ProgressionRequirementsRead {
    RequiredActions requiredActions;
    RequiredRewards requiredRewards;
    Vector<Requirement> requiredForActions;
    Vector<Requirement> requiredForRewards;
};

bool bindRequirementList(const Json& member, void* content)
{
    ProgressionRequirementsPrivate::parseRequirements(member, *static_cast<Vector<Requirement>*>(content));
    return true;
}

bool bindActionRequirementList(const Json& member, void* content)
{
    ProgressionRequirementsPrivate::parseActionRequirements(member, *static_cast<RequiredActions*>(content));
    return true;
}

// {"accomplished", "requirements"} of "requiredActions" or "requiredRewards"; `Required` says which.
template <class Required>
bool bindRequiredObject(const Json& member, void* content)
{
    Required& required = *static_cast<Required*>(content);
    JsonFieldCallback list = &bindRequirementList;
    void* listContent = &required.m_requirements;
    if constexpr (std::is_same_v<Required, RequiredActions>) {
        list = &bindActionRequirementList;
        listContent = &required;
    }
    bool accomplished = false;
    const JsonFieldBinding config[] = {
        {&accomplished, "accomplished", JsonFieldType::NullableBoolean, JsonFieldPresence::Optional},
    };
    ExtractionHelper::ExtractContent(config, member.getItems(), nullptr);
    required.m_accomplished = accomplished;
    const JsonFieldBinding lists[] = {
        {fieldTarget(list), "requirements", JsonFieldType::NullableArrayCallback, JsonFieldPresence::Optional},
    };
    ExtractionHelper::ExtractContent(lists, member.getItems(), listContent);
    return true;
}

// Each requirement member read into its own place of `read`; a member that is missing or unusable reads nothing.
void readProgressionRequirements(const Json& item, ProgressionRequirementsRead& read)
{
    const struct {
        const char* key;
        std::int32_t kind;
        JsonFieldCallback callback;
        void* content;
    } members[] = {
        {"requiredActions", JsonFieldType::ObjectCallback, &bindRequiredObject<RequiredActions>, &read.requiredActions},
        {"requiredRewards", JsonFieldType::ObjectCallback, &bindRequiredObject<RequiredRewards>, &read.requiredRewards},
        {"requiredForActions", JsonFieldType::NullableArrayCallback, &bindRequirementList, &read.requiredForActions},
        {"requiredForRewards", JsonFieldType::NullableArrayCallback, &bindRequirementList, &read.requiredForRewards},
    };
    for (const auto& member : members) {
        const JsonFieldBinding config[] = {
            {fieldTarget(member.callback), member.key, member.kind, JsonFieldPresence::Optional},
        };
        ExtractionHelper::ExtractContent(config, item.getItems(), member.content);
    }
}

// Whether the item's numbers make it of `Record`'s kind (-1: not given); what the kind keeps of them.
template <class Record>
bool setProgressionValues(Record& record, std::int32_t value, std::int32_t xp, bool isBadge)
{
    if constexpr (std::is_same_v<Record, ActionUnit>) {
        if (xp != -1)
            record.m_xp = static_cast<std::uint32_t>(xp);
        if (value < 1)
            return false;
        record.m_value = static_cast<std::uint32_t>(value);
        return true;
    } else if constexpr (std::is_same_v<Record, ActionXp>) {
        if (value > 0 || xp < 1)
            return false;
        record.m_xp = static_cast<std::uint32_t>(xp);
        return true;
    } else if constexpr (std::is_same_v<Record, BadgeInfo>) {
        return isBadge;
    } else {
        return !isBadge && value <= 0 && xp <= 0;
    }
}

template <class Record>
void setProgressionRequirements(Record& record, const ProgressionRequirementsRead& read)
{
    if constexpr (std::is_same_v<Record, BadgeInfo>) {
        record.m_requiredActions = read.requiredActions;
        record.m_requiredRewards = read.requiredRewards;
        record.m_requiredForRewards = read.requiredForRewards;
    } else {
        record.m_requiredForActions = read.requiredForActions;
        if constexpr (std::is_same_v<Record, ConditionInfo>)
            record.m_requiredForRewards = read.requiredForRewards;
    }
}

template <class Record>
bool parseProgression(const Json& item, const String& imageBase, Record& record)
{
    std::int32_t value = -1;
    std::int32_t xp = -1;
    bool isBadge = false;
    const JsonFieldBinding kindConfig[] = {
        {&xp, "xp", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&value, "value", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&isBadge, "isBadge", JsonFieldType::Boolean, JsonFieldPresence::Mandatory},
    };
    if (!ExtractionHelper::ExtractContent(kindConfig, item.getItems(), nullptr) ||
        !setProgressionValues(record, value, xp, isBadge))
        return false;
    const char* activationDate = nullptr;
    const char* completionDate = nullptr;
    const char* requiredSpace = nullptr;
    const JsonFieldBinding config[] = {
        {&record.m_id, "id", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&record.m_name, "name", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&record.m_description, "description", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&record.m_isCompleted, "isCompleted", JsonFieldType::Boolean, JsonFieldPresence::Mandatory},
        {&activationDate, "activationDate", JsonFieldType::NullableRawText, JsonFieldPresence::Optional},
        {&completionDate, "completionDate", JsonFieldType::NullableRawText, JsonFieldPresence::Optional},
        {fieldTarget(&ProgressionsHelper::parseImages<Record>), "images", JsonFieldType::NullableArrayCallback,
         JsonFieldPresence::Mandatory},
        {fieldTarget(&ProgressionsHelper::parseTags<Record>), "tags", JsonFieldType::NullableArrayCallback,
         JsonFieldPresence::Mandatory},
        {fieldTarget(&ProgressionsHelper::parseGroups<Record>), "groups", JsonFieldType::NullableArrayCallback,
         JsonFieldPresence::Mandatory},
        {fieldTarget(&storeObjectOrEmpty<Record, &Record::m_obj>), "obj", JsonFieldType::NullableObjectCallback,
         JsonFieldPresence::Optional},
        {&requiredSpace, "requiredSpace", JsonFieldType::NullableRawText, JsonFieldPresence::Mandatory},
    };
    const bool bound = ExtractionHelper::ExtractContent(config, item.getItems(), &record);
    ProgressionRequirementsRead requirements;
    readProgressionRequirements(item, requirements);
    setProgressionRequirements(record, requirements);
    if (activationDate != nullptr)
        record.m_activationDate = DateTimeHelper::parseDateISO8601(String(activationDate));
    if (record.m_isCompleted && completionDate != nullptr)
        record.m_completionDate = DateTimeHelper::parseDateISO8601(String(completionDate));
    if (requiredSpace != nullptr)
        record.m_requiredSpace = SpaceId(String(requiredSpace));
    if (bound)
        ProgressionsHelper::prefixImages(record, imageBase);
    return bound;
}

template <class Record>
bool readProgressionItem(const Json& item, const String& imageBase, Record& record)
{
    return parseProgression(item, imageBase, record) && !record.m_id.isEmpty() && !record.m_name.isEmpty() &&
           !record.m_description.isEmpty();
}

// The frame and the lines every kind prints; `numbers` writes the kind's own lines between.
template <class Record, class Numbers>
StringStream& writeProgressionItem(StringStream& stream, const char* title, const Record& record, Numbers numbers)
{
    stream << endl << ">>>> " << title << " [BEGIN] <<<<" << endl;
    stream << "name: " << record.m_name << endl;
    stream << "id: " << record.m_id << endl;
    stream << "description: " << record.m_description << endl;
    numbers(stream);
    stream << "isComplete: " << record.m_isCompleted << endl;
    stream << "activationDate: " << record.m_activationDate.value() << endl;
    stream << "completionDate: " << record.m_completionDate.value() << endl;
    stream << endl << ">>>> " << title << " [END] <<<<" << endl;
    return stream;
}

}  // namespace

void ProgressionRequirementsPrivate::parseRequirements(const Json& array, Vector<Requirement>& requirements)
{
    ProgressionsHelper::readRequirements(array, requirements, ProgressionsHelper::RequirementWarnings());
}

void ProgressionRequirementsPrivate::parseActionRequirements(const Json& array, RequiredActions& required)
{
    ProgressionsHelper::readRequirements(array, required.m_requirements, ProgressionsHelper::RequirementWarnings());
}

bool ActionUnitPrivate::extractData(const Json& item, const String& imageBase, ActionUnit& action)
{
    return readProgressionItem(item, imageBase, action) && action.m_value != kProgressionValueUnset &&
           action.m_xp != kProgressionValueUnset;
}

bool ActionXpPrivate::extractData(const Json& item, const String& imageBase, ActionXp& action)
{
    return readProgressionItem(item, imageBase, action) && action.m_xp != kProgressionValueUnset;
}

bool BadgeInfoPrivate::extractData(const Json& item, const String& imageBase, BadgeInfo& badge)
{
    return readProgressionItem(item, imageBase, badge);
}

bool ConditionInfoPrivate::extractData(const Json& item, const String& imageBase, ConditionInfo& condition)
{
    return readProgressionItem(item, imageBase, condition);
}

StringStream& operator<<(StringStream& stream, const ActionUnit& action)
{
    return writeProgressionItem(stream, "UnitActionInfo", action, [&action](StringStream& lines) {
        lines << "value: " << action.m_value << endl << "xp: " << action.m_xp << endl;
    });
}

StringStream& operator<<(StringStream& stream, const ActionXp& action)
{
    return writeProgressionItem(stream, "XPActionInfo", action,
                                [&action](StringStream& lines) { lines << "xp: " << action.m_xp << endl; });
}

StringStream& operator<<(StringStream& stream, const BadgeInfo& badge)
{
    return writeProgressionItem(stream, "BadgeInfo", badge, [](StringStream&) {});
}

StringStream& operator<<(StringStream& stream, const ConditionInfo& condition)
{
    return writeProgressionItem(stream, "ConditionInfo", condition, [](StringStream&) {});
}

}  // namespace corservices
