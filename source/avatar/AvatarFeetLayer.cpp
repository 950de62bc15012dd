// The feet layer: what the avatar wears on its feet as two foot cells, the far foot then the near
// foot, each following its own foot lift by the item's group; the companions some feet items bring
// along; the looping footstep sound of a few; and the feet extra layer's animated second cell.
#include "avatar/AvatarRenderer.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarLayerHooks.h"
#include "avatar/AvatarTreeFigure.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "avatar/NetAvatar.h"
#include "avatar/NetObjectManager.h"
#include "items/ItemInfo.h"
#include "items/ItemPredicates.h"
#include "session/TimerManager.h"
#include "world/TreeDrawing.h"

#include "engine/core/Log.h"
#include "engine/util/FileNameUtils.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Draws the feet as two cells, the far foot first so that the near one lies on top. DrawFeetLayer
// checks visibility, offers the layer to worn objects, picks column and colour, draws companions
// by calling itself, and passes on to DrawFeetCells, where PlaceFoot and the shift functions
// position each foot. The second pass swaps m_backLegOffset and m_frontLegOffset in the shared
// AvatarRenderData while drawing, so each swap must be undone before the method returns.
// DrawFeetExtraLayer adds an animated cell for some items under its own visibility rules.
constexpr uint32_t kFeetPlainForm = 0x10000;
// Feet items drawn as a figure of the world's tree drawing.
constexpr int32_t kCreatureFeetKind = 39;
// Feet whose cells narrow by the record's shrink share.
constexpr int32_t kShrinkingFeet = 9470;
// Feet whose far foot steps through a second pair of cells while punching.
constexpr int32_t kPunchSteppingFeet[] = {7146, 7976, 9360, 10066, 11310};

// The entries of a "|"-separated frame list, empty ones left out.
int64_t CountFrameEntries(const std::string& frames)
{
    int64_t count = 0;
    ForEachFramePiece(frames, [&count](std::string_view) { ++count; });
    return count;
}

// The local player wears a see-hidden face item and the see-hidden view is fading in.
bool LocalPlayerSeesHiddenFading()
{
    const NetAvatar* local = GetAvatarHost().GetLocalPlayer();
    return local && IsSeeHiddenItem(local->m_clothes[4]) && GetAvatarHost().GetSeeHiddenFade() > 0.1f;
}
constexpr int32_t kFootstepIntervalMs = 1000;

template <size_t N>
bool IsFeetListed(const int32_t (&items)[N], int32_t item)
{
    return std::find(std::begin(items), std::end(items), item) != std::end(items);
}

// Feet items drawn with pants 3464 (which otherwise hide the feet).
constexpr int32_t kFeetShownWithPants3464[] = {
    3230, 4960, 5208, 6996, 7994, 9470, 11168, 5544,  5554,  5558, 5562,  5566,  5576,  5582,  7118,  7144,  7756,
    7762, 7918, 8494, 9056, 8288, 8290, 8292,  8294,  9650,  9360, 11310, 10066, 10236, 10890, 6194,  10248, 10390,
    10504, 10404, 10666, 10668, 10688, 10720, 10990, 10878, 11012, 8898, 8900, 8902, 8904, 11356};

// A separate list from the one above: 7518 and 7530 appear only here, while 5208 and others are in
// both, so a new item may need an entry in each.
constexpr int32_t kFeetExtraShownWithPants3464[] = {
    3230, 4960,  5208,  6996,  7994,  11168, 5544,  5554,  5558,  5562,  5566,  5576,  5582,  7144,  7518, 7530,
    7762, 7918,  9056,  9360,  9470,  10066, 10236, 10248, 10404, 10504, 10890, 11310, 10668, 10688, 10720, 10990};

// The far foot moves 16 pixels back and 4 down for these.
constexpr int32_t kFeetBackAndDown[] = {4960, 5208, 7994, 5544, 5558, 5562, 5576, 5582, 7144, 7118, 9056, 7296, 7298};

// The far foot moves 16 pixels back (9650 further) for these.
constexpr int32_t kFeetBack[] = {6194, 6196, 6996, 7146, 7976, 7518, 7530, 7562, 7640, 7642, 7918, 7906,
                                 8054, 8314, 8356, 8368, 8608, 9360, 11310, 10066, 9470, 9442, 10404, 10248,
                                 9650, 10720, 10990, 10504, 10878};

// Being listed takes 5 off the correction. The correction is subtracted from y, so this puts the
// cell 5 scaled pixels further down; 10504 is listed but takes off only 1.
constexpr int32_t kGroupCFiveHigher[] = {6194, 6196, 7562, 7640, 7642, 7906, 8314, 8356, 8368, 4998, 9470, 10248, 8608,
                                         10504};

bool IsStiltFootwear(int32_t item) { return item == 1740 || item == 9648; }

