// The recreational vehicle (10248, 10720), whose body the feet layer draws itself: its exhaust runs while it
// drives and puffs every 3 s while it stands. The object carries no item id of its own, so that no layer pass
// picks it.
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class RidableRvRenderObject : public GenericAvatarRenderObject {
public:
    static constexpr int32_t kExhaustEffect = 536;

    RidableRvRenderObject();

    void Init() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};
