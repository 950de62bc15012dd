// Hand items that only add particles to the generic drawing: the particle pets (10600 to 10614,
// one object per item, each showing its own cell), whose sparkles rise at the avatar's pet, and the
// particle tester (9726), which fires an effect from the hand once per punch.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <memory>

class ParticlePetRenderObject : public GenericAvatarRenderObject {
public:
    explicit ParticlePetRenderObject(int32_t itemId);

    void RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item, float angle,
                            bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;

private:
    // One sparkle near the pet when `due` (the 0.3 s timer fired this frame).
    void EmitPetParticles(const AvatarRenderData& d, bool due) const;
};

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