// How a foot follows its lift: the correction K, the lift divisor k, and whether it uses the lift.
struct FootPlacement {
    // Subtracted from the foot's y after scaling, so a larger value raises the foot and a negative
    // one lowers it.
    float correction = 0.0f;
    // Divides the lift before it is added to y; 2 makes the foot follow its leg by half.
    float divisor = 1.0f;
    bool usesLift = true;
    int32_t column = 0;
    // False means that the rule chose no column of its own, and the near foot then takes over the
    // far foot's column, including any punch step.
    bool columnSet = false;
};

// The companion item some feet items bring along; 0 for none.
int32_t CompanionOf(int32_t feet)
{
    // No companion listed here is itself a key of this switch, which is what ends the recursion
    // from DrawFeetCompanions into DrawFeetLayer.
    switch (feet) {
    case 4628: return 4412;
    case 4948: return 5012;
    case 5022: return 5018;
    case 5212: return 5210;
    case 4168: case 9442: case 9650: return 1178;
    default: return 0;
    }
}

// A footstep sound that plays at its avatar every second while the layer keeps it: the avatar is
// looked up by its net id at each step, so a record that moved or went away is never read.
std::shared_ptr<Timer> StartFootstepTimer(const AvatarRenderData& d, const std::string& file)
{
    GetAvatarHost().PlayPositionedSound(d.m_pos, file);
    // Without a net avatar the id is -1 and the sound stays at the position where it began. The
    // callback captures only copies, so it does not depend on d staying alive.
    const int32_t netId = d.m_pNetAvatar ? d.m_pNetAvatar->m_netID : -1;
    const CL_Vec2<float> start = d.m_pos;
    return GetTimerManager()->AddTimer(kFootstepIntervalMs, true, [netId, start, file]() {
        CL_Vec2<float> position = start;
        if (netId >= 0) {
            const NetObjectManager* objects = GetAvatarHost().GetNetObjects();
            const NetAvatar* avatar = objects ? objects->GetObjectByNetID(netId) : nullptr;
            // Returning false without playing gives up the repetition once the avatar can no
            // longer be found.
            if (!avatar)
                return false;
            position = avatar->m_renderData.m_pos;
        }
        GetAvatarHost().PlayPositionedSound(position, file);
        return true;
    });
}

// The foot's lift rule by the feet item's group (the far foot with `far`, lift L1; the near foot
// with lift L2).
FootPlacement PlaceFoot(const AvatarRenderData& d, int32_t item, AvatarRenderObject* object, float legShift, float lift,
                        int32_t c0, bool far)
{
    // The column tests read the back leg's offset for both feet, while lift is the foot's own, so
    // the two cells change together.
    const float l1 = d.m_backLegOffset;
    FootPlacement p;
    p.column = c0;
    p.correction = legShift;
    const bool groupA = IsFootwearOffsetGroupA(item) || (object && object->ActsAsFootwearGroupA());
    if (IsFootwearOffsetGroupC(item) || (object && object->ActsAsFootwearGroupC())) {
        // Group C moves by half its lift. With legShift 0, item 9360 gets a correction of -0.5 - 8
        // = -8.5, which puts it 8.5 scaled pixels lower.
        p.correction = legShift - 0.5f;
        if (item == 9360 || item == 10066 || item == 11310)
            p.correction -= 8.0f;
        else if (item == 6038 || item == 6040 || item == 8054 || item == 9208)
            p.correction -= 4.0f;
        else if (IsFeetListed(kGroupCFiveHigher, item))
            p.correction -= item == 10504 ? 1.0f : 5.0f;
        p.divisor = 2.0f;
        // Item 10504 ignores the lift and keeps a fixed height while the leg moves.
        p.usesLift = item != 10504;
        p.column = c0 + (item != 1012 && l1 < -0.5f ? 1 : 0);
        p.columnSet = true;
        return p;
    }
    if (item == 760 || (groupA && item != 2216)) {
        // The correction equals the lift, so in footY the two cancel when both scales are equal:
        // the foot stays at y and shows the step by its column instead of by moving.
        p.correction = lift;
        if (item == 766 || item == 1274 || item == 1582 || item == 2384 || item == 2394 || item == 4262)
            p.correction += 1.0f;
        if (item == 8956 || item == 8958)
            p.correction -= far ? 3.0f : 1.0f;
        if (far && item == 8952)
            p.correction -= 4.0f;
        // Items whose second cell is not a step keep c0. For 8952, 8956 and 10992 that holds for
        // the near foot only.
        const bool steps = !(item == 10990 || item == 1582 || item == 2384 || item == 2394 || item == 4714 ||
                             (!far && (item == 8956 || item == 8952 || item == 10992)));
        p.column = c0 + (steps && l1 < -0.5f ? 1 : 0);
        p.columnSet = true;
        return p;
    }
    // Reached only if groups C and A did not match, and the order matters: item 2216 is kept out
    // of group A above so that it ends up here.
    if (IsLegExtendingFootwear(item) || item == 2216 || item == 3074 || IsLegExtendingItem(item)) {
        // The lift cancels as in group A and leaves the foot 2 pixels lower; stilts and leg
        // extending items add one more, while 3230 and 7918 take the 2 back.
        p.correction = lift - 2.0f;
        if (IsStiltFootwear(item) || IsLegExtendingItem(item))
            p.correction -= 1.0f;
        if (item == 3230 || item == 7918)
            p.correction += 2.0f;
        if (item == 2216) {
            p.correction -= 10.0f;
            // This item swaps cells by the system clock, not by the leg, so it moves even when the
            // avatar stands still.
            p.column = c0 + (SinPulse(300, GetAvatarHost().GetSystemTick()) > 0.0f ? 1 : 0);
            p.columnSet = true;
        }
        if (item == 2574)
            p.correction -= 6.0f;
        if (item == 4990) {
            p.correction -= 2.0f;
            p.column = c0 + (d.m_animState == 2 ? 1 : 0);
            p.columnSet = true;
        }
        return p;
    }
    if (item == 2974 || item == 7144) {
        p.correction = lift;
        if (item == 2974 && far) {
            p.column = c0 + (l1 < -0.5f ? 1 : 0);
            p.columnSet = true;
        }
        return p;
    }
    if (IsFootwearOffsetGroupB(item) || IsFootwearOffsetGroupD(item) || (item >= 8898 && item <= 8904 && item % 2 == 0)) {
        p.correction = lift - 3.0f;
        if (far && item == 9056) {
            p.column = c0 + (l1 < -0.5f ? 1 : 0);
            p.columnSet = true;
        }
        return p;
    }
    // Anything in no group follows its lift in full, with legShift ignored; 8370 and 8512 do so
    // one pixel lower.
    p.correction = item == 8370 || item == 8512 ? -1.0f : 0.0f;
    return p;
}

