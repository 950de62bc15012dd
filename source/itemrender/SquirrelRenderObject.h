// The squirrel (back 6754): an animated squirrel riding on the avatar's back, its cells chosen by
// the avatar's animation state, shedding small particles in every state but standing. The cell it
// drew last lives per avatar in the logics.
#pragma once

#include "avatar/AvatarRenderObjectLogics.h"
#include "itemrender/kit/AvatarRenderObjectWithLogics.h"
#include "itemrender/kit/FrameCycle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <vector>

class SquirrelRenderObject;

class SquirrelKingLogics : public AvatarRenderObjectLogics {
public:
    using AvatarRenderObjectLogics::AvatarRenderObjectLogics;

    // The cells of animation state `state`; a state without its own list takes state 0's.
    static const std::vector<ItemCell>& GetFramesForAnimState(int32_t state);

    // The squirrel at (x, y) from the sheet, pass scale and frame period of `object`, which the
    // logics borrow on every call.
    void Render(const SquirrelRenderObject& object, float x, float y, uint32_t color);
    // Up to one particle near the squirrel drawn at `p`.
    void SpawnTrailParticles(CL_Vec2<float> p) const;

    ItemCell m_currentCell{0, 0};
    // The squirrel's pivot in sheet pixels.
    CL_Vec2<float> m_pivot{18.0f, 11.0f};
};

class SquirrelRenderObject : public AvatarRenderObjectWithLogics<SquirrelKingLogics> {
public:
    SquirrelRenderObject();

    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
};
