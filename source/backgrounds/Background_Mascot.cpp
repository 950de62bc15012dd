/*
 * Rains items over a sky that shifts between two colours, with small particles behind and in front
 * of the world. ApplyTileSettings reads the options, has SetItems choose items and colours, and
 * then calls Reset, which scatters the items and builds the particles from those colours. Render
 * draws the items before m_frontItemStart and RenderForeground those from there on. SetZoom, Reset
 * and Update share m_rescatterTimer: when it runs out, Update spawns the whole set of items again.
 */
#include "source/backgrounds/Background_Mascot.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "source/backgrounds/Background_Pineapple.h"
#include "source/backgrounds/LayerMotion.h"
#include "source/items/ItemInfo.h"

#include <algorithm>

Background_Mascot::Background_Mascot() : m_seedSheet(LoadSurface("game/seed.hxtex", 2, false, 16, 16))
{
    m_zoom = {1.0f, 1.0f};
}

Background_Mascot::~Background_Mascot() = default;

void Background_Mascot::ApplyTileSettings(const TileSettings& tile, int32_t low, int32_t high)
{
    if (tile.present) {
        // Bit 0 turns spinning on and bit 1 takes the sky from the second item, so flags of 3 set
        // both. The tile's itemId field carries the fall speed here.
        m_bSpin = (tile.flags & 1) != 0;
        m_bSkyFromSecond = (tile.flags & 2) != 0;
        m_fallSpeed = static_cast<float>(tile.itemId);
    } else {
        m_bSpin = true;
        m_bSkyFromSecond = false;
        m_fallSpeed = 50.0f;
    }
    m_blend = 0.0f;
    SetItems(low, high);
    // Comes after SetItems, because the particles copy their colours while Reset builds them.
    Reset(true);
}

void Background_Mascot::SetItems(int32_t low, int32_t high)
{
    m_secondItemId = high;
    m_mainItemId = low == 0 ? 2 : low;
    // Colours are read from the odd id of a pair: main item 2 looks up 3, and 3 stays 3. If that
    // lookup fails, the previous colours stay although the ids have already changed.
    const ItemInfo* mainSeed = Host().GetItem((m_mainItemId % 2) != 0 ? m_mainItemId : m_mainItemId + 1);
    if (!mainSeed)
        return;
    const ItemInfo* secondSeed = Host().GetItem(m_secondItemId + 1);
    const ItemInfo* skySource = mainSeed;
    if (m_secondItemId != 0 && secondSeed) {
        m_particleColors = {mainSeed->baseColor, secondSeed->baseColor, mainSeed->overlayColor,
                            secondSeed->overlayColor};
        if (m_bSkyFromSecond)
            skySource = secondSeed;
    } else {
        // With one item, both of its colours fill two slots, so AddParticle can pick from four
        // entries either way.
        m_particleColors = {mainSeed->baseColor, mainSeed->baseColor, mainSeed->overlayColor, mainSeed->overlayColor};
    }
    m_skyColorA = BackgroundColorFromItemColor(skySource->baseColor, false);
    m_skyColorB = BackgroundColorFromItemColor(skySource->overlayColor, false);
}

void Background_Mascot::SetZoom(const CL_Vec2<float>& zoom)
{
    if (!TakeZoomChange(zoom))
        return;
    // With two items the main one is drawn at 60% on top of the second, so a zoom of 2 gives 1.2.
    m_secondPassScale = m_secondItemId != 0 ? 0.6f * zoom.x : zoom.x;
    // Two frame lengths, so at a steady frame rate the second Update from now spawns the items
    // again.
    m_rescatterTimer = 2.0f * FrameSeconds();
}

void Background_Mascot::AddParticle(float a, int32_t index, float depth, float parallax, bool toBack, int32_t count,
                                    const CL_Vec2<int32_t>& cell)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    RenderObject layer = MakeLayer(m_particleSurfaces[static_cast<size_t>(RandomRangeInt(0, 1))].get());
    layer.m_depth = static_cast<int32_t>(depth);
    layer.m_minX = layer.m_minY = -64.0f * a;
    layer.m_maxX = screen.x + 64.0f * a;
    layer.m_maxY = screen.y + 64.0f * a;
    layer.m_bFollowCameraX = layer.m_bFollowCameraY = true;
    layer.m_parallaxSpeed = a * parallax;
    layer.m_bMoving = layer.m_bWrapX = layer.m_bWrapY = true;
    layer.m_stepVelocity[0] = {0.0f, RandomRangeFloat(20.0f, 50.0f) * a};
    const float scale = RandomRangeFloat(0.2f, 0.3f) * a;
    layer.m_stepScale[0] = {scale, scale};
    layer.m_stepRotating[0] = true;
    layer.m_stepRotationSpeed[0] = 45.0f;
    layer.m_rotation = RandomRangeFloat(0.0f, 360.0f);
    layer.m_rotation = RandomRangeFloat(-30.0f, 30.0f);
    layer.m_framesX = layer.m_framesY = 16;
    layer.m_stepFrame[0] = cell;
    // Spaces the particles evenly by index, with a random height. For a = 4, a width of 1024 and a
    // count of 32, index 0 lands at -256 + 1536 / 32 = -208.
    layer.m_pos = {-64.0f * a + (screen.x + 128.0f * a) * static_cast<float>(index + 1) / static_cast<float>(count),
                   RandomRangeFloat(layer.m_minY, layer.m_maxY)};
    layer.m_startPos = layer.m_pos;
    SetRandomSway(layer);
    layer.m_color = m_particleColors[static_cast<size_t>(RandomInt(4))];
    if (toBack)
        AddBackLayer(layer);
    else
        AddFrontLayer(layer);
}

