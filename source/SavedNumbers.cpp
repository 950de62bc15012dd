// See SavedNumbers.h.
#include "source/SavedNumbers.h"

#include "engine/core/Log.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantDB.h"
#include "engine/input/HotkeyWrapper.h"
#include "engine/input/KeyBindingTable.h"
#include "source/hud/ChatKeys.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace {

constexpr double kU32Max = std::numeric_limits<uint32_t>::max();
constexpr double kI32Min = std::numeric_limits<int32_t>::min();
constexpr double kI32Max = std::numeric_limits<int32_t>::max();
constexpr double kFloatMax = std::numeric_limits<float>::max();
constexpr double kDropped = std::numeric_limits<double>::quiet_NaN();
// The largest screen side a saved place on it may name, in pixels.
constexpr double kLargestScreenSide = 65536.0;

// A check box (or a flag the client sets to 1 once), off by default.
SavedNumber CheckBox(const char* name, double fallback = 0.0) { return {name, kVariantUint32, fallback, 0.0, 1.0}; }

// A hotkey's key: any virtual-key code but one that types what opens the chat, which the hotkey menu
// refuses as it would open the chat instead of acting.
SavedNumber HotkeyKey(const std::string& name, int32_t fallback)
{
    SavedNumber row{name, kVariantUint32, static_cast<double>(fallback), 0.0, kU32Max};
    row.refuses = [](double key) { return IsChatKey(static_cast<uint32_t>(key)); };
    row.refusedAs = "a key the chat takes";
    return row;
}

std::vector<SavedNumber> MakeSavedNumbers()
{
    std::vector<SavedNumber> rows = {
        // Made at start, in this order: the options menu's sliders, the parental menu's filter, and
        // what the server sets to any value of its kind (the chat from friends only, the roles, whose
        // own menu offers 0 to 5 and 6 for none, the subscription, the consent and the age).
        {"graphic_detail", kVariantFloat, 1.0, 0.0, 1.0, true},
        {"sfx_vol", kVariantFloat, 1.0, 0.0, 1.0, true},
        {"start_vol", kVariantFloat, 1.0, 0.0, 1.0, true},
        {"music_vol", kVariantFloat, 1.0, 0.0, 1.0, true},
        {"swearFilter", kVariantUint32, 1.0, 0.0, 1.0, true},
        {"onlyFriendsChat", kVariantUint32, 0.0, 0.0, kU32Max, true},
        {"roleSkin", kVariantUint32, 6.0, 0.0, kU32Max, true},
        {"roleIcon", kVariantUint32, 6.0, 0.0, kU32Max, true},
        {"premium_subscription", kVariantUint32, 0.0, 0.0, kU32Max, true},
        {"GDPR", kVariantInt32, 0.0, kI32Min, kI32Max, true},
        {"player_age", kVariantInt32, 0.0, kI32Min, kI32Max, true},
        // The options menu's check boxes and the flags of what is to be sent.
        CheckBox("fullscreen"), CheckBox("isBorderlessWindowMode"), CheckBox("chatTimestamp"), CheckBox("touch"),
        CheckBox("enter"), CheckBox("left_uis_offset"), CheckBox("right_uis_offset"), CheckBox("addJump"),
        CheckBox("rememberZoom"), CheckBox("tankid_checkbox"), CheckBox("enable_msg_icon"), CheckBox("pass_update"),
        CheckBox("sendSkinColor"), CheckBox("sendRoleSkin"), CheckBox("sendRoleIcon"), CheckBox("forceIAPsync"),
        {"classic_store", kVariantInt32, 0.0, 0.0, 1.0},
        {"offset_set", kVariantInt32, 0.0, 0.0, 1.0},
        {"legal_progress", kVariantInt32, 0.0, 0.0, 1.0},
        {"helpcounter1", kVariantFloat, 0.0, 0.0, 1.0},
        // Words of any value: flag words, a colour, a style, the check of a sealed text.
        {"Client", kVariantUint32, 0.0, 0.0, kU32Max},
        {"ClientChat", kVariantUint32, kU32Max, 0.0, kU32Max},
        {"skinColor", kVariantUint32, 0.0, 0.0, kU32Max},
        {"air_balloon_style", kVariantUint32, 0.0, 0.0, kU32Max},
        {"tankid_password_chk2", kVariantInt32, 0.0, kI32Min, kI32Max},
        // The death and respawn animations the server gave, and the world zoom the player last had.
        {"deathAnim", kVariantFloat, 0.0, -kFloatMax, kFloatMax},
        {"respawnAnim", kVariantFloat, 0.0, -kFloatMax, kFloatMax},
        {"zoomSave", kVariantFloat, 0.0, 0.0, kFloatMax},
        // Where the player left the inventory and the console, for the screen height it had then.
        {"defaultInventoryHeight", kVariantFloat, kDropped, 0.0, kLargestScreenSide},
        {"defaultInventoryScreenHeight", kVariantFloat, kDropped, 0.0, kLargestScreenSide},
        {"defaultLogHeight", kVariantFloat, kDropped, 0.0, kLargestScreenSide},
        {"defaultScrollProgress", kVariantFloat, 0.0, 0.0, 1.0},
    };
    for (const auto& [id, hotkey] : GetKeyBindingTable()) {
        rows.push_back(HotkeyKey(hotkey->GetPrimaryName(), hotkey->GetDefaultPrimaryKey()));
        rows.push_back(HotkeyKey(hotkey->GetSecondaryName(), hotkey->GetDefaultSecondaryKey()));
    }
    return rows;
}

