/*
 * Answers whether an item's effects are hidden by running a mask of terms against a table that
 * pairs each bit with a test of the avatar's record. IsItemHidden walks that table, and
 * ShowsWornItem asks the related question of one object: whether its own item is the one shown in
 * its slot. Both rely on IsPlainForm, and nothing here changes the record.
 */
#include "itemrender/kit/HideTerms.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObject.h"

namespace {

constexpr uint32_t kPlainFormBit = 0x10000;
constexpr uint16_t kRobeShirt = 5088;
constexpr uint32_t kEffectsPauseMarginMs = 100;
constexpr uint32_t kWornEffectsKeptStateBit = 0x400;

struct HideTermRow {
    HideTerm term;
    bool (*holds)(const AvatarRenderData& d);
};

// A term acts only through its row: a bit without one would be ignored silently by IsItemHidden.
constexpr HideTermRow kHideTermRows[] = {
    {kHideDisguised, [](const AvatarRenderData& d) { return d.m_isDisguised != 0; }},
    {kHidePlainForm, [](const AvatarRenderData& d) { return IsPlainForm(d); }},
    {kHideDying, [](const AvatarRenderData& d) { return d.m_animState == kAnimDying; }},
    {kHideSleeping, [](const AvatarRenderData& d) { return d.m_animState == kAnimSleep; }},
    {kHideBodyHiddenByFeet, [](const AvatarRenderData& d) { return d.IsBodyHiddenByFeetItem(false); }},
    {kHideDeviceShirt, [](const AvatarRenderData& d) { return d.GetClothes(true)[kSlotShirt] == kDeviceShirt; }},
    {kHideRobeShirt, [](const AvatarRenderData& d) { return d.GetClothes(true)[kSlotShirt] == kRobeShirt; }},
    {kHideSeated, [](const AvatarRenderData& d) { return d.m_isSeated != 0; }},
    {kHideSleepingOnBed, [](const AvatarRenderData& d) { return d.IsSleepingOnListedItem(); }},
    {kHideInWater, [](const AvatarRenderData& d) { return d.m_inWater != 0; }},
    {kHideOverrideState, [](const AvatarRenderData& d) { return d.HasOverrideStateFlag(); }},
    {kHideSeatedOnFeetItem, [](const AvatarRenderData& d) { return d.IsSeatedOnFeetItem(); }},
    {kHideEffectsPaused,
     [](const AvatarRenderData& d) {
         // The end is inclusive: with an until tick of 5000 the term holds up to and including
         // tick 5100. It compares with the system tick, so pausing the game does not stretch the
         // pause.
         return GetAvatarHost().GetSystemTick() <= d.m_faceFlashUntilTick + kEffectsPauseMarginMs;
     }},
};

}  // namespace

bool IsPlainForm(const AvatarRenderData& d) { return (d.m_ownerStateFlags & kPlainFormBit) != 0; }

bool IsItemHidden(const AvatarRenderData& d, HideTerms terms)
{
    for (const HideTermRow& row : kHideTermRows) {
        // The mask is tested first, so only the requested predicates run. An empty mask hides
        // nothing.
        if ((terms & row.term) != 0 && row.holds(d))
            return true;
    }
    return false;
}

bool ShowsWornItem(const AvatarRenderData& d, const AvatarRenderObject& object)
{
    const int32_t slot = object.m_clothingSlot;
    // The range test must stay ahead of the lookup, because the slot indexes the clothes directly
    // and an object may carry a slot outside them.
    return slot >= 0 && slot < static_cast<int32_t>(kClothingSlots) && d.GetClothes(true)[slot] == object.m_itemId &&
           !d.HasStateFlag(kWornEffectsKeptStateBit) && !IsPlainForm(d);
}
