/*
 * Draws flickering hair from the sheet of whichever item is passed in and keeps one flame emitter
 * going on the avatar. Update picks the current cell from the system clock, and RenderHair draws
 * that cell. UpdateEffects runs separately, starting, stopping and adjusting the flame.
 */
#include "itemrender/PhoenixHairRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/AimAndFire.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include <array>

namespace {

constexpr std::array<ItemCell, 5> kPhoenixFlickerCells{{{0, 0}, {1, 0}, {0, 1}, {1, 0}, {0, 0}}};
constexpr uint32_t kPhoenixFlickerMs = 200;
constexpr int32_t kPhoenixHeadFlameEffect = 258;

}  // namespace

PhoenixHairRenderObject::PhoenixHairRenderObject()
{
    m_itemId = 8588;
    m_clothingSlot = kSlotHair;
    Init();
}

void PhoenixHairRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_flickerFrames.assign(kPhoenixFlickerCells.begin(), kPhoenixFlickerCells.end());
    // Set after the base Init, so this period is the one that stays. Filling m_currentCell here as
    // well gives RenderHair a valid cell before the first Update.
    m_framePeriod = kPhoenixFlickerMs;
    m_currentCell = m_flickerFrames.front();
}

void PhoenixHairRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    // Only the first four cells take part: (0, 0), (1, 0), (0, 1), (1, 0).
    m_currentCell = m_flickerFrames[(ItemClock::SystemTick() / NonZeroPeriod(m_framePeriod)) & 3];
}

void PhoenixHairRenderObject::RenderHair(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    if (!m_pAvatarRenderData)
        return;
    const ItemInfo* drawn = FindAvatarItem(item);
    if (!drawn || drawn->textureFile.empty())
        return;
    SurfaceAnim* sheet = LoadItemTextureSheet(drawn, 64, 64);
    // Moves by half a 64-pixel cell, scaled: at scale 1, (100, 200) becomes (132, 168).
    DrawItemCell(*this, sheet, m_currentCell, {x + 32.0f * m_scale.x, y - 32.0f * m_scale.y},
                 {.size = m_scale, .alignment = 8, .color = clothes, .mirror = facingLeft});
}

void PhoenixHairRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                            bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    if (d->IsBodyHiddenByFeetItem(false)) {
        OnUnequip(d);
        return;
    }
    ParticleEmitter& flame = GetParticles();
    if (d->m_animState == kAnimDying) {
        OnUnequip(d);
    } else if (EnsureEmitter(flame, kPhoenixHeadFlameEffect, d->m_pos + d->m_renderOffset, 0.0f)) {
        flame.m_vars.m_color = {1.0f, 1.0f, 0.0f};
    }
    // Scale and direction are written on every update that gets this far, even after the dying
    // branch has stopped the flame, so they follow a turn or a change of size.
    flame.m_vars.m_scale = d->m_scale;
    flame.m_vars.m_value = d->m_facingLeft ? 180.0f : 0.0f;
}

void PhoenixHairRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}

void PhoenixHairRenderObject::OnEquipped(AvatarRenderData* d)
{
    if (d)
        OnUnequip(d);
}
