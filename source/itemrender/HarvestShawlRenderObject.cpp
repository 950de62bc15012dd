/*
 * Animates a back item between a hanging drape and movement. Update keeps a signed clock in the
 * avatar's record and restarts the animation when its sign has to change. RenderBackBehind plays
 * the seven-frame flow through DrawFlow and draws the drape once the avatar is still and the flow
 * is over, while RenderBackFront fades the front layer. UpdateEffects runs separately and keeps
 * two emitters going while the avatar moves. The progress of flow and fade is stored in the
 * record, not in this object.
 */
#include "itemrender/HarvestShawlRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/ColorUtils.h"

#include <algorithm>

namespace {

struct ShawlLook {
    // flowRow is a row on the sheet with 64-pixel cells, drapeRow a row on the item's own sheet.
    // The effect runs on the back emitter, while the trail effect is the same for both looks.
    int32_t itemId;
    int32_t flowRow;
    int32_t drapeRow;
    int32_t effect;
};

// The last row serves any other id.
constexpr ShawlLook kShawlLooks[] = {{10148, 2, 24, 490}, {11378, 7, 8, 1027}};
constexpr int32_t kShawlFlowFrames = 7;
constexpr uint32_t kShawlFlowPeriodMs = 25;
constexpr uint32_t kShawlIdlePeriodMs = 200;
constexpr uint32_t kShawlRestBeforeSwayMs = 3000;
constexpr int32_t kShawlFrontColumn = 4;
constexpr int32_t kShawlTrailEffect = 491;
constexpr float kShawlTrailDrag = 0.2f;
constexpr float kShawlTrailLift = 11.0f;
constexpr float kShawlTrailReach = 36.0f;
constexpr float kShawlBackEffectDrop = 32.0f;
// Bit 0x400 of the state word: the shawl shows its drape and front layer unchanged.
constexpr uint32_t kShawlStillState = 0x400;
// Visual kinds whose drape takes the colour of the record after the item's.
constexpr int32_t kShawlTwoColorKinds[] = {20, 22, 27, 38, 39};

const ShawlLook& ShawlLookOf(int32_t itemId)
{
    for (const ShawlLook& look : kShawlLooks) {
        if (look.itemId == itemId)
            return look;
    }
    return kShawlLooks[std::size(kShawlLooks) - 1];
}

bool IsShawl(int32_t itemId)
{
    // Only the listed ids match here, unlike ShawlLookOf, which falls back to the last row.
    return std::any_of(std::begin(kShawlLooks), std::end(kShawlLooks),
                       [itemId](const ShawlLook& look) { return look.itemId == itemId; });
}

bool ShawlShowsStill(const AvatarRenderData& d) { return IsPlainForm(d) || (d.m_stateFlags & kShawlStillState); }

bool IsMoving(const AvatarRenderData& d) { return d.m_velocity.x != 0.0f || d.m_velocity.y != 0.0f; }

// A change between moving and resting: the flow and the fade start again now.
void RestartShawl(AvatarRenderData& d)
{
    // The first value is the signed clock in milliseconds, negative at rest and positive in
    // motion. The second is the flow frame last shown, the third the fade progress from 0 to 1,
    // and the fourth the tick of the change.
    d.m_harvestShawlValue1 = 0;
    d.m_harvestShawlValue2 = 0;
    d.m_harvestShawlValue3 = 0.0f;
    d.m_harvestShawlValue4 = static_cast<int32_t>(ItemClock::Now());
}

uint32_t ShawlSinceChange(const AvatarRenderData& d)
{
    // The tick is stored signed, and casting it back keeps the unsigned difference right even when
    // the clock wraps.
    return ItemClock::Now() - static_cast<uint32_t>(d.m_harvestShawlValue4);
}

// True while the stored frame is 0 to 5. Storing frame 6 ends the flow.
bool ShawlFlowRunning(const AvatarRenderData& d) { return d.m_harvestShawlValue2 + 1 < kShawlFlowFrames; }

}  // namespace

HarvestShawlRenderObject::HarvestShawlRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotBack, itemId)
{
    Init();
}

