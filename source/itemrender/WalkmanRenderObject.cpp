/*
 * Draws the worn item in two layers, one cell on the hat layer and the item itself over the front
 * arm, and runs an emitter while the avatar moves. Both drawing methods read the avatar from
 * m_pAvatarRenderData and draw nothing when it is null. UpdateEffects sets that pointer, refreshes
 * the emitter and goes through OnUnequip when the item is hidden or the avatar stands still.
 */
#include "itemrender/WalkmanRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"

namespace {

constexpr int32_t kWalkmanItem = 10494;
constexpr uint32_t kWalkmanPlainPunch = 111;
constexpr int32_t kWalkmanEffect = 515;
constexpr HideTerms kWalkmanHideTest = kHidePlainForm | kHideEffectsPaused | kHideDeviceShirt | kHideSleepingOnBed;

}  // namespace

WalkmanRenderObject::WalkmanRenderObject()
{
    m_itemId = kWalkmanItem;
    m_clothingSlot = kSlotHand;
}

void WalkmanRenderObject::Update()
{
    // Loading is tried again on each update until there is a sheet.
    if (!m_pSurface)
        GenericAvatarRenderObject::Init();
    GenericAvatarRenderObject::Update();
}

void WalkmanRenderObject::RenderHat(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t color = ItemColor::Override(*d, clothes);
    const CL_Vec2<float> s = d->m_scale;
    // One scaled pixel toward the avatar's back: left when it faces right, right when it faces
    // left.
    const float x1 = x - (facingLeft ? -1.0f : 1.0f) * s.x;
    // The 16 added here is taken off again in the draw call, there with the object's scale. With
    // both scales at 1 the cell lands on y, or on y - 0.5 when seated, before half the head bob is
    // added.
    const float y1 = y + 16.0f * s.y - (d->m_isSeated ? 0.5f * s.y : 0.0f);
    const ItemCell* frame = m_frame >= 0 ? CellAt(m_frames, static_cast<size_t>(m_frame)) : nullptr;
    if (!frame)
        return;
    DrawItemCell(*this, m_pSurface, {frame->x + 1, frame->y},
                 {x1 + 0.5f * d->m_headBob.x * m_scale.x, y1 - 16.0f * m_scale.y + 0.5f * d->m_headBob.y * m_scale.y},
                 {.size = m_scale, .color = color, .mirror = facingLeft});
}

void WalkmanRenderObject::RenderHandItem(float x, float y, float, int32_t item, uint32_t skin, uint32_t clothes,
                                         bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    clothes = ItemColor::Override(*d, clothes);
    // The owner's hand item is not drawn.
    if (d->IsInvisible())
        return;
    // The arm goes first so that the item lies over it. During a punch with effect 111 the bare
    // arm is all that is drawn.
    DrawArm(x, y, d->m_frontArmAngle, skin, clothes, facingLeft);
    if (d->m_animState == kAnimPunch && d->m_punchEffectId == kWalkmanPlainPunch)
        return;
    DrawArmForItem(x, y, d->m_frontArmAngle, item, facingLeft, tint, 5);
}

void WalkmanRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    if (IsItemHidden(*d, kWalkmanHideTest) || d->m_velocity.Length() == 0.0f) {
        OnUnequip(d);
        return;
    }
    const CL_Vec2<float> p = d->m_renderOffset + d->m_pos;
    ParticleEmitter& e = GetParticles();
    if (!e.m_bActive)
        e.Setup(kWalkmanEffect, p, 0.0f, false);
    // Written on each call, so a running emitter follows the avatar. The x offset below is -24
    // facing right and -(24 - 48) = 24 facing left, which keeps the source behind the avatar.
    e.m_vars.m_scale = d->m_scale;
    e.m_vars.m_pos = p;
    // The avatar's own scale: the object's is the last drawn avatar's, none before the first drawing.
    e.m_vars.m_offset = {-(24.0f - (d->m_facingLeft ? 48.0f : 0.0f)) * d->m_scale.x, -4.0f * d->m_scale.y};
}

void WalkmanRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}
