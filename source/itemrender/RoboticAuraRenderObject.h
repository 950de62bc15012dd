// The robotic auras (back 6144 and its fourth model 7582): mechanical wings either side of the
// avatar, animated by its movement, with the back-slot emitter following the wings. The first tints
// its wings through a colour palette (its avatar's AuroraWingsLogics); the fourth model animates at
// its record's period and switches its emitter for wing jumps (AuroraWingsLogicsM4). Each object
// lends its avatars' logics its sheet, transform and scale.
#pragma once

#include "itemrender/AuroraWingsLogics.h"
#include "itemrender/kit/AvatarRenderObjectWithLogics.h"
#include "itemrender/kit/FrameCycle.h"

#include <array>
#include <cstdint>
#include <vector>

class RoboticAuraRenderObject : public AvatarRenderObjectWithLogics<AuroraWingsLogics> {
public:
    explicit RoboticAuraRenderObject(int32_t itemId);

    void OnLogicsCreated() override;
    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void OnUnequip(AvatarRenderData* d) override;
    // The palette the wings blend through.
    virtual const std::vector<uint32_t>& GetAuraColors() const;

protected:
    RoboticAuraRenderObject(int32_t clothingSlot, int32_t itemId);

    // The served avatar's logics, bound to this object; null without one.
    AuroraWingsLogics* BoundLogics();
};

class RoboticAuraRenderObjectM4;

// The fourth model's wings of one avatar: the cell they show, and their emitter (162, or 164 for a
// jump made with the wings).
class AuroraWingsLogicsM4 : public AvatarRenderObjectLogics {
public:
    AuroraWingsLogicsM4(AvatarRenderData* owner, int32_t itemId) : AvatarRenderObjectLogics(owner, itemId) {}

    void Bind(std::array<float, 9>* transform, SurfaceAnim* surface, ParticleEmitter* emitter,
              const CL_Vec2<float>* scale, RoboticAuraRenderObjectM4* renderObject);
    void Update();
    void Render(float x, float y, uint32_t color);
    void UpdateEffects();
    void OnUnequip();

    ItemCell m_cell{1, 1};
    std::array<float, 9>* m_pTransform = nullptr;
    SurfaceAnim* m_pSurface = nullptr;
    ParticleEmitter* m_pEmitter = nullptr;
    const CL_Vec2<float>* m_pScale = nullptr;
    RoboticAuraRenderObjectM4* m_pRenderObject = nullptr;
};

class RoboticAuraRenderObjectM4 : public AvatarRenderObjectWithLogics<AuroraWingsLogicsM4> {
public:
    explicit RoboticAuraRenderObjectM4(int32_t itemId);

    void OnLogicsCreated() override;
    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void OnUnequip(AvatarRenderData* d) override;

private:
    AuroraWingsLogicsM4* BoundLogics();
};

// The wing cells by animation state: 0 standing, 1 moving, 2 in the air; another state gives 0's.
const std::vector<ItemCell>& GetAuraWingsFrames(int32_t animState);
// The fourth model's: its wings also move while the avatar stands.
const std::vector<ItemCell>& GetAuraWingsFramesM4(int32_t animState);
