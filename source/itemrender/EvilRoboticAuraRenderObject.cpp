/*
 * Reuses the robotic aura for another back item, changing only the effect type and the list of
 * aura colours.
 */
#include "itemrender/EvilRoboticAuraRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/PetCompanion.h"
#include "source/particles/ParticleManager.h"

#include "engine/renderer/SurfaceAnim.h"

namespace {

constexpr int32_t kEvilAuraEffect = 116;

}  // namespace

EvilRoboticAuraRenderObject::EvilRoboticAuraRenderObject() : RoboticAuraRenderObject(kSlotBack, 7104)
{
    // Set in the body, after the base constructor has run, so this value replaces any the base
    // gave it.
    m_effectType = kEvilAuraEffect;
}

const std::vector<uint32_t>& EvilRoboticAuraRenderObject::GetAuraColors() const
{
    // Built once on the first call, so the returned reference stays valid for later callers.
    static const std::vector<uint32_t> colors{0x000000FF, 0x620E44FF, 0x890F06FF, 0x0A0472FF};
    return colors;
}
