// Makes its entity flash: flips the entity's "visible" between 0 and 1 every "blinkSpeedMS"
// milliseconds of the active clock, for as long as it is attached (removing it leaves "visible"
// as it last was). The first update after adding flips at once.
#pragma once

#include "engine/core/EntityComponent.h"

#include <cstdint>
#include <memory>

class Variant;
class VariantList;

class BlinkComponent : public EntityComponent {
public:
    BlinkComponent();
    void OnAdd(Entity* entity) override;

private:
    void OnUpdate(VariantList* list);

    uint32_t m_lastToggleTick = 0;
    Variant* m_pVisible = nullptr;
    Variant* m_pBlinkSpeedMS = nullptr;
};

std::unique_ptr<BlinkComponent> CreateBlinkComponent();