void Background_Mascot::Reset(bool atPlayer)
{
    // Cleared before SetZoom, which may start the timer again. Clearing it afterwards would lose
    // that rescatter.
    m_rescatterTimer = 0.0f;
    if (atPlayer)
        SetWorldRectFromMap();
    SetZoom(Host().GetCameraZoom());
    FillFallingField(m_items, m_fallSpeed);
    m_particleSurfaces[0] = LoadSurface("game/particles.hxtex", 0);
    const float a = Host().GetScreenSize().x / 1024.0f * 4.0f;
    m_backLayers.clear();
    for (int32_t i = 0; i < 24; ++i) {
        // The first 16 particles go to the back list and the last 8 to the front. Clearing both
        // lists before they are filled keeps repeated resets from piling up layers.
        if (i == 16)
            m_frontLayers.clear();
        const float d = static_cast<float>(RandomInt(1100));
        const CL_Vec2<int32_t> cell = RandomInt(2) == 0 ? CL_Vec2<int32_t>{4, 1} : CL_Vec2<int32_t>{6, 11};
        // Parallax peaks at middle depth: d = 0 gives 32.5 and d = 550 gives 66.875, and it falls
        // again towards 1100.
        const float parallax = ((1100.0f - d) * 0.25f * d / 1100.0f + 1.0f) * 0.5f + 32.0f;
        AddParticle(a, i < 16 ? i : i - 16, d, parallax, i < 16, 32, cell);
    }
    Background_Customizable::Reset(atPlayer);
}

void Background_Mascot::Update()
{
    const CL_Rect<float> view = Host().GetCameraViewRect();
    const float dt = FrameSeconds();
    if (m_rescatterTimer > 0.0f) {
        m_rescatterTimer -= dt;
        if (m_rescatterTimer <= 0.0f) {
            m_rescatterTimer = 0.0f;
            for (FallingItem& item : m_items)
                item.Spawn(view, -1, m_fallSpeed);
        }
    }
    int32_t respawned = 0;
    // One sideways speed is shared by the items, so they drift together.
    const float sway = SinPulse(2000, Host().GetGameTick()) * 30.0f;
    for (FallingItem& item : m_items) {
        item.vx = sway;
        if (item.Update(view, m_bSpin, m_fallSpeed, dt, true))
            ++respawned;
    }
    // When more than 25 items respawn in one frame, a timer of one frame length is set and the
    // whole field is scattered anew shortly after.
    if (respawned > 25)
        m_rescatterTimer = dt;
    for (RenderObject& layer : m_backLayers) {
        // The surface check restricts the sway to layers that use the particle picture.
        if (layer.m_pSurface == m_particleSurfaces[0].get())
            SwayLayer(layer, Host().GetGameTick());
    }
    Background_Customizable::Update();
}

void Background_Mascot::DrawItems(const CL_Vec2<float>& cameraPos, int32_t first, int32_t last)
{
    const ItemInfo* second = Host().GetItem(m_secondItemId);
    const ItemInfo* main = Host().GetItem(m_mainItemId);
    if (!main || !Host().HasWorld())
        return;
    // The range is clipped to the item list, so a count beyond its end just draws fewer items.
    const int32_t end = std::min(last, static_cast<int32_t>(m_items.size()));
    for (int32_t i = std::max(first, 0); i < end; ++i) {
        const FallingItem& item = m_items[static_cast<size_t>(i)];
        if (second) {
            // The second item goes first at full size, and the smaller main item is laid over it.
            DrawFallingItem(*second, item, cameraPos, m_zoom.x, m_zoom.x, m_seedSheet.get());
            DrawFallingItem(*main, item, cameraPos, m_zoom.x, m_secondPassScale, m_seedSheet.get());
        } else {
            DrawFallingItem(*main, item, cameraPos, m_zoom.x, m_zoom.x, m_seedSheet.get());
        }
    }
}

void Background_Mascot::Render(const CL_Vec2<float>& cameraPos, float graphicDetail)
{
    // Comes before the detail check, so the sky keeps changing colour even at the lowest detail.
    // The blend state is kept in m_blend between frames.
    Fill(CyclingSkyColor(&m_skyColorA, &m_skyColorB, &m_blend, FrameSeconds()));
    if (graphicDetail <= 0.1f)
        return;
    // The smaller limit wins. If detail allows 100 items and the front ones start at 150, this
    // pass draws 0 to 99 and the foreground range is empty.
    DrawItems(cameraPos, 0, std::min(FallingItemsShown(graphicDetail), m_frontItemStart));
    RenderBackLayers(cameraPos);
}

void Background_Mascot::RenderForeground(const CL_Vec2<float>& cameraPos, float graphicDetail)
{
    if (graphicDetail <= 0.1f)
        return;
    DrawItems(cameraPos, m_frontItemStart, FallingItemsShown(graphicDetail));
    RenderFrontLayers(cameraPos);
}
