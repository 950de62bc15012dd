// Reading store offers.
#include "corservices/services/secondaryStore/OfferSpacePrivate.h"

#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/services/secondaryStore/StoreTagList.h"

#include <corservices/core/types/DateTimeHelper.h>

namespace corservices {

namespace {

bool readOfferTags(const Json& member, void* content)
{
    if (!readStoreTagTexts(member, static_cast<OfferSpace*>(content)->m_tags)) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::SecondaryStore,
                        "List of tags is incorrect. Cannot parse OfferSpace");
    }
    return true;
}

bool readOfferElements(const Json& member, void* content)
{
    Vector<OfferElement>& elements = static_cast<OfferSpace*>(content)->m_items;
    const Vector<Json> items = member.getValueArray();
    elements.clear();
    elements.reserve(items.size());
    for (const Json& item : items) {
        OfferElement element;
        OfferElementPrivate::extractData(item, element);
        elements.push_back(element);
    }
    return true;
}

bool readOfferGroups(const Json& member, void* content)
{
    Vector<OfferDynamicItemsGroup>& groups = static_cast<OfferSpace*>(content)->m_dynamicItemsGroups;
    for (const Json& item : member.getValueArray()) {
        OfferDynamicItemsGroup group;
        if (!OfferDynamicItemsGroupPrivate::extractData(item, group)) {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::SecondaryStore,
                            "List of Dynamic Items Group is incorrect. Cannot parse OfferSpace");
            groups.clear();
            return false;
        }
        groups.push_back(group);
    }
    return true;
}

bool readOfferPossibleItems(const Json& member, void* content)
{
    Vector<OfferPossibleItem>& items = static_cast<OfferDynamicItemsGroup*>(content)->m_possibleItems;
    for (const Json& element : member.getValueArray()) {
        OfferPossibleItem item;
        if (!element.isTypeObject() || !OfferPossibleItemPrivate::extractData(element, item)) {
            items.clear();
            return false;
        }
        items.push_back(item);
    }
    return true;
}

bool readOfferPossibleItemTags(const Json& member, void* content)
{
    if (readStoreTagTexts(member, static_cast<OfferPossibleItem*>(content)->m_tags))
        return true;
    CORSERVICES_LOG(LogLevel::Error, LogCategory::SecondaryStore,
                    "List of tags is incorrect. Cannot parse OfferPossibleItem");
    return false;
}

// The default's tags are taken as texts whatever their type (a non-text gives the empty text).
bool readOfferDefaultTags(const Json& member, void* content)
{
    Vector<String>& tags = static_cast<OfferPossibleItem::Default*>(content)->m_tags;
    tags.clear();
    for (const Json& element : member.getValueArray())
        tags.push_back(element.isTypeString() ? element.getValueString() : String());
    return true;
}

bool readOfferDefault(const Json& member, void* content)
{
    OfferPossibleItem::Default read;
    const JsonFieldBinding fields[] = {
        {&read.m_maximumQuantity, "maximumQuantity", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&read.m_minimumQuantity, "minimumQuantity", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {fieldTarget(readOfferDefaultTags), "tags", JsonFieldType::NullableArrayCallback,
         JsonFieldPresence::Mandatory},
    };
    if (!ExtractionHelper::ExtractContent(fields, member.getItems(), &read))
        return false;
    static_cast<OfferPossibleItem*>(content)->m_default = read;
    return true;
}

// A date given as text is set, and must be one; null or an absent key leaves it unset.
bool setOfferDate(const char* text, Optional<DateTime>& date)
{
    if (!text)
        return true;
    date = DateTimeHelper::parseDateISO8601(String(text));
    return date.value().isValid();
}

}  // namespace

