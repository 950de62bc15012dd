/*
 * Simulates and draws columns of characters that fall through world space. Reset scatters them
 * over the world rect, Update moves them and keeps them near the camera view, and Render turns
 * their world positions into screen positions. Columns share one table of taken cells, so a column
 * claims a cell before it uses it and gives it up when it leaves. A zoom change, or many columns
 * moving at once, starts a short timer after which Update empties the table and scatters them all
 * anew.
 */
#include "source/backgrounds/Background_DigitalRain.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>

namespace {

constexpr const char* kRainGreeting = "HELLO BRAMBLIAN!";
constexpr uint32_t kFarHeadColor = 0x51BC5BFF;
constexpr uint32_t kFarTailColor = 0x0A5F06FF;

std::string RandomDigit()
{
    return std::string(1, static_cast<char>(RandomRangeInt(48, 58)));
}

// Erases the entry once its count reaches zero, because Place and StepToFreeCell test only whether
// a key exists; an entry left at zero would block the cell for good. A cell that is not in the
// table is ignored, as can happen after the table was cleared.
void ReleaseCell(int32_t cell)
{
    auto found = Background_DigitalRain::s_occupiedCells.find(cell);
    if (found == Background_DigitalRain::s_occupiedCells.end())
        return;
    if (--found->second <= 0)
        Background_DigitalRain::s_occupiedCells.erase(found);
}

// Shows fewer columns when zoomed in beyond 2: detail 1, share 200 and zoom 4 give 0.5 x 200 =
// 100. The result is at least 1, unless total is 0, and never more than total, so it can bound an
// index.
int32_t ColumnsShown(float detail, float share, size_t total)
{
    const float zoom = GetBackgroundHost().GetCameraZoom().x;
    const float factor = zoom > 0.0f ? std::min(1.0f, 2.0f / zoom) : 1.0f;
    const int32_t k = static_cast<int32_t>(factor * detail * share);
    return std::min(std::max(k, 1), static_cast<int32_t>(total));
}

}  // namespace

std::map<int32_t, int32_t> Background_DigitalRain::s_occupiedCells;

// Gives up the old cell and draws one random new one. If that is taken, or the rect has no width,
// the column stays at cell -1: Render skips it and Update tries again on the next frame.
void RainColumn::Place(const CL_Rect<float>& rect, int mode)
{
    if (cell >= 0)
        ReleaseCell(cell);
    cell = -1;
    if (rect.right - rect.left == 0.0f)
        return;
    const int32_t c = RandomRangeInt(static_cast<int32_t>(rect.left / 16.0f), static_cast<int32_t>(rect.right / 16.0f));
    if (Background_DigitalRain::s_occupiedCells.count(c) != 0)
        return;
    cell = c;
    Background_DigitalRain::s_occupiedCells[c] = 1;
    x = static_cast<float>(c) * 16.0f;
    y = mode == -1 ? RandomRangeFloat(rect.top, rect.bottom) : rect.top;
    characters.clear();
    if (RandomInt(100) < 95) {
        const int32_t n = RandomRangeInt(15, 25);
        for (int32_t i = 0; i < n; ++i)
            characters.push_back(RandomDigit());
    } else {
        // Index 0 is the lowest character and later ones are drawn above it, so the text is stored
        // backwards to read from top to bottom.
        const std::string greeting = kRainGreeting;
        for (auto it = greeting.rbegin(); it != greeting.rend(); ++it)
            characters.emplace_back(1, *it);
    }
    speed = RandomRangeFloat(20.0f, 60.0f);
}

// Looks for the new cell while the old one is still held, then swaps them and keeps height, speed
// and characters. The direction must not be 0, or the search would never leave the column's own
// cell.
void RainColumn::StepToFreeCell(int32_t direction)
{
    int32_t next = cell + direction;
    while (Background_DigitalRain::s_occupiedCells.count(next) != 0)
        next += direction;
    ReleaseCell(cell);
    cell = next;
    Background_DigitalRain::s_occupiedCells[next] = 1;
    x = static_cast<float>(next) * 16.0f;
}

