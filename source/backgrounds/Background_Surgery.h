// A city in the sky (background id 45): a sky picture over a sky-blue fill, a distant skyline, two
// cloud layers, a row of near skyline tiles, two large hills and a front row of overlapping hills,
// each moving at its own share of the camera's motion.
#pragma once

#include "source/backgrounds/Background.h"
#include "source/backgrounds/Background_Clouds.h"

#include <array>
#include <memory>
#include <string>

class Background_Surgery : public Background {
public:
    Background_Surgery();
    ~Background_Surgery() override;

    void Render(const CL_Vec2<float>& cameraPos, float detail) override;
    void Reset(bool refresh) override;
    void Update() override;

    void DrawFarSkyline(const CL_Vec2<float>& cameraPos);
    void DrawSkylineRow(const CL_Vec2<float>& cameraPos);
    void DrawFrontHills(const CL_Vec2<float>& cameraPos);

    std::unique_ptr<SurfaceAnim> m_pSky;
    std::unique_ptr<Background_Clouds> m_pFarClouds;
    std::unique_ptr<Background_Clouds> m_pNearClouds;
    std::array<std::unique_ptr<SurfaceAnim>, 2> m_pSkylines;
    std::array<std::unique_ptr<SurfaceAnim>, 2> m_pHills;
    std::unique_ptr<SurfaceAnim> m_pFrontHill;
    std::array<std::string, 2> m_hillPaths{"game/su_hill2.hxtex", "game/su_hill3.hxtex"};
    std::array<std::string, 2> m_skylinePaths{"game/su_skyline1.hxtex", "game/su_skyline2.hxtex"};

private:
    // Ten bands of depth 0.2 wide, sorted first.
    void DrawCloudBands(Background_Clouds& clouds, const CL_Vec2<float>& cameraPos, float detail);
};
