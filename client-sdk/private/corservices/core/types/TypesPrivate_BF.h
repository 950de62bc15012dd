// The English names of the stat-description enumerations, as the stats service exchanges them.
#pragma once

#include <corservices/core/types/StatFormatType.h>
#include <corservices/core/types/StatSemanticType.h>
#include <corservices/core/types/StatSortType.h>
#include <corservices/core/types/String.h>

namespace corservices {

namespace TypesPrivate_BF {

// Each gives the empty text for a value outside its table.
String getFormatTypeString(StatFormatType::Enum value);
String getSemanticString(StatSemanticType::Enum value);
String getSortString(StatSortType::Enum value);

}  // namespace TypesPrivate_BF

}  // namespace corservices
