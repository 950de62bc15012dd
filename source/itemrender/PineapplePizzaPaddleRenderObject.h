// The pineapple pizza paddle (hand 10888), whose pizza advances with each pizza punch and steams while the
// avatar stands.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

class PineapplePizzaPaddleRenderObject : public GenericAvatarRenderObject {
public:
    PineapplePizzaPaddleRenderObject();

    void Init() override;
    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
};