bool RainColumn::Update(const CL_Rect<float>& rect, float lineScale, float seconds)
{
    if (cell < 0) {
        Place(rect, 0);
        return false;
    }
    const float h = GetBackgroundHost().GetLineHeight(lineScale);
    y += seconds * speed;
    const int32_t r = RandomInt(100);
    // A greeting column has "!" at index 0, and this test keeps its letters from being overwritten
    // with digits.
    if (!characters.empty() && characters[0] != "!") {
        if (r > 95)
            characters[0] = RandomDigit();
        else if (r < 5)
            characters[static_cast<size_t>(RandomInt(static_cast<int32_t>(characters.size())))] = RandomDigit();
    }
    const float margin = (rect.right - rect.left) / 32.0f;
    // y is the head, so the column is replaced only when its tail has passed the bottom too: 20
    // characters of line height 10 need y to exceed the bottom by 200.
    if (y > static_cast<float>(characters.size()) * h + rect.bottom) {
        Place(rect, 0);
        return true;
    }
    // The margin lets a column drift slightly out of view before it is moved; a view 1600 wide
    // allows 50, about three cells.
    if (x < rect.left - margin) {
        StepToFreeCell(1);
        return true;
    }
    if (x > rect.right + margin) {
        StepToFreeCell(-1);
        return true;
    }
    // The range leans towards gaining speed, so columns tend to accelerate as they fall.
    speed += RandomRangeFloat(-6.0f * seconds, 12.0f * seconds);
    return false;
}

Background_DigitalRain::Background_DigitalRain() : m_sky(LoadSurface("game/drain_skybg.hxtex", 0))
{
    m_zoom = {1.0f, 1.0f};
}

Background_DigitalRain::~Background_DigitalRain() = default;

void Background_DigitalRain::ApplyTileSettings(const TileSettings& tile)
{
    if (tile.present)
        SetMusicEnabled(tile.value != 0);
}

void Background_DigitalRain::SetMusicEnabled(bool on)
{
    if (!m_pMusic && on) {
        m_pMusic = std::make_unique<LoopingSound>();
        m_pMusic->Init("", "", "", Host().ResolvePath("audio/mp3/digital_rain.mp3"), false);
        // A new loop gets its volume here, since SetMusicVolume does nothing while there is no
        // music.
        SetMusicVolume(1.0f);
    } else if (m_pMusic && !on) {
        m_pMusic.reset();
    }
}

void Background_DigitalRain::SetMusicVolume(float factor)
{
    if (m_pMusic)
        m_pMusic->SetVolume(factor * m_soundVolume * Host().GetSettingFloat("music_vol"));
}

void Background_DigitalRain::SetZoom(const CL_Vec2<float>& zoom)
{
    // Update scatters the columns about two frames later. Each further zoom change restarts the
    // wait, so a continuous zoom does not scatter them on every frame.
    if (TakeZoomChange(zoom))
        m_rescatterTimer = 2.0f * FrameSeconds();
}

void Background_DigitalRain::Reset(bool place)
{
    m_rescatterTimer = 0.0f;
    if (place)
        SetWorldRectFromMap();
    SetZoom(Host().GetCameraZoom());
    // Must come before the placing below, or cells held from an earlier run would turn columns
    // away.
    s_occupiedCells.clear();
    for (size_t i = 0; i < kNearColumns; ++i) {
        m_nearColumns.emplace_back();
        m_nearColumns.back().Place(m_worldRect, -1);
    }
    for (size_t i = 0; i < kFarColumns; ++i) {
        m_farColumns.emplace_back();
        m_farColumns.back().Place(m_worldRect, -1);
    }
}

