// The ambulance (hand 11076).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/KeyframeCurve.h"

#include <cstdint>

// A hand item in two layers: the light of the second pulses by a slow curve while idle and a fast
// one while punching, on the phase clock m_ambuLanceValue of the record.
class AmbuLanceRenderObject : public GenericAvatarRenderObject {
public:
    AmbuLanceRenderObject();

    void Init() override;
    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;

    KeyframeCurve m_idleCurve;
    KeyframeCurve m_punchCurve;
};
