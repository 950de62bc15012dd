// A legendary city (background id 53): a sky, a rear city and a city row with parallax, a dragon
// beating its wings, a middle city with two wisps, and a foreground; the dragon and the wisps float
// up and down.
#pragma once

#include "source/backgrounds/Background_Customizable.h"

#include <vector>

class Background_Legendary_City : public Background_Customizable {
public:
    void Reset(bool refresh) override;
    void Update() override;

    void AddRearLayer(int32_t textureIndex, const std::string& path, float ignored, float fraction);
    void AddForeground(float scale);
    void AddDragon(float scale);
    void AddCityAndWisps(float scale);

    std::vector<float> m_bobPhases;
};
