// Two winged-horse items: the pegasus lance (hand item 10922), drawn with a pulsing glow cell over
// it and circled by sparkles while the avatar punches; and the pegasus wings (back item 9760), a
// mirrored pair resting on the ground and flapping in the air, shedding feathers while airborne.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

// The particle manager's slot of a wearer's sparkles, -1 for none.
struct PegasusLanceData : AvROState {
    EmitterHandle sparkleSlot;
};

class PegasusLanceRenderObject : public GenericAvatarRenderObject {
public:
    PegasusLanceRenderObject();

    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<PegasusLanceData> GetState(AvatarRenderData* d) const;
};

class PegasusWingsRenderObject : public GenericAvatarRenderObject {
public:
    PegasusWingsRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    std::vector<CL_Vec2<int32_t>> m_flapFrames;
    std::vector<CL_Vec2<int32_t>> m_restFrames;

private:
    // The texture loads on the first call of any slot.
    void InitIfNeeded();
};
