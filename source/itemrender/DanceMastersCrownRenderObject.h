// The dance master's crown (hat 6300).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <memory>
#include <vector>

// A hat that shows its record's second list and two effects while the avatar dances: 70 on the hat
// emitter (turning the other way at every start) and a managed 71 kept in the record's
// m_danceMastersCrownList.
class DanceMastersCrownRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        uint8_t m_danceSpinToggle = 0;
    };

    DanceMastersCrownRenderObject();

    void Init() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    void StartDanceEmitter(AvatarRenderData& d);
    void StopDanceEmitter(AvatarRenderData& d);
    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    std::vector<ItemCell> m_normalFrames;
    std::vector<ItemCell> m_danceFrames;
};
