// The riding gorilla (10066), whose body the feet layer draws itself: its punch 126 flashes from its fist to
// the punched point. The object carries no item id of its own, so that no layer pass picks it.
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class RidingGorillaRenderObject : public CustomAnimatedRenderObject {
public:
    static constexpr int32_t kFlashEffect = 467;
    static constexpr int32_t kFlashHitEffect = 468;

    RidingGorillaRenderObject();

    void Init() override;
    void Update() override;
    bool IsCustomAnimationVisible() override;
};
