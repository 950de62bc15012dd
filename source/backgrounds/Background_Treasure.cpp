/*
 * Interleaves mountains, clouds and drifting mist so that each mountain row has haze and clouds
 * both behind and in front of it. Reset spawns clouds and mist bands, and Update turns the detail
 * setting into a count of active bands before moving them. Render splits that count into three
 * groups and the clouds into four depth ranges, and paints them between the rows. A band whose
 * life or path ends spawns itself again under the same index, so it keeps its place in the paint
 * order.
 */
#include "source/backgrounds/Background_Treasure.h"

#include "engine/core/FloatToInt.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "source/backgrounds/BackgroundRows.h"
#include "source/backgrounds/MistRow.h"

#include <algorithm>

namespace {

// Per mountain row: the width constant, parallax, horizontal offset and bottom edge lift (units of
// the scale) plus a fixed lift in pixels.
struct MountainRow {
    float width;
    float parallax;
    float offset;
    float liftUnits;
    float liftPixels;
};
constexpr MountainRow kMountainRows[3] = {
    {1104.0f, 0.2f, 0.0f, 46.0f, -128.0f},
    {1032.0f, 0.4f, 1024.0f, 0.0f, 0.0f},
    {1180.0f, 0.6f, -1024.0f, 0.0f, 0.0f},
};

}  // namespace

// The owner must not be null: its tint is read here, and Update and Draw later reach the screen
// size and haze picture through it.
void MistBand::Spawn(Background_Treasure* newOwner, bool randomAlpha, int32_t newIndex)
{
    const CL_Vec2<float> screen = GetBackgroundHost().GetScreenSize();
    const float h = screen.y;
    index = newIndex;
    owner = newOwner;
    red = owner->m_tint[0];
    green = owner->m_tint[1];
    blue = owner->m_tint[2];
    minAlpha = 0.0f;
    maxAlpha = 0.5f;
    life = RandomRangeFloat(2.0f, 10.0f);
    x = RandomRangeFloat(0.0f, screen.x);
    y = RandomRangeFloat(h - h / 3.0f, h - h / 6.0f);
    // The index picks the strip and look. On a screen 600 high, bands below 10 start at 400 to
    // 500, these at 450 to 550 and the rest at 500 to 600. This group drops the owner's tint for a
    // fixed pale blue, 180, 230, 240 out of 255.
    if (index >= 10 && index <= 19) {
        y = RandomRangeFloat(h - 3.0f * h / 12.0f, h - h / 12.0f);
        red = 0.7058824f;
        green = 0.9019608f;
        blue = 0.9411765f;
        maxAlpha = 0.3f;
    } else if (index >= 20) {
        y = RandomRangeFloat(h - h / 6.0f, h);
        maxAlpha = 0.3f;
    }
    // Reset asks for a random alpha so that the scene opens with mist already showing. A respawned
    // band starts at the minimum and fades in.
    alpha = randomAlpha ? RandomRangeFloat(minAlpha, maxAlpha) : minAlpha;
    mirrored = RandomInt(2) == 1;
    scale = RandomRangeFloat(0.5f, 1.0f);
    vx = RandomRangeFloat(-50.0f, 50.0f);
    vy = RandomRangeFloat(-10.0f, 10.0f);
}

void MistBand::Update(float t)
{
    if (!active)
        return;
    life -= t;
    if (life <= 0.0f) {
        // An expired band fades out before it moves elsewhere, so it does not vanish abruptly;
        // from alpha 0.5 that takes two seconds.
        alpha -= 0.25f * t;
        if (alpha <= minAlpha)
            Spawn(owner, false, index);
    } else {
        if (alpha < maxAlpha)
            alpha += 0.25f * t;
        alpha = std::min(alpha, maxAlpha);
    }
    x += t * vx;
    y += t * vy;
    // A small random push each frame makes the drift wander, and the clamps below hold it to the
    // range Spawn draws from.
    vx += RandomRangeFloat(-t, t);
    vy += RandomRangeFloat(-t, t);
    ClampInPlace(&vx, -50.0f, 50.0f);
    ClampInPlace(&vy, -10.0f, 10.0f);
    const float height = owner->m_screenSize.y;
    if (y < -0.25f * height || y > height)
        Spawn(owner, false, index);
}

void MistBand::Draw() const
{
    if (active)
        DrawMistRow(owner->m_haze.get(), x, y, scale, MistColor(red, green, blue, alpha), mirrored);
}

