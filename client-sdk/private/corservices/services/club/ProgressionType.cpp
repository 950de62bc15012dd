// Progression kind names.
#include <corservices/services/club/ProgressionType.h>

#include "corservices/core/types/EnumNameTable.h"
#include "corservices/core/types/EnumValueFromName.h"

namespace corservices {

namespace {

constexpr const char* kNames[] = {"Condition", "XP", "Unit"};
constexpr int kCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
static_assert(kCount == ProgressionType::Unit + 1, "one name per kind");

}  // namespace

const char* ProgressionType::getString(Enum value)
{
    return enumName(kNames, value, "INVALID_ENUM_VALUE");
}

ProgressionType::Enum ProgressionType::getEnumValue(const char* text)
{
    return enumValueFromName<ProgressionType>(text, 0, kCount);
}

}  // namespace corservices
