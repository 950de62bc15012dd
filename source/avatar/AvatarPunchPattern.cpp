// Punches that an item describes in its option text instead of in code: at the punch, the sound, the
// arm aim, the origin on the arm and the shot or the item's slot emitter; while the punch lasts, the
// face, the arm moves and the paced shots.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHost.h"
#include "avatar/NetAvatar.h"
#include "avatar/PunchFrameMath.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/core/Log.h"
#include "engine/util/FileNameUtils.h"
#include "engine/util/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

// The legacy effect that trails a pattern shot with "OP_WITH_PE_GUN_FLARE".
constexpr int32_t kPatternGunFlareEffect = 16;
// The item whose pattern never spawns its legacy effect at the punch.
constexpr int32_t kPatternNoLegacyItem = 9348;
// A pattern without "UPDATEPUNCH" has nothing that ends its punch; it ends after this many seconds so
// the avatar does not stay in the punch pose.
constexpr float kPatternPunchStallSeconds = 1.0f;

// The options of a worn item; null without an item database.
const ItemVisualOptions* PatternOptionsOf(const ItemInfo* item)
{
    ItemInfoManager* items = item ? GetItemInfoManager() : nullptr;
    return items ? &items->GetItemVisualOptions(item->id) : nullptr;
}

// The item's clothing slot as an index of the slot emitters; -1 (with one log line per item) for a
// slot outside the nine.
int32_t PatternSlotOf(const ItemInfo& item)
{
    if (item.bodyPart >= 0 && item.bodyPart < static_cast<int32_t>(kClothingSlots))
        return item.bodyPart;
    static std::set<int32_t> reportedItems;
    if (reportedItems.insert(item.id).second)
        LogMessage("Item %d: punch pattern for clothing slot %d refused", item.id, item.bodyPart);
    return -1;
}

// One paced shot: the item's slot emitter, else its legacy effect counted by the pattern.
void FirePatternShot(AvatarRenderData& d, const ItemVisualOptions& options, int32_t slot, CL_Vec2<float> offset)
{
    if (options.particle2 != 0) {
        if (slot >= 0)
            d.FireSlotEmitter(slot, options.particle2, d.m_targetPos, d.m_patternOrigin, 0, options.extendFromEmitter,
                              offset);
        return;
    }
    if (ParticleManager* particles = GetWorldParticleManager())
        particles->SpawnEffect(options.particle1, d.m_patternOrigin.x, d.m_patternOrigin.y, d.m_patternAngle,
                               d.m_patternDistance, static_cast<float>(d.m_patternShotCount), 0);
    ++d.m_patternShotCount;
}

// The "op_params" value `index` when present and not zero.
bool PatternParam(const ItemVisualOptions& options, size_t index, float& value)
{
    if (index >= options.params.size() || options.params[index] == 0.0f)
        return false;
    value = options.params[index];
    return true;
}

// The item's sound file, played unless its name could leave the sound folder.
void PlayPatternSound(const AvatarRenderData& d, const ItemInfo& item, const std::string& file)
{
    if (file.empty())
        return;
    if (!IsSafeRelativePath(file)) {
        static std::set<int32_t> reportedItems;
        if (reportedItems.insert(item.id).second)
            LogMessage("Item %d: punch sound name outside the game folder refused", item.id);
        return;
    }
    GetAvatarHost().PlayPositionedSound(d.m_pos, file);
}

}  // namespace

void AvatarRenderData::ComputePunchPatternOrigin(const ItemVisualOptions& options, CL_Vec2<float>& origin,
                                                 float& angle, float& reach) const
{
    const CL_Vec2<float> base = GetAnchoredBase();
    float along = 0;
    float across = 0;
    if (options.punchPattern == 1) {
        along = PatternParam(options, 0, along) ? along : -7;
        across = PatternParam(options, 1, across) ? across : -12;
        origin = ComputeRotatedArmOffsetEx(base, m_renderOffset, m_facingLeft, m_frontArmAngle, m_scale, false, 0, 0,
                                           false, along, across);
    } else {
        along = PatternParam(options, 0, along) ? along + 6 : 6;
        across = PatternParam(options, 1, across) ? across + 4 : 4;
        if (m_isSeated && GetTileAtCenter())
            origin = ComputeRotatedArmOffsetEx(base, m_renderOffset, m_facingLeft, m_frontArmAngle, m_scale, true,
                                               along, across, true, -7, -12);
        else
            origin = GetFrontArmPoint(m_scale, along, across);
    }
    reach = (origin - m_targetPos).Length();
    angle = AngleBetweenPointsDeg(m_targetPos, origin);
}

