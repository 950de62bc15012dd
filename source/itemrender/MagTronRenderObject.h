// The MagTron shoes (6376).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <memory>

// Two-row feet with a two-frame walk of each wearer's own, and an effect that tells the local
// player from the others.
class MagTronRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        // The walk frame the avatar shows; it keeps the last one while the avatar stands.
        int32_t m_walkFrame = 0;
    };

    explicit MagTronRenderObject(int32_t itemId);

    void Update() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