double ValueOf(Variant& value)
{
    switch (value.GetType()) {
    case kVariantFloat: return value.GetFloat();
    case kVariantUint32: return value.GetUint32();
    case kVariantInt32: return value.GetInt32();
    default: return std::numeric_limits<double>::quiet_NaN();
    }
}

// The row's default into `value`; false for a row whose setting is dropped instead.
bool SetDefault(Variant& value, const SavedNumber& row)
{
    if (std::isnan(row.fallback))
        return false;
    switch (row.type) {
    case kVariantFloat: value.SetFloat(static_cast<float>(row.fallback)); break;
    case kVariantUint32: value.SetUint32(static_cast<uint32_t>(row.fallback)); break;
    default: value.SetInt32(static_cast<int32_t>(row.fallback)); break;
    }
    return true;
}

std::string WhatItTakes(const SavedNumber& row)
{
    if (std::isnan(row.fallback))
        return "it is dropped, to be made anew with its default";
    std::ostringstream text;
    text << "it takes its default " << row.fallback;
    return text.str();
}

// `value` of `row` (in `settings`) after its log line: its default, or dropped.
void TakeDefault(VariantDB& settings, Variant& value, const SavedNumber& row)
{
    if (!SetDefault(value, row))
        settings.DeleteVariable(row.name);
}

}  // namespace

const std::vector<SavedNumber>& GetSavedNumbers()
{
    static const std::vector<SavedNumber> rows = MakeSavedNumbers();
    return rows;
}

void HoldSavedNumbers(VariantDB& settings)
{
    for (const SavedNumber& row : GetSavedNumbers()) {
        Variant* value = settings.GetVarIfExists(row.name);
        if (!value || value->GetType() == kVariantUnset)
            continue;
        const char* name = row.name.c_str();
        if (value->GetType() != row.type) {
            LogMessage("The setting %s in save.dat is not a number of its kind; %s", name, WhatItTakes(row).c_str());
            TakeDefault(settings, *value, row);
            continue;
        }
        const double number = ValueOf(*value);
        if (!std::isfinite(number) || number < row.least || number > row.most) {
            LogMessage("The setting %s in save.dat is %g, outside %g to %g; %s", name, number, row.least, row.most,
                       WhatItTakes(row).c_str());
            TakeDefault(settings, *value, row);
        } else if (row.refuses && row.refuses(number)) {
            LogMessage("The setting %s in save.dat is %g, %s; %s", name, number, row.refusedAs, WhatItTakes(row).c_str());
            TakeDefault(settings, *value, row);
        }
    }
}

void CreateMissingSavedNumbers(VariantDB& settings)
{
    for (const SavedNumber& row : GetSavedNumbers()) {
        if (!row.createdAtStart)
            continue;
        Variant fallback;
        SetDefault(fallback, row);
        settings.GetVarWithDefault(row.name, fallback);
    }
}
