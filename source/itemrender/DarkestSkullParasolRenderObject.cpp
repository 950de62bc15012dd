/*
 * Draws a parasol from fixed cells, timed by the item clock and not by the item record's frame
 * lists. The effect update keeps one tracked glide emitter at the tip for as long as the avatar
 * glides down. The drawing order depends on the avatar's state, as the arm is drawn after the open
 * parasol but before the closed one.
 */
#include "itemrender/DarkestSkullParasolRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSounds.h"
#include "itemrender/kit/UmbrellaGlide.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"

namespace {

constexpr int32_t kParasolBoost = 512;
constexpr int32_t kParasolGlide = 514;
constexpr ItemCell kClosedParasolCells[] = {{0, 12}, {1, 12}};
constexpr ItemCell kOpenParasolCells[] = {{2, 12}, {3, 12}};
constexpr uint32_t kClosedParasolPeriodMs = 1000;
constexpr uint32_t kOpenParasolPeriodMs = 400;

}  // namespace

DarkestSkullParasolRenderObject::DarkestSkullParasolRenderObject()
{
    m_clothingSlot = kSlotHand;
    m_itemId = 10186;
    m_pItemInfo = FindAvatarItem(m_itemId);
}

void DarkestSkullParasolRenderObject::Init()
{
    // Only the flags are asked for, as the cells are the constants above.
    InitFromItemData(*this, {.frames = false, .flags = true});
    GenericAvatarRenderObject::Init();
}

void DarkestSkullParasolRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    CL_Vec2<float> tip;
    if (!d || !UpdateUmbrellaTip(*this, *d, kParasolBoost, tip))
        return;
    const bool gliding = IsGlidingDown(*d);
    if (!gliding) {
        // The handle is in the avatar's record, so a glide begun in an earlier update can be ended
        // here.
        StopTrackedEmitter(d->m_dJumpUmbrellaId);
        return;
    }
    // An emitter that is still tracked is reused: it is set up again if it has gone inactive, and
    // moved to the tip on every update so that the trail follows the avatar. Only when none is
    // found is a new one started.
    if (ParticleEmitter* glide = TrackedEmitter(d->m_dJumpUmbrellaId, kParasolGlide)) {
        if (!glide->m_bActive)
            glide->Setup(kParasolGlide, tip, 0.0f, false);
        glide->m_vars.m_pos = tip;
    } else {
        KeepTrackedEmitter(d->m_dJumpUmbrellaId, kParasolGlide, EmitterOwnerFor(*d), tip, 0.0f);
    }
    PlayAvatarSoundWithCooldown(*d, kUmbrellaGlideSound);
}

void DarkestSkullParasolRenderObject::RenderHandItem(float x, float y, float, int32_t, uint32_t skin,
                                                     uint32_t clothes, bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->IsInvisible() || HidesUmbrella(*this, *d))
        return;
    // The sign that mirrors offsets and rotations: 1 facing right, -1 facing left.
    const float h = facingLeft ? -1.0f : 1.0f;
    const uint32_t now = ItemClock::Now();
    const CellDraw how{.size = m_scale, .alignment = 5, .color = UmbrellaColor(*this, tint),
                       .pivot = {0.0f, 1.0f}, .mirror = facingLeft};
    if (!d->m_onGround) {
        // The open parasol has a fixed turn, -90 facing right and 90 facing left, and ignores the
        // arm's angle.
        const float rotation = -90.0f * h;
        CL_Vec2<float> q = ComputeRotatedArmOffsetEx({x, y}, {}, facingLeft, rotation, m_scale, true, 0.0f, 0.0f,
                                                     false, -7.0f, -12.0f);
        q += UmbrellaTipReach(*d, m_scale, kUmbrellaDrawnTipLift);
        // At scale 1 this moves the cell 16 against the facing direction and 7 down: from (100,
        // 50) to (84, 57) facing right, or to (116, 57) facing left.
        q = {q.x - 16.0f * h * m_scale.x, q.y + 7.0f * m_scale.y};
        if (const ItemCell* cell = CycledCell(kOpenParasolCells, now, kOpenParasolPeriodMs)) {
            CellDraw open = how;
            open.rotation = rotation;
            DrawItemCell(*this, m_pSurface, *cell, q, open);
        }
    }
    // Must stay between the two parasol drawings; moved up, the arm would be covered by the open
    // parasol, and moved down, it would cover the closed one.
    DrawArm(x, y, d->m_frontArmAngle, skin, clothes, facingLeft);
    if (!d->m_onGround)
        return;
    // The grip is worked out from the same arm angle that the arm was drawn with, so the closed
    // parasol stays in the hand as the arm swings.
    const CL_Vec2<float> hand = ComputeRotatedArmOffsetEx({x, y}, {}, facingLeft, d->m_frontArmAngle, m_scale, true,
                                                          -11.0f, 2.5f, false, -7.0f, -12.0f);
    if (const ItemCell* cell = CycledCell(kClosedParasolCells, now, kClosedParasolPeriodMs)) {
        CellDraw closed = how;
        closed.rotation = h * d->m_frontArmAngle;
        DrawItemCell(*this, m_pSurface, *cell, hand, closed);
    }
}
