/*
 * Keeps a pool of falling items and a two-colour sky, both driven by one item id and a fall speed.
 * Either settings method stores the choice, then ApplySettingsTail derives the sky colours and
 * calls Reset, which refills the pool. After that Update moves the items each frame, and Render
 * paints the sky, as many items as detail and zoom allow, then the fade. A zoom change or a burst
 * of respawns does not scatter the items at once: it arms m_rescatterTimer, which Update counts
 * down.
 */
#include "source/backgrounds/Background_Pineapple.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"
#include "source/items/ItemInfo.h"

#include <algorithm>

namespace {

constexpr size_t kFallingItems = 100;

// The cast drops the fraction: 100 and 201 at blend 0.5 give 150, not 151.
uint32_t BlendChannel(uint32_t a, uint32_t b, float blend)
{
    return static_cast<uint32_t>(static_cast<float>(a) * (1.0f - blend) + static_cast<float>(b) * blend);
}

}  // namespace

uint32_t CyclingSkyColor(uint32_t* colorA, uint32_t* colorB, float* blend, float seconds)
{
    *blend += 0.1f * seconds;
    // At blend 1 the sky has reached colour B. Swapping makes that colour the new A, so restarting
    // at blend 0 shows no jump.
    if (*blend >= 1.0f) {
        std::swap(*colorA, *colorB);
        *blend = 0.0f;
    }
    if (*blend < 0.0f)
        *blend = 0.0f;
    return MakeColor(BlendChannel(ColorRed(*colorA), ColorRed(*colorB), *blend),
                     BlendChannel(ColorGreen(*colorA), ColorGreen(*colorB), *blend),
                     BlendChannel(ColorBlue(*colorA), ColorBlue(*colorB), *blend), 255);
}

void FillFallingField(std::vector<FallingItem>& items, float fallSpeed)
{
    const CL_Rect<float> view = GetBackgroundHost().GetCameraViewRect();
    items.clear();
    for (size_t i = 0; i < kFallingItems; ++i) {
        FallingItem item;
        item.Spawn(view, -1, fallSpeed);
        // Set after Spawn so that this depth is the one that stays. Item 0 gets 0.1, item 50 gets
        // 0.8 and item 99 gets 1.486, so the pool is ordered from shallow to deep.
        item.depth = 0.1f + 1.4f * static_cast<float>(i) / 100.0f;
        items.push_back(item);
    }
}

int32_t FallingItemsShown(float detail)
{
    const float zoom = GetBackgroundHost().GetCameraZoom().x;
    // A zoom of 4 at detail 1 gives a share of 0.5 and so 50 items. A zoom of zero or less would
    // break the division and counts as a full share.
    const float share = zoom > 0.0f ? std::min(1.0f, 2.0f / zoom) : 1.0f;
    return static_cast<int32_t>(share * detail * 100.0f);
}

Background_Pineapple::Background_Pineapple() : m_seedSheet(LoadSurface("game/seed.hxtex", 2, false, 16, 16))
{
    m_bTrackZoom = true;
    m_zoom = {1.0f, 1.0f};
    m_fadeAlpha = 1.0f;
}

Background_Pineapple::~Background_Pineapple() = default;

int32_t Background_Pineapple::KnownItemOr2(int32_t itemId) const
{
    return itemId == 0 || !Host().GetItem(itemId) ? 2 : itemId;
}

void Background_Pineapple::ApplyTileSettings(const TileSettings& tile)
{
    if (tile.present) {
        m_bSpin = (tile.flags & 1) != 0;
        m_bInvert = (tile.flags & 2) != 0;
        // The tile's value field carries the item id here, and its itemId field carries the fall
        // speed.
        m_itemId = KnownItemOr2(tile.value);
        m_fallSpeed = static_cast<float>(tile.itemId);
    } else {
        m_bSpin = true;
        m_itemId = 2;
        m_bInvert = false;
        m_fallSpeed = 50.0f;
    }
    ApplySettingsTail();
}

void Background_Pineapple::SetItem(int32_t itemId, bool spin, bool invert, float fallSpeed)
{
    m_itemId = KnownItemOr2(itemId);
    m_bSpin = spin;
    m_bInvert = invert;
    m_fallSpeed = fallSpeed;
    ApplySettingsTail();
}

// Call this after the item, invert flag and fall speed are stored, because the colours and the
// refill in Reset read them.
void Background_Pineapple::ApplySettingsTail()
{
    m_bFixedSky = false;
    m_blend = 0.0f;
    // Seeds are looked up under odd ids: item 2 uses 3, while 7 stays 7.
    const int32_t seedId = (m_itemId % 2) != 0 ? m_itemId : m_itemId + 1;
    const ItemInfo* seed = Host().GetItem(seedId);
    m_colorA = BackgroundColorFromItemColor(seed ? seed->baseColor : 0, m_bInvert);
    m_colorB = BackgroundColorFromItemColor(seed ? seed->overlayColor : 0, m_bInvert);
    Reset(true);
}

void Background_Pineapple::SetZoom(const CL_Vec2<float>& zoom)
{
    if (TakeZoomChange(zoom))
        m_rescatterTimer = 2.0f * FrameSeconds();
}

void Background_Pineapple::Reset(bool refreshWorld)
{
    // Cleared before SetZoom, which may arm the timer again.
    m_rescatterTimer = 0.0f;
    if (refreshWorld)
        SetWorldRectFromMap();
    SetZoom(Host().GetCameraZoom());
    FillFallingField(m_items, m_fallSpeed);
}

void Background_Pineapple::Update()
{
    const CL_Rect<float> view = Host().GetCameraViewRect();
    const float t = FrameSeconds();
    const size_t count = std::min(m_items.size(), kFallingItems);
    if (m_rescatterTimer > 0.0f) {
        m_rescatterTimer -= t;
        if (m_rescatterTimer <= 0.0f) {
            m_rescatterTimer = 0.0f;
            for (size_t i = 0; i < count; ++i)
                m_items[i].Spawn(view, -1, m_fallSpeed);
        }
    }
    int32_t respawned = 0;
    for (size_t i = 0; i < count; ++i) {
        if (m_items[i].Update(view, m_bSpin, m_fallSpeed, t))
            ++respawned;
    }
    // If more than 25 items report true in one frame, the whole pool is spawned afresh about one
    // frame later.
    if (respawned > 25)
        m_rescatterTimer = t;
}

void Background_Pineapple::Render(const CL_Vec2<float>& cameraPos, float detail)
{
    Fill(m_bFixedSky ? kFixedSky : CyclingSkyColor(&m_colorA, &m_colorB, &m_blend, FrameSeconds()));
    if (detail <= 0.1f)
        return;
    // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
    // size. A smaller count keeps the front of the pool, the lowest depths.
    const size_t shown = std::min(m_items.size(), static_cast<size_t>(std::max(0, FallingItemsShown(detail))));
    const ItemInfo* item = Host().HasWorld() ? Host().GetItem(m_itemId) : nullptr;
    if (item) {
        for (size_t i = 0; i < shown; ++i)
            DrawFallingItem(*item, m_items[i], cameraPos, m_zoom.x, m_zoom.x, m_seedSheet.get());
    }
    DrawFadeOverlay();
}
