// The pharaoh's pendant (chest 11324), drawn in the chest layer with cells of its own, glowing while the
// avatar punches.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <memory>

class AvatarRenderData;

class PharaohsPendantRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        float m_glow = 0.0f;
    };

    PharaohsPendantRenderObject();

    void Init() override;
    void Update() override;
    void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                     bool firstPass) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
