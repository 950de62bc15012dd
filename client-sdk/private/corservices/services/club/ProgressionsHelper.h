// The picture, group and tag lists that rewards and progression items share: each element an object of two
// texts; an element without both is logged and skipped, never failing the record that holds the list.
#pragma once

#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/json/Json.h>
#include <corservices/services/club/ProgressionItems.h>

#include <type_traits>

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

// How a requirement list reports the elements it leaves out; a null text leaves them out silently.
struct RequirementWarnings {
    // An element without its keys.
    const char* unbound = nullptr;
    // An element whose space is not a valid id.
    const char* invalidSpace = nullptr;
    // Whether a null "spaceId" counts as an invalid space (reported) or is left out silently.
    bool nullSpaceIsInvalid = false;
};

// The elements of `array` whose "spaceId" is a valid id, into `requirements` (cleared first): "id" and "spaceId"
// (texts or null), and "accomplished" (true or false) for an ActionRequirement, all required.
template <class Element>
void readRequirements(const Json& array, Vector<Element>& requirements, const RequirementWarnings& warnings)
{
    requirements.clear();
    requirements.reserve(static_cast<std::size_t>(array.getItemsCount()));
    for (const Json& item : array.getItems()) {
        Element requirement;
        const char* spaceId = nullptr;
        JsonFieldBinding config[] = {
            {&requirement.m_id, "id", JsonFieldType::NullableString, JsonFieldPresence::Mandatory},
            {&spaceId, "spaceId", JsonFieldType::NullableRawText, JsonFieldPresence::Mandatory},
            {nullptr, "accomplished", JsonFieldType::Boolean, JsonFieldPresence::Mandatory},
        };
        std::size_t fields = 2;
        if constexpr (std::is_same_v<Element, ActionRequirement>) {
            config[2].target = &requirement.m_accomplished;
            fields = 3;
        }
        const char* warning = nullptr;
        if (!ExtractionHelper::ExtractContent(config, fields, item.getItems(), nullptr)) {
            warning = warnings.unbound;
        } else if (spaceId != nullptr || warnings.nullSpaceIsInvalid) {
            requirement.m_spaceId = SpaceId(String(spaceId ? spaceId : ""));
            if (requirement.m_spaceId.isValid())
                requirements.push_back(requirement);
            else
                warning = warnings.invalidSpace;
        }
        if (warning != nullptr)
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::Club, warning << item.renderContent(Json::Unformatted));
    }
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
