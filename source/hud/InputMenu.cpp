// The input menu and its hotkeys; see InputMenu.h.
#include "source/hud/InputMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/input/ArcadeInputComponent.h"
#include "engine/input/Gamepad.h"
#include "engine/input/GamepadManager.h"
#include "engine/input/HotkeyWrapper.h"
#include "engine/input/KeyBindingTable.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/renderer/SoftSurface.h"
#include "engine/util/FileNameUtils.h"
#include "engine/util/FileSystem.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/TouchControls.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/World.h"

#include <array>
#include <memory>
#include <vector>

namespace {

// These output codes tie kInputMenuBindings to OnArcadeInputHotkeys: a row sends one out, and the
// handler compares against the same constant.
constexpr uint32_t kHotkeyFps = 510000;
constexpr uint32_t kHotkeyHideMode = 510001;
constexpr uint32_t kHotkeyScreenshot = 510004;
constexpr uint32_t kModifierCtrl = 1;
constexpr uint32_t kMessageMs = 1500;
constexpr float kCappedFps = 60.0f;
constexpr const char* kScreenshotFallbackName = "BRAMBLIA";

// Whether the hotkey last switched the frame-rate display on (the application's display starts off).
bool g_fpsShown = false;

// One key binding as AddKeyBinding takes it, in the same order; desktopOnly is not passed on but
// decides whether CreateInputMenu adds the row at all.
struct InputMenuBinding {
    const char* name;
    uint32_t input;
    uint32_t output;
    bool passThrough;
    uint32_t modifiers;
    bool desktopOnly;
};

constexpr std::array<InputMenuBinding, 4> kInputMenuBindings = {{
    {"XperiaA", 500008, 500056, false, 0, false},
    {"Back", 500045, 500000, true, 0, false},
    {"FPSToggle", 70, kHotkeyFps, false, kModifierCtrl, true},
    {"TakePic", 83, kHotkeyScreenshot, false, kModifierCtrl, true},
}};


// The part of the screenshot's name that comes from the world: a bare file name, else the fallback.
std::string ScreenshotBaseName()
{
    GameLogicComponent* logic = GetGameLogic();
    World* world = logic ? logic->GetWorld() : nullptr;
    if (!world)
        return kScreenshotFallbackName;
    const std::string name = world->GetName();
    // A relative path may still hold a slash, which would put the picture in a subfolder, so the
    // second test refuses a name such as "a/b" too.
    if (!IsSafeRelativePath(name) || name.find('/') != std::string::npos) {
        LogMessage("The world name is not a file name; the screenshot is named %s", kScreenshotFallbackName);
        return kScreenshotFallbackName;
    }
    return name;
}

// Hide mode hides the HUD bar's buttons and the two handles; the friends button goes transparent.
void ToggleHideMode()
{
    App* app = GetExistingApp();
    if (!app)
        return;
    // The new state is worked out before it is set, and the button's alpha follows from the same
    // value, so the two cannot drift apart even if the button was rebuilt in between.
    const bool hidden = !app->IsUIHidden();
    app->SetUIHidden(hidden);
    Entity* root = GetEntityRoot();
    if (Entity* friends = root ? root->GetEntityByName("FRIENDS") : nullptr)
        friends->GetVar("alpha")->SetFloat(hidden ? 0.0f : 1.0f);
}

// Every pad the manager found drives the input menu, buttons and directions.
void ConnectGamepads(ArcadeInputComponent* input)
{
    GamepadManager* pads = GetGamepadManager();
    // The pads are counted up to the first null, and a missing manager ends the loop before its
    // first pass.
    for (int i = 0; pads && pads->GetGamepad(i); ++i)
        pads->GetGamepad(i)->ConnectToArcadeComponent(input, true, true);
}

// The player's keys for the hotkeys that produce a virtual key (movement, jump, punch); the others
// press HUD buttons and are bound by the buttons they press.
void BindPlayerHotkeys(Entity* menu)
{
    // An output code of 0 marks a hotkey without a virtual key. SetKeyBindingsActive splits the
    // table by the same test, so a change to one needs the other.
    for (const auto& [id, hotkey] : GetKeyBindingTable()) {
        if (hotkey->GetOutputKeyCode() != 0)
            hotkey->Bind(menu);
    }
}

Entity* FindInputMenu()
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName("InputMenu") : nullptr;
}

// Every arcade event of the application reaches the input menu's "OnArcadeInput".
void ForwardArcadeInput(VariantList* list)
{
    // The menu is looked up again for each event, so the application's signal holds no pointer to
    // it and an event that arrives without a menu is dropped.
    if (Entity* menu = FindInputMenu())
        menu->GetFunction("OnArcadeInput")->Call(list);
}

}  // namespace

// Builds the menu in dependency order: the entity, its arcade component, then the pads and keys
// that need the component. A null parent gives null and connects nothing.
Entity* CreateInputMenu(Entity* parent)
{
    if (!parent)
        return nullptr;
    Entity* menu = parent->AddEntity(new Entity("InputMenu"));
    ArcadeInputComponent* input = menu->AddComponent(std::make_unique<ArcadeInputComponent>());
    ConnectGamepads(input);
    BindPlayerHotkeys(menu);
    for (const InputMenuBinding& row : kInputMenuBindings) {
        if (row.desktopOnly && !IsDesktop())
            continue;
        input->AddKeyBinding(row.name, row.input, row.output, row.passThrough, row.modifiers);
    }
    if (BaseApp* app = GetBaseApp()) {
        // A key takes two hops: this signal calls ForwardArcadeInput, which calls the menu's
        // "OnArcadeInput", to which OnArcadeInputHotkeys is connected below.
        app->VirtualKeySignal.connect(&ForwardArcadeInput);
        app->NativeKeyboardStateSignal.connect(&OnKeyboardActive);
    }
    menu->GetFunction("OnArcadeInput")->sig_function.connect(&OnArcadeInputHotkeys);
    return menu;
}

