// An ice age (background id 38): a sky, ice fields and two rows of glaciers under an aurora of
// sixty strips whose hues cycle and which breathe and drift.
#pragma once

#include "source/backgrounds/Background_Customizable.h"

class Background_IceAge : public Background_Customizable {
public:
    void Reset(bool refresh) override;
    void Update() override;
    void AddAurora(float scale);
};
