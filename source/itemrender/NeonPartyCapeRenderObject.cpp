/*
 * Draws a cape in two layers, one behind the body and one in front, and runs its particle
 * emitters. Update chooses a pair of cell lists from the avatar's motion and stores the frame
 * index in that avatar's State; the render methods go through DrawCapeLayer, which looks the index
 * up in the lists. The lists belong to the render object and the index to the avatar, so the two
 * can disagree when several avatars wear the cape. UpdateEffects works apart from the drawing: it
 * places the emitters and switches them by motion, or stops them through OnUnequip when the wearer
 * is hidden.
 */
#include "itemrender/NeonPartyCapeRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/NeonChase.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitterVars.h"
#include "source/particles/ParticleManager.h"

#include <cmath>
#include <iterator>
#include <span>

namespace {

constexpr const char* kCapeSheet = "game/particles_large4.hxtex";
// The cape's cells lie on a 32-pixel grid of a sheet whose table grid is 64 pixels.
constexpr int32_t kCapeCellSize = 32;
// Through the worn-object flags this bit lifts the body 5 pixels and makes it bob.
constexpr uint32_t kCapeHoverFlag = 0x4;
constexpr uint32_t kCapeFramePeriod = 100;
constexpr float kCapeMoveSpeed = 0.1f;
constexpr float kCapeDrop = 16.0f;
constexpr float kCapeEmitterLift = 4.0f;
constexpr float kCapeDeviceShirtDrop = 8.0f;
// Items whose cape part is never drawn.
constexpr int32_t kCapeNoDrawItems[] = {0, 9088};
// The move sparks take one of three cells of row 2 each frame.
constexpr int32_t kCapeSparkColumns[] = {0, 5, 10};
constexpr int32_t kCapeSparkRow = 2;

constexpr ItemCell kCapeWalkMain[] = {{1, 2}};
constexpr ItemCell kCapeWalkFront[] = {{0, 2}};
constexpr ItemCell kCapeRiseMain[] = {{1, 1}};
constexpr ItemCell kCapeRiseFront[] = {{0, 1}};
constexpr ItemCell kCapeFallMain[] = {{3, 1}};
constexpr ItemCell kCapeFallFront[] = {{2, 1}};
constexpr ItemCell kCapeIdleMain[] = {{5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}};
constexpr ItemCell kCapeIdleFront[] = {{5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}};

// The spans point at the constant arrays above, which live as long as the program, so a returned
// pair does not dangle. Both lists of a pair need the same length, since one frame index serves
// both.
struct CapeLists {
    std::span<const ItemCell> main;
    std::span<const ItemCell> front;
};

// Negative y velocity is upward. On the ground only horizontal speed matters; in the air a
// vertical speed within 0.1 either way, as near the top of a jump, ends in the idle flutter.
CapeLists CapeListsFor(const AvatarRenderData& d)
{
    if (d.m_onGround) {
        if (std::fabs(d.m_velocity.x) >= kCapeMoveSpeed)
            return {kCapeWalkMain, kCapeWalkFront};
    } else if (d.m_velocity.y < -kCapeMoveSpeed) {
        return {kCapeRiseMain, kCapeRiseFront};
    } else if (d.m_velocity.y > kCapeMoveSpeed) {
        return {kCapeFallMain, kCapeFallFront};
    }
    return {kCapeIdleMain, kCapeIdleFront};
}

void SetCells(std::vector<CL_Vec2<int32_t>>& cells, std::span<const ItemCell> from)
{
    cells.assign(from.begin(), from.end());
}

}  // namespace

NeonPartyCapeRenderObject::NeonPartyCapeRenderObject() : GenericAvatarRenderObject(kSlotBack, 11300) {}

std::shared_ptr<NeonPartyCapeRenderObject::State> NeonPartyCapeRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void NeonPartyCapeRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_wornObjectFlags |= kCapeHoverFlag;
    // Set after the base Init, so that this sheet is the one left in m_pSurface.
    m_pSurface = LoadItemSheet(kCapeSheet);
    SetCells(m_frames, kCapeIdleMain);
    SetCells(m_secondFrames, kCapeIdleFront);
}

void NeonPartyCapeRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const CapeLists lists = CapeListsFor(*d);
    SetCells(m_frames, lists.main);
    SetCells(m_secondFrames, lists.front);
    // The index is taken after the lists are swapped because it depends on their new length: a
    // single cell gives 0, while the seven idle cells take 700 ms to go round.
    GetState(d)->m_capeFrame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), kCapeFramePeriod, m_frames.size()));
}

