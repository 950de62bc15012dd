// The frames wings (7196) and the frames wings with a half list per facing (9190).
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <vector>

// A mirrored pair from the record's lists (punching and in the air lists of their own), with a trail
// (132) on the back emitter while the avatar moves.
class FramesWingsRenderObject : public GenericAvatarRenderObject {
public:
    FramesWingsRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    bool UsesEffectPosition() override { return true; }

    std::vector<ItemCell> m_punchFrames;
};

// Wings whose record list holds a right-facing half and a left-facing half; the second list gives a
// front part relative to the first cell.
class FramesWingsRenderObject2 : public GenericAvatarRenderObject {
public:
    FramesWingsRenderObject2();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;

    int32_t m_frameBase = 0;
    int32_t m_halfFrameCount = 0;
};