void HarvestShawlRenderObject::Init()
{
    if (!m_pItemInfo)
        m_pItemInfo = FindAvatarItem(m_itemId);
    m_flowSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
    // The lists are emptied first so that a repeated Init does not append the frames twice.
    m_flowFramesIn.clear();
    m_idleFrames.clear();
    if (m_pItemInfo) {
        const ShawlLook& look = ShawlLookOf(m_itemId);
        for (int32_t column = 0; column < kShawlFlowFrames; ++column)
            m_flowFramesIn.push_back({column, look.flowRow});
        // The sway goes out and back in seven steps of 200 ms, 1400 ms in all. Column 0 stands at
        // both ends, so it shows for two steps when the cycle repeats.
        for (int32_t column : {0, 1, 2, 3, 2, 1, 0})
            m_idleFrames.push_back({column, look.drapeRow});
    }
    // The same cells in reverse order, played when the avatar comes to rest.
    m_flowFramesOut.assign(m_flowFramesIn.rbegin(), m_flowFramesIn.rend());
    GenericAvatarRenderObject::Init();
}

void HarvestShawlRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const int32_t dt = static_cast<int32_t>(ItemClock::DeltaMs());
    // Rest here means on the ground without horizontal speed. Being in the air counts as motion
    // even at zero speed.
    if (d->m_onGround && d->m_velocity.x == 0.0f) {
        // A clock with the opposite sign marks the change. After the restart sets it to 0, the
        // step below gives it the new sign, so the restart happens once per change.
        if (d->m_harvestShawlValue1 > 0)
            RestartShawl(*d);
        d->m_harvestShawlValue1 -= dt;
    } else {
        if (d->m_harvestShawlValue1 < 0)
            RestartShawl(*d);
        d->m_harvestShawlValue1 += dt;
    }
}

void HarvestShawlRenderObject::DrawFlow(float x, float y, uint32_t color, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const uint32_t layer = m_pAvatarRenderer ? m_pAvatarRenderer->m_clothesColor : 0;
    // Dereferences the avatar without a check, so the caller must have ruled out null, as
    // RenderBackBehind does.
    if (!m_flowSurface || ShawlShowsStill(*d) || (layer != 0 && (layer & 0xFF) <= 224) || !ShawlFlowRunning(*d))
        return;
    const std::vector<CL_Vec2<int32_t>>& frames = d->m_harvestShawlValue1 < 0 ? m_flowFramesOut : m_flowFramesIn;
    // The flow runs once: a long frame that passes its end shows the last frame rather than starting over.
    const size_t index = std::min<size_t>(ShawlSinceChange(*d) / kShawlFlowPeriodMs, kShawlFlowFrames - 1);
    // Storing the index is what moves the flow towards its end. At 60 ms it is 60 / 25 = 2, and
    // from 150 ms on it is 6, after which this method draws nothing until the next change.
    d->m_harvestShawlValue2 = static_cast<int32_t>(index);
    const ItemCell* cell = CellAt(frames, index);
    if (!cell)
        return;
    const float f = facingLeft ? 1.0f : 0.0f;
    // The grid and blend objects live until the end of the method, so they cover the draw below.
    const ScopedSheetGrid grid(m_flowSurface, 64, 64);
    const ScopedBlendMode blend(m_flowSurface, 0);
    // The larger cell is moved 16 pixels against the facing and 16 down, both scaled: left of x
    // when facing right, right of x when facing left.
    DrawItemCell(*this, m_flowSurface, *cell, {x - (16.0f - 32.0f * f) * m_scale.x, y + 16.0f * m_scale.y},
                 {.size = m_scale, .alignment = 2, .color = color, .pivot = {0.0f, 1.0f}, .mirror = facingLeft});
}

void HarvestShawlRenderObject::RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const ItemInfo* record = FindAvatarItem(item);
    if (!d || !record)
        return;
    const uint32_t now = ItemClock::Now();
    // The sway waits until 3000 ms have passed since the last change. Before that the drape shows
    // column 0.
    const bool resting = d->m_animState == 0 && !IsMoving(*d) && d->m_onGround &&
                         ShawlSinceChange(*d) >= kShawlRestBeforeSwayMs;
    const uint32_t color = ItemColor::Override(*d, clothes);
    uint32_t drapeColor = color;
    const int32_t kind = GetItemVisualKind(record);
    if (std::find(std::begin(kShawlTwoColorKinds), std::end(kShawlTwoColorKinds), kind) !=
            std::end(kShawlTwoColorKinds) &&
        ItemColor::IsOpaque(color) && m_pAvatarRenderer) {
        // Only the drape takes this mixed colour. The flow keeps the plain one, and a missing next
        // record leaves both the same.
        if (const ItemInfo* seed = FindAvatarItem(item + 1))
            drapeColor = CombineColors(seed->baseColor, m_pAvatarRenderer->m_clothesColor, 1.0f);
    }
    // Must run before the test below, because it may store the last frame. The drape then returns
    // in the same call and leaves no empty frame between them.
    DrawFlow(x, y, color, facingLeft);
    if ((IsMoving(*d) || ShawlFlowRunning(*d)) && !ShawlShowsStill(*d))
        return;
    const ShawlLook& look = ShawlLookOf(m_itemId);
    const ItemCell* idle = resting ? CycledCell(m_idleFrames, now, kShawlIdlePeriodMs) : nullptr;
    const ItemCell cell = idle ? *idle : ItemCell{0, look.drapeRow};
    DrawItemCell(*this, m_pSurface, cell, {x, y},
                 {.size = m_scale, .alignment = 2, .color = drapeColor, .mirror = facingLeft});
}

