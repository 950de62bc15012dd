/*
 * Draws a shirt in two layers and colours the upper one, a glow and punch sparks after the block
 * the avatar stands on. Update picks one packed colour and keeps it in two forms: Render tints the
 * upper layer with the packed word, UpdateEffects hands the float form to the emitters. Update
 * therefore has to run before the other two for them to show the current block. The render object
 * itself mostly forwards to the logics from GetLogics and skips the tunic's own work when there
 * are none.
 */
#include "itemrender/SorcererTunicRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/ColorUtils.h"

namespace {

constexpr int32_t kTunic = 6892;
constexpr ItemCell kTunicCell{5, 1};
constexpr int32_t kTunicGlow = 86;
constexpr int32_t kTunicSparks = 87;
// A die block shows one of five faces, each coloured as the record after its fixed die.
constexpr int32_t kTunicDieBlock = 5398;
constexpr int32_t kTunicDieFaces = 5;
constexpr int32_t kFirstDieFaceColor = 5471;

// Unpacks bits 8-15, 16-23 and 24-31 into the three components in that order and drops the low
// byte, since the particle colour has no place for it here. For example 0xFF8000FF gives 0.0,
// about 0.5 and 1.0.
ParticleColor ColorOfWord(uint32_t word)
{
    return {static_cast<float>((word >> 8) & 0xFF) / 255.0f, static_cast<float>((word >> 16) & 0xFF) / 255.0f,
            static_cast<float>((word >> 24) & 0xFF) / 255.0f};
}

}  // namespace

void SorcererTunicOfMysteryLogics::Update()
{
    const ItemInfoManager& items = *GetItemInfoManager();
    // Starts again from the tunic's own colour on each call, so stepping off a block, jumping or
    // turning into a plain form falls back to it without a separate reset.
    m_colorWord = LayerColor::FirstColor(items.GetItem(kTunic));
    const AvatarRenderData* d = m_pAvatarRenderData;
    // The ground stays null without render data or a net avatar, which is what makes the uses of
    // `*d` in the next condition valid.
    const Tile* ground = d && d->m_pNetAvatar ? GetGroundTileUnderAvatar(*d->m_pNetAvatar) : nullptr;
    if (ground && !IsPlainForm(*d) && d->m_onGround) {
        const int32_t block = ground->GetVisibleForeground();
        // The colour comes from the item numbered one above the block, so block 100 reads item
        // 101. If either lookup fails, the tunic keeps its own colour.
        const ItemInfo* seed = items.GetItem(block) ? items.GetItem(block + 1) : nullptr;
        if (seed) {
            m_colorWord = seed->baseColor;
            // States outside 0 to 4 keep the seed colour set just above.
            if (block == kTunicDieBlock && ground->m_stateValue >= 0 && ground->m_stateValue < kTunicDieFaces) {
                // Faces lie two ids apart: state 0 reads 5471, state 3 reads 5471 + 2 * 3 = 5477
                // and state 4 reads 5479.
                if (const ItemInfo* face = items.GetItemOrFallback(kFirstDieFaceColor + 2 * ground->m_stateValue))
                    m_colorWord = face->baseColor;
            }
        }
    }
    m_color = ColorOfWord(m_colorWord);
}

void SorcererTunicOfMysteryLogics::Render(const SorcererTunicRenderObject& tunic, float x, float y, uint32_t clothes,
                                          bool facingLeft) const
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    // A negative frame is raised to 0 before the cast, because -1 as a size_t would become a huge
    // index. With no cell to show, this layer is left out.
    const ItemCell* cell = CellAt(tunic.m_frames, static_cast<size_t>(std::max(tunic.m_frame, 0)));
    if (!d || !cell)
        return;
    // A plain form ignores the block colour and takes the clothes tint alone, matching the layer
    // drawn beneath.
    const uint32_t color = IsPlainForm(*d) ? clothes : CombineColors(m_colorWord, clothes, 1.0f);
    DrawItemCell(tunic, tunic.m_pSurface, *cell, {x, y},
                 {.size = tunic.m_scale, .alignment = 2, .color = color, .mirror = facingLeft});
}

