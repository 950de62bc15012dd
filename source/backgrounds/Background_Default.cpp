#include "source/backgrounds/Background_Default.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/SurfaceAnim.h"
#include "source/backgrounds/BackgroundRows.h"

#include <algorithm>

namespace {

constexpr const char* kDefaultHillPaths[3] = {"game/hills3.hxtex", "game/hills2.hxtex", "game/hills1.hxtex"};
constexpr uint32_t kDefaultAltSky = 0xF28224FF;    // (36, 130, 242)
constexpr uint32_t kDefaultAltHills = 0x28FF00FF;  // (0, 255, 40)
constexpr int32_t kDefaultBlend = 2;

// The four billboards that travel with hill row 1: their place across a row's picture in units of
// W / 1024 (a picture spans the screen's width), where their posts stand above the screen's bottom
// edge in the rows' own units (W / the picture's width), and their placement id. The middle row's
// own hills lie behind the nearest row's, so the boards stand on the farthest row's slopes, below
// its lowest valley (120 units up) and above the nearest row's highest top (98 units up): the
// scenery shows ground under their posts however far the rows have moved against each other.
struct BillboardRow {
    float x;
    float feetHeight;
    int32_t placementId;
};
constexpr BillboardRow kBillboards[] = {
    {0.0f, 104.0f, 1},
    {246.0f, 112.0f, 2},
    {492.0f, 100.0f, 1},
    {738.0f, 108.0f, 3},
};
// A board is its picture at a quarter of the rows' scale, an eighth of the screen's width: a board's
// size on a hillside. Its advertisement fills the picture's panel, the upper 61 of its 96 rows
// within a border of 5; the posts below stand on the ground.
constexpr float kBoardScaleOfRows = 0.25f;
constexpr float kBoardPanelRows = 61.0f;
constexpr float kBoardBorder = 5.0f;

}  // namespace

Background_Default::Background_Default()
    : m_pCloudLayer(std::make_unique<Background_Clouds>(this, "game/cloud.hxtex", 0, 0)),
      m_sun(LoadSurface("game/sun.hxtex", kDefaultBlend))
{
    LoadHills(kDefaultHillPaths);
    m_zoom = {1.0f, 1.0f};
    m_fadeAlpha = 1.0f;
}

Background_Default::~Background_Default() = default;

void Background_Default::LoadHills(const char* const (&paths)[3])
{
    for (size_t i = 0; i < 3; ++i)
        m_pHills[i] = LoadSurface(paths[i], kDefaultBlend);
}

bool Background_Default::ShowsAds() const
{
    IBackgroundHost& host = Host();
    const int32_t weather = host.GetCurrentWeather();
    return host.AdsAvailable() && host.HasWorld() && (weather == 0 || weather == 4) && !m_bAltSky;
}

void Background_Default::Reset(bool refreshWorld)
{
    m_pCloudLayer->SpawnOverArea(refreshWorld);
    if (Host().HasWorld() && Host().AdsAvailable())
        BuildAdPlacements();
}

void Background_Default::BuildAdPlacements()
{
    if (!ShowsAds())
        return;
    // A new scenery is built before the world renderer has given it a view size: the boards take
    // the screen's, and stand where its hill rows will be drawn.
    const CL_Vec2<float> screen = Host().GetScreenSize();
    const float sx = screen.x / 1024.0f;
    const float rowScale = screen.x / static_cast<float>(std::max(m_pHills[1]->GetWidth() - 1, 1));
    const float scale = rowScale * kBoardScaleOfRows;
    m_adPlacements.ResetRows(2);
    for (const BillboardRow& row : kBillboards) {
        m_adPlacements.AddRowPlacement(1, {row.x * sx, 0.0f}, 0.0f, kBoardPanelRows * scale, kBoardBorder * scale,
                                       kBoardBorder * scale, "game/az_billboard.hxtex", scale, row.placementId);
        m_adPlacements.StandLastRowPlacement(1, screen.y + 2.0f - row.feetHeight * rowScale);
    }
    m_adPlacements.AddMovingPlacement({0.0f, 50.0f}, 246.0f, 0.0f, 24.0f, 8.0f, "game/az_aplane.hxtex", 1.125f, 500.0f,
                                      50000, 1);
    m_adPlacements.ResetReportTimer();
}

void Background_Default::Render(const CL_Vec2<float>& cameraPos, float graphicDetail)
{
    const float w = m_screenSize.x;
    const float h = m_screenSize.y;
    Fill(m_bAltSky ? kDefaultAltSky : kSkyColor);
    if (graphicDetail <= 0.1f)
        return;
    const float sunScale = w / 161.0f / 6.0f;
    BlitFrame(m_sun.get(), 0, 0, {w * 0.7f, h * 0.1f}, {sunScale, sunScale}, 0);
    m_pCloudLayer->RenderBetweenRows(cameraPos, graphicDetail, [&](int32_t row) { DrawHillRow(row, cameraPos); });
    if (ShowsAds())
        m_adPlacements.UpdateMoving(static_cast<float>(m_pHills[0]->GetWidth() - 1));
    m_pCloudLayer->Render(cameraPos, graphicDetail, 0.6f, 1.0f);
    DrawFadeOverlay();
}

void Background_Default::DrawHillRow(int32_t row, const CL_Vec2<float>& cameraPos)
{
    SurfaceAnim* hills = m_pHills[static_cast<size_t>(row)].get();
    const float w = static_cast<float>(hills->GetWidth() - 1);
    const float s = m_screenSize.x / w;
    const float step = s * w;
    const float rowY[3] = {m_screenSize.y + 2.0f - 46.0f * s, m_screenSize.y + 2.0f + 60.0f * s, m_screenSize.y + 2.0f};
    const float y = rowY[row];
    const uint32_t color = m_bAltSky ? kDefaultAltHills : kColorWhite;
    const bool ads = ShowsAds();
    ForEachRowTile(RowStartX(static_cast<float>(row + 1) * 0.2f, cameraPos.x, m_zoom.x), step, m_screenSize.x,
                   [&](float x) {
                       if (ads)
                           m_adPlacements.DrawRow(row, {x, y});
                       BlitWhole(hills, {x, y}, {s, s}, 4, color);
                   });
}

void Background_Default::Update()
{
    m_pCloudLayer->Update();
    if (Host().AdsAvailable())
        m_adPlacements.Report(m_pCloudLayer->m_coverRects);
}
