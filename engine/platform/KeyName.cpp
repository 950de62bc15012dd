#include "engine/platform/KeyName.h"

#include "platform/system/KeyNames.h"

std::string GetKeyName(uint32_t virtualKey)
{
    std::string name = platform::KeyNameOfVirtualKey(virtualKey);
    return name.empty() ? "[Error]" : name;
}
