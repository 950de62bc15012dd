// The default scenery with the Bramblia hill pictures (background id 51).
#pragma once

#include "source/backgrounds/Background_Default.h"

class Background_Bramblia : public Background_Default {
public:
    Background_Bramblia();
};