void SorcererTunicOfMysteryLogics::UpdateEffects(const SorcererTunicRenderObject& tunic)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // Checked on each call, so changing into a plain form while equipped ends both effects without
    // waiting for an unequip.
    if (IsPlainForm(*d)) {
        Stop();
        return;
    }
    ParticleEmitter& glow = d->m_clothingParticles[kSlotShirt];
    const CL_Vec2<float> p = d->m_pos + tunic.m_extraOffset;
    glow.Setup(kTunicGlow, p, 0.0f, false);
    if (d->m_animState == kAnimPunch) {
        ParticleEmitter* sparks = TrackedEmitter(m_punchEmitterSlot, kTunicSparks);
        // A missing or finished spark emitter is dropped from the slot before a new one goes in,
        // so a long punch restarts its sparks while a running emitter is left alone.
        if (!sparks || !sparks->m_bActive) {
            StopTrackedEmitter(m_punchEmitterSlot);
            sparks = KeepTrackedEmitter(m_punchEmitterSlot, kTunicSparks, tunic.EmitterOwnerFor(*d), p, 0.0f);
        }
        // Tested again because the restart may not have produced a running emitter. Position,
        // colour and scale are refreshed on each call so that the sparks follow the avatar and the
        // block colour.
        if (sparks && sparks->m_bActive) {
            sparks->m_vars.m_pos = p;
            sparks->m_vars.m_color = m_color;
            sparks->m_vars.m_scale = tunic.m_scale;
        }
    } else {
        StopTrackedEmitter(m_punchEmitterSlot);
    }
    glow.m_vars.m_color = m_color;
}

void SorcererTunicOfMysteryLogics::Stop()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    ParticleEmitter& glow = d->m_clothingParticles[kSlotShirt];
    // The particle slot belongs to the avatar's shirt, not to this object, so it is stopped only
    // while it runs the tunic's glow; another effect in the slot is left running.
    if (IsRunningEffect(glow, kTunicGlow))
        StopEmitter(glow);
    StopTrackedEmitter(m_punchEmitterSlot);
}

SorcererTunicRenderObject::SorcererTunicRenderObject() : AvatarRenderObjectWithLogics(kSlotShirt, kTunic)
{
    m_pSurface = GetAvatarItemSheet(m_pItemInfo);
    // The second frame is the same cell as the fixed lower layer, so on that frame the block tint
    // covers the same picture.
    m_frames = {{4, 1}, {5, 1}};
}

void SorcererTunicRenderObject::Update()
{
    if (SorcererTunicOfMysteryLogics* logics = GetLogics())
        logics->Update();
}

void SorcererTunicRenderObject::RenderShirt(float x, float y, int32_t, uint32_t, uint32_t clothes, bool facingLeft)
{
    const SorcererTunicOfMysteryLogics* logics = GetLogics();
    if (!logics)
        return;
    // The fixed cell goes first so that the block-coloured frame lies over it. Without logics
    // neither layer is drawn.
    DrawItemCell(*this, m_pSurface, kTunicCell, {x, y},
                 {.size = m_scale, .alignment = 2, .color = clothes, .mirror = facingLeft});
    logics->Render(*this, x, y, clothes, facingLeft);
}

void SorcererTunicRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                              bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (SorcererTunicOfMysteryLogics* logics = GetLogics())
        logics->UpdateEffects(*this);
}

void SorcererTunicRenderObject::OnUnequip(AvatarRenderData* d)
{
    // The object is pointed at this avatar before the logics are fetched; Stop then ends the glow
    // and the sparks.
    m_pAvatarRenderData = d;
    if (SorcererTunicOfMysteryLogics* logics = GetLogics())
        logics->Stop();
}