void Background_DigitalRain::Update()
{
    const CL_Rect<float> view = Host().GetCameraViewRect();
    const float t = FrameSeconds();
    const size_t nearCount = std::min(m_nearColumns.size(), kNearColumns);
    const size_t farCount = std::min(m_farColumns.size(), kFarColumns);
    if (m_rescatterTimer > 0.0f) {
        m_rescatterTimer -= t;
        if (m_rescatterTimer <= 0.0f) {
            m_rescatterTimer = 0.0f;
            s_occupiedCells.clear();
            for (size_t i = 0; i < nearCount; ++i) {
                // The table is already empty here. Without this, Place would release the old cell
                // number, which an earlier column in this pass may just have claimed.
                m_nearColumns[i].cell = -1;
                m_nearColumns[i].Place(view, -1);
            }
            for (size_t i = 0; i < farCount; ++i) {
                m_farColumns[i].cell = -1;
                m_farColumns[i].Place(view, -1);
            }
        }
    }
    int32_t moved = 0;
    for (size_t i = 0; i < nearCount; ++i)
        moved += m_nearColumns[i].Update(view, 0.7f, t) ? 1 : 0;
    for (size_t i = 0; i < farCount; ++i)
        moved += m_farColumns[i].Update(view, 0.4f, t) ? 1 : 0;
    // More than 46 of up to 230 columns moving in one frame points to a jump of the view. Stepping
    // cell by cell would crowd them at its edge, so they are scattered again, at a steady frame
    // rate on the next Update.
    if (moved > 46)
        m_rescatterTimer = t;
}

void Background_DigitalRain::Render(const CL_Vec2<float>& cameraPos, float detail)
{
    IBackgroundHost& host = Host();
    BlitWhole(m_sky.get(), {0.0f, -10.0f}, {m_screenSize.x / 256.0f, m_screenSize.y / 512.0f}, 0);
    if (detail <= 0.1f)
        return;
    const float farLine = host.GetLineHeight(m_zoom.y) * 0.4f;
    const int32_t farShown = ColumnsShown(detail, 200.0f, m_farColumns.size());
    for (int32_t i = 0; i < farShown; ++i) {
        const RainColumn& column = m_farColumns[static_cast<size_t>(i)];
        if (column.cell < 0)
            continue;
        for (size_t j = 0; j < column.characters.size(); ++j) {
            const CL_Vec2<float> at{(column.x - cameraPos.x) * m_zoom.x,
                                    (column.y - cameraPos.y) * m_zoom.y - static_cast<float>(j) * farLine};
            host.DrawText(column.characters[j], at, 0.4f * m_zoom.x, j == 0 ? kFarHeadColor : kFarTailColor);
        }
    }
    const float nearLine = host.GetLineHeight(m_zoom.y) * 0.7f;
    const float screenHeight = host.GetCameraScreenSize().y;
    const int32_t nearShown = ColumnsShown(detail, 30.0f, m_nearColumns.size());
    for (int32_t i = 0; i < nearShown; ++i) {
        const RainColumn& column = m_nearColumns[static_cast<size_t>(i)];
        if (column.cell < 0)
            continue;
        const float head = (column.y - cameraPos.y) * m_zoom.y;
        uint32_t a = 255;
        const float length = static_cast<float>(column.characters.size()) * nearLine;
        // Once the head is below the screen, the column fades by the share of its length that has
        // followed: 100 pixels below with a length of 400 gives 0.75, so alpha 191. The clamp
        // keeps alpha within the low byte, so adding it cannot spill into the colour.
        if (head > screenHeight && length > 0.0f)
            a = static_cast<uint32_t>(255.0f * std::clamp(1.0f - (head - screenHeight) / length, 0.0f, 1.0f));
        for (size_t j = 0; j < column.characters.size(); ++j) {
            const uint32_t color = j == 0 ? 0xF0F0F000u + a : 0x3EDA0000u + a;
            host.DrawText(column.characters[j],
                          {(column.x - cameraPos.x) * m_zoom.x, head - static_cast<float>(j) * nearLine},
                          0.7f * m_zoom.x, color);
        }
    }
}
