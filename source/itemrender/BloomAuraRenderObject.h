// The bloom aura (back 10726).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <vector>

// A flower under the avatar that opens while it punches and closes after, with a pulsing glow and a
// trail (726) while it walks; the record's m_bloomAura* fields hold its state.
class BloomAuraRenderObject : public GenericAvatarRenderObject {
public:
    BloomAuraRenderObject();

    void Init() override;
    void RenderUnderAvatar(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    std::vector<ItemCell> m_flowerFrames;
    ItemCell m_glowCell{2, 6};
};
