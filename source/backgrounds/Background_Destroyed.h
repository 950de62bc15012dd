// A mountain sky over four rows of ruins moving against the camera, and ruins in front of the world
// (background id 50).
#pragma once

#include "source/backgrounds/Background_Customizable.h"

class Background_Destroyed : public Background_Customizable {
public:
    void Reset(bool refresh) override;
};
