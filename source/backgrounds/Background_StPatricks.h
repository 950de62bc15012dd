// Green hills under a blue sky (background id 37): a sun, drifting clouds, shamrocks that fall and
// sway behind and in front of the world, and a music loop.
#pragma once

#include "source/backgrounds/Background_Customizable.h"

class Background_StPatricks : public Background_Customizable {
public:
    void Reset(bool refresh) override;
    void Update() override;

    void AddCloudLayer(float s, float depth, float parallaxFactor, bool toBack);
    void AddShamrockLayer(float s, int32_t index, float depth, float parallaxFactor, bool toBack, int32_t count);
};
