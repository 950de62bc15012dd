// Reading product mappings.
#include "corservices/services/secondaryStore/StoreItemsMappingPrivate.h"

#include "corservices/core/json/ExtractionHelper.h"

namespace corservices {

namespace {

// A repeated item keeps its last multiplier.
bool readMappedStoreItems(const Json& member, void* content)
{
    StoreItemsMapping& mapping = *static_cast<StoreItemsMapping*>(content);
    for (const Json& element : member.getValueArray()) {
        const char* itemId = nullptr;
        std::int32_t multiplier = 0;
        const JsonFieldBinding fields[] = {
            {&itemId, "itemId", JsonFieldType::RawText, JsonFieldPresence::Mandatory},
            {&multiplier, "multiplier", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        };
        if (!ExtractionHelper::ExtractContent(fields, element.getItems(), nullptr))
            return false;
        mapping.m_items[StoreItemId(String(itemId))] = multiplier;
    }
    return true;
}

bool readStoreMappingList(const Json& member, void* content)
{
    Vector<StoreItemsMapping>& mappings = *static_cast<Vector<StoreItemsMapping>*>(content);
    const Vector<Json> elements = member.getValueArray();
    mappings.reserve(elements.size());
    for (const Json& element : elements) {
        StoreItemsMapping mapping;
        if (!StoreItemsMappingPrivate::extractData(element, mapping))
            return false;
        mappings.push_back(mapping);
    }
    return true;
}

}  // namespace

bool StoreItemsMappingPrivate::extractData(const Json& json, StoreItemsMapping& mapping)
{
    const char* name = nullptr;
    const JsonFieldBinding fields[] = {
        {&mapping.m_primaryStoreItemId, "primaryStoreItemId", JsonFieldType::String, JsonFieldPresence::Mandatory},
        {&name, "name", JsonFieldType::RawText, JsonFieldPresence::Optional},
        {fieldTarget(readMappedStoreItems), "items", JsonFieldType::ArrayCallback, JsonFieldPresence::Mandatory},
    };
    const bool bound = ExtractionHelper::ExtractContent(fields, json.getItems(), &mapping);
    if (name)
        mapping.m_name = String(name);
    return bound;
}

bool StoreItemsMappingPrivate::extractMappings(const Json& json, Vector<StoreItemsMapping>& mappings)
{
    const JsonFieldBinding fields[] = {
        {fieldTarget(readStoreMappingList), "mappings", JsonFieldType::ArrayCallback, JsonFieldPresence::Mandatory},
    };
    return ExtractionHelper::ExtractContent(fields, json.getItems(), &mappings);
}

}  // namespace corservices
