// The picture, group and tag lists that rewards and progression items share: each element an object of two
// texts; an element without both is logged and skipped, never failing the record that holds the list.
#pragma once

#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/json/Json.h>
#include <corservices/services/club/ProgressionItems.h>

namespace corservices {

namespace ProgressionsHelper {

template <class Element>
void readElements(const Json& array, Vector<Element>& elements, const char* firstKey, String Element::*first,
                  const char* secondKey, String Element::*second, const char* warning)
{
    elements.reserve(elements.size() + static_cast<std::size_t>(array.getItemsCount()));
    for (const Json& item : array.getItems()) {
        Element element;
        const JsonFieldBinding config[] = {
            {&(element.*first), firstKey, JsonFieldType::String, JsonFieldPresence::Mandatory},
            {&(element.*second), secondKey, JsonFieldType::String, JsonFieldPresence::Mandatory},
        };
        if (ExtractionHelper::ExtractContent(config, item.getItems(), nullptr))
            elements.push_back(element);
        else
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::Club, warning << item.renderContent(Json::Unformatted));
    }
}

// Binder callbacks over the record `T` that holds the list (`content`). Always true.
template <class T>
bool parseImages(const Json& array, void* content)
{
    readElements(array, static_cast<T*>(content)->m_images, "type", &ProgressionImage::m_type, "url",
                 &ProgressionImage::m_url, "Unable to parse the image value: ");
    return true;
}

template <class T>
bool parseTags(const Json& array, void* content)
{
    readElements(array, static_cast<T*>(content)->m_tags, "id", &ProgressionTag::m_id, "name",
                 &ProgressionTag::m_name, "Unable to parse the tag value: ");
    return true;
}

template <class T>
bool parseGroups(const Json& array, void* content)
{
    readElements(array, static_cast<T*>(content)->m_groups, "id", &ProgressionGroup::m_id, "name",
                 &ProgressionGroup::m_name, "Unable to parse the group value: ");
    return true;
}

// The holder's image addresses with `base` in front (plain concatenation).
template <class T>
void prefixImages(T& holder, const String& base)
{
    for (ProgressionImage& image : holder.m_images)
        image.m_url = base + image.m_url;
}

}  // namespace ProgressionsHelper

}  // namespace corservices
