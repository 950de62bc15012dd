/*
 * Animates a cape by writing the current cell into its frame list, and rewards a long fall made in
 * the full matching set. The cape's Update picks a ground or air cell from the clock and the
 * vertical speed, then runs the logics object, which remembers the row where a fall began and
 * checks each tile on the way down. Whether the set is complete is cached, so it has to be
 * refreshed when the clothes change.
 */
#include "itemrender/AnimatedCapeRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/ItemClock.h"
#include "world/Tile.h"
#include "world/WorldTileMap.h"

#include <algorithm>
#include <array>

namespace {

// The set the cape belongs to, by clothing slot (hat first); 0 where the set has no item.
constexpr std::array<uint16_t, kClothingSlots> kCapeSet{7080, 7082, 7086, 7094, 7090, 7088, 7084, 7092, 0};
constexpr int32_t kCapeLandingSpot = 7096;
constexpr uint32_t kCapeSetLandingFlags = 0x2000800;
constexpr int32_t kCapeGroundKey = 0;
constexpr int32_t kCapeAirKey = 2;

}  // namespace

AnimatedCapeLogics::AnimatedCapeLogics(AvatarRenderData* owner, int32_t itemId) : AvatarRenderObjectLogics(owner, itemId)
{
    RefreshFullSet();
}

bool AnimatedCapeLogics::IsFullSetWorn() const
{
    if (!m_pAvatarRenderData)
        return false;
    const uint16_t* clothes = m_pAvatarRenderData->GetClothes(false);
    // A 0 in the set matches anything, so the last slot may hold any item.
    for (size_t slot = 0; slot < kCapeSet.size(); ++slot) {
        if (kCapeSet[slot] != 0 && clothes[slot] != kCapeSet[slot])
            return false;
    }
    return true;
}

void AnimatedCapeLogics::Update()
{
    AvatarRenderData* owner = m_pAvatarRenderData;
    WorldTileMap* map = GetAvatarHost().GetTileMap();
    const Tile* tile = owner && map ? map->GetTileAtPixel(owner->m_pos) : nullptr;
    if (!tile)
        return;
    // Positive vertical speed means falling. The start row is kept until EndFall, so later updates
    // measure from the same place.
    if (m_fallStartRow < 0 && owner->m_velocity.y > 0.0f)
        m_fallStartRow = tile->m_y;
    if (m_fallStartRow < 0)
        return;
    // Checked before the test for a stop, so a fall whose speed has just reached zero over the
    // landing spot still counts.
    CheckFall(tile->m_x, tile->m_y, tile->IsBlockingNow());
    if (owner->m_velocity.y <= 0.0f)
        EndFall();
}

void AnimatedCapeLogics::CheckFall(int32_t column, int32_t row, bool solid)
{
    if (!m_fullSet) {
        EndFall();
        return;
    }
    const int32_t fallen = row - m_fallStartRow;
    // Moving above the start row or entering a blocking tile breaks the fall, and the count starts
    // afresh.
    if (fallen < 0 || solid) {
        EndFall();
        return;
    }
    // With m_fallTiles at 10, a fall from row 20 qualifies from row 29 on, if the tile in row 30
    // is the landing spot.
    if (fallen < m_fallTiles - 1)
        return;
    WorldTileMap* map = GetAvatarHost().GetTileMap();
    const Tile* below = map ? map->GetTile(column, row + 1) : nullptr;
    if (!below || below->GetVisibleForeground() != kCapeLandingSpot)
        return;
    if (m_pAvatarRenderData->m_pNetAvatar)
        m_pAvatarRenderData->m_pNetAvatar->AddPendingStateFlags(kCapeSetLandingFlags);
    // Ending the fall here keeps the flags from being added again on the next update; another
    // reward needs a new fall of full length.
    EndFall();
}

AnimatedCapeRenderObject::AnimatedCapeRenderObject() : AvatarRenderObjectWithLogics(kSlotBack, 7084)
{
    GenericAvatarRenderObject::Init();
}

const std::vector<ItemCell>& AnimatedCapeRenderObject::GetFrameList(int32_t key)
{
    // The base cell must be read before Update first overwrites m_frames with an animated cell.
    // Base column 0 gives 0, 1, 2 on the ground and 4, 5, 2, 3 in the air.
    if (m_frameLists.empty() && !m_frames.empty()) {
        const ItemCell base = m_frames[0];
        m_frameLists[kCapeGroundKey] = {base, {base.x + 1, base.y}, {base.x + 2, base.y}};
        m_frameLists[kCapeAirKey] = {{base.x + 4, base.y}, {base.x + 5, base.y}, {base.x + 2, base.y}, {base.x + 3, base.y}};
    }
    const auto list = m_frameLists.find(key);
    if (list != m_frameLists.end())
        return list->second;
    return m_frameLists[kCapeGroundKey];
}

void AnimatedCapeRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pSurface)
        return;
    const int32_t key = d->m_animState == kAnimAir ? kCapeAirKey : kCapeGroundKey;
    const std::vector<ItemCell> list = GetFrameList(key);
    if (list.empty())
        return;
    std::vector<ItemCell> cells = list;
    if (key == kCapeAirKey) {
        const bool rising = d->m_velocity.y <= 0.0f;
        // The first two air cells are for rising, which includes zero speed, and the last two for
        // falling.
        const size_t half = std::min<size_t>(2, cells.size());
        cells = rising ? std::vector<ItemCell>(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(half))
                       : std::vector<ItemCell>(cells.end() - static_cast<std::ptrdiff_t>(half), cells.end());
    }
    const uint32_t t = ItemClock::SystemTick() / NonZeroPeriod(m_framePeriod);
    const size_t n = cells.size();
    size_t index = t % n;
    if (key == kCapeGroundKey) {
        // Forth and back: 0, 1, 2, 0, 2, 1 for three cells, out of step between avatars.
        const size_t i = (t + static_cast<uint32_t>(d->m_animPhaseSeed)) % (2 * n);
        // For three cells, step 3 would mirror to index 3, past the end, so it becomes 0; steps 4
        // and 5 give 6 - 4 = 2 and 6 - 5 = 1.
        index = i == n ? 0 : i > n ? 2 * n - i : i;
    }
    if (m_frame < 0 || static_cast<size_t>(m_frame) >= m_frames.size())
        m_frame = 0;
    m_frames[static_cast<size_t>(m_frame)] = cells[index];
    // Falls are tracked from here, so a cape without a surface or cells does not check for
    // landings.
    if (AnimatedCapeLogics* logics = GetLogics())
        logics->Update();
}

void AnimatedCapeRenderObject::OnDyingFrame(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (AnimatedCapeLogics* logics = GetLogics())
        logics->EndFall();
}

void AnimatedCapeRenderObject::OnRespawned(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (AnimatedCapeLogics* logics = GetLogics())
        logics->EndFall();
}

void AnimatedCapeRenderObject::OnLogicsRebuilt()
{
    if (AnimatedCapeLogics* logics = GetLogics())
        logics->RefreshFullSet();
}
