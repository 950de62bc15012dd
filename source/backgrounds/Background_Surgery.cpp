/*
 * Layers a city scene from pictures scaled to the screen width and two independent cloud sets.
 * Reset chooses the rectangle and then spawns the clouds, Update moves them, and Render paints
 * from far to near, with one cloud set behind the skyline row and the other in front of it. Depth
 * comes from the camera factors, which grow from 0.001 for the far skyline to 0.25 for the nearer
 * large hill.
 */
#include "source/backgrounds/Background_Surgery.h"

#include "engine/renderer/SurfaceAnim.h"
#include "source/backgrounds/BackgroundRows.h"

#include <cmath>

namespace {

float SurgeryWidth(const SurfaceAnim& surface)
{
    return static_cast<float>(surface.GetWidth());
}

}  // namespace

Background_Surgery::Background_Surgery()
    : m_pSky(LoadSurface("game/su_skybg.hxtex", 2)),
      m_pFarClouds(std::make_unique<Background_Clouds>(this, "game/cloud.hxtex", 0, 0)),
      m_pNearClouds(std::make_unique<Background_Clouds>(this, "game/cloud.hxtex", 0, 0)),
      m_pFrontHill(LoadSurface("game/su_hill1.hxtex", 2))
{
    // Loaded in the body because the path arrays are declared after the surfaces: in the
    // initializer list they would be read before they exist.
    for (size_t i = 0; i < 2; ++i) {
        m_pSkylines[i] = LoadSurface(m_skylinePaths[i], 2);
        m_pHills[i] = LoadSurface(m_hillPaths[i], 2);
    }
}

Background_Surgery::~Background_Surgery() = default;

void Background_Surgery::Reset(bool refresh)
{
    if (refresh)
        SetWorldRectFromMap();
    else
        m_worldRect = ScreenRect();
    m_pFarClouds->Spawn(10);
    m_pNearClouds->Spawn(10);
}

void Background_Surgery::Update()
{
    m_pFarClouds->Update();
    m_pNearClouds->Update();
}

void Background_Surgery::DrawFarSkyline(const CL_Vec2<float>& cameraPos)
{
    const float s = (m_screenSize.x / 2.0f) / SurgeryWidth(*m_pSkylines[1]);
    // The factor is tiny and the shift is floored, so at zoom 1 the skyline moves one whole pixel
    // per 1000 units of camera travel.
    BlitWhole(m_pSkylines[1].get(), {std::floor(0.001f * cameraPos.x * m_zoom.x) + m_screenSize.x / 2.0f, 0.0f}, {s, s},
              5);
}

void Background_Surgery::DrawSkylineRow(const CL_Vec2<float>& cameraPos)
{
    SurfaceAnim* row = m_pSkylines[0].get();
    const float s = m_screenSize.x / SurgeryWidth(*row);
    // The scaled width equals the screen width, so the tiles meet edge to edge.
    ForEachRowTile(RowStartX(0.1f, cameraPos.x, m_zoom.x), s * SurgeryWidth(*row), m_screenSize.x, [&](float x) {
        BlitWhole(row, {x, m_screenSize.y}, {s, s}, 4);
    });
}

void Background_Surgery::DrawFrontHills(const CL_Vec2<float>& cameraPos)
{
    SurfaceAnim* hill = m_pFrontHill.get();
    const float s = m_screenSize.x / SurgeryWidth(*hill);
    // The step is 0.6 of a tile's drawn width, so neighbours overlap by 40 percent: on a screen
    // 1000 wide, a new hill starts every 600 pixels.
    ForEachRowTile(RowStartX(0.1f, cameraPos.x, m_zoom.x), 0.6f * SurgeryWidth(*hill) * s, m_screenSize.x,
                   [&](float x) {
                       BlitWhole(hill, {x, m_screenSize.y}, {s, s}, 4);
                   });
}

void Background_Surgery::DrawCloudBands(Background_Clouds& clouds, const CL_Vec2<float>& cameraPos, float detail)
{
    clouds.SortByDepth();
    // The bands join up without gaps, from 0 to 0.2 up to 1.8 to 2.0, and so cover depths 0 to 2.
    for (int32_t k = 0; k < 10; ++k)
        clouds.Render(cameraPos, detail, 0.2f * static_cast<float>(k), 0.2f * static_cast<float>(k + 1));
}

void Background_Surgery::Render(const CL_Vec2<float>& cameraPos, float detail)
{
    Fill(kSkyColor);
    if (detail <= 0.1f)
        return;
    const CL_Rect<float> screen = ScreenRect();
    BlitWhole(m_pSky.get(), {0.0f, 0.0f},
              {screen.right / static_cast<float>(m_pSky->GetTextureWidth()),
               screen.bottom / static_cast<float>(m_pSky->GetTextureHeight())},
              0);
    DrawFarSkyline(cameraPos);
    DrawCloudBands(*m_pFarClouds, cameraPos, detail);
    DrawSkylineRow(cameraPos);
    DrawCloudBands(*m_pNearClouds, cameraPos, detail);
    const float s1 = m_screenSize.x / SurgeryWidth(*m_pHills[1]);
    // Minus the camera shift, so hills slide left as the camera goes right. On a screen 1000 wide
    // at zoom 1, moving the camera from 0 to 1000 takes this hill from 270 to 120, and the next
    // from -90 to -340.
    BlitWhole(m_pHills[1].get(), {0.27f * m_screenSize.x - 0.15f * cameraPos.x * m_zoom.x, m_screenSize.y}, {s1, s1},
              4);
    const float s0 = m_screenSize.x / SurgeryWidth(*m_pHills[0]);
    BlitWhole(m_pHills[0].get(), {-0.09f * m_screenSize.x - 0.25f * cameraPos.x * m_zoom.x, m_screenSize.y}, {s0, s0},
              4);
    DrawFrontHills(cameraPos);
    DrawFadeOverlay();
}
