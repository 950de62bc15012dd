/*
 * Draws a mouse in two forms: a pet beside the avatar and an item in its hand, with a second cell
 * fading over it during a punch. RenderPet replays the pet's recorded motion to choose a frame
 * list, and adds a twin driven by the avatar's live motion when the matching hat is worn.
 * RenderHandItem reuses the single entry of m_frames for both of its cells, and keeps the fade's
 * progress in state on the avatar.
 */
#include "itemrender/MouserRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/LevelCycle.h"
#include "itemrender/kit/PetCompanion.h"

#include "engine/util/MathUtils.h"

#include <cmath>

namespace {

constexpr ItemCell kMouserFaceCell{7, 23};

constexpr ItemCell kMouserIdleCells[] = {{0, 0}, {1, 0}, {2, 0}, {1, 0}, {0, 0}};
// How often each idle cell is repeated, entry for entry with the array above, so both need the
// same length. The sum is 26 list entries, 2.6 seconds at 100 ms each.
constexpr int32_t kMouserIdleCounts[] = {10, 1, 9, 1, 5};
constexpr ItemCell kMouserWalk[] = {{3, 0}, {5, 0}, {4, 0}, {5, 0}};
constexpr ItemCell kMouserRise[] = {{6, 0}};
constexpr ItemCell kMouserFall[] = {{7, 0}};
constexpr ItemCell kMouserPunch[] = {{0, 1}, {0, 0}};
constexpr ItemCell kMouserHeldCell{13, 1};
constexpr ItemCell kMouserPunchCell{14, 1};
constexpr uint32_t kMouserPeriodMs = 100;
constexpr float kMouserFade[] = {0.0f, 1.0f, 1.0f, 1.0f, 0.0f};
constexpr int64_t kMouserFadeStepMs = 500;

constexpr float kMouserSideOffset = 8.0f;

}  // namespace

MouserRenderObject::MouserRenderObject() { Init(); }

void MouserRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    // The base is built without an id here, so id and slot are set after its Init, and the item
    // and sheet are looked up from them.
    m_itemId = 10994;
    m_clothingSlot = kSlotHand;
    m_pItemInfo = FindAvatarItem(m_itemId);
    m_pSurface = GetAvatarItemSheet(m_pItemInfo);
    m_pPetSurface = LoadItemSheet("game/pets/p_muser.hxtex");
    m_frames.assign(1, kMouserFaceCell);
    // Emptied first because the loop appends; a second Init would otherwise double the idle list.
    m_idleFrames.clear();
    for (size_t i = 0; i < std::size(kMouserIdleCells); ++i)
        m_idleFrames.insert(m_idleFrames.end(), static_cast<size_t>(kMouserIdleCounts[i]), kMouserIdleCells[i]);
    m_walkFrames = CellList(kMouserWalk);
    m_riseFrames = CellList(kMouserRise);
    m_fallFrames = CellList(kMouserFall);
    m_punchFrames = CellList(kMouserPunch);
}

std::shared_ptr<MouserRenderObject::MouserRenderData> MouserRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<MouserRenderData>(m_itemId);
}

void MouserRenderObject::RenderPet()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    PetRenderData* livePet = d ? GetCompanionPet(*d) : nullptr;
    // Without a trail point there is no recorded motion to replay, and m_trail[0] would hold
    // nothing meaningful.
    if (!livePet || !m_pPetSurface || livePet->m_trailCount <= 0)
        return;
    // A copy, so that turning the live pet below does not alter the values this draw still reads.
    const PetRenderData pet = *livePet;
    const PetTrailPoint& replay = pet.m_trail[0];
    // Returns the list for a move and, for a punch or a walk, also turns the live pet and
    // overwrites facing with the owner's. Rising, falling and standing still leave facing as
    // passed in.
    const auto listFor = [&](PetMove move, bool& facing) -> const std::vector<CL_Vec2<int32_t>>& {
        switch (move) {
        case PetMove::Punch:
            TurnCompanionWithOwner(*livePet, *d);
            facing = d->m_facingLeft != 0;
            return m_punchFrames;
        case PetMove::Rise: return m_riseFrames;
        case PetMove::Fall: return m_fallFrames;
        case PetMove::Still: return m_idleFrames;
        case PetMove::Walk: break;
        }
        TurnCompanionWithOwner(*livePet, *d);
        facing = d->m_facingLeft != 0;
        return m_walkFrames;
    };
    const uint32_t now = ItemClock::Now();
    // While the turn timer runs the pet's own facing counts, otherwise the recorded one. listFor
    // may replace it, so it has to run before the side offset and the draw use the value.
    bool facing = pet.m_turnTimer > 0.0f ? pet.m_facingLeft != 0 : replay.facing != 0;
    const std::vector<CL_Vec2<int32_t>>& list = listFor(
        ClassifyPetMove(d->m_animState == kAnimPunch, replay.onGround != 0, {replay.velocityX, replay.velocityY}),
        facing);
    const float offsetX = kMouserSideOffset * CompanionSide(pet, *d, facing);
    if (const ItemCell* cell = CycledCell(list, now, kMouserPeriodMs))
        DrawCompanionCell(*this, m_pPetSurface, *cell, {pet.m_pos.x + offsetX, pet.m_pos.y}, {}, facing);
    if (!WearsCompanionTwinHat(*d))
        return;
    bool twinFacing = d->m_facingLeft != 0;
    // The twin is classified from the avatar's present ground contact and velocity, not from the
    // trail.
    const std::vector<CL_Vec2<int32_t>>& twinList =
        listFor(ClassifyPetMove(d->m_animState == kAnimPunch, d->m_onGround != 0, d->m_velocity), twinFacing);
    const CL_Vec2<float> follow = d->SmoothFollowPoint(d->OffsetAlongFacing(pet.m_pos));
    d->SetPetDrawPosition(follow);
    if (const ItemCell* cell = CycledCell(twinList, now, kMouserPeriodMs))
        DrawCompanionCell(*this, m_pPetSurface, *cell, follow, {}, d->m_facingLeft != 0);
}

void MouserRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes,
                                        bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // The empty check guards the writes to m_frames[0] below.
    if (!d || (d->m_ownerStateFlags & 0x4) || m_frames.empty())
        return;
    DrawArm(x, y, angle, skin, clothes, facingLeft);
    m_frame = 0;
    // Rewritten on each call, since a punch leaves the other cell in this entry.
    m_frames[0] = kMouserHeldCell;
    DrawArmForItem(x, y, angle, item, facingLeft, tint, 5);
    MouserRenderData& state = *GetState(d);
    if (d->m_animState != kAnimPunch) {
        // Leaving the punch resets the fade, so the next punch begins at the first step again.
        state.m_fadeStartMS = -1;
        state.m_fadeIndex = 0;
        return;
    }
    m_frames[0] = kMouserPunchCell;
    const auto now = static_cast<int64_t>(ItemClock::Now());
    const float level =
        AdvanceLevelCycle<int64_t>(kMouserFade, kMouserFadeStepMs, now, state.m_fadeStartMS, state.m_fadeIndex);
    // Drawn over the held cell; a level of 1 gives alpha 255 and 0.5 rounds to 128.
    DrawArmForItem(x, y, angle, item, facingLeft, ItemColor::WhiteWithAlpha(static_cast<uint32_t>(std::lround(255.0f * level))),
                   5);
}