// The far foot's shift: x in unscaled pixels along the facing (negative: behind), y down.
CL_Vec2<float> FarFootShift(const AvatarRenderData& d, int32_t item, bool plain)
{
    // The first match wins in this chain, so special cases must stay above the general list: 9650
    // is also in kFeetBack and would get a plain 16 if that test came first.
    const int32_t pants = d.GetClothes(true)[2];
    if (IsFeetListed(kFeetBackAndDown, item))
        return {16.0f, 4.0f};
    if (item == 7384 && pants != 3464)
        return {16.0f, 6.0f};
    if (item == 9426)
        return {16.0f, 5.0f};
    if (item == 7756 || item == 8494 || item == 8956 || item == 8958)
        return {16.0f, -2.0f};
    if (item == 8948 || item == 8952 || item == 7384 || d.IsBodyHiddenByFeetItem(false))
        return {16.0f, 0.0f};
    if (item >= 8288 && item <= 8294 && item % 2 == 0 && !plain)
        return {-4.0f, 5.0f};
    if (item == 9650)
        return {d.m_velocity.x != 0.0f && d.m_velocity.y == 0.0f ? 36.0f : 32.0f, 0.0f};
    if (IsFeetListed(kFeetBack, item))
        return {16.0f, 0.0f};
    if (item == 6064)
        return {8.0f, 6.0f};
    if (item == 6982)
        return {32.0f, plain ? 0.0f : 4.0f};
    return {};
}

// The near foot's shift, mostly the far foot's mirrored.
CL_Vec2<float> NearFootShift(const AvatarRenderData& d, int32_t item, bool plain)
{
    const int32_t pants = d.GetClothes(true)[2];
    if (IsFeetListed(kFeetBackAndDown, item) || item == 8952)
        return {-16.0f, 4.0f};
    if (item == 7384 && pants != 3464)
        return {-16.0f, 6.0f};
    if (item == 7756 || item == 8494)
        return {-16.0f, -2.0f};
    if (item == 8958)
        return {-8.0f, 0.0f};
    if (item == 9426)
        return {-16.0f, 5.0f};
    if (item >= 8288 && item <= 8294 && item % 2 == 0 && !plain)
        return {-4.0f, 5.0f};
    // While walking on the level both feet of 9650 move 4 pixels further, 32 to 36 and 1 to 5, so
    // the distance between them stays 31.
    if (item == 9650)
        return {d.m_velocity.x != 0.0f && d.m_velocity.y == 0.0f ? 5.0f : 1.0f, 0.0f};
    if (IsFeetListed(kFeetBack, item) || item == 8948 || item == 8956 || d.IsBodyHiddenByFeetItem(false))
        return {-16.0f, 0.0f};
    if (item == 6982)
        return {0.0f, plain ? 0.0f : 4.0f};
    return {};
}

