// A list of texts the game sends about the player so that the services can assign it to populations.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/String.h>

namespace corservices {

struct CORSERVICES_API DynamicPopulationCustomDataMultiValues {
    DynamicPopulationCustomDataMultiValues(const String& key, const Vector<String>& values)
        : m_key(key), m_values(values)
    {
    }

    String m_key;
    Vector<String> m_values;
};

}  // namespace corservices
