// Turns keys, trackball motion and calls from gamepads and game code into arcade events: a key code
// with a pressed or released state. It keeps the four movement directions as held keys that let go
// by themselves after a while unless renewed, and a list of key bindings that map a raw key (with a
// modifier mask, 0 for any) to an output key code. Its name is "ArcadeInput"; its function objects
// "AddKeyBinding", "ToggleKeyBinding", "UpdateKeyBinding" and "SetOutputEntity" are its interface
// for the rest of the game. Events go to the output entity's "OnArcadeInput" when one is set, else
// to the application's arcade-input signal (BaseApp::VirtualKeySignal).
#pragma once

#include "engine/core/EntityComponent.h"
#include "engine/input/ArcadeDirectionKey.h"
#include "engine/input/ArcadeKeyBinding.h"

#include <cstdint>
#include <list>
#include <string>

class FunctionObject;
class Variant;
class VariantList;

class ArcadeInputComponent : public EntityComponent {
public:
    enum Direction { kLeft = 0, kRight = 1, kUp = 2, kDown = 3 };

    // A trackball motion holds its direction this long.
    static constexpr uint32_t kTrackballPressMs = 50;

    ArcadeInputComponent();
    ~ArcadeInputComponent() override;

    void OnAdd(Entity* entity) override;

    // Appends a binding through the component's own "AddKeyBinding", so its observers see it too.
    void AddKeyBinding(const std::string& name, uint32_t keyCode, uint32_t outputKeyCode, bool echo,
                       uint32_t modifiers);
    void SetDirectionKey(int index, bool pressed, bool send);
    void ReleaseAllKeys(bool send);
    // Copies the four held flags; whether any is held.
    bool GetDirectionStates(bool& left, bool& right, bool& up, bool& down) const;

    // A raw key event (key code, state 1 pressed or anything else released, -, modifier mask):
    // fires every enabled binding of that key whose modifiers match. Gamepads connect their buttons
    // here.
    void OnRawKeyboard(VariantList* list);

    const std::list<ArcadeKeyBinding>& GetBindings() const { return bindings; }

private:
    void OnUpdate(VariantList* list);
    void OnTrackball(VariantList* list);
    void OnTrackballModeChanged(Variant* mode);
    void OnAddKeyBinding(VariantList* list);
    void OnToggleKeyBinding(VariantList* list);
    void OnUpdateKeyBinding(VariantList* list);
    void OnSetOutputEntity(VariantList* list);
    void OnOutputEntityDeleted(Entity* entity);
    void TriggerBinding(const ArcadeKeyBinding& binding, bool pressed);
    // Presses the direction for a moment and lets it go again, both sent.
    void Tap(int direction);

    ArcadeDirectionKey directions[4];
    std::list<ArcadeKeyBinding> bindings;
    Variant* trackballMode = nullptr;
    float trackballX = 0.0f;
    float trackballY = 0.0f;
    FunctionObject* output = nullptr;
};