// How much lower a few items draw their foot cells.
float FootCellDrop(int32_t item)
{
    switch (item) {
    case 10248: case 10504: return 2.0f;
    case 10720: return 4.0f;
    case 10990: return 7.0f;
    case 10404: return 8.0f;
    default: return 0.0f;
    }
}

}  // namespace

bool AvatarRenderer::IsFeetLayerShown(int32_t& item, bool& secondPass) const
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const uint16_t* clothes = d.GetClothes(true);
    const bool plain = (d.m_ownerStateFlags & kFeetPlainForm) != 0;
    const bool wholeBody = d.IsBodyHiddenByFeetItem(false);
    // The plain form turns any item but 3074 into bare feet. Both arguments are references, so the
    // caller draws with the changed values as well.
    if (plain && item != 0 && item != 3074) {
        item = 0;
        secondPass = false;
    }
    if ((d.GetWornObjectFlags() & kWornFlagNoLegShift) && !wholeBody && !plain)
        return false;
    if (d.IsInvisible())
        return false;
    // With the legs extended only items that take part in it are drawn, plus 7518, 7530 and
    // whatever is drawn while 10688 is worn.
    if (d.m_legsExtended) {
        AvatarRenderObject* object = GetAvatarHost().GetRenderObject(item);
        const bool stays = IsLegExtendingItem(item) || (object && object->ActsAsLegExtendingItem()) || item == 7518 ||
                           item == 7530 || clothes[3] == 10688;
        if (!stays)
            return false;
    }
    if (clothes[2] == 3464 && !IsFeetListed(kFeetShownWithPants3464, item) && clothes[1] != 10048 && !wholeBody &&
        !plain)
        return false;
    // Under these two pants bare feet depend on whether the custom shirt is visible; worn feet
    // items are not affected.
    if ((clothes[2] == 6294 || clothes[2] == 9950) && item == 0 && !plain)
        return IsCustomShirtVisible();
    return true;
}

void AvatarRenderer::DrawFeetLayer(float x, float y, int32_t item, float legShift, uint32_t skin, uint32_t clothes,
                                     bool facingLeft, bool secondPass)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_isDisguised || !IsFeetLayerShown(item, secondPass))
        return;
    const bool plain = (d->m_ownerStateFlags & kFeetPlainForm) != 0;
    const bool wholeBody = d->IsBodyHiddenByFeetItem(false);
    // Must be built after IsFeetLayerShown, since it captures item by value and the plain form may
    // have set it to 0. Bare feet match no object.
    const auto feetObjects = [item, wholeBody](const AvatarRenderObject& object) {
        return item != 0 && (object.m_itemId == item || (!wholeBody && (object.m_itemId == 6294 || object.m_itemId == 9950)));
    };
    const bool replaced =
        !plain && OfferLayerToWornObjects(*this, *d, LayerSkipRule::Replaces, 3, feetObjects, [&](AvatarRenderObject& object) {
            object.RenderFeet(x, y, item, legShift, skin, clothes, facingLeft, secondPass);
        });
    if (replaced)
        return;
    const CL_Vec2<float> offsets = d->SumRenderObjectOffsets();
    x -= d->m_scale.x * offsets.x;
    y -= d->m_scale.y * offsets.y;
    if ((item == 498 || (item >= 3698 && item <= 3702)))
        DrawFeetLayer(x, y, 0, legShift, skin, clothes, facingLeft, false);
    // Bare feet have no record of their own: their cells come from item 832, while DrawFeetCells
    // takes the sheet from item 250.
    const ItemInfo* feet = FindAvatarItem(item == 0 ? 832 : item);
    const int32_t kind = GetItemVisualKind(feet);
    if (item != 0 && kind == kCreatureFeetKind) {
        DrawCreatureFeet(x, y, item, clothes, facingLeft);
        return;
    }
    UpdateFootstepSound(item);
    const uint32_t systemTick = GetAvatarHost().GetSystemTick();
    const bool moving = std::fabs(d->m_velocity.x) > 0.1f;
    const bool punching = d->m_animState == 4;
    int32_t n = 0;
    // These kinds alternate between two cells every 200 ms, and the second pass shows the opposite
    // one. At tick 450, 450 / 200 = 2 gives cell 0, and the second pass draws cell 1.
    if (kind == 4 || kind == 7) {
        n = static_cast<int32_t>((systemTick / 200) % 2);
        if (secondPass)
            n = 1 - n;
    }
    if (item == 10878)
        n = moving ? static_cast<int32_t>((systemTick / 200) % 2) : 0;
    if (item == 10990) {
        // While punching the cells run 2, 0, 3 at 200 ms each: tick 700 is step 3, 3 % 3 = 0,
        // hence cell 2.
        constexpr int32_t kPunchCycle[] = {2, 0, 3};
        n = punching ? kPunchCycle[(systemTick / 200) % 3] : moving ? static_cast<int32_t>((systemTick / 200) % 2) : 0;
    }
    if (item == 8494) {
        n = punching ? 2 : std::fabs(d->m_velocity.x) > 20.0f ? static_cast<int32_t>((systemTick / 200) % 2) : 0;
        if (secondPass && !punching && std::fabs(d->m_velocity.x) > 20.0f)
            n = 1 - n;
    }
    if (item == 9134 && feet && !feet->frameList.empty()) {
        // Steps through as many cells as its frame list has entries, each avatar at its own phase.
        const uint32_t period = feet->animInterval > 0 ? static_cast<uint32_t>(feet->animInterval) : 200;
        // A list with no usable entry leaves n at 0 and avoids a division by zero. With four
        // entries, a period of 200 and seed 3, tick 1000 gives (5 + 3) % 4 = 0.
        const int64_t entries = CountFrameEntries(feet->frameList);
        if (entries > 0)
            n = static_cast<int32_t>((static_cast<int64_t>(GetAvatarHost().GetNowTick() / period) + d->m_animPhaseSeed) %
                                     entries);
    }
    uint32_t color = LayerColor::Rainbow(feet, clothes);
    color = LayerColor::Override(*d, color);
    // Bare feet drop the item tint and any override worked out above and use the skin colour
    // alone.
    if (item == 0)
        color = skin;
    // Called before the feet so that companions lie behind them, and before the swap below, as the
    // nested second pass does its own swap and restore.
    color = DrawFeetCompanions(x, y, item, skin, color, facingLeft);
    int32_t c0 = (feet ? feet->textureX : 0) + n;
    if (item == 2402 && (d->m_netState == 8 || d->m_animState == 12))
        c0 += 2;
    if ((item == 8956 || item == 8958) && LocalPlayerSeesHiddenFading())
        c0 += 2;
    // PlaceFoot reads the offsets from the avatar record, so swapping them there makes the far
    // foot follow the other leg. DrawFeetCells may return early, which is why the restoring swap
    // is here and not inside it.
    if (secondPass)
        std::swap(d->m_backLegOffset, d->m_frontLegOffset);
    DrawFeetCells(x, y, item, feet, legShift, c0, color, clothes, skin, facingLeft);
    if (secondPass)
        std::swap(d->m_backLegOffset, d->m_frontLegOffset);
}

