// Reading a catalogue item.
#include <corservices/services/secondaryStore/StoreItem.h>

#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/services/secondaryStore/StoreTagList.h"

#include <corservices/core/types/DateTimeHelper.h>

namespace corservices {

namespace {

// A bad tag list leaves the item without tags rather than refusing it.
bool readStoreItemTags(const Json& member, void* content)
{
    if (!readStoreTagTexts(member, static_cast<StoreItem*>(content)->m_tags)) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::SecondaryStore,
                        "List of tags is incorrect. Cannot parse StoreItem");
    }
    // True even after a bad list, since false would refuse the item. The "tags" key itself is
    // still mandatory.
    return true;
}

}  // namespace

// Fills the item from one JSON object. Ids and the date are first taken as text and converted once
// the extraction has succeeded.
bool StoreItem::parseJson(const Json& json)
{
    m_duration = 0;
    const char* itemId = nullptr;
    const char* spaceId = nullptr;
    const char* lastModified = nullptr;
    std::int32_t duration = 0;
    std::int32_t maximumQuantity = 0;
    const JsonFieldBinding fields[] = {
        {&itemId, "itemId", JsonFieldType::RawText, JsonFieldPresence::Mandatory},
        {&spaceId, "spaceId", JsonFieldType::RawText, JsonFieldPresence::Mandatory},
        {&m_type, "type", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&m_nameId, "nameId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&duration, "duration", JsonFieldType::NullableInteger, JsonFieldPresence::Mandatory},
        {&m_revision, "revision", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&lastModified, "lastModified", JsonFieldType::RawText, JsonFieldPresence::Mandatory},
        {&maximumQuantity, "maximumQuantity", JsonFieldType::Integer, JsonFieldPresence::Optional},
        {fieldTarget(readStoreItemTags), "tags", JsonFieldType::ArrayCallback, JsonFieldPresence::Mandatory},
        {fieldTarget(storeObjectOrEmpty<StoreItem, &StoreItem::m_obj>), "obj", JsonFieldType::NullableObjectCallback,
         JsonFieldPresence::Mandatory},
    };
    // The type, name id and revision are bound straight to members, so a failed read can leave
    // some of them changed. Use the item only when true is returned.
    if (!ExtractionHelper::ExtractContent(fields, json.getItems(), this))
        return false;
    m_duration = duration;
    m_itemId = StoreItemId(String(itemId));
    m_spaceId = SpaceId(String(spaceId));
    m_lastModified = DateTimeHelper::parseDateISO8601(String(lastModified));
    // Only a positive quantity is stored: 5 is kept, while 0, a negative number or a missing key
    // leaves the member as it was.
    if (maximumQuantity > 0)
        m_maximumQuantity = maximumQuantity;
    // Present keys aren't enough: an item whose date can't be parsed is refused here, although its
    // members are already set.
    return m_itemId.isValid() && m_spaceId.isValid() && m_lastModified.isValid();
}

}  // namespace corservices
