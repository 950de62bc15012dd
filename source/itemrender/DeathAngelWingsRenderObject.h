// The death angel wings (back 9952).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <vector>

// Two dark wings beside the avatar, flapping with its wing position in the air, a trail (436) while
// it moves and wing emitters (435) in the air, in the record's m_deathAngelWingsId and Value slots.
class DeathAngelWingsRenderObject : public GenericAvatarRenderObject {
public:
    DeathAngelWingsRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    std::vector<ItemCell> m_airFrames;
    std::vector<ItemCell> m_groundFrames;
};
