// The pineapple chakrams (hand 10886): three spinning rings on tilted ellipses that pass behind and in front
// of the avatar.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

class PineappleChakramRenderObject : public GenericAvatarRenderObject {
public:
    // The time the rings have turned since they were put on, counted once per tick.
    struct State : AvROState {
        uint32_t lastTick = 0;
        int32_t elapsedMS = 0;
    };

    PineappleChakramRenderObject();

    void Update() override;
    void RenderUnderAvatar(float x, float y, uint32_t tint) override;
    void RenderFront(float x, float y, uint32_t tint) override;
    bool OnEquipNewItem(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_chakramSurface = nullptr;

private:
    // The rings on the side of the avatar this pass draws (behind: sine below 0).
    void RenderOrbits(uint32_t tint, bool behind);
};
