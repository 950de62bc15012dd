// The robotic aura (back 6144): mechanical wings either side of the avatar, tinted through a colour
// palette, with the back-slot emitter following the wings. Each avatar's wings are its
// AuroraWingsLogics; this object lends them its sheet, transform and scale.
#pragma once

#include "itemrender/AttackFrameHatRenderObject.h"
#include "itemrender/kit/AvatarRenderObjectWithLogics.h"
#include "itemrender/kit/FrameCycle.h"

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

// The wing cells by animation state: 0 standing, 1 moving, 2 in the air; another state gives 0's.
const std::vector<ItemCell>& GetAuraWingsFrames(int32_t animState);
