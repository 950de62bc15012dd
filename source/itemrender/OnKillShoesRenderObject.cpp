/*
 * Draws the shoes in two layers and runs a rift effect at the avatar's place while it is dying.
 * RenderFeet and RenderFeetExtra share FeetHidden, ShoeRecord and ShoeSheet, so both obey the same
 * hiding rules and read the same item, where item 0 stands for bare feet. OnKilled opens the rift
 * in the object's own emitter; Update watches the wearer and calls OnUnequip to stop it. The
 * wearer reaches Update and the drawing methods through m_pAvatarRenderData, and while that is
 * null they do nothing of their own.
 */
#include "itemrender/OnKillShoesRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSounds.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/core/Log.h"
#include "engine/util/RandomUtils.h"

namespace {

constexpr int32_t kRiftEffect = 198;
constexpr int32_t kRiftBurst = 199;
constexpr int32_t kFootSparks = 200;
constexpr uint32_t kRiftBlockedBit = 0x400;
constexpr int32_t kRiftBareFeetSheetItem = 250;
constexpr int32_t kRiftBareFeetItem = 832;
constexpr int32_t kRiftPlainKept = 3074;
constexpr int32_t kRiftExtraLayerType = 31;

CL_Vec2<float> AvatarPoint(const AvatarRenderData& d) { return d.m_pos + d.m_renderOffset; }

bool WearsShoes(const AvatarRenderData& d, int32_t item) { return d.GetClothes(false)[kSlotFeet] == item; }

bool FeetHidden(const AvatarRenderData& d, int32_t item)
{
    // The last term touches bare feet alone: with owner flag 0x4 set, item 0 is skipped while real
    // shoes are still drawn.
    return (d.GetWornObjectFlags() & kWornFlagNoLegShift) || d.IsInvisible() || d.m_legsExtended ||
           (item == 0 && (d.m_ownerStateFlags & 0x4));
}

// The record whose cell the layer draws and the sheet it draws from; bare feet use their own pair.
const ItemInfo* ShoeRecord(int32_t item) { return FindAvatarItem(item == 0 ? kRiftBareFeetItem : item); }
SurfaceAnim* ShoeSheet(int32_t item)
{
    return GetAvatarItemSheet(item == 0 ? FindAvatarItem(kRiftBareFeetSheetItem) : FindAvatarItem(item));
}

}  // namespace

OnKillShoesRenderObject::OnKillShoesRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotFeet, itemId)
{
    m_pItemInfo = FindAvatarItem(itemId);
}

void OnKillShoesRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d || d->m_animState == kAnimDying || IsPlainForm(*d))
        return;
    // The random draw makes the sparks come irregularly instead of on every call.
    if (RandomInt(3) == 0)
        StartBurst(EmitterOwnerFor(*d), kFootSparks, AvatarPoint(*d), 0.0f);
    m_effectPos = AvatarPoint(*d);
}

void OnKillShoesRenderObject::OnKilled(AvatarRenderData* d, float, float)
{
    m_pAvatarRenderData = d;
    if (!d || IsPlainForm(*d) || !WearsShoes(*d, m_itemId) || d->HasStateFlag(kRiftBlockedBit) ||
        !GetAvatarHost().GetWorldRenderer())
        return;
    const CL_Vec2<float> at = AvatarPoint(*d);
    if (d->m_pNetAvatar)
        PlayAvatarSound(*d, "audio/realitytear.wav");
    ParticleEmitter& rift = GetParticles();
    // A rift that is still open is not set up again and keeps its place. The burst below therefore
    // takes its position from the emitter, so that it comes out of the open rift even when this
    // death happened elsewhere.
    if (!rift.m_bActive)
        rift.Setup(kRiftEffect, at, 0.0f, false);
    StartBurst(EmitterOwnerFor(*d), kRiftBurst, rift.m_vars.m_pos, 0.0f);
    m_effectPos = at;
}

void OnKillShoesRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !GetAvatarHost().GetWorldRenderer())
        return;
    // The effect id is tested first, so an emitter running something other than the rift is left
    // alone. Leaving the dying state or changing shoes is enough to close it.
    if (IsRunningEffect(GetParticles(), kRiftEffect) && (!WearsShoes(*d, m_itemId) || d->m_animState != kAnimDying))
        OnUnequip(d);
    m_effectPos = AvatarPoint(*d);
}

void OnKillShoesRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}

bool OnKillShoesRenderObject::ReplacesDefaultLayer(int32_t slot) { return slot == kSlotFeet || slot == kSlotShirt; }

