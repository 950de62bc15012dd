// A number the game sends about the player so that the services can assign it to populations.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/String.h>

namespace corservices {

struct CORSERVICES_API DynamicPopulationCustomDataRange {
    DynamicPopulationCustomDataRange(const String& key, int value) : m_key(key), m_value(value) {}

    String m_key;
    int m_value;
};

}  // namespace corservices
