// The avatar lab's host with the render-object registry's objects in place of the test's own, for
// tests and benchmarks that draw avatars as the game does.
#pragma once

#include "avatar/AvatarRenderObjectRegistry.h"
#include "tests/support/avatar/AvatarLabHost.h"

namespace testsupport {

class RegistryAvatarLabHost : public AvatarLabHost {
public:
    AvatarRenderObject* GetRenderObject(int32_t itemId) override
    {
        return GetAvatarRenderObjectRegistry()->Get(itemId);
    }
    AvatarRenderObject* GetCombinedRenderObject(int32_t wornItemId, int32_t extraItemId) override
    {
        return GetAvatarRenderObjectRegistry()->GetCombined(wornItemId, extraItemId);
    }
};

}  // namespace testsupport
