// The configurable hotkeys: the table and its settings, arcade bindings that follow a rebinding at
// once, button hotkeys, switching hotkeys off, and the key translation both ways.
#include "engine/core/VariantDB.h"
#include "engine/input/HotkeyWrapper.h"
#include "engine/input/KeyBindingTable.h"
#include "engine/input/KeyTranslation.h"
#include "tests/engine/input/ArcadeTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Each test gives the hotkeys its own settings database and then binds them to the arcade entity
// or to a button entity. Changing a setting reaches the bound component at once, without another
// Bind, so the tests change m_settings and look at the events from RawKey or at the component's
// variables. The hotkeys are reached through global functions and outlive a single test, so the
// database has to be detached again before it is destroyed.
class HotkeyTest : public ArcadeTest {
protected:
    HotkeyTest() { SetHotkeySettings(&m_settings); }
    ~HotkeyTest() override
    {
        // The application goes first, while the settings are still in place. The pointer must then
        // be cleared in this body, because m_settings is destroyed right after it.
        KillApp();
        SetHotkeySettings(nullptr);
    }

    VariantDB m_settings;
};


// The table order is not the id order: Jump comes first with id 1 and Punch second with id 0. Code
// that needs a certain hotkey has to use GetHotkey with the id and not a position in the table.
TEST_F(HotkeyTest, TheTableHoldsEightHotkeysInOrderWithTheirDefaultKeysAsSettings)
{
    struct Row {
        int32_t id;
        const char* label;
        const char* primaryName;
        uint32_t primary;
        uint32_t secondary;
        int32_t output;
    };
    const Row rows[] = {
        {1, "Jump", "jump_primary", 38, 87, 500056},
        {0, "Punch", "punch_primary", 0, 0, 500014},
        {2, "Move Left", "move_left_primary", 37, 65, 500006},
        {3, "Move Right", "move_right_primary", 39, 68, 500007},
        {4, "Move Down", "move_down_primary", 0, 0, 500005},
        {5, "Pause Menu", "pause_menu_primary", 77, 0, 0},
        {6, "Open Chat", "open_chat_primary", 67, 0, 0},
        {7, "Toggle Wrench", "toggle_wrench_primary", 9, 0, 0},
    };
    const KeyBindingTable& table = GetKeyBindingTable();
    ASSERT_EQ(table.size(), std::size(rows));
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(rows[i].label);
        const HotkeyWrapper& hotkey = *table[i].second;
        EXPECT_EQ(table[i].first, rows[i].id);
        EXPECT_EQ(hotkey.GetLabel(), rows[i].label);
        EXPECT_EQ(hotkey.GetPrimaryName(), rows[i].primaryName);
        EXPECT_EQ(hotkey.GetOutputKeyCode(), rows[i].output);
        EXPECT_EQ(hotkey.GetPrimaryKey(), rows[i].primary);
        EXPECT_EQ(hotkey.GetSecondaryKey(), rows[i].secondary);
        EXPECT_EQ(GetHotkey(rows[i].id).get(), &hotkey);
    }
    EXPECT_EQ(GetHotkey(7)->GetLabelName(), "toggle_wrench_label");
    EXPECT_EQ(GetHotkey(7)->GetSecondaryName(), "toggle_wrench_secondary");
    // The default keys are written into the settings database, not merely returned by the getters.
    EXPECT_EQ(m_settings.GetVarIfExists("jump_secondary")->GetUint32(), 87u);
    EXPECT_EQ(GetHotkey(8), nullptr);
    EXPECT_EQ(GetHotkey(-1), nullptr);
}

// Settings hold virtual key codes, while raw key events use engine codes. Jump's primary key 38 is
// therefore tested with kEngineKeyUp, and its secondary key 87 as it is.
TEST_F(HotkeyTest, AnArcadeHotkeyFollowsItsSettingAtOnce)
{
    GetHotkey(1)->Bind(m_entity);
    RawKey(kEngineKeyUp, 1);
    RawKey(87, 1);
    EXPECT_EQ(TakeEvents(), (Events{{kEngineKeyJump, 1}, {kEngineKeyJump, 1}}));

    // The new key replaces the old one: up stops working and 32 starts, with no second Bind.
    m_settings.GetVar("jump_primary")->SetUint32(32);
    RawKey(kEngineKeyUp, 1);
    EXPECT_TRUE(TakeEvents().empty());
    RawKey(32, 1);
    EXPECT_EQ(TakeEvents(), (Events{{kEngineKeyJump, 1}}));
    // Rebinding to an arrow key binds the arrow's engine code.
    m_settings.GetVar("jump_secondary")->SetUint32(40);
    RawKey(kEngineKeyDown, 0);
    EXPECT_EQ(TakeEvents(), (Events{{kEngineKeyJump, 0}}));

    // Hotkeys without default keys bind key 0, which never fires.
    GetHotkey(0)->Bind(m_entity);
    RawKey(0, 1);
    EXPECT_TRUE(TakeEvents().empty());
    // Two bound hotkeys with a primary and a secondary binding each make four, so the two
    // rebindings replaced entries and added none.
    EXPECT_EQ(m_arcade->GetBindings().size(), 4u);
}

