// The stat card enumerations read from the stats service's texts.
#pragma once

#include "corservices/core/types/TypesPrivate_BF.h"

namespace corservices {

namespace TypesPrivate_BF {
// The text in any letter case; false (logged, `out` unchanged) for a text that names no value.
bool getFormatTypeFromString(const String& text, StatFormatType::Enum& out);
bool getSemanticFromString(const String& text, StatSemanticType::Enum& out);
bool getSortFromString(const String& text, StatSortType::Enum& out);
}  // namespace TypesPrivate_BF

}  // namespace corservices
