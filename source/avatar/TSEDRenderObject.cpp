/*
 * Draws the device as one frame of a cosmetics sheet and paces the emitters that its punch starts.
 * Both jobs pass the same visibility test first, so a hidden device throws no sparks either. Init
 * sets the item id and sheet that the two rely on. The spark timer lives in the avatar's record
 * under the item id, not in this object.
 */
#include "avatar/TSEDRenderObject.h"

#include "avatar/AvROState.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

namespace {

constexpr uint32_t kSparkPunchEffect = 167;
constexpr int32_t kSparkEmitter = 466;
const CL_Vec2<int32_t> kSparkCell{2, 13};
const CL_Vec2<int32_t> kDeviceCell{9, 22};
constexpr int32_t kDeviceItem = 10048;
constexpr const char* kDeviceSheet = "game/player_cosmetics1.hxtex";
// The device sits 2 pixels higher while the avatar moves.
constexpr float kDeviceLiftStill = -12.0f;
constexpr float kDeviceLiftMoving = -14.0f;
constexpr uint32_t kHandItemTransformMode = 0x40000;
constexpr uint32_t kPlainFormBit = 0x10000;

// Seconds of frames since the avatar's last spark.
struct TsedSparkState : AvROState {
    // Starting at zero makes the first spark wait for the interval too.
    float sinceSpark = 0.0f;
};

}  // namespace

void TSEDRenderObject::Init()
{
    m_clothingSlot = kSlotShirt;
    m_itemId = kDeviceItem;
    m_pSurface = LoadAvatarSheet(kDeviceSheet, 32, 32, false);
}

bool TSEDRenderObject::IsCustomAnimationVisible()
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    return d && !d->m_isSeated && !d->IsSleepingOnListedItem() && !(d->m_stateFlags2 & kHandItemTransformMode) &&
           !(d->m_ownerStateFlags & kPlainFormBit);
}

void TSEDRenderObject::RenderShirt(float x, float y, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft)
{
    (void)x;
    (void)y;
    (void)item;
    (void)skin;
    (void)facingLeft;
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !IsCustomAnimationVisible())
        return;
    const bool still = d->m_velocity.x == 0.0f && d->m_velocity.y == 0.0f;
    // A clothes colour of 0 means no tint, so it is replaced by opaque white.
    DrawFrameAtAvatar(m_pSurface, kDeviceCell, {0.0f, still ? kDeviceLiftStill : kDeviceLiftMoving}, 1.0f,
                      clothes == 0 ? 0xFFFFFFFF : clothes, 0.0f, {1.0f, 1.0f}, 1, false, false);
}

void TSEDRenderObject::SpawnTsedPunchSparks(float x, float y, float interval)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_punchEffectId != kSparkPunchEffect || !IsCustomAnimationVisible())
        return;
    const std::shared_ptr<TsedSparkState> state = d->GetOrCreateState<TsedSparkState>(m_itemId);
    if (!state)
        return;
    // The time is added only on calls that do not fire. With an interval of 0.1 and frames of 0.04
    // s the timer reads 0, 0.04, 0.08, then 0.12, so the fourth call fires.
    if (state->sinceSpark < interval) {
        state->sinceSpark += d->m_frameDelta;
        return;
    }
    // Reset before the manager is looked up, so a call without one still uses up the interval.
    state->sinceSpark = 0;
    ParticleManager* particles = GetWorldParticleManager();
    if (!particles)
        return;
    const EmitterHandle started =
        particles->StartOwnedEmitter(kSparkEmitter, LocalToScreen(x, y), 0, true, EmitterOwnerFor(*d));
    // The start may yield no emitter, so the handle is resolved before the cell and target are
    // written.
    if (ParticleEmitter* spark = particles->GetEmitter(started)) {
        spark->m_vars.m_cell = kSparkCell;
        spark->m_vars.m_targetPos = d->m_targetPos;
    }
}