// Disabling works on the output code and not on the hotkey's own keys, so a binding added by hand
// for the same output is switched off too.
TEST_F(HotkeyTest, SwitchingAMovementHotkeyOffDisablesEveryBindingOfItsOutput)
{
    GetHotkey(2)->Bind(m_entity);
    m_arcade->AddKeyBinding("extra", 90, kEngineKeyLeft, false, 0);
    GetHotkey(2)->SetEnabled(false);
    // The hotkey's primary key (37, sent as its engine code), its secondary key and the key of the
    // extra binding.
    for (uint32_t key : {kEngineKeyLeft, 65u, 90u})
        RawKey(key, 1);
    EXPECT_TRUE(TakeEvents().empty());
    GetHotkey(2)->SetEnabled(true);
    RawKey(65, 1);
    EXPECT_EQ(TakeEvents(), (Events{{kEngineKeyLeft, 1}}));
}

// For a button entity, Bind adds a component that holds the two key codes and sets the repeat
// delay on the Button2D component. Later setting changes and SetEnabled write to the added
// component's variables.
TEST_F(HotkeyTest, AButtonHotkeyKeysItsButtonComponentUntilTheComponentGoes)
{
    Entity* button = m_app->GetEntityRoot()->AddEntity(new Entity("MenuButton"));
    auto* button2D = button->AddComponent(std::make_unique<EntityComponent>());
    button2D->SetName("Button2D");
    HotkeyWrapper& pause = *GetHotkey(5);
    pause.Bind(button);
    EntityComponent* keys = button->GetComponentByName("SelectButtonWithCustomInput");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(pause.GetBoundComponent(), keys);
    EXPECT_EQ(keys->GetVar("keycode")->GetUint32(), 77u);
    EXPECT_EQ(keys->GetVar("keycodeSecondary")->GetUint32(), 0u);
    EXPECT_EQ(button2D->GetVar("repeatDelayMS")->GetUint32(), 500u);

    m_settings.GetVar("pause_menu_secondary")->SetUint32(27);
    EXPECT_EQ(keys->GetVar("keycodeSecondary")->GetUint32(), 27u);
    pause.SetEnabled(false);
    EXPECT_EQ(keys->GetVar("disabled")->GetUint32(), 1u);
    pause.SetEnabled(true);
    EXPECT_EQ(keys->GetVar("disabled")->GetUint32(), 0u);

    button->RemoveComponentByAddress(keys);
    EXPECT_EQ(pause.GetBoundComponent(), nullptr);
    // With the component gone, neither switching the hotkey nor changing its key may touch it or
    // create a new one.
    pause.SetEnabled(false);
    m_settings.GetVar("pause_menu_primary")->SetUint32(78);
    EXPECT_EQ(button->GetComponentByName("SelectButtonWithCustomInput"), nullptr);
}

TEST_F(HotkeyTest, AHotkeyWhoseArcadeComponentWentIgnoresLaterChanges)
{
    GetHotkey(3)->Bind(m_entity);
    EXPECT_EQ(GetHotkey(3)->GetBoundComponent(), m_arcade);
    m_entity->RemoveComponentByAddress(m_arcade);
    // The component has just been removed, so the fixture's pointer is cleared to keep anything
    // from using it later.
    m_arcade = nullptr;
    EXPECT_EQ(GetHotkey(3)->GetBoundComponent(), nullptr);
    m_settings.GetVar("move_right_primary")->SetUint32(76);
    GetHotkey(3)->SetEnabled(false);
    // Binding to an entity without an arcade component binds nothing.
    GetHotkey(3)->Bind(m_entity);
    EXPECT_EQ(GetHotkey(3)->GetBoundComponent(), nullptr);
}

// Each pair is checked in both directions. Keys without a special code, such as 65 and 32, map to
// themselves.
TEST(KeyTranslationTest, SpecialKeysHaveEngineCodesBothWaysAndOtherKeysKeepTheirs)
{
    struct Case {
        uint32_t virtualKey;
        uint32_t engineKey;
    };
    const Case cases[] = {
        {27, 500000}, {38, 500004}, {40, 500005}, {37, 500006}, {39, 500007}, {16, 500011},
        {17, 500013}, {112, 500019}, {122, 500029}, {123, 500030}, {65, 65}, {32, 32},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TranslateVirtualKey(c.virtualKey), c.engineKey) << c.virtualKey;
        EXPECT_EQ(EngineKeyToVirtualKey(c.engineKey), c.virtualKey) << c.engineKey;
    }
    // An engine code without a virtual key comes back unchanged.
    EXPECT_EQ(EngineKeyToVirtualKey(500036), 500036u);
    EXPECT_EQ(GetVirtualKeyName(65), "A");
}

}  // namespace
