// The hotkey settings menu; see HotkeySettingsMenu.h. "Move Down" is shown only for a local player
// the server gave either of the two flags of its data configuration.
#include "source/menus/HotkeySettingsMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/InputTextBuilder.h"
#include "engine/gui/Scroll.h"
#include "engine/gui/SelectButtonWithCustomInputComponent.h"
#include "engine/input/HotkeyWrapper.h"
#include "engine/input/KeyBindingTable.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/ChatKeys.h"
#include "source/hud/InputMenu.h"
#include "source/menus/FrontEndScreen.h"
#include "source/menus/OptionsSubScreens.h"
#include "source/menus/SavedChanges.h"
#include "source/session/GameLogicComponent.h"
#include "source/store/RowLayout.h"

#include <set>
#include <vector>

namespace {

// Lets the player rebind actions in key boxes and writes the result to the App's settings on Save.
// While the menu is open the boxes' "lastKeyPressed" variables are the only copy of the edited
// keys: building fills them from the bindings, Clear and Reset write them, and Save reads them
// back. A change to one of them signals ValidateHotkeyBoxes, which recolours the boxes. Boxes are
// found by the binding's primary and secondary names, and Save uses those same names for the
// settings. Back and a finished Save both end in CloseHotkeySettingsMenu, which gives the options
// menu its buttons back.
constexpr uint32_t kHotkeyButtonColor = 0xccb887ff;
constexpr uint32_t kHotkeyPlainColor = 0xffffffff;
constexpr uint32_t kHotkeyClashColor = 0x2814ffff;
constexpr uint32_t kHotkeyMessageMs = 1500;
constexpr const char* kHotkeyClashMessage = "Changes `4not saved``: a key in red is taken twice or opens the chat";
constexpr uint32_t kHotkeyBackKey = 500000;
// Must equal the id under which the key-binding table keeps this action, as ShownHotkeys filters
// by it.
constexpr int32_t kMoveDownHotkeyId = 4;

bool IsMoveDownAvailable()
{
    GameLogicComponent* logic = GetGameLogic();
    NetAvatar* player = logic ? logic->GetLocalPlayer() : nullptr;
    return player && player->HasMoveDownFlags();
}

// The bindings the menu shows, in table order.
std::vector<HotkeyWrapper*> ShownHotkeys()
{
    // Building, checking, clearing, saving and resetting all walk this list, so an action left out
    // here has no boxes and Save leaves its stored keys as they were. The pointers are borrowed
    // from the table, which goes on owning the bindings.
    const bool moveDown = IsMoveDownAvailable();
    std::vector<HotkeyWrapper*> shown;
    for (const auto& [id, hotkey] : GetKeyBindingTable()) {
        if ((id != kMoveDownHotkeyId || moveDown) && hotkey)
            shown.push_back(hotkey.get());
    }
    return shown;
}

// The hotkey menu that holds `part`, a box or button of it: one closed a moment ago may still slide
// away under the same name.
Entity* HotkeyMenuHolding(Entity* part) { return FrontEndMenuHolding(part, "HotkeySettingsMenu"); }

// In a button's signal, item 1 of the list is the pressed entity.
Entity* PressedPart(VariantList* list) { return list ? list->Get(1).GetEntity() : nullptr; }

// The key, the focus flag and the change signal all live on the box's "InputTextRender" component,
// not on the box. Null when the menu, the box or the component is missing, so callers must test
// the result.
EntityComponent* HotkeyBoxInput(Entity* menu, const std::string& name)
{
    Entity* box = menu ? menu->GetEntityByName(name) : nullptr;
    return box ? box->GetComponentByName("InputTextRender") : nullptr;
}

// 0 stands for "no key", and a box that cannot be found reads the same as an empty one.
uint32_t HotkeyBoxKey(Entity* menu, const std::string& name)
{
    EntityComponent* input = HotkeyBoxInput(menu, name);
    return input ? input->GetVar("lastKeyPressed")->GetUint32() : 0;
}

// Writing the variable is what a key press in the box amounts to: its change signal runs the clash
// check, so callers need not call ValidateHotkeyBoxes themselves.
void SetHotkeyBoxKey(Entity* menu, const std::string& name, uint32_t key)
{
    if (EntityComponent* input = HotkeyBoxInput(menu, name))
        input->GetVar("lastKeyPressed")->SetUint32(key);
}

Entity* AddHotkeyBox(Entity* content, const std::string& name, float x, float y, uint32_t key)
{
    InputTextBuilder builder;
    builder.Create(content, name, x, y, "", MapXFrom1024(200.0f));
    // The starting key goes in before the signal is connected below, so filling a box does not
    // start a check of a menu that is still being built.
    InputTextBuilder::SetupKeyCapture(builder, key, nullptr);
    Entity* box = builder.GetEntity();
    // Any key box changed: the duplicate check runs again over the box's own menu.
    if (EntityComponent* input = box ? box->GetComponentByName("InputTextRender") : nullptr)
        input->GetVar("lastKeyPressed")->GetChangedSignal()->connect(
            [box](Variant*) { ValidateHotkeyBoxes(HotkeyMenuHolding(box)); });
    return box;
}

void BuildHotkeySettingsContent(Entity* content)
{
    content->RemoveAllEntities();
    App* app = GetExistingApp();
    const float x = (app ? app->GetLeftUIOffset() : 0.0f) + MapXFrom480(5.0f);
    const float c = MapYFrom320(10.0f);
    // Columns are 250 units apart on a 1024-wide scale and the boxes 200 wide, which leaves 50
    // between the primary and the secondary box. Labels start at x, primary boxes at x + m and
    // secondary ones at x + 2m; the headings stand a quarter of a box further in.
    const float m = MapXFrom1024(250.0f);
    const float w = MapXFrom1024(200.0f);
    Entity* title = CreateTextLabelEntity(content, "title", x, 0.0f, "Hotkey Settings");
    SetupTextEntity(title, 1, 0.0f);
    float y = GetSize2DEntity(title).y + c;
    Entity* hint = CreateTextBoxEntity(content, "", {x, y}, {MapXFrom480(434.0f), MapYFrom320(200.0f)},
                                       "`6Set which keys you want to be used.\n`", 1.0f);
    y += GetSize2DEntity(hint).y + c;
    SetupTextEntity(CreateTextLabelEntity(content, "primary_label", x + m + w / 4.0f, y, "`6Primary: `"), 0, 0.75f);
    Entity* secondary = CreateTextLabelEntity(content, "secondary_label", x + 2.0f * m + w / 4.0f, y, "`6Secondary: `");
    SetupTextEntity(secondary, 0, 0.75f);
    y += GetSize2DEntity(secondary).y + 0.3f * c;
    RowLayout rows{x, y, m, 2.5f * c, x, y};
    for (HotkeyWrapper* hotkey : ShownHotkeys()) {
        // Read once before PlaceRow runs, so that the label and both boxes of an action share one
        // height.
        const float rowY = rows.rowY;
        rows.PlaceRow({CreateTextLabelEntity(content, hotkey->GetLabelName(), x, rowY, hotkey->GetLabel() + ": "),
                       AddHotkeyBox(content, hotkey->GetPrimaryName(), x + m, rowY, hotkey->GetPrimaryKey()),
                       AddHotkeyBox(content, hotkey->GetSecondaryName(), x + 2.0f * m, rowY,
                                    hotkey->GetSecondaryKey())});
    }
}

void CloseHotkeySettingsMenu(VariantList* list)
{
    Entity* button = list ? list->Get(1).GetEntity() : nullptr;
    // The menu's buttons were added to it directly, so the button's parent is the menu itself; a
    // button placed inside the scroll would need HotkeyMenuHolding instead.
    Entity* menu = button ? button->GetParent() : nullptr;
    if (!menu)
        return;
    MarkOptionsSubScreenClosing(menu);
    SlideScreenVerticalEntity(menu, false, 500, 0);
    // The deletion waits the same 500 ms as the slide; a shorter delay would take the menu away
    // while it is still moving. Until then the entity stays in the tree under its name.
    GetMessageManager()->CallEntityFunction(menu, 500, "OnDelete", nullptr, TIMER_SYSTEM);
    // The options menu is this menu's parent. It becomes usable again and is scrolled back to its
    // start.
    if (Entity* options = menu->GetParent()) {
        EnableAllButtonsEntity(options, true, 100, TIMER_SYSTEM);
        SetScrollProgressEntity(options->GetEntityByName("scroll"), {0.0f, 0.0f});
    }
}

}  // namespace

