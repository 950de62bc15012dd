// Display names of the friend platforms.
#include <corservices/core/types/FriendPlatform.h>

#include "corservices/core/types/EnumNameTable.h"

namespace corservices {

namespace {

constexpr const char* kNames[] = {"XBL", "PSN", "WiiU", "Switch", "None"};

}  // namespace

const char* FriendPlatform::getString(Enum value)
{
    return enumName(kNames, value, "Unknown Friend Platform");
}

}  // namespace corservices