void OnKillShoesRenderObject::RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin,
                                         uint32_t clothes, bool facingLeft, bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || FeetHidden(*d, item))
        return;
    const bool plain = IsPlainForm(*d);
    // In plain form a shoe other than 3074 is drawn as bare feet through one nested call, which
    // cannot nest again because its item is 0. This has to stay ahead of the subtraction below, or
    // the offsets would be taken off twice.
    if (plain && item != 0 && item != kRiftPlainKept) {
        RenderFeet(x, y, 0, legOffset, skin, clothes, facingLeft, false);
        return;
    }
    const CL_Vec2<float> sums = d->SumRenderObjectOffsets();
    x -= sums.x * d->m_scale.x;
    y -= sums.y * d->m_scale.y;
    const ItemInfo* record = ShoeRecord(item);
    SurfaceAnim* sheet = ShoeSheet(item);
    if (!sheet || !record) {
        if (m_missingSheetLog.Allow(ItemClock::SystemTick()))
            LogMessage("Error with shoes!");
        return;
    }
    // The phase flips once a second, and the seed shifts it per avatar: tick 5300 with seed 2
    // gives (5 + 2) & 1 = 1, the second column.
    const auto phase = static_cast<int32_t>((ItemClock::SystemTick() / 1000 + static_cast<uint32_t>(d->m_animPhaseSeed)) & 1);
    const uint32_t color = item != 0 ? ItemColor::Override(*d, clothes) : skin;
    const int32_t column = record->textureX + phase;
    // Each record takes two sheet rows: textureY 3 means row 6 for the front shoe and row 7 for
    // the back one.
    const int32_t row = 2 * record->textureY;
    const CL_Vec2<float> s = m_scale;
    const float side = d->m_facingLeft ? -1.0f : 1.0f;
    const float f1 = d->m_backLegOffset;
    const float f2 = d->m_frontLegOffset;
    // With equal x and y scale the leg offset cancels out: at scale 1 this is y + f1 - (f1 - 3) +
    // 4 = y + 7 for any f1. It moves the shoe only when the two scales differ.
    DrawItemCell(*this, sheet, {column, row + 1},
                 {x + 16.0f * s.x * side, y + f1 * s.x - (f1 - 3.0f) * s.y + 4.0f * s.y},
                 {.size = s, .color = color, .mirror = facingLeft});
    bool mirror = facingLeft;
    float lift = f2 - 3.0f;
    // Bare feet in plain form turn the front foot round and shift it 10 scaled units; its lift
    // then comes from the back leg.
    if (plain && item != kRiftPlainKept) {
        x += (facingLeft ? 10.0f : -10.0f) * s.x;
        mirror = !facingLeft;
        lift = f1 - 3.0f;
    }
    DrawItemCell(*this, sheet, {column, row}, {x - 16.0f * s.x * side, y + f2 * s.x - lift * s.y + 4.0f * s.y},
                 {.size = s, .color = color, .mirror = mirror});
}

void OnKillShoesRenderObject::RenderFeetExtra(float x, float y, int32_t item, float, uint32_t,
                                              uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || FeetHidden(*d, item) || (IsPlainForm(*d) && item != 0 && item != kRiftPlainKept))
        return;
    const ItemInfo* record = ShoeRecord(item);
    // A record of another type has no extra layer and leaves quietly; a missing record falls
    // through to the logged error.
    if (record && record->type != kRiftExtraLayerType)
        return;
    SurfaceAnim* sheet = ShoeSheet(item);
    if (!sheet || !record) {
        if (m_missingSheetLog.Allow(ItemClock::SystemTick()))
            LogMessage("Error with shoes!");
        return;
    }
    // Four phases of 200 ms, shifted by the seed: tick 1000 with seed 1 gives (5 + 1) & 3 = 2, the
    // third cell.
    const uint32_t q = (ItemClock::SystemTick() / 200 + static_cast<uint32_t>(d->m_animPhaseSeed)) & 3;
    const int32_t c = record->textureX;
    const int32_t r = 2 * record->textureY;
    const ItemCell cells[] = {{c + 2, r}, {c + 3, r}, {c + 2, r + 1}, {c + 3, r}};
    const float f1 = d->m_backLegOffset;
    DrawItemCell(*this, sheet, cells[q], {x, y + f1 * m_scale.x - (f1 - 3.0f) * m_scale.y},
                 {.size = m_scale, .color = ItemColor::Override(*d, clothes), .mirror = facingLeft});
}
