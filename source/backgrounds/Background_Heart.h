// A pink sky of rising hearts (background id 36): a picture, a sun, eight clouds drifting left and
// sixty-four hearts that rise and sway at many depths.
#pragma once

#include "source/backgrounds/Background_Customizable.h"

class Background_Heart : public Background_Customizable {
public:
    void Reset(bool refresh) override;
    void Update() override;

    void AddCloud(float scale, int32_t index, int32_t depth, float parallax, bool toBack);
    void AddHeart(float scale, int32_t index, int32_t depth, float parallax, bool toBack);
};
