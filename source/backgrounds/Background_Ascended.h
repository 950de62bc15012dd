// A layered sky of floating stones (background id 49).
#pragma once

#include "source/backgrounds/Background_Customizable.h"

class Background_Ascended : public Background_Customizable {
public:
    void Reset(bool refreshWorld) override;
};