void AvatarRenderData::FirePunchPattern(const ItemInfo* item)
{
    if (!item || m_disguiseActive)
        return;
    const ItemVisualOptions* options = PatternOptionsOf(item);
    if (!options || !options->onPunchStart)
        return;
    const bool customSound = m_pNetAvatar && !m_pNetAvatar->m_weaponSounds[0].empty();
    PlayPatternSound(*this, *item, customSound ? m_pNetAvatar->m_weaponSounds[0] : options->audio);

    CL_Vec2<float> origin;
    float angle = 0;
    float reach = 0;
    ComputePunchPatternOrigin(*options, origin, angle, reach);
    // An aim at no place (a target that is no number) leaves the arms as they stand.
    if ((options->arm1Target || options->arm2Target) && std::isfinite(angle)) {
        float arm = angle - 90;
        if (arm < 0)
            arm += 360;
        if (m_facingLeft)
            arm = -arm;
        if (options->arm1Target)
            m_backArmAngle = arm;
        if (options->arm2Target)
            m_frontArmAngle = arm;
        ComputePunchPatternOrigin(*options, origin, angle, reach);
    }
    m_patternOrigin = origin;
    m_patternDistance = reach;
    m_patternAngle = angle;
    m_animTime = options->fireRate;

    ParticleManager* particles = GetWorldParticleManager();
    if (options->particle2 != 0) {
        const int32_t slot = PatternSlotOf(*item);
        if (slot >= 0) {
            const ParticleEmitter& emitter = m_clothingParticles[static_cast<size_t>(slot)];
            const float dir = options->p2Facing ? GetFacingSign() : 0.0f;
            const CL_Vec2<float> offset = options->extendFromEmitter ? origin - emitter.m_vars.m_pos : CL_Vec2<float>();
            FireSlotEmitter(slot, options->particle2, m_targetPos, origin, dir, options->extendFromEmitter, offset);
        }
    } else if (options->particle1 != 0 && item->id != kPatternNoLegacyItem && particles) {
        particles->SpawnEffect(options->particle1, origin.x, origin.y, angle, reach,
                               static_cast<float>(m_patternShotCount), 0);
        ++m_patternShotCount;
    }
    if (options->withGunFlare && particles)
        particles->SpawnEffect(kPatternGunFlareEffect, origin.x, origin.y, angle, reach, 0.0f, 0);
}

void AvatarRenderData::UpdatePunchOptions(const ItemInfo* item)
{
    const ItemVisualOptions* options = PatternOptionsOf(item);
    if (!options || !options->updatePunch) {
        EndPunchAfter(kPatternPunchStallSeconds);
        return;
    }
    if (options->face != 0)
        m_faceFrame = static_cast<uint8_t>(options->face);
    if (options->spinArm2)
        SpinPunchArm(m_frontArmAngle, 1500, m_frameDelta);
    if (options->hasArm1Angle)
        TurnAngleTowards(&m_backArmAngle, options->arm1Angle, 450 * m_frameDelta);
    if (options->hasArm2Angle)
        TurnAngleTowards(&m_frontArmAngle, options->arm2Angle, 450 * m_frameDelta);
    if (options->hasFireRate) {
        const int32_t slot = PatternSlotOf(*item);
        CL_Vec2<float> offset;
        if (options->extendFromEmitter && slot >= 0)
            offset = m_patternOrigin - m_clothingParticles[static_cast<size_t>(slot)].m_vars.m_pos;
        if (InPunchShotWindow(*this)) {
            if (!m_disguiseActive)
                FirePatternShot(*this, *options, slot, offset);
            m_animTime = std::max(0.0f, m_animTime + options->fireRate);
        }
    }
    m_animTime -= m_frameDelta;
    EndPunchAfter(0.25f);
}
