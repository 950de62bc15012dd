// A dark forest (background id 52): two rows of trees, hanging leaves and roots, 35 slanted light
// rays that shimmer, and 150 glowing sparks that bob.
#pragma once

#include "source/backgrounds/Background_Customizable.h"

class Background_Dungeon : public Background_Customizable {
public:
    void Reset(bool refresh) override;
};
