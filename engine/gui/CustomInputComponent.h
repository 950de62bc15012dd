// Watches the keys that reach its entity: a key event (from "OnInput") whose key matches calls the
// component's own "OnActivated", a raw key release (from "OnInputRaw", which a focus root with
// linked raw messages delivers) whose key matches calls its own "OnReleased". A key matches when it
// equals "keycode" (when not 0), or when its low byte is one of the characters of "keys"; a
// component with neither set matches every key. "disabled" 1 ignores all keys.
#pragma once

#include "engine/core/EntityComponent.h"

#include <cstdint>

class Variant;
class VariantList;

class CustomInputComponent : public EntityComponent {
public:
    CustomInputComponent();
    void OnAdd(Entity* entity) override;

    bool KeyMatches(uint32_t key) const;

private:
    void OnInput(VariantList* list);
    void OnInputRaw(VariantList* list);

    Variant* m_pDisabled = nullptr;
    Variant* m_pKeys = nullptr;
    Variant* m_pKeycode = nullptr;
};