Entity* CreateHotkeySettingsMenu(Entity* optionsMenu)
{
    const FrontEndScreen screen = CreateFrontEndScreen(optionsMenu, "HotkeySettingsMenu", false);
    Entity* menu = screen.menu;
    if (!menu)
        return nullptr;
    // The scroll is made shorter than the shared one: on a 320-high screen it is 250 high instead
    // of 262 and ends at 260. The buttons start at 280, so 20 units stay free between them.
    SetSize2DEntity(screen.scroll, {GetSize2DEntity(screen.scroll).x,
                                    GetScreenHeightF() - MapYFrom320(60.0f) - MapYFrom320(10.0f)});
    if (Entity* content = screen.scroll->GetScrollChild())
        BuildHotkeySettingsContent(content);
    ResizeFrontEndScroll(screen.scroll);
    struct HotkeyButtonRow {
        const char* name;
        const char* caption;
        void (*handler)(VariantList*);
    };
    // The order of the rows counts: it sets each button's place from left to right, and the first
    // two, Back and Save, get another button style below.
    const HotkeyButtonRow buttons[] = {{"Cancel", "Back", &HotkeyMenuOnBack},
                                       {"Save", "Save", &HotkeyMenuOnSave},
                                       {"Clear", "Clear", &HotkeyMenuOnClear},
                                       {"Reset", "Reset", &HotkeyMenuOnReset}};
    App* app = GetExistingApp();
    // On the 480-wide scale the four buttons start at 50, 140, 230 and 320, plus the left offset.
    const float x0 = (app ? app->GetLeftUIOffset() : 0.0f) + MapXFrom480(50.0f);
    for (size_t i = 0; i < std::size(buttons); ++i) {
        Entity* button = AddFrontEndButton(menu, buttons[i].name, buttons[i].caption,
                                           x0 + static_cast<float>(i) * MapXFrom480(90.0f),
                                           GetScreenHeightF() - MapYFrom320(40.0f), 13.0f, kHotkeyButtonColor,
                                           MapYFrom768(20.0f), buttons[i].handler);
        if (i < 2)
            SetButtonStyleEntity(button, 1);
        // The back key (Escape) answers as Cancel, as it answers every other front-end menu's way back.
        if (buttons[i].handler == &HotkeyMenuOnBack)
            AddHotKeyToButtonEntity(button, kHotkeyBackKey);
    }
    SlideScreenVerticalEntity(menu, true, 500, 0);
    return menu;
}

