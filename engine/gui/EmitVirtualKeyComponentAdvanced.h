// An on-screen key: when a finger or the pressed pointer comes onto its entity (the entity's
// "OnOverStart") it presses the virtual key "keycode", and it releases it when the finger leaves or
// is lifted ("OnOverEnd"), on the application's virtual-key signal: item 0 the key, item 1 1 for
// down and 0 for up, item 2 the entity's name. "disabled" 1 holds back presses, never releases.
#pragma once

#include "engine/core/EntityComponent.h"

#include <cstdint>

class Variant;
class VariantList;

class EmitVirtualKeyComponentAdvanced : public EntityComponent {
public:
    EmitVirtualKeyComponentAdvanced();
    void OnAdd(Entity* entity) override;

private:
    void OnPress(VariantList* list);
    void OnRelease(VariantList* list);
    void Emit(uint32_t state);

    Variant* m_pDisabled = nullptr;
    Variant* m_pKeycode = nullptr;
};
