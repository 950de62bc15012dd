// The avatar lab's host; see AvatarLabHost.h.
#include "tests/support/avatar/AvatarLabHost.h"

namespace testsupport {

bool AvatarLabHost::ReadAppSetting(const std::string& name, float* value) const
{
    if (!hasApp)
        return false;
    *value = settings[name];
    return true;
}

void AvatarLabHost::Advance(uint32_t ms)
{
    nowTick += ms;
    systemTick += ms;
    gameTick += ms;
    deltaMs = static_cast<int32_t>(ms);
}

}  // namespace testsupport
