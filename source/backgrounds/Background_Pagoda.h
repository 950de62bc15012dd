// A night over pagoda hills (background id 30): its own sky and hill art, 200 coloured stars fixed
// to the screen, a moon, and a dark band under the far hills.
#pragma once

#include "source/backgrounds/Background.h"
#include "source/backgrounds/SkyStar.h"

#include <array>
#include <memory>
#include <vector>

class Background_Pagoda : public Background {
public:
    explicit Background_Pagoda(int32_t starVariant);
    ~Background_Pagoda() override;

    void Render(const CL_Vec2<float>& cameraPos, float graphicDetail) override;
    void Reset(bool atPlayer) override;
    void Update() override;

    int32_t m_starVariant;
    std::unique_ptr<SurfaceAnim> m_moon;
    std::unique_ptr<SurfaceAnim> m_stars;
    std::array<std::unique_ptr<SurfaceAnim>, 3> m_pHills;
    std::unique_ptr<SurfaceAnim> m_sky;
    std::vector<SkyStar> m_skyStars;

private:
    void DrawMoon();
};
