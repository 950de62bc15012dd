// The tests that hide an item's effects, as a mask of terms: each class names the terms its Part
// lists (usually kCommonHideTest, sometimes with more or fewer) and asks IsItemHidden once per
// operation. The usual effect update of a class then stops its emitters (its own OnUnequip) and
// returns while the test holds.
#pragma once

#include <cstdint>

class AvatarRenderData;
class AvatarRenderObject;

using HideTerms = uint32_t;

// The device shirt: its device covers the chest, so many items hide their effects while it is worn.
inline constexpr uint16_t kDeviceShirt = 10048;

enum HideTerm : HideTerms {
    kHideDisguised = 1u << 0,
    // Plain form: bit 0x10000 of the owner's state word, clothing specials off.
    kHidePlainForm = 1u << 1,
    kHideDying = 1u << 2,
    kHideSleeping = 1u << 3,
    kHideBodyHiddenByFeet = 1u << 4,
    // The device shirt 10048 worn.
    kHideDeviceShirt = 1u << 5,
    // The robe shirt 5088 worn.
    kHideRobeShirt = 1u << 6,
    kHideSeated = 1u << 7,
    kHideSleepingOnBed = 1u << 8,
    kHideInWater = 1u << 9,
    kHideOverrideState = 1u << 10,
    kHideSeatedOnFeetItem = 1u << 11,
    // The 900 ms pause (plus 100 ms) after feet item 7384 changed the avatar's form.
    kHideEffectsPaused = 1u << 12,
};

inline constexpr HideTerms kCommonHideTest =
    kHideDisguised | kHidePlainForm | kHideDying | kHideSleeping | kHideBodyHiddenByFeet | kHideDeviceShirt;

// Whether any term of `terms` holds for the avatar.
bool IsItemHidden(const AvatarRenderData& d, HideTerms terms);
// Plain form alone, which nearly every drawing also checks.
bool IsPlainForm(const AvatarRenderData& d);
// The avatar shows the object's item in the object's slot with its effects on: not in the plain form
// nor in the state (bit 0x400) that keeps a worn item's effects on while it is not shown as worn.
bool ShowsWornItem(const AvatarRenderData& d, const AvatarRenderObject& object);
