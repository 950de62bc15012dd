// The background of every world without a scenery of its own: a blue sky with a sun, drifting
// clouds at several depths and three rows of hills that move against the camera at different
// speeds, with the billboards and plane banner of the ad placements. Id 21 shows it with a darker
// sky and green-tinted hills and no advertising.
#pragma once

#include "source/backgrounds/Background.h"
#include "source/backgrounds/BackgroundAdPlacements.h"
#include "source/backgrounds/Background_Clouds.h"

#include <array>
#include <memory>

class Background_Default : public Background {
public:
    Background_Default();
    ~Background_Default() override;

    void Render(const CL_Vec2<float>& cameraPos, float graphicDetail) override;
    void Reset(bool refreshWorld) override;
    void Update() override;

    void DrawHillRow(int32_t row, const CL_Vec2<float>& cameraPos);
    void BuildAdPlacements();

    bool m_bAltSky = false;
    std::unique_ptr<Background_Clouds> m_pCloudLayer;
    std::unique_ptr<SurfaceAnim> m_sun;
    std::array<std::unique_ptr<SurfaceAnim>, 3> m_pHills;
    BackgroundAdPlacements m_adPlacements;

protected:
    void LoadHills(const char* const (&paths)[3]);

private:
    // Billboards and the plane show only in worlds of weather 0 or 4 with the normal sky.
    bool ShowsAds() const;
};
