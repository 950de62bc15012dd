/*
 * Draws two mirrored wings behind the avatar, a trail while it walks and a burst with a zodiac
 * sign's cell on the item's extra jump. Update chooses the frame list from the ground and air
 * state and sets m_frame, which RenderBackBehind turns into a cell. UpdateEffects starts and ends
 * the burst on the object's own emitter, taking the sign from the server date or from a counter on
 * the avatar. The trail is started from RenderBehind and tracked in the avatar's state.
 */
#include "itemrender/ZodiacWingsRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include <cmath>

namespace {

bool ZodiacOwnerJumped(const AvatarRenderData& d) { return d.m_pNetAvatar && d.m_pNetAvatar->m_bItemJump; }

constexpr int32_t kZodiacItem = 10054;
constexpr ItemCell kZodiacAirFrames[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
// One {3, 0}, the same seven-cell beat twice, then {3, 0} nine times: the repeated cell holds the
// wings still for the end of the cycle.
constexpr ItemCell kZodiacGroundFrames[] = {{3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2},
                                            {0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 0},
                                            {3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 0}, {3, 0}};
// The burst's cell of each zodiac sign, 0 (from 21 March) to 11.
constexpr ItemCell kZodiacSignCells[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}, {1, 1},
                                         {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}};
constexpr int32_t kZodiacSignCount = 12;
constexpr int32_t kZodiacNoDateSign = 1;
constexpr float kZodiacWingSide = 39.0f;
constexpr float kZodiacWingLift = 19.0f;
constexpr float kZodiacTransformScale = 1.1f;
constexpr int32_t kZodiacTrailEffect = 474;
constexpr int32_t kZodiacBurstEffect = 476;

}  // namespace

// Each month is split at one day between two neighbouring signs: 20 March gives 11 and 21 March
// gives 0, where the count starts over. A month outside 1 to 12 leaves sign as it was, so callers
// set it beforehand.
void GetZodiacSignForDate(int32_t month, int32_t day, int32_t& sign)
{
    switch (month) {
    case 1: sign = day < 20 ? 9 : 10; break;
    case 2: sign = day > 18 ? 11 : 10; break;
    case 3: sign = day <= 20 ? 11 : 0; break;
    case 4: sign = day >= 20 ? 1 : 0; break;
    case 5: sign = day <= 20 ? 1 : 2; break;
    case 6: sign = day > 20 ? 3 : 2; break;
    case 7: sign = day >= 23 ? 4 : 3; break;
    case 8: sign = day >= 23 ? 5 : 4; break;
    case 9: sign = day >= 23 ? 6 : 5; break;
    case 10: sign = day >= 23 ? 7 : 6; break;
    case 11: sign = day < 22 ? 7 : 8; break;
    case 12: sign = day > 21 ? 9 : 8; break;
    default: break;
    }
}

// Does not run Init; the first Update does so if it has not been called by then.
ZodiacWingsRenderObject::ZodiacWingsRenderObject()
{
    m_itemId = kZodiacItem;
    m_clothingSlot = kSlotBack;
}

void ZodiacWingsRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_bInitialised = true;
    m_bSignByDate = true;
    if (!m_pAvatarRenderer)
        return;
    if (m_pItemInfo && !m_pItemInfo->textureFile.empty()) {
        m_pSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
        m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
    }
    BuildFrameLists();
    BuildSignTable();
}

void ZodiacWingsRenderObject::BuildFrameLists()
{
    m_airFrames.assign(std::begin(kZodiacAirFrames), std::end(kZodiacAirFrames));
    m_groundFrames.assign(std::begin(kZodiacGroundFrames), std::end(kZodiacGroundFrames));
}

void ZodiacWingsRenderObject::BuildSignTable()
{
    m_signCells.clear();
    for (int32_t sign = 0; sign < kZodiacSignCount; ++sign)
        m_signCells[sign] = kZodiacSignCells[sign];
    // Stands until a date is read: without game logic the burst shows sign 1, cell {2, 0}.
    m_signCell = m_signCells[kZodiacNoDateSign];
    const AvatarHost& host = GetAvatarHost();
    if (!host.HasGameLogic())
        return;
    int32_t sign = 0;
    const auto [month, day] = host.GetServerDate();
    GetZodiacSignForDate(month, day, sign);
    m_signCell = m_signCells[sign];
}

