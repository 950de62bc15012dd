// The hotkey table and where its keys are kept.
#include "engine/input/KeyBindingTable.h"

#include "engine/core/VariantDB.h"
#include "engine/input/HotkeyWrapper.h"
#include "engine/input/KeyTranslation.h"
#include "engine/platform/KeyName.h"

namespace {

// Builds the hotkeys from a constant table on first use and shares them from then on. It also
// selects the settings table their keys are read from, either the attached one or a fallback
// created on demand.
struct HotkeyRow {
    int32_t id;
    const char* label;
    uint32_t outputKeyCode;
    int32_t defaultPrimary;
    int32_t defaultSecondary;
};

// Row order is the order of the finished table and differs from the ids. A default of 0 means no
// key, and an output code of 0 makes the hotkey press a button: Jump defaults to up arrow and W,
// while Pause Menu has only M.
constexpr HotkeyRow kHotkeys[] = {
    {1, "Jump", kEngineKeyJump, 38, 87},
    {0, "Punch", kEngineKeyPunch, 0, 0},
    {2, "Move Left", kEngineKeyLeft, 37, 65},
    {3, "Move Right", kEngineKeyRight, 39, 68},
    {4, "Move Down", kEngineKeyDown, 0, 0},
    {5, "Pause Menu", 0, 77, 0},
    {6, "Open Chat", 0, 67, 0},
    {7, "Toggle Wrench", 0, 9, 0},
};

VariantDB* g_settings = nullptr;

// Created on first use, so it is ready even for code that runs during static initialisation.
VariantDB* EngineSettings()
{
    static VariantDB* settings = new VariantDB;
    return settings;
}

}  // namespace

const KeyBindingTable& GetKeyBindingTable()
{
    static const KeyBindingTable table = [] {
        KeyBindingTable built;
        for (const HotkeyRow& row : kHotkeys) {
            built.emplace_back(row.id, std::make_shared<HotkeyWrapper>(row.label, static_cast<int32_t>(row.outputKeyCode),
                                                                       row.defaultPrimary, row.defaultSecondary));
        }
        return built;
    }();
    return table;
}

std::shared_ptr<HotkeyWrapper> GetHotkey(int32_t id)
{
    // Searches by id because position and id differ: id 0 is in the second row.
    for (const auto& [rowId, hotkey] : GetKeyBindingTable()) {
        if (rowId == id)
            return hotkey;
    }
    return nullptr;
}

std::string GetVirtualKeyName(uint32_t virtualKey)
{
    return GetKeyName(virtualKey);
}

// The table is not owned and must outlive its use. Attach it before binding hotkeys, since
// existing connections stay with the variables of the earlier table.
void SetHotkeySettings(VariantDB* settings)
{
    g_settings = settings;
}

VariantDB* GetHotkeySettings()
{
    return g_settings ? g_settings : EngineSettings();
}
