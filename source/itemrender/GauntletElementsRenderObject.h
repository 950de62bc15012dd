// The elemental gauntlets (hand 6866-6878): a gauntlet on each hand, drawn with the avatar's arms
// (kit/ArmPainter), an outline glow when the item's flags ask for one, a tinted emitter (96) that
// follows the front hand, and bursts of seven effects with a sound when the wearer dies and six when
// it comes back. 6874 leaves out the respawn burst and the hand emitter; 6866 all three.
//
// Per avatar, in the record's working fields: the last front-hand point and a count of front-hand
// draws since the last effects update (the emitter moves only after a drawn frame), and the pool
// slots of the death and respawn bursts, each moved with the avatar until its own lifetime ends.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class GauntletElementsRenderObject : public GenericAvatarRenderObject {
public:
    static constexpr int32_t kHandEffect = 96;

    explicit GauntletElementsRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item, float angle,
                            bool facingLeft) override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void OnKilled(AvatarRenderData* d, float x, float y) override;
    void OnRespawned(AvatarRenderData* d) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    bool UsesEffectPosition() override { return true; }
};

// Death burst and sound only.
class GauntletElementsRenderObject_WithoutSpawn : public GauntletElementsRenderObject {
public:
    using GauntletElementsRenderObject::GauntletElementsRenderObject;

    void OnRespawned(AvatarRenderData* d) override { m_pAvatarRenderData = d; }
    void UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool) override { m_pAvatarRenderData = d; }
};

// Neither burst, no sound, no hand emitter.
class GauntletElementsRenderObject_WithoutSpawnAndDeath : public GauntletElementsRenderObject {
public:
    using GauntletElementsRenderObject::GauntletElementsRenderObject;

    void OnKilled(AvatarRenderData*, float, float) override {}
    void OnRespawned(AvatarRenderData* d) override { m_pAvatarRenderData = d; }
    void UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool) override { m_pAvatarRenderData = d; }
};