// Feet items 7296, 7298, 7918 and a moving 7384 play their sound every second while worn; drawing
// other feet stops it. Only the worn feet decide: the layer's calls for bare feet under an item, for
// companions or for a hand item drawn as feet would otherwise stop and restart it every frame.
void AvatarRenderer::UpdateFootstepSound(int32_t item)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (item != d->GetClothes(true)[3])
        return;
    const bool looping = item == 7296 || item == 7298 || item == 7918 ||
                         (item == 7384 && !(d->m_stateFlags & 0x80000) && d->m_velocity.x != 0.0f);
    // Releasing the timer ends the loop, for example when 7384 comes to rest.
    if (!looping) {
        d->m_pRenderTimer.Release();
        return;
    }
    if (d->m_pRenderTimer)
        return;
    // The sound file is named by the item database: only a plain name inside the program's folders.
    const ItemInfo* feet = FindAvatarItem(item);
    if (feet && !feet->extraFile.empty() && IsSafeRelativePath(feet->extraFile))
        d->m_pRenderTimer = StartFootstepTimer(*d, feet->extraFile);
}

uint32_t AvatarRenderer::DrawFeetCompanions(float x, float y, int32_t item, uint32_t skin, uint32_t color,
                                            bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const int32_t companion = CompanionOf(item);
    // Invisible or half transparent feet bring no companions, and their colour passes through
    // unchanged.
    if (companion == 0 || !LayerColor::IsOpaque(color))
        return color;
    // No companion is drawn for these two; the feet are only switched to plain white.
    if (item == 9442 || item == 9650)
        return 0xFFFFFFFF;
    const uint32_t override = d->m_colorOverride;
    uint32_t companionColor = 0x808080FF;
    // Dims the override to about half for the first companion and forces full alpha: 0xFF8040AA
    // becomes 0x804020FF. The second companion and the feet get the override undimmed.
    if (d->m_colorOverrideActive) {
        companionColor = 0xFF;
        for (int shift = 8; shift <= 24; shift += 8)
            companionColor |= (((override >> shift) & 0xFF) * 128 / 255) << shift;
    }
    const uint32_t now = GetAvatarHost().GetNowTick();
    const float side = facingLeft ? -1.0f : 1.0f;
    for (int i = 0; i < 2; ++i) {
        // These items have a single companion, at 32 - 12 = 20 pixels. Skipping the first round
        // also skips the colour change at the end of the loop, so it is drawn in the dimmed
        // colour.
        if (i == 0 && (item == 5022 || item == 5212))
            continue;
        float cx = x + side * (24.0f + 8.0f * static_cast<float>(i));
        float cy = y;
        if (item == 4628) {
            cx += side * 4.0f + 2.0f * SinPulse(1500, now + 750 * static_cast<uint32_t>(i));
            cy = y - 4.0f + 2.0f * SinPulse(1000, now + 500 * static_cast<uint32_t>(i));
        }
        if (item == 5022 || item == 5212)
            cx -= side * 12.0f;
        // The companion shifts with vertical speed: at 100 it sits 100 / 50 - 0.5 = 1.5 pixels
        // lower.
        cy += d->m_velocity.y / 50.0f - 0.5f;
        DrawFeetLayer(cx, cy, companion, 0.0f, skin, companionColor, facingLeft, i == 1);
        DrawFeetExtraLayer(cx, cy, companion, 0.0f, skin, companionColor, facingLeft, i == 1);
        companionColor = d->m_colorOverrideActive ? override : 0xFFFFFFFF;
    }
    // The feet themselves then go in the colour the last companion left.
    return companionColor;
}

