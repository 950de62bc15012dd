// A keyboard shortcut for the button of its entity: a key event (from "OnInput") whose low byte is
// one of the characters of "keys" clicks it (automatic repeats click again), and a raw key press
// of the application (whether or not the entity is under a focus root) whose virtual-key code is
// "keycode" or "keycodeSecondary" clicks it once. The click is a simulated press and release at
// the entity's "pos2d". "disabled" 1 ignores all keys.
#pragma once

#include "engine/core/EntityComponent.h"

#include <cstdint>
#include <memory>

class Variant;
class VariantList;

class SelectButtonWithCustomInputComponent : public EntityComponent {
public:
    SelectButtonWithCustomInputComponent();
    void OnAdd(Entity* entity) override;

private:
    void OnInput(VariantList* list);
    void OnRawKey(VariantList* list);

    Variant* m_pDisabled = nullptr;
    Variant* m_pKeys = nullptr;
    Variant* m_pKeycode = nullptr;
    Variant* m_pKeycodeSecondary = nullptr;
};

std::unique_ptr<SelectButtonWithCustomInputComponent> MakeSelectButtonWithCustomInputComponent();

// Adds a shortcut for the key `keyCode` to a button entity: its "keycode" becomes the key turned
// back through the key translation into a virtual-key code. Null for a null entity.
SelectButtonWithCustomInputComponent* AddHotKeyToButtonEntity(Entity* entity, uint32_t keyCode);