bool ValidateHotkeyBoxes(Entity* menu)
{
    // With no menu there are no boxes to compare, which counts as no clash.
    if (!menu)
        return true;
    std::vector<std::string> names;
    // Primary and secondary names go into one flat list, so a key is compared across all shown
    // actions and also between the two boxes of a single action.
    for (HotkeyWrapper* hotkey : ShownHotkeys()) {
        names.push_back(hotkey->GetPrimaryName());
        names.push_back(hotkey->GetSecondaryName());
    }
    // A key the chat takes clashes with the chat: in a world it would open the chat instead of acting.
    std::set<std::string> clashing;
    for (const std::string& name : names) {
        if (IsChatKey(HotkeyBoxKey(menu, name)))
            clashing.insert(name);
    }
    // Each pair is compared once and both sides are marked. If three boxes hold key 70, the pairs
    // (0,1), (0,2) and (1,2) mark all three. Key 0 is passed over, otherwise any two empty boxes
    // would clash.
    for (size_t a = 0; a < names.size(); ++a) {
        for (size_t b = a + 1; b < names.size(); ++b) {
            const uint32_t key = HotkeyBoxKey(menu, names[a]);
            if (key != 0 && key == HotkeyBoxKey(menu, names[b])) {
                clashing.insert(names[a]);
                clashing.insert(names[b]);
            }
        }
    }
    // Every box is coloured again, not just the clashing ones, so a box whose clash was mended
    // turns plain. Only "color" is written here; writing "lastKeyPressed" would signal a change
    // and start this check again from within itself.
    for (const std::string& name : names) {
        if (Entity* box = menu->GetEntityByName(name))
            box->GetVar("color")->SetUint32(clashing.count(name) ? kHotkeyClashColor : kHotkeyPlainColor);
    }
    return clashing.empty();
}

