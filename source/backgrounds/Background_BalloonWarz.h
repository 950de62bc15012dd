// A bright sky of balloons (background id 33): a sun, eight clouds drifting left and sixty-four
// balloons rising at many depths, all moving against the camera.
#pragma once

#include "source/backgrounds/Background_Customizable.h"

class Background_BalloonWarz : public Background_Customizable {
public:
    void Reset(bool refresh) override;

    void AddCloud(float a, int32_t index, float depth, float speed, bool toBack);
    void AddBalloon(float a, int32_t index, float depth, float speed, bool toBack);
};
