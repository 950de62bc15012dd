// The radical rider shoes (10878).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

class AvatarRenderData;

// Fetched through GetState on each use, so the handles last between updates and OnUnequip can find
// what to stop.
struct RadicalRiderData : AvROState {
    // Pool slots of the rear (742) and front (743) emitters, -1: none.
    EmitterHandle m_rearEmitter;
    EmitterHandle m_frontEmitter;
};

// Adds emitters to the base class and overrides no drawing method.
class RadicalRiderRenderObject : public GenericAvatarRenderObject {
public:
    RadicalRiderRenderObject();

    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;
    // Answers false whatever slot is asked about.
    bool ReplacesDefaultLayer(int32_t slot) override;

    std::shared_ptr<RadicalRiderData> GetState(AvatarRenderData* d) const;
};
