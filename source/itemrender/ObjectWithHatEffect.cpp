/*
 * Draws a hat whose cells follow the avatar's standing, moving or airborne state. The cell lists
 * are built on first use into static tables shared by the instances, and GetFramesForAnimState
 * looks a state up in them. RenderHat narrows the list, works out the current index from the
 * system tick and the avatar's phase, and writes that cell into the base's frame list, so that the
 * base does the actual drawing.
 */
#include "itemrender/ObjectWithHatEffect.h"

#include "avatar/AvatarRenderData.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemSheets.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CL_Vec2<int32_t> kHatStandOffsets[] = {{0, 0}, {1, 0}, {2, 0}};
constexpr CL_Vec2<int32_t> kHatMoveOffsets[] = {{0, 3}, {1, 3}};
// Rising first, falling second.
constexpr CL_Vec2<int32_t> kHatAirOffsets[] = {{0, 1}, {1, 1}, {0, 2}, {1, 2}};
constexpr int32_t kHatStandKey = 0;
constexpr int32_t kHatMoveKey = 1;
constexpr int32_t kHatAirKey = 2;

// Shifts cell offsets to the item's place in the sheet: origin {4, 2} turns the moving offsets
// into {4, 5} and {5, 5}. The array's length is deduced, so a table may grow without a count to
// update.
template <size_t N>
std::vector<CL_Vec2<int32_t>> FromOrigin(CL_Vec2<int32_t> origin, const CL_Vec2<int32_t> (&offsets)[N])
{
    std::vector<CL_Vec2<int32_t>> cells;
    for (const CL_Vec2<int32_t>& offset : offsets)
        cells.push_back({origin.x + offset.x, origin.y + offset.y});
    return cells;
}

}  // namespace

std::map<int32_t, std::vector<CL_Vec2<int32_t>>> ObjectWithHatEffect::s_animations;
std::vector<int32_t> ObjectWithHatEffect::s_animationKeys;

ObjectWithHatEffect::ObjectWithHatEffect() : AvatarRenderObjectWithLogics(kSlotHat, 7216)
{
    GenericAvatarRenderObject::Init();
    if (!m_pItemInfo)
        return;
    // A negative interval becomes 0 before the unsigned conversion, which would otherwise make it
    // huge. RenderHat draws nothing at 0.
    m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
    if (m_frames.empty())
        m_frames.push_back({m_pItemInfo->textureX, m_pItemInfo->textureY});
    // The surface from the base's Init stays when this sheet does not load.
    if (SurfaceAnim* sheet = LoadItemTextureSheet(m_pItemInfo, 64, 64))
        m_pSurface = sheet;
}

void ObjectWithHatEffect::BuildAnimations(std::vector<AnimationEntry>& entries) const
{
    // The origin is dereferenced, so it must exist before the table is first built.
    const CL_Vec2<int32_t> origin = *GetAnimationOrigin();
    entries.push_back({kHatStandKey, FromOrigin(origin, kHatStandOffsets)});
    entries.push_back({kHatMoveKey, FromOrigin(origin, kHatMoveOffsets)});
    entries.push_back({kHatAirKey, FromOrigin(origin, kHatAirOffsets)});
}

void ObjectWithHatEffect::BuildAnimationTable() const
{
    std::vector<AnimationEntry> entries;
    BuildAnimations(entries);
    for (AnimationEntry& entry : entries) {
        // emplace keeps the first list for a repeated key, and the key is likewise listed once.
        s_animations.emplace(entry.key, std::move(entry.frames));
        if (std::find(s_animationKeys.begin(), s_animationKeys.end(), entry.key) == s_animationKeys.end())
            s_animationKeys.push_back(entry.key);
    }
}

const std::vector<CL_Vec2<int32_t>>& ObjectWithHatEffect::GetFramesForAnimState(int32_t state) const
{
    if (s_animations.empty())
        BuildAnimationTable();
    // States without a list of their own fall back to the standing animation.
    const bool listed = std::find(s_animationKeys.begin(), s_animationKeys.end(), state) != s_animationKeys.end();
    // Static, so that the reference returned stays valid after the call.
    static const std::vector<CL_Vec2<int32_t>> kNoFrames;
    const auto found = s_animations.find(GetAnimationKey(listed ? state : kHatStandKey));
    return found != s_animations.end() ? found->second : kNoFrames;
}

void ObjectWithHatEffect::RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    // A zero period would divide by zero below.
    if (!m_pItemInfo || !d || m_framePeriod == 0)
        return;
    const int32_t state = d->m_animState & 0xFF;
    // A copy, because the airborne case cuts it down and the shared table must stay whole.
    std::vector<CL_Vec2<int32_t>> list = GetFramesForAnimState(state);
    if (list.empty())
        return;
    if (state == kHatAirKey && list.size() >= 4) {
        // Falling (a downward or undefined vertical speed) shows the second pair.
        const bool falling = !(d->m_velocity.y <= 0.0f);
        // Leaves two cells, so the cycle below alternates within the rising or the falling pair.
        list = {list[falling ? 2 : 0], list[falling ? 3 : 1]};
    }
    const auto n = static_cast<uint32_t>(list.size());
    const auto phase = static_cast<uint32_t>(d->m_animPhaseSeed);
    // The avatar's phase shifts the count, so avatars with different seeds need not animate in
    // step.
    const uint32_t c = ItemClock::SystemTick() / m_framePeriod + phase;
    uint32_t index = c % n;
    // A single cell is left out, since p would be 0 and the modulo undefined.
    if (state == kHatStandKey && n > 1) {
        // Back and forth; the phase counts twice here.
        const uint32_t p = 2 * n - 2;
        const uint32_t r = (c + phase) % p;
        // Three cells give p = 4, and r = 0, 1, 2, 3 becomes index 0, 1, 2, 1, so the end cells
        // are not shown twice in a row.
        index = r < n ? r : p - r;
    }
    if (m_frames.empty())
        m_frames.push_back(list[index]);
    // The base's frame number may not fit the list, so it is brought into range before it is used
    // as an index.
    if (m_frame < 0 || static_cast<size_t>(m_frame) >= m_frames.size())
        m_frame = 0;
    // The chosen cell replaces the base's current frame just before the base draws.
    m_frames[static_cast<size_t>(m_frame)] = list[index];
    GenericAvatarRenderObject::RenderHat(x, y, item, clothes, facingLeft);
}