void NeonPartyCapeRenderObject::DrawCapeLayer(bool main, CL_Vec2<float> at, int32_t item, uint32_t clothes,
                                              bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->IsInvisible() || IsItemHidden(*d, kHideSleepingOnBed | kHideDeviceShirt | kHideBodyHiddenByFeet))
        return;
    for (int32_t never : kCapeNoDrawItems) {
        if (item == never)
            return;
    }
    // The lists change with the motion of whichever avatar updated last, so the index is checked.
    const size_t index = static_cast<size_t>(GetState(d)->m_capeFrame);
    const ItemCell* cell = CellAt(main ? m_frames : m_secondFrames, index);
    // An avatar at idle index 6 finds no such cell when a walking one has just left one-cell lists
    // here; its layer is then skipped for this draw.
    if (!cell)
        return;
    // The sheet is shared with other users of the 64-pixel grid, so the smaller grid holds only
    // until this method returns.
    const ScopedSheetGrid capeGrid(m_pSurface, kCapeCellSize, kCapeCellSize);
    const float y = at.y + kCapeDrop * d->m_scale.y;
    if (main)
        DrawFrame(at.x, y, item, clothes, facingLeft, *cell);
    else
        DrawBodyLayerItem(at.x, y, item, clothes, facingLeft, *cell);
}

void NeonPartyCapeRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    DrawCapeLayer(true, {x, y}, item, clothes, facingLeft);
}

// This pass draws the front layer for a plain form only. The item id and the facing come from the
// object and the record, not from the arguments.
void NeonPartyCapeRenderObject::RenderBackFront(float x, float y, int32_t, uint32_t clothes, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (d && IsPlainForm(*d))
        DrawCapeLayer(false, {x, y}, m_itemId, clothes, d->m_facingLeft);
}

void NeonPartyCapeRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    // Zero stands for no tint and becomes opaque white; used as a colour it would be black with
    // zero alpha.
    if (d)
        DrawCapeLayer(false, {x, y}, m_itemId, tint == 0 ? 0xFFFFFFFF : tint, d->m_facingLeft);
}

void NeonPartyCapeRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    // Returning alone would leave emitters that are already running active on a hidden avatar, so
    // they are stopped first.
    if (IsItemHidden(*d, kHideDisguised | kHidePlainForm | kHideDying | kHideSleeping | kHideBodyHiddenByFeet)) {
        OnUnequip(d);
        return;
    }
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    // With a body offset of 0 the emitters sit 4 pixels below the anchor, or 12 with the device
    // shirt, as y grows downward. The added pixels are not scaled with the avatar.
    CL_Vec2<float> offset{0.0f, d->GetBodyYOffset(true) + kCapeEmitterLift};
    if (d->GetClothes(true)[kSlotShirt] == kDeviceShirt)
        offset.y += kCapeDeviceShirtDrop;
    const CL_Vec2<float> at = SeatAnchor(*d, d->m_pos) + offset;
    // The point is captured by value, so the lambda does not depend on this call's locals.
    const auto place = [at](ParticleEmitterVars& vars) { vars.m_pos = at; };
    State& state = *GetState(d);

    const bool doubleJump = d->m_animState == kAnimAir && d->m_pNetAvatar && d->m_pNetAvatar->m_bItemJump;
    for (EmitterHandle* trail : {&state.m_trailEmitter1, &state.m_trailEmitter2}) {
        // In the air without a double jump the trails are left as they are, so a trail once
        // started outlasts the jump flag and goes on until the avatar lands or is hidden. On the
        // ground a false doubleJump switches them off.
        if (doubleJump || d->m_onGround)
            particles->SetEmitterActive(*trail, doubleJump, at, EmitterOwnerFor(*d));
        particles->ApplyEmitterVars(*trail, MakeAvatarEmitterBinding(*d, {}));
        // Applied after the avatar binding, so this position is the one that stands.
        particles->ApplyEmitterVars(*trail, place);
    }

    // The clock value modulo 3 picks the column: 1000 leaves 1, which gives column 5.
    const int32_t column = kCapeSparkColumns[ItemClock::Now() % std::size(kCapeSparkColumns)];
    // Only horizontal speed is tested, so the sparks also run while the avatar moves through the
    // air.
    particles->SetEmitterActive(state.m_moveEmitter, std::fabs(d->m_velocity.x) >= kCapeMoveSpeed, at, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_moveEmitter, MakeAvatarEmitterBinding(*d, {}));
    particles->ApplyEmitterVars(state.m_moveEmitter, [at, column](ParticleEmitterVars& vars) {
        vars.m_pos = at;
        vars.m_cell = {column, kCapeSparkRow};
        vars.m_bEndless = true;
    });
}

void NeonPartyCapeRenderObject::OnUnequip(AvatarRenderData* d)
{
    // The pointer is stored before the checks, so a null d also clears the current avatar.
    // OnEquipped runs this method too, which starts the cape with its emitters stopped.
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    State& state = *GetState(d);
    for (EmitterHandle* handle : {&state.m_moveEmitter, &state.m_trailEmitter1, &state.m_trailEmitter2})
        particles->SetEmitterActive(*handle, false, {});
}