void AvatarRenderer::DrawFeetCells(float x, float y, int32_t item, const ItemInfo* feet, float legShift, int32_t c0,
                                   uint32_t color, uint32_t tint, uint32_t skin, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    SurfaceAnim* sheet = GetAvatarItemSheet(item == 0 ? FindAvatarItem(250) : feet);
    // feet is read from here on without further checks, so a missing record must stop the method
    // as well as a missing sheet.
    if (!sheet || !feet) {
        ReportMissingFeetSheet(item);
        return;
    }
    AvatarRenderObject* object = GetAvatarHost().GetRenderObject(item);
    const bool plain = (d->m_ownerStateFlags & kFeetPlainForm) != 0;
    const float side = facingLeft ? -1.0f : 1.0f;
    const CL_Vec2<float> s = m_scale;
    const int32_t kind = GetItemVisualKind(feet);
    const bool twoColor = LayerColor::IsTwoColorKind(kind) && LayerColor::IsOpaque(tint);
    if (twoColor)
        color = CombineColors(LayerColor::FirstColor(feet), tint, 1.0f);
    const uint32_t overlay = kind == 27 ? skin : LayerColor::TwoColorOverlay(feet, tint);
    // Each item takes two rows of the sheet, the near foot in this one and the far foot in the
    // next.
    const int32_t row = 2 * feet->textureY;
    const bool stilted = (IsLegExtendingItem(item) && d->m_legsExtended && item != 6996);
    const auto footY = [&](const FootPlacement& p, float lift) {
        if (item == 10720)
            return y;
        return p.usesLift ? y + s.x * lift / p.divisor - s.y * p.correction : y - s.y * p.correction;
    };
    const bool wholeBody = d->IsBodyHiddenByFeetItem(false);
    // The shrink share is stored on the avatar, so other feet reset it to full width instead of
    // leaving an old value for 9470.
    if (item != kShrinkingFeet)
        d->m_feetShrink = 1.0f;
    const auto drawFoot = [&](int32_t column, int32_t footRow, CL_Vec2<float> at, bool flip, CL_Vec2<int32_t> stiltCell) {
        if (stilted) {
            DrawFrame(sheet, stiltCell.x, stiltCell.y, at, s, 2, color, 0.0f, {}, flip);
            return;
        }
        // The row alone tells the feet apart here, so callers must pass row + 1 for the far foot
        // and row for the near one.
        const bool isFar = footRow != row;
        if (wholeBody) {
            DrawWholeBodyFeetCell(sheet, at, s, color, flip, *feet, isFar);
            return;
        }
        CL_Vec2<float> size = s;
        if (item == kShrinkingFeet) {
            // Narrowed about the side the foot points away from.
            const float w = d->m_feetShrink;
            // With a share of 0.5 at scale 1 the cell is half as wide and moved by 0.5 * 16 = 8
            // pixels, which holds one edge in place. The sign depends on both the facing and which
            // foot it is.
            const float away = (facingLeft == isFar) ? -1.0f : 1.0f;
            at.x -= away * (1.0f - w) * 16.0f * s.x;
            size.x *= w;
        } else {
            at.y += FootCellDrop(item) * s.y;
        }
        DrawFrame(sheet, column, footRow, at, size, 2, color, 0.0f, {}, flip);
        if (twoColor)
            DrawFrame(sheet, column + 1, footRow, at, s, 2, overlay, 0.0f, {}, flip);
    };
    FootPlacement far = PlaceFoot(*d, item, object, legShift, d->m_backLegOffset, c0, true);
    // Steps two columns at a time, so the pair chosen by the lift is kept: with a speed of 100,
    // tick 350 gives 3 % 2 = 1 and adds 2.
    if (d->m_animState == 4 && IsFeetListed(kPunchSteppingFeet, item))
        far.column += 2 * static_cast<int32_t>((GetAvatarHost().GetSystemTick() /
                                                NonZeroPeriod(static_cast<uint32_t>(GetItemSpeed(feet)))) % 2);
    const CL_Vec2<float> farShift = FarFootShift(*d, item, plain);
    const CL_Vec2<float> farAt{x + side * farShift.x * s.x, footY(far, d->m_backLegOffset) + farShift.y * s.y};
    drawFoot(far.column, row + 1, farAt, facingLeft, item == 9648 ? CL_Vec2<int32_t>{2, 6} : CL_Vec2<int32_t>{2, 5});
    if (plain && item != 3074) {
        // Plain form shows the far foot again, mirrored, as the near foot.
        drawFoot(far.column, row, {x - side * 10.0f * s.x, farAt.y}, !facingLeft, {3, 5});
        return;
    }
    FootPlacement nearFoot = PlaceFoot(*d, item, object, legShift, d->m_frontLegOffset, c0, false);
    // Keeps both feet on the same cell unless the near foot's rule picked one.
    if (!nearFoot.columnSet)
        nearFoot.column = far.column;
    const CL_Vec2<float> nearShift = NearFootShift(*d, item, plain);
    const CL_Vec2<float> nearAt{x + side * nearShift.x * s.x, footY(nearFoot, d->m_frontLegOffset) + nearShift.y * s.y};
    drawFoot(nearFoot.column, row, nearAt, facingLeft, item == 9648 ? CL_Vec2<int32_t>{2, 7} : CL_Vec2<int32_t>{3, 5});
    if (item == 10878 && d->m_animState == 8)
        DrawDancingFeetGlow(*feet, nearAt, color, facingLeft);
}

