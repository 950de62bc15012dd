/*
 * Animates a cape and drives its particles: a lasting aura on the object's own emitter and a
 * stream of ghosts while the wearer dies. Update picks the frame from the game tick. UpdateEffects
 * either spawns ghosts, starts the aura or stops it, depending on the death animation and on
 * whether the cape is shown. The time owed to the ghosts sits in the record's m_particleAccum,
 * which this code reads and reduces but does not raise.
 */
#include "itemrender/GhostCapeRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/core/Alignment.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <iterator>

namespace {

struct GhostCapeEffects {
    int32_t itemId;
    int32_t aura;
    int32_t deathBurst;
};
constexpr GhostCapeEffects kGhostCapes[] = {{9008, 271, 334}, {9010, 272, 335}, {9012, 273, 336}, {9014, 274, 337}};
constexpr uint32_t kGhostCapeRaisedAura = 0x8;
constexpr float kGhostCapeAuraLift = 32.0f;
// While dying, ghosts leave every 0.05 s of the first second, at most ten in one frame.
constexpr float kGhostBurstWindow = 1.0f;
constexpr float kGhostBurstStep = 0.05f;
constexpr float kGhostBurstBacklog = 0.5f;
constexpr float kGhostBurstValue = 20.0f;
constexpr float kGhostBurstRounding = 1e-3f;

const GhostCapeEffects& GhostCapeFor(int32_t itemId)
{
    for (const GhostCapeEffects& cape : kGhostCapes) {
        if (cape.itemId == itemId)
            return cape;
    }
    // An id outside the table falls back to the first row, aura 271 and burst 334, so callers get
    // a valid reference.
    return kGhostCapes[0];
}

bool GhostCapeShown(const AvatarRenderData& d) { return !IsItemHidden(d, kHidePlainForm | kHideSleeping); }

}  // namespace

GhostCapeRenderObject::GhostCapeRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotChest, itemId) {}

void GhostCapeRenderObject::Init()
{
    InitFromItemData(*this, {.frames = true, .flags = true, .period = true});
    GenericAvatarRenderObject::Init();
}

int32_t GhostCapeRenderObject::AuraEffect() const { return GhostCapeFor(m_itemId).aura; }

int32_t GhostCapeRenderObject::DeathBurstEffect() const { return GhostCapeFor(m_itemId).deathBurst; }

void GhostCapeRenderObject::Update()
{
    if (!m_pSurface)
        Init();
    // The empty test also protects the remainder below from a frame count of zero.
    if (!(m_flags & kGenericAnimateFrames) || m_frames.empty())
        return;
    m_frameCount = static_cast<uint32_t>(m_frames.size());
    const uint32_t phase = m_pAvatarRenderData ? static_cast<uint32_t>(m_pAvatarRenderData->m_animPhaseSeed) : 0;
    // The seed shifts each avatar's start, so capes need not step together. With 6 frames, seed 2,
    // period 100 and tick 450 the frame is (2 + 4) % 6 = 0.
    m_frame = static_cast<int32_t>((phase + ItemClock::GameTick() / NonZeroPeriod(m_framePeriod)) % m_frameCount);
}

void GhostCapeRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const bool shown = GhostCapeShown(*d);
    ParticleEmitter& chest = GetParticles();
    // While this branch is taken the aura is neither started nor stopped, only rescaled at the
    // end.
    if (d->m_animState == kAnimDying && shown) {
        ParticleManager* particles = ItemParticles();
        if (d->m_animTime < kGhostBurstWindow && !d->IsInvisible() && particles) {
            // Counted at once, so that float steps do not drop the tenth ghost of a full backlog.
            const float backlog = std::min(d->m_particleAccum, kGhostBurstBacklog);
            // A backlog of 0.12 s gives 2 ghosts and leaves 0.02 s for the next call; the cap of
            // 0.5 s gives 10.
            const int ghosts = static_cast<int>(backlog / kGhostBurstStep + kGhostBurstRounding);
            // The floor at zero catches a slightly negative rest, which the rounding term can
            // cause.
            d->m_particleAccum = std::max(0.0f, backlog - static_cast<float>(ghosts) * kGhostBurstStep);
            // Disguise is tested after the backlog is spent, so no ghosts pile up to burst out
            // when it ends.
            for (int ghost = 0; ghost < ghosts && !d->m_isDisguised; ++ghost) {
                const CL_Rect<float>& r = d->m_rect;
                particles->SpawnEffect(DeathBurstEffect(), r.left + RandomRangeFloat(0.0f, r.right - r.left),
                                       r.top + RandomRangeFloat(0.0f, r.bottom - r.top), RandomRangeFloat(0.0f, 360.0f),
                                       kGhostBurstValue, 0.0f, 0);
            }
        }
    } else if (!IsRunningEffect(chest, AuraEffect())) {
        if (!shown)
            return;
        // The position is given only at the start; a running aura is not moved by this method.
        CL_Vec2<float> at = SeatAnchor(*d, d->m_pos + d->m_renderOffset);
        if (m_flags & kGhostCapeRaisedAura)
            at.y -= kGhostCapeAuraLift * m_scale.y;
        chest.Setup(AuraEffect(), at, 0.0f, false);
    } else if (!shown) {
        // Returns after stopping, so the scale of a stopped emitter is left alone.
        OnUnequip(d);
        return;
    }
    chest.m_vars.m_scale = m_scale;
}

void GhostCapeRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // Stops the emitter only while it runs this cape's own aura, so another effect on it is left
    // to finish.
    if (d && IsRunningEffect(GetParticles(), AuraEffect()))
        StopEmitter(GetParticles());
}