// Null when there is no menu, when it has no such component, or when the component is of another
// type; the callers here test for it.
ArcadeInputComponent* GetArcadeInputComponent()
{
    Entity* menu = FindInputMenu();
    return menu ? dynamic_cast<ArcadeInputComponent*>(menu->GetComponentByName("ArcadeInput")) : nullptr;
}

void ReleaseArcadeInputKeys()
{
    if (ArcadeInputComponent* input = GetArcadeInputComponent())
        input->ReleaseAllKeys(true);
}

// Splits off the extension with its dot and tries numbers in turn: "shot.bmp" gives the base
// "shot" and then "shot0.bmp", or "shot1.bmp" if that one exists. It creates no file, so a second
// call before the first name is written returns the same name.
std::string MakeUniqueFileName(const std::string& path)
{
    const std::string extension = GetFileExtension(path);
    const std::string base = extension.empty() ? path : path.substr(0, path.size() - extension.size() - 1);
    for (uint32_t i = 0;; ++i) {
        const std::string candidate = base + std::to_string(i) + "." + extension;
        if (!FileExists(candidate))
            return candidate;
    }
}

std::string SaveScreenshot()
{
    // A world named "START" gives "START0.bmp" in the save folder, then "START1.bmp" for the next
    // picture.
    const std::string path = MakeUniqueFileName(GetSavePath() + ScreenshotBaseName() + ".bmp");
    SoftSurface picture;
    // The picture starts zeroed: it never carries uninitialised memory.
    if (!picture.Init(GetScreenWidth(), GetScreenHeight(), SoftSurface::kFormatRgba) || !picture.SaveBMP(path)) {
        ShowTextMessage("`4The screenshot was not saved``", kMessageMs, 0);
        return {};
    }
    ShowTextMessage("Saved " + path, kMessageMs, 0);
    return path;
}

// Handles the menu's own hotkeys first. The frame-rate and hide-mode keys end here, while the
// screenshot key and the rest go on to the on-screen controls.
void OnArcadeInputHotkeys(VariantList* list)
{
    if (!list)
        return;
    const uint32_t key = list->Get(0).GetUint32();
    const bool pressed = list->Get(1).GetUint32() != 0;
    if (key == kHotkeyFps) {
        // The release is swallowed as well; acting on it would switch the display straight back.
        if (!pressed)
            return;
        BaseApp* app = GetBaseApp();
        if (!app)
            return;
        LogMessage("Toggling FPS");
        g_fpsShown = !g_fpsShown;
        app->SetShowFPS(g_fpsShown);
        // Switching the display off sets the limit to 60, while switching it on leaves the limit
        // as it is.
        if (!g_fpsShown)
            SetFPSLimit(kCappedFps);
        return;
    }
    if (key == kHotkeyHideMode) {
        if (pressed) {
            ShowTextMessage("Toggling hide mode (admin only)", kMessageMs, 0);
            ToggleHideMode();
        }
        return;
    }
    // There is no return here: the press and the release both still reach HighlightTouchControl.
    if (key == kHotkeyScreenshot && pressed)
        SaveScreenshot();
    HighlightTouchControl(key, pressed, list->Get(2).GetString());
}

// A null list counts as the keyboard being released, so the bindings come back on rather than
// staying off.
void OnKeyboardActive(VariantList* list)
{
    const bool active = list && list->Get(0).GetUint32() != 0;
    if (!active) {
        SetKeyBindingsActive(true);
    } else if (ArcadeInputComponent* input = GetArcadeInputComponent()) {
        SetKeyBindingsActive(false);
        // A key held as the text field opens would otherwise stay down, since its binding is now
        // off when the player lets go.
        input->ReleaseAllKeys(true);
    }
    LogMessage("Keyboard active: %d", active ? 1 : 0);
}

// Covers both kinds of hotkey: bindings of the arcade component by their output codes, then the
// table's hotkeys without one. Without a component, or off the desktop, neither kind is touched.
void SetKeyBindingsActive(bool active)
{
    ArcadeInputComponent* input = GetArcadeInputComponent();
    if (!IsDesktop() || !input)
        return;
    std::vector<uint32_t> outputs;
    // The codes are copied first, so the component's list is not being walked while
    // "ToggleKeyBinding" works on it.
    for (const ArcadeKeyBinding& binding : input->GetBindings())
        outputs.push_back(binding.outputKeyCode);
    for (uint32_t output : outputs) {
        VariantList toggle = VariantListFromTwo(VariantFromUint32(active ? 1 : 0), VariantFromUint32(output));
        input->GetFunction("ToggleKeyBinding")->Call(&toggle);
    }
    // The hotkeys that press HUD buttons too: a letter typed into a text field opens no menu.
    for (const auto& [id, hotkey] : GetKeyBindingTable()) {
        // This is the half of the table that BindPlayerHotkeys leaves out, so the loop above does
        // not reach it through the menu.
        if (hotkey->GetOutputKeyCode() == 0)
            hotkey->SetEnabled(active);
    }
}
