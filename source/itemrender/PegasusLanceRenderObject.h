// The pegasus lance (hand item 10922).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

// The particle manager's slot of a wearer's sparkles, -1 for none.
struct PegasusLanceData : AvROState {
    // Kept per wearer, so cleaning up after one avatar leaves the sparkles of others running.
    EmitterHandle sparkleSlot;
};

class PegasusLanceRenderObject : public GenericAvatarRenderObject {
public:
    PegasusLanceRenderObject();

    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    // UpdateEffects calls this for the plain form on each pass, so it has to cope with sparkles
    // that have already stopped.
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    // `d` must not be null, as it is dereferenced without a check.
    std::shared_ptr<PegasusLanceData> GetState(AvatarRenderData* d) const;
};