bool OfferSpacePrivate::extractData(const Json& json, OfferSpace& offer)
{
    const char* offerId = nullptr;
    const char* spaceId = nullptr;
    const char* lastModified = nullptr;
    const char* visibleStart = nullptr;
    const char* visibleEnd = nullptr;
    const char* applicableStart = nullptr;
    const char* applicableEnd = nullptr;
    const JsonFieldBinding fields[] = {
        {&offerId, "offerId", JsonFieldType::RawText, JsonFieldPresence::Mandatory},
        {&spaceId, "spaceId", JsonFieldType::RawText, JsonFieldPresence::Mandatory},
        {&offer.m_public, "public", JsonFieldType::Boolean, JsonFieldPresence::Mandatory},
        {&offer.m_type, "type", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&offer.m_partitionIndex, "partitionIndex", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&offer.m_nameId, "nameId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&offer.m_revision, "revision", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&visibleStart, "visibleStartDate", JsonFieldType::NullableRawText, JsonFieldPresence::Optional},
        {&visibleEnd, "visibleEndDate", JsonFieldType::NullableRawText, JsonFieldPresence::Optional},
        {&applicableStart, "applicableStartDate", JsonFieldType::NullableRawText, JsonFieldPresence::Optional},
        {&applicableEnd, "applicableEndDate", JsonFieldType::NullableRawText, JsonFieldPresence::Optional},
        {&lastModified, "lastModified", JsonFieldType::RawText, JsonFieldPresence::Mandatory},
        {fieldTarget(readOfferTags), "tags", JsonFieldType::ArrayCallback, JsonFieldPresence::Mandatory},
        {fieldTarget(readOfferElements), "items", JsonFieldType::ArrayCallback, JsonFieldPresence::Mandatory},
        {fieldTarget(storeObjectOrEmpty<OfferSpace, &OfferSpace::m_obj>), "obj",
         JsonFieldType::NullableObjectCallback, JsonFieldPresence::Optional},
        {fieldTarget(readOfferGroups), "dynamicItemsGroups", JsonFieldType::ArrayCallback,
         JsonFieldPresence::Mandatory},
    };
    const bool bound = ExtractionHelper::ExtractContent(fields, json.getItems(), &offer);
    offer.m_offerId = offerId ? StoreOfferId(String(offerId)) : StoreOfferId();
    offer.m_spaceId = spaceId ? SpaceId(String(spaceId)) : SpaceId();
    offer.m_lastModified = lastModified ? DateTimeHelper::parseDateISO8601(String(lastModified)) : DateTime();
    bool datesValid = setOfferDate(visibleStart, offer.m_visibleStartDate);
    datesValid = setOfferDate(visibleEnd, offer.m_visibleEndDate) && datesValid;
    datesValid = setOfferDate(applicableStart, offer.m_applicableStartDate) && datesValid;
    datesValid = setOfferDate(applicableEnd, offer.m_applicableEndDate) && datesValid;
    return bound && datesValid && offer.m_offerId.isValid() && offer.m_spaceId.isValid();
}

bool OfferElementPrivate::extractData(const Json& json, OfferElement& element)
{
    const char* itemId = nullptr;
    const JsonFieldBinding fields[] = {
        {&itemId, "itemId", JsonFieldType::RawText, JsonFieldPresence::Mandatory},
        {&element.m_quantity, "quantity", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
    };
    ExtractionHelper::ExtractContent(fields, json.getItems(), &element);
    element.m_itemId = itemId ? StoreItemId(String(itemId)) : StoreItemId();
    return true;
}

bool OfferDynamicItemsGroupPrivate::extractData(const Json& json, OfferDynamicItemsGroup& group)
{
    const char* drawMode = nullptr;
    const JsonFieldBinding fields[] = {
        {&group.m_iterationCount, "iterationCount", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&drawMode, "drawMode", JsonFieldType::NullableRawText, JsonFieldPresence::Optional},
        {fieldTarget(readOfferPossibleItems), "possibleItems", JsonFieldType::ArrayCallback,
         JsonFieldPresence::Mandatory},
    };
    const bool bound = ExtractionHelper::ExtractContent(fields, json.getItems(), &group);
    if (drawMode)
        group.m_drawMode = String(drawMode);
    return bound;
}

bool OfferPossibleItemPrivate::extractData(const Json& json, OfferPossibleItem& item)
{
    const JsonFieldBinding fields[] = {
        {fieldTarget(readOfferPossibleItemTags), "tags", JsonFieldType::ArrayCallback, JsonFieldPresence::Mandatory},
        {fieldTarget(readOfferDefault), "default", JsonFieldType::NullableObjectCallback,
         JsonFieldPresence::Optional},
        {&item.m_minimumQuantity, "minimumQuantity", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&item.m_maximumQuantity, "maximumQuantity", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&item.m_probability, "probability", JsonFieldType::Double, JsonFieldPresence::Mandatory},
    };
    return ExtractionHelper::ExtractContent(fields, json.getItems(), &item);
}

}  // namespace corservices
