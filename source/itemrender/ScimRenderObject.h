// The scim (9116, 9118, 9120, 9122).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class ScimRenderObject : public GenericAvatarRenderObject {
public:
    explicit ScimRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;

    // The leading frames of the list that draw the blade (the length of the record's second list).
    int32_t m_drawFrameCount = 0;
    // The rest after which the blade goes back, in ms.
    int32_t m_restDelayMs = 2000;
};