// Creature feet are a small tree-like figure of the world's tree drawing in place of the feet,
// posed by the avatar's motion (a dance poses it as a rise).
void AvatarRenderer::DrawCreatureFeet(float x, float y, int32_t item, uint32_t tint, bool facingLeft)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    if (facingLeft)
        x -= 8.0f;
    // Above 80 in either vertical direction counts as rising or falling; up is negative. The dance
    // test comes after and overrides it.
    int32_t frame = d.m_velocity.y < -80.0f ? 1 : d.m_velocity.y > 80.0f ? 3 : 0;
    float sway = std::fabs(d.m_velocity.x) > 20.0f ? 1.5f : 0.5f;
    if (d.IsDanceEmote(true, true)) {
        frame = 1;
        sway = 1.5f;
    }
    if (frame == 1 || frame == 3)
        y += 4.0f;
    DrawAvatarTreeFigure(*this, item, {x + 4.0f, y - 16.0f}, tint, facingLeft ? kTreeFacingLeft : 0,
                         d.m_scale.x * 0.5f, frame, sway);
}

// Feet 10878 glow at both ends while the avatar dances, swelling and fading with the item's beat.
void AvatarRenderer::DrawDancingFeetGlow(const ItemInfo& feet, CL_Vec2<float> nearFoot, uint32_t color, bool facingLeft)
{
    SurfaceAnim* glow = GetAvatarItemExtraSheet(&feet, 32, 32);
    if (!glow)
        return;
    const float a = ToUnitRange(SinPulse(NonZeroPeriod(static_cast<uint32_t>(GetItemSpeed(&feet))),
                                         GetAvatarHost().GetSystemTick()));
    // The glow swings between half and full size, with its alpha following the same value, so it
    // is largest when brightest.
    const CL_Vec2<float> size = m_scale * (0.5f + 0.5f * a);
    const uint32_t shade = CombineColors(color, 0xFFFFFF00 + static_cast<uint32_t>(255.0f * a), 1.0f);
    const float d = facingLeft ? -1.0f : 1.0f;
    // The sheet is shared with other drawing, so its blending mode is saved here and put back
    // after both glows are drawn.
    const int32_t blend = glow->GetBlendingMode();
    glow->SetBlendingMode(2);
    for (const float along : {3.0f, 28.0f})
        DrawFrame(glow, 13, 9, {nearFoot.x + along * d * m_scale.x, nearFoot.y - 2.0f * m_scale.y}, size, 1, shade, 0.0f,
                  {}, facingLeft);
    glow->SetBlendingMode(blend);
}

