// Mounts whose objects add the ride's effects: the riding cloud (feet 11168), drawn in two halves
// under the rider, that puffs behind it while it drifts; the recreational vehicle (10248, 10720) and
// the riding gorilla (10066), whose bodies the feet layer draws itself: the vehicle's exhaust runs
// while it drives and puffs every 3 s while it stands, and the gorilla's punch 126 flashes from its
// fist to the punched point. The vehicle and the gorilla carry no item id of their own, so that no
// layer pass picks them.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

class RidingCloudRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_emitter{-1, 870};
    };

    RidingCloudRenderObject();

    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};

class RidableRvRenderObject : public GenericAvatarRenderObject {
public:
    static constexpr int32_t kExhaustEffect = 536;

    RidableRvRenderObject();

    void Init() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};

class RidingGorillaRenderObject : public CustomAnimatedRenderObject {
public:
    static constexpr int32_t kFlashEffect = 467;
    static constexpr int32_t kFlashHitEffect = 468;

    RidingGorillaRenderObject();

    void Init() override;
    void Update() override;
    bool IsCustomAnimationVisible() override;
};