void HotkeyMenuOnBack(VariantList* list)
{
    // The keys typed so far live only in the boxes, so closing the menu is enough to drop them; no
    // setting has been touched yet.
    ShowTextMessage("Changes `4not saved``", kHotkeyMessageMs, 0);
    CloseHotkeySettingsMenu(list);
}

void HotkeyMenuOnSave(VariantList* list)
{
    Entity* menu = HotkeyMenuHolding(PressedPart(list));
    App* app = GetExistingApp();
    if (!app) {
        ShowTextMessage("Changes `4not saved`", kHotkeyMessageMs, 0);
        CloseHotkeySettingsMenu(list);
        return;
    }
    // A clash keeps the menu open with the player's keys, the clashing ones in red, to be mended.
    if (!ValidateHotkeyBoxes(menu)) {
        ShowTextMessage(kHotkeyClashMessage, kHotkeyMessageMs, 0);
        return;
    }
    // Bindings are switched on or off only while there is an arcade input component; without one,
    // Save just stores the keys.
    const bool inGame = GetArcadeInputComponent() != nullptr;
    for (HotkeyWrapper* hotkey : ShownHotkeys()) {
        const uint32_t primary = HotkeyBoxKey(menu, hotkey->GetPrimaryName());
        const uint32_t secondary = HotkeyBoxKey(menu, hotkey->GetSecondaryName());
        // The keys are stored under the names of the boxes, so box and setting must go on sharing
        // one name.
        app->GetVar(hotkey->GetPrimaryName())->SetUint32(primary);
        app->GetVar(hotkey->GetSecondaryName())->SetUint32(secondary);
        // An action left without keys is switched off rather than bound to no key.
        if (inGame)
            hotkey->SetEnabled(primary != 0 || secondary != 0);
    }
    // A key held under its old binding must not stay pressed.
    ReleaseArcadeInputKeys();
    // The result of saving decides only whether the message appears; the menu closes either way.
    if (SaveMenuChanges())
        ShowTextMessage("Changes saved", kHotkeyMessageMs, 0);
    CloseHotkeySettingsMenu(list);
}

void HotkeyMenuOnClear(VariantList* list)
{
    Entity* menu = HotkeyMenuHolding(PressedPart(list));
    for (HotkeyWrapper* hotkey : ShownHotkeys()) {
        for (const std::string& name : {hotkey->GetPrimaryName(), hotkey->GetSecondaryName()}) {
            EntityComponent* input = HotkeyBoxInput(menu, name);
            // Clear empties just the box that has the focus and stops there. With no box focused
            // it does nothing. Setting 0 signals a change, so a clash that this key caused loses
            // its colour at once.
            if (input && input->GetVar("hasFocus")->GetUint32() != 0) {
                input->GetVar("lastKeyPressed")->SetUint32(0);
                return;
            }
        }
    }
}

void HotkeyMenuOnReset(VariantList* list)
{
    Entity* menu = HotkeyMenuHolding(PressedPart(list));
    // The boxes change one after another, so a default may for a moment equal a key not yet reset
    // and show red. The check after the last change sees the full set of defaults and settles the
    // colours. Nothing is stored until Save.
    for (HotkeyWrapper* hotkey : ShownHotkeys()) {
        SetHotkeyBoxKey(menu, hotkey->GetPrimaryName(), static_cast<uint32_t>(hotkey->GetDefaultPrimaryKey()));
        SetHotkeyBoxKey(menu, hotkey->GetSecondaryName(), static_cast<uint32_t>(hotkey->GetDefaultSecondaryKey()));
    }
}
