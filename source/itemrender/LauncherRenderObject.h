// The launchers (hand 10442 and 10800).
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// A held launcher that bobs with the walk, recoils while punching and is held level in the aiming
// pose; variant 1 (10800) is held at -112 degrees and upside down while punching.
class LauncherRenderObject : public GenericAvatarRenderObject {
public:
    explicit LauncherRenderObject(int32_t itemId);

    void RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item, float angle,
                            bool facingLeft) override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;

    // Back arm strictly between -40 and -20 degrees and front arm strictly between -5 and 15.
    bool IsAimPose() const;

    // 0 for 10442, 1 for 10800.
    int32_t m_variant = 0;
};

// The launcher object of 10442 or 10800, owned by the caller; null for any other id.
AvatarRenderObject* CreateLauncherRenderObject(int32_t itemId);
