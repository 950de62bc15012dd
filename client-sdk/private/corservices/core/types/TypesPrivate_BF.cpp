// Name tables of the stat-description enumerations.
#include "corservices/core/types/TypesPrivate_BF.h"

#include "corservices/core/types/EnumNameTable.h"

namespace corservices {

namespace {

constexpr const char* kFormatTypeNames[] = {"String",     "Integer",       "Decimal",     "Currency",
                                            "Percentage", "ShortTimespan", "LongTimespan"};
constexpr const char* kSemanticNames[] = {"Cumulative", "Tier", "Best"};
constexpr const char* kSortNames[] = {"Ascending", "Descending"};

}  // namespace

namespace TypesPrivate_BF {

String getFormatTypeString(StatFormatType::Enum value)
{
    return String(enumName(kFormatTypeNames, value, ""));
}

String getSemanticString(StatSemanticType::Enum value)
{
    return String(enumName(kSemanticNames, value, ""));
}

String getSortString(StatSortType::Enum value)
{
    return String(enumName(kSortNames, value, ""));
}

}  // namespace TypesPrivate_BF

}  // namespace corservices
