// One candidate of an offer's dynamic item group: the tags an item is drawn by, the quantities and the chance, and
// what is given when nothing is drawn.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Optional.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API OfferPossibleItem {
    struct Default {
        Vector<String> m_tags;
        std::int32_t m_maximumQuantity = 0;
        std::int32_t m_minimumQuantity = 0;
    };

    Vector<String> m_tags;
    std::int32_t m_minimumQuantity = 0;
    std::int32_t m_maximumQuantity = 0;
    double m_probability = 0.0;
    Optional<Default> m_default;
};

}  // namespace corservices
