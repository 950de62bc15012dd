// The cardboard Nessie (feet 10688).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <vector>

// A cardboard sea monster the avatar rides, with a ripple on the ground, a wake (682) while it moves
// on the ground and a splash when it lands; the record's m_cardboardNessie* fields hold the wake's
// slot and the splash latch.
class CardboardNessieRenderObject : public GenericAvatarRenderObject {
public:
    CardboardNessieRenderObject();

    void Init() override;
    void Update() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    std::vector<ItemCell> m_standCells;
    std::vector<ItemCell> m_moveCells;
    std::vector<ItemCell> m_rippleStillCells;
    std::vector<ItemCell> m_rippleMoveCells;
    SurfaceAnim* m_rippleTexture = nullptr;
};
