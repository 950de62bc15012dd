// The field mecha med kit (chest 10774).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class SurfaceAnim;

// A chest kit drawn from two frame tables (behind the body from its extra sheet, in front from its
// own), puffing its effect (174) while state bit 0x200000 is set.
class FieldMechaMedKitRenderObject : public GenericAvatarRenderObject {
public:
    FieldMechaMedKitRenderObject();

    void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                     bool firstPass) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;

    SurfaceAnim* m_extraTexture = nullptr;
};
