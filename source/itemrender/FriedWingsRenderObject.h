// The fried wings (10178).
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <vector>

// A mirrored pair drawn about the avatar, flapping with its wing position in the air; sparkles (508)
// after two seconds of rest and wing sparks (509) while it moves. The idle clock and the last
// sparkles are the record's m_idleSinceTick, m_friedWingsValue1 and Value2.
class FriedWingsRenderObject : public CustomAnimatedRenderObject {
public:
    FriedWingsRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    bool IsCustomAnimationVisible() override;

    std::vector<ItemCell> m_airFrames;
    std::vector<ItemCell> m_groundFrames;
};