void HarvestShawlRenderObject::RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !FindAvatarItem(item))
        return;
    // The fade gains 2 per second, so it takes 500 ms. It advances before the opacity check and
    // therefore goes on while translucent clothes hide the layer.
    d->m_harvestShawlValue3 =
        std::min(d->m_harvestShawlValue3 + 2.0f * static_cast<float>(ItemClock::DeltaMs()) / 1000.0f, 1.0f);
    const float a0 = d->m_harvestShawlValue1 <= 0 ? 0.0f : 255.0f;
    // In motion the alpha falls from 255 to 0, at rest it rises from 0 to 255. Halfway, at 0.5,
    // both give 127.5, which the cast cuts to 127.
    const float alpha = a0 - (a0 - (255.0f - a0)) * d->m_harvestShawlValue3;
    if (!ItemColor::IsOpaque(clothes))
        return;
    const uint32_t base = ItemColor::OrWhite(clothes);
    const uint32_t color = ShawlShowsStill(*d) ? base : ItemColor::WithAlpha(base, static_cast<uint32_t>(alpha));
    DrawItemCell(*this, m_pSurface, {kShawlFrontColumn, ShawlLookOf(m_itemId).drapeRow}, {x, y},
                 {.size = m_scale, .alignment = 2, .color = color, .mirror = facingLeft});
}

void HarvestShawlRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const int32_t effect = ShawlLookOf(m_itemId).effect;
    const uint16_t* worn = d->GetClothes(true);
    if (!IsShawl(worn[kSlotBack]))
        return;
    ParticleEmitter& back = GetParticles();
    if (!(d->m_velocity.Length() > 0.0f) || IsPlainForm(*d) || worn[kSlotShirt] == kDeviceShirt) {
        // Checking for this shawl's effect avoids stopping an emitter that runs another one.
        if (IsRunningEffect(back, effect))
            OnUnequip(d);
        return;
    }
    if (EnsureEmitter(back, effect,
                      {d->m_pos.x + d->m_renderOffset.x, d->m_pos.y + d->m_renderOffset.y + kShawlBackEffectDrop},
                      0.0f))
        back.m_vars.m_itemID = m_itemId;
    const float direction = d->m_facingLeft ? 0.0f : 180.0f;
    back.m_vars.m_value = direction;
    // The trail lags against the velocity within 36 pixels per axis. A velocity of (250, 50) gives
    // x -50, clamped to -36, and y 11 - 10 = 1.
    const CL_Vec2<float> trailOffset{
        std::clamp(-kShawlTrailDrag * d->m_velocity.x, -kShawlTrailReach, kShawlTrailReach),
        std::clamp(kShawlTrailLift - kShawlTrailDrag * d->m_velocity.y, -kShawlTrailReach, kShawlTrailReach)};
    back.m_vars.m_offset = trailOffset;
    const CL_Vec2<float> at = d->m_pos + d->m_renderOffset;
    ParticleEmitter* trail =
        KeepTrackedEmitter(d->m_harvestShawlId, kShawlTrailEffect, EmitterOwnerFor(*d), at + trailOffset, direction);
    if (!trail)
        return;
    if (!trail->m_bActive)
        trail->Setup(kShawlTrailEffect, at, 0.0f, false);
    // Written after Setup, which was given the position without the offset.
    trail->m_vars.m_pos = at + trailOffset;
    trail->m_vars.m_value = direction;
    trail->m_vars.m_itemID = m_itemId;
}

void HarvestShawlRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    // The trail is found by the id in the avatar's record, the same one UpdateEffects keeps it
    // under.
    StopTrackedEmitter(d->m_harvestShawlId);
    StopEmitter(GetParticles());
}

// Putting the shawl on clears both emitters first. UpdateEffects starts them again once the avatar
// moves.
void HarvestShawlRenderObject::OnEquipped(AvatarRenderData* d) { OnUnequip(d); }
