// Four unrelated items: the pan flute (hand item 10816), which starts the dance emote after five idle
// seconds and is held to the mouth while dancing; the paper wasp pet (hand item 11284), drawn at the
// pet position and attacking the punch target with punch effect 229; the peacock wings (back item
// 10180), a mirrored pair flapping in the air and folded on the ground, shedding feathers while the
// avatar moves; and the pink bear suit (shirt 10648), a six-step shirt with two emitters while its
// hat (10650) is worn.
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <vector>

class SurfaceAnim;

class PanFluteRenderObject : public GenericAvatarRenderObject {
public:
    PanFluteRenderObject();

    void Init() override;
    void Update() override;
    void RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item, float angle,
                            bool facingLeft) override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
};

class PaperWaspPetRenderObject : public GenericAvatarRenderObject {
public:
    PaperWaspPetRenderObject();

    void Init() override;
    void RenderPet() override;
    bool HasPet() override { return true; }

    SurfaceAnim* m_petSurface = nullptr;
};

class PeacockWingsRenderObject : public CustomAnimatedRenderObject {
public:
    PeacockWingsRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    bool IsCustomAnimationVisible() override;

    std::vector<CL_Vec2<int32_t>> m_flapFrames;
    std::vector<CL_Vec2<int32_t>> m_foldedFrames;
};

class PinkBearSuitRenderObject : public GenericAvatarRenderObject {
public:
    PinkBearSuitRenderObject();

    void Init() override;
    void RenderShirt(float x, float y, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;
};
