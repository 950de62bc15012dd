// The sorcerer tunic (shirt 6892).
#pragma once

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObjectLogics.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/AvatarRenderObjectWithLogics.h"
#include "source/particles/EmitterHandle.h"
#include "source/particles/ParticleV2Vars.h"

#include <cstdint>

// Declared ahead because the logics take the render object by reference, while the render object
// needs the complete logics class as its template argument.
class SorcererTunicRenderObject;

// One avatar's tunic colour and punch sparks.
class SorcererTunicOfMysteryLogics : public AvatarRenderObjectLogics {
public:
    using AvatarRenderObjectLogics::AvatarRenderObjectLogics;

    // The colour of the block underfoot, or the tunic's own.
    void Update();
    void Render(const SorcererTunicRenderObject& tunic, float x, float y, uint32_t clothes, bool facingLeft) const;
    void UpdateEffects(const SorcererTunicRenderObject& tunic);
    // Runs on each effects update in a plain form as well as on unequip, so it must cope with
    // emitters that have already stopped.
    void Stop();

    EmitterHandle m_punchEmitterSlot;
    // The packed form tints the drawn cell and m_color tints the emitters; Update writes both
    // together, and a new colour source has to keep them in step.
    uint32_t m_colorWord = 0xFFFFFFFF;
    ParticleColor m_color{0.0f, 0.0f, 0.0f};
};

class SorcererTunicRenderObject : public AvatarRenderObjectWithLogics<SorcererTunicOfMysteryLogics> {
public:
    SorcererTunicRenderObject();

    void Update() override;
    void RenderShirt(float x, float y, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};
