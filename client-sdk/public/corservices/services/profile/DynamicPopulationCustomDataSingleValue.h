// A text the game sends about the player so that the services can assign it to populations.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/String.h>

namespace corservices {

struct CORSERVICES_API DynamicPopulationCustomDataSingleValue {
    DynamicPopulationCustomDataSingleValue(const String& key, const String& value) : m_key(key), m_value(value) {}

    String m_key;
    String m_value;
};

}  // namespace corservices
