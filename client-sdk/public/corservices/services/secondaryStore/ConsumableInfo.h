// The consumable data of a club reward: its consumable type and constraint, the quantities bought, used and
// allowed, and the period it may be used in.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Optional.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/String.h>

namespace corservices {

struct CORSERVICES_API ConsumableInfo {
    int m_consumableTypeId = 0;
    String m_consumableTypeName;
    Optional<int> m_consumableConstraintId;
    Optional<String> m_consumableConstraintName;
    Optional<int> m_quantityLimit;
    Optional<int> m_quantityPurchased;
    Optional<DateTime> m_startDate;
    Optional<DateTime> m_endDate;
    Optional<int> m_daysLeft;
    Optional<int> m_timeFrameLimitInDays;
    Optional<int> m_quantityUsed;
};

}  // namespace corservices
