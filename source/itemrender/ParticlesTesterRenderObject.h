// The particle tester (9726).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <memory>

class ParticlesTesterRenderObject : public GenericAvatarRenderObject {
public:
    // Whether the wearer's next punch may fire: each avatar holding the tester punches on its own.
    struct State : AvROState {
        bool m_armed = true;
    };

    ParticlesTesterRenderObject();

    void Update() override;
    void OnUnequip(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};
