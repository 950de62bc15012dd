// The trick-or-treat troll (feet 11310).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

class TrickOrTreatTrollRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        int32_t m_motionRow = 0;
        // Kept for the troll's two effects, which it does not start.
        EmitterHandle m_handleA{-1, 961};
        EmitterHandle m_handleB{-1, 962};
    };

    TrickOrTreatTrollRenderObject();

    void Init() override;
    void Update() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