Background_Treasure::Background_Treasure()
    : m_haze(LoadSurface("game/haze.hxtex", 2)),
      m_pCloudLayer(std::make_unique<Background_Clouds>(this, "game/cloud.hxtex", 0, 0)),
      m_pMountains{LoadSurface("game/mtn_3.hxtex", 2), LoadSurface("game/mtn_2.hxtex", 2),
                   LoadSurface("game/mtn_1.hxtex", 2)},
      m_sky(LoadSurface("game/mtn_sky.hxtex", 2))
{
    m_zoom = {1.0f, 1.0f};
    m_fadeAlpha = 1.0f;
}

Background_Treasure::~Background_Treasure() = default;

void Background_Treasure::Reset(bool refresh)
{
    int32_t clouds = 20;
    if (refresh) {
        SetWorldRectFromMap();
        clouds = 50;
    } else {
        m_worldRect = ScreenRect();
        // Extends the area a quarter of its height below the screen.
        m_worldRect.bottom *= 1.25f;
    }
    m_pCloudLayer->Spawn(clouds);
    for (uint32_t i = 0; i < kBands; ++i) {
        m_bands.emplace_back();
        m_bands.back().Spawn(this, true, static_cast<int32_t>(i));
    }
}

void Background_Treasure::Update()
{
    m_pCloudLayer->Update();
    // Read again each frame, so a changed setting takes effect at once: a detail of 0.5 gives 15
    // bands.
    const int32_t n = TruncateToInt(Host().GetSettingFloat("graphic_detail") * 30.0f);
    m_activeCount = static_cast<uint32_t>(n) > kBands ? kBands : static_cast<uint32_t>(n);
    const float t = FrameSeconds();
    for (size_t i = 0; i < m_bands.size(); ++i) {
        m_bands[i].active = i <= m_activeCount;
        m_bands[i].Update(t);
    }
}

void Background_Treasure::DrawMountainRow(int32_t row, const CL_Vec2<float>& cameraPos)
{
    const MountainRow& spec = kMountainRows[row];
    const float s = m_screenSize.x / spec.width;
    // The lift in units scales with the screen, the one in pixels does not. For row 0 on a screen
    // 1104 by 768 the scale is 1 and y is 768 + 2 - 46 + 128 = 852, below the bottom edge.
    const float y = m_screenSize.y + 2.0f - spec.liftUnits * s - spec.liftPixels;
    SurfaceAnim* mountains = m_pMountains[static_cast<size_t>(row)].get();
    ForEachRowTile(RowStartX(spec.parallax, cameraPos.x, m_zoom.x, 0.0f) + spec.offset, s * spec.width, m_screenSize.x,
                   [&](float x) {
                       BlitWhole(mountains, {x, y}, {s, s}, 4);
                   });
}

void Background_Treasure::DrawBands(uint32_t first, uint32_t end) const
{
    for (uint32_t i = first; i < end && i < m_bands.size(); ++i)
        m_bands[i].Draw();
}

void Background_Treasure::Render(const CL_Vec2<float>& cameraPos, float detail)
{
    Fill(kSkyColor);
    if (detail <= 0.1f)
        return;
    BlitFrame(m_sky.get(), 0, 0, {0.0f, 0.0f}, {m_screenSize.x / 32.0f, m_screenSize.y / 32.0f}, 0);
    const uint32_t c = m_activeCount;
    // One sort serves the four cloud passes below, whose ranges share their borders and together
    // run from 0 to 1.
    m_pCloudLayer->SortByDepth();
    m_pCloudLayer->Render(cameraPos, detail, 0.0f, 0.2f);
    DrawBands(0, c / 3);
    DrawMountainRow(0, cameraPos);
    m_pCloudLayer->Render(cameraPos, detail, 0.2f, 0.5f);
    DrawMountainRow(1, cameraPos);
    DrawBands(c / 3, 2 * (c / 3));
    m_pCloudLayer->Render(cameraPos, detail, 0.5f, 0.7f);
    DrawMountainRow(2, cameraPos);
    // The last group ends at c, not at three thirds, so it takes the remainder of the division: 20
    // bands split into 6, 6 and 8.
    DrawBands(2 * (c / 3), c);
    m_pCloudLayer->Render(cameraPos, detail, 0.7f, 1.0f);
    DrawFadeOverlay();
}