// The foot cells of the two whole-body feet items, 2 pixels higher: while their transformation runs
// they step through four cells (backwards when it reverses); afterwards the changed form's cells,
// shifting a cell every half second while the avatar stands still.
void AvatarRenderer::DrawWholeBodyFeetCell(SurfaceAnim* sheet, CL_Vec2<float>& at, CL_Vec2<float> size, uint32_t color,
                                           bool facingLeft, const ItemInfo& feet, bool far)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    at.y -= 2.0f * m_scale.y;
    int32_t row = 2 * feet.textureY + (far ? 1 : 0);
    int32_t column = feet.textureX;
    const uint32_t now = GetAvatarHost().GetSystemTick();
    if (now < d.m_transformAEndTick) {
        row += 2;
        // An end that is not after the start would give a span of 0 or a wrapped number; 1 keeps
        // the division below valid.
        const uint32_t span = d.m_transformAEndTick > d.m_transformAStartTick
                                  ? d.m_transformAEndTick - d.m_transformAStartTick
                                  : 1;
        // Splits the change into quarters: from 1000 to 1800, tick 1300 gives 300 * 4 / 800 = 1,
        // or column 2 in reverse. The 64 bit product cannot overflow, and the cap holds the last
        // cell.
        const int32_t quarter =
            static_cast<int32_t>(std::min<uint64_t>(3, static_cast<uint64_t>(now - d.m_transformAStartTick) * 4 / span));
        column += d.m_transformAReverse ? 3 - quarter : quarter;
    } else if (d.m_transformAActive) {
        column += 2;
        if (d.m_velocity.x == 0.0f && d.m_velocity.y == 0.0f && (now / 500) % 2 == 1)
            column += 1;
    }
    DrawFrame(sheet, column, row, at, size, 2, color, 0.0f, {}, facingLeft);
}

void AvatarRenderer::ReportMissingFeetSheet(int32_t item)
{
    // The item id is the key, so an error for one item does not use up the allowance of another,
    // and a sheet missing on every frame need not log on every frame.
    if (m_shoeErrors.Allow(static_cast<uint64_t>(static_cast<uint32_t>(item)), GetAvatarHost().GetSystemTick()))
        LogMessage("Error with shoes!");
}

void AvatarRenderer::DrawFeetExtraLayer(float x, float y, int32_t item, float legShift, uint32_t skin,
                                          uint32_t clothes, bool facingLeft, bool secondPass)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // These exits and the ones that follow come before the offsets are swapped; a return added
    // after the swap would leave the avatar's legs exchanged.
    if (!d || d->IsInvisible() || d->m_legsExtended || (d->GetWornObjectFlags() & kWornFlagNoLegShift) ||
        d->IsBodyHiddenByFeetItem(false))
        return;
    const bool plain = (d->m_ownerStateFlags & kFeetPlainForm) != 0;
    if (d->GetClothes(true)[2] == 3464 && !IsFeetListed(kFeetExtraShownWithPants3464, item) && !plain)
        return;
    if (plain && item != 0 && item != 3074)
        return;
    const bool replaced =
        !plain && OfferLayerToWornObjects(*this, *d, LayerSkipRule::Replaces, 1, ObjectOfItem(item),
                                          [&](AvatarRenderObject& object) {
                                              object.RenderFeetExtra(x, y, item, legShift, skin, clothes, facingLeft);
                                          });
    const ItemInfo* feet = FindAvatarItem(item);
    if (replaced || !feet || (GetItemVisualKind(feet) != 31 && item != 8812))
        return;
    const uint32_t systemTick = GetAvatarHost().GetSystemTick();
    int32_t t = static_cast<int32_t>((systemTick / 70) % 2);
    if (secondPass) {
        t = 1 - t;
        std::swap(d->m_backLegOffset, d->m_frontLegOffset);
    }
    const float l1 = d->m_backLegOffset;
    const uint32_t color = LayerColor::Override(*d, clothes);
    // At equal scales the lift cancels out and the cell sits 3 pixels below y; 5582 uses 7
    // instead, and 7144 ends up at 4.
    float y2 = y + m_scale.x * l1 - m_scale.y * (l1 - 3.0f);
    SurfaceAnim* sheet = GetAvatarItemSheet(feet);
    int32_t column = feet->textureX;
    int32_t r = t;
    constexpr int32_t kFourStep[] = {3696, 4184, 4412, 4414, 4536, 5582, 7144, 8812, 9056, 9184};
    if (IsFeetListed(kFourStep, item)) {
        // Four steps visit three cells: step 0 the first, 1 and 3 the next column, 2 the row
        // below. At tick 250, 250 / 100 = 2 selects the lower row, and the second pass runs one
        // step ahead.
        uint32_t g = (systemTick / (item == 5582 ? 300 : 100)) % 4;
        if (secondPass)
            g = (g + 1) % 4;
        if (item == 5582) {
            x -= (facingLeft ? 1.0f : -1.0f) * m_scale.x;
            y2 = y + m_scale.x * l1 - m_scale.y * (l1 - 7.0f);
        }
        if (item == 7144) {
            y2 += m_scale.y;
            x += (facingLeft ? -3.0f : 3.0f) * m_scale.x;
        }
        if (item == 9056)
            column += 1;
        column += g == 1 || g == 3 ? 1 : 0;
        r = g == 2 ? 1 : 0;
    }
    if (!sheet)
        ReportMissingFeetSheet(item);
    else
        DrawFrame(sheet, column + 1, 2 * feet->textureY + r, {x, y2}, m_scale, 2, color, 0.0f, {}, facingLeft);
    if (secondPass)
        std::swap(d->m_backLegOffset, d->m_frontLegOffset);
}