ItemCell ZodiacWingsRenderObject::GetSignCell(AvatarRenderData& d)
{
    // The date is read again for each burst, so a new sign shows without another Init. Without
    // game logic the last cell is kept.
    if (m_bSignByDate) {
        const AvatarHost& host = GetAvatarHost();
        if (host.HasGameLogic()) {
            int32_t sign = 0;
            const auto [month, day] = host.GetServerDate();
            GetZodiacSignForDate(month, day, sign);
            m_signCell = m_signCells[sign];
        }
        return m_signCell;
    }
    // The counter walks through the signs, 13 giving 1 and 14 giving 2. The unsigned cast keeps
    // the index within 0 to 11 even for a negative counter: -1 becomes 4294967295, which gives 3.
    const int32_t sign = static_cast<int32_t>(static_cast<uint32_t>(d.m_zodiacWingsValue) % kZodiacSignCount);
    ++d.m_zodiacWingsValue;
    return m_signCells[sign];
}

void ZodiacWingsRenderObject::Update()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    if (!m_bInitialised)
        Init();
    // Anything but standing on the ground or being in the air holds the single cell {3, 0}.
    if (d->m_onGround && d->m_animState == kAnimStand)
        m_frames = m_groundFrames;
    else if (d->m_animState == kAnimAir)
        m_frames = m_airFrames;
    else if (!m_groundFrames.empty())
        m_frames.assign(1, m_groundFrames.front());
    else
        m_frames.clear();
    m_frameCount = static_cast<uint32_t>(m_frames.size());
    // The lists are empty when Init found no renderer; stopping here keeps a count of 0 away from
    // CycleIndex.
    if (m_frameCount == 0)
        return;
    m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_frameCount));
    GenericAvatarRenderObject::Update();
}

void ZodiacWingsRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    int32_t index = m_frame;
    // In the air the cell follows the avatar's wing frame, cut to a whole number, instead of the
    // clock: 2.7 shows {2, 0} of the air list. An index outside the list falls back to {0, 0}.
    if (d->m_animState == kAnimAir)
        index = static_cast<int32_t>(d->m_wingFrame);
    const ItemCell* listed = index >= 0 ? CellAt(m_frames, static_cast<size_t>(index)) : nullptr;
    const ItemCell cell = listed ? *listed : ItemCell{0, 0};
    const CL_Vec2<float> scale = d->m_scale;
    // The transform just supplies the rotation for the two draws below; the wings are placed from
    // x and y, 39 pixels to each side and 19 up, both scaled.
    m_transform = BuildSpriteTransform({scale.x * d->m_renderOffset.x + d->m_pos.x,
                                        scale.y * d->m_renderOffset.y + d->m_pos.y},
                                       scale * kZodiacTransformScale, 0.0f);
    const float r = GetTransformRotationDegrees(m_transform);
    DrawItemCell(*this, m_pSurface, cell, {x - kZodiacWingSide * scale.x, y - kZodiacWingLift * scale.y},
                 {.size = scale, .alignment = 1, .color = clothes, .rotation = r});
    DrawItemCell(*this, m_pSurface, cell, {x + kZodiacWingSide * scale.x, y - kZodiacWingLift * scale.y},
                 {.size = scale, .alignment = 1, .color = clothes, .rotation = r, .mirror = true});
}

void ZodiacWingsRenderObject::RenderBehind(float, float, uint32_t) { StartWalkTrail(); }

void ZodiacWingsRenderObject::StartWalkTrail()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d) || !d->m_onGround || std::abs(d->m_velocity.x) <= 0.0f)
        return;
    // A new emitter on every drawn frame would hold a dozen of the world's 32 and push out the effects
    // of everyone around; a wearer keeps one trail emitter alive at a time.
    EmitterHandle& trail = GetState(d)->m_walkTrail;
    if (!TrackedEmitter(trail, kZodiacTrailEffect))
        trail = StartItemEmitter(EmitterOwnerFor(*d), kZodiacTrailEffect, d->m_renderOffset + d->m_pos, 0.0f);
}

std::shared_ptr<ZodiacWingsRenderObject::State> ZodiacWingsRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void ZodiacWingsRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d || IsPlainForm(*d))
        return;
    const CL_Vec2<float> p = d->m_pos + d->m_renderOffset;
    ParticleEmitter& back = GetParticles();
    // The idle check comes before GetSignCell, which can advance the avatar's sign counter, so
    // updates during a running burst neither restart it nor skip signs.
    if (m_itemId == kZodiacItem && ZodiacOwnerJumped(*d) && !back.m_bActive) {
        const ItemCell c = GetSignCell(*d);
        back.Setup(kZodiacBurstEffect, p, 0.0f, false);
        back.m_vars.m_cell = c;
    }
    // Landing ends the burst. OnUnequip therefore runs on every update spent on the ground outside
    // plain form, and whatever is added to it must bear that.
    if (m_itemId == kZodiacItem && d->m_onGround && d->m_animState != kAnimAir)
        OnUnequip(d);
    // Written on each update, so a running burst follows a change of the avatar's scale, while its
    // position stays where it started.
    back.m_vars.m_scale = d->m_scale;
}

void ZodiacWingsRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    StopEmitter(GetParticles());
}
