#include "itemrender/ChannelNewsVanRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/renderer/Surface.h"
#include "engine/util/MathUtils.h"

#include <cmath>

namespace {

constexpr ItemCell kVanHandCell{19, 1};
constexpr ItemCell kVanOwnCell{7, 23};
constexpr ItemCell kVanIdle[] = {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0}};
constexpr ItemCell kVanWalk[] = {{3, 0}, {4, 0}};
constexpr ItemCell kVanJump[] = {{6, 0}};
constexpr ItemCell kVanFall[] = {{7, 0}};
constexpr ItemCell kVanPunch[] = {{0, 1}, {1, 1}};
constexpr uint32_t kVanPeriodMs = 100;

}  // namespace

ChannelNewsVanRenderObject::ChannelNewsVanRenderObject() : GenericAvatarRenderObject(kSlotHand, 11000) { Init(); }

void ChannelNewsVanRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_pSurface = GetAvatarItemSheet(m_pItemInfo);
    m_petTexture = LoadItemSheet("game/pets/p_tvan.hxtex");
    BuildFrameLists();
}

void ChannelNewsVanRenderObject::BuildFrameLists()
{
    m_frames.push_back(kVanOwnCell);
    m_idleCells.assign(std::begin(kVanIdle), std::end(kVanIdle));
    m_walkCells.assign(std::begin(kVanWalk), std::end(kVanWalk));
    m_jumpCells.assign(std::begin(kVanJump), std::end(kVanJump));
    m_fallCells.assign(std::begin(kVanFall), std::end(kVanFall));
    m_punchCells.assign(std::begin(kVanPunch), std::end(kVanPunch));
}

void ChannelNewsVanRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                                uint32_t clothes, bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->IsInvisible())
        return;
    DrawArm(x, y, angle, skin, clothes, facingLeft);
    if (m_frames.empty())
        m_frames.push_back(kVanHandCell);
    m_frames[0] = kVanHandCell;
    m_frame = 0;
    DrawArmForItem(x, y, angle, item, facingLeft, tint, 5);
}

CL_Vec2<float> ChannelNewsVanRenderObject::GetVanOffset() const
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const PetRenderData& pet = *GetCompanionPet(d);
    const bool still = pet.m_velocity.Length() == 0.0f && d.m_pos.x > pet.m_pos.x && pet.m_facingLeft;
    const float sign = pet.m_facingLeft && !still ? 1.0f : -1.0f;
    return {8.0f * sign, 0.0f};
}

void ChannelNewsVanRenderObject::RenderPet()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet || !m_petTexture)
        return;
    const PetTrailPoint& replayed = pet->m_trail[0];
    bool mirror = pet->m_facingLeft != 0;
    if (pet->m_turnTimer <= 0.0f)
        mirror = replayed.facing != 0;
    const std::vector<ItemCell>* cells = &m_walkCells;
    const auto turnWithOwner = [&] {
        TurnCompanionWithOwner(*pet, *d);
        mirror = d->m_facingLeft != 0;
    };
    if (d->m_animState == kAnimPunch) {
        cells = &m_punchCells;
        turnWithOwner();
    } else if (!replayed.onGround) {
        cells = replayed.velocityY < 0.0f ? &m_jumpCells : &m_fallCells;
    } else if (std::fabs(replayed.velocityX) < 0.1f) {
        cells = &m_idleCells;
    } else {
        turnWithOwner();
    }
    const CL_Vec2<float> at = pet->m_pos + GetVanOffset();
    if (const ItemCell* cell = CycledCell(*cells, ItemClock::Now(), kVanPeriodMs))
        DrawCompanionCell(*this, m_petTexture, *cell, at, at, mirror);
    if (WearsCompanionTwinHat(*d))
        DrawFollowingVan();
}

void ChannelNewsVanRenderObject::DrawFollowingVan()
{
    AvatarRenderData& d = *m_pAvatarRenderData;
    PetRenderData& pet = *GetCompanionPet(d);
    const std::vector<ItemCell>* cells = &m_walkCells;
    if (d.m_animState == kAnimPunch) {
        cells = &m_punchCells;
        TurnCompanionWithOwner(pet, d);
        d.m_channelNewsVanFlag = 0;
    } else if (d.m_onGround && std::fabs(d.m_velocity.x) < 0.1f) {
        cells = &m_idleCells;
        if (!d.m_channelNewsVanFlag) {
            d.m_channelNewsVanValue = static_cast<int32_t>(ItemClock::Now());
            d.m_channelNewsVanFlag = 1;
        }
    } else if (d.m_onGround) {
        TurnCompanionWithOwner(pet, d);
        d.m_channelNewsVanFlag = 0;
    } else {
        cells = d.m_velocity.y < 0.0f ? &m_jumpCells : &m_fallCells;
        d.m_channelNewsVanFlag = 0;
    }
    d.m_followerPos = d.SmoothFollowPoint(d.OffsetAlongFacing(pet.m_pos));
    if (const ItemCell* cell = CycledCell(*cells, ItemClock::Now(), kVanPeriodMs))
        DrawCompanionCell(*this, m_petTexture, *cell, d.m_followerPos, pet.m_pos, d.m_facingLeft != 0);
}
