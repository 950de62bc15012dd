// Islands in the sky (background id 40): a sky, a band of clouds and four islands, each with two or
// three clouds of its own, all slowly bobbing up and down.
#pragma once

#include "source/backgrounds/Background_Customizable.h"

#include <vector>

class Background_FloatingIslands : public Background_Customizable {
public:
    void Reset(bool refresh) override;
    void Update() override;

    std::vector<float> m_bobPhases;
};
