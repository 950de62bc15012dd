// The blinking component; see BlinkComponent.h.
#include "engine/gui/BlinkComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/GuiServices.h"

// Toggles an entity's visibility from its update signal. OnAdd has to come first: it fetches the
// two variables that OnUpdate reads and makes the connection.
BlinkComponent::BlinkComponent()
{
    SetName("Blink");
}

void BlinkComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    m_pVisible = entity->GetVarWithDefault("visible", VariantFromUint32(1));
    m_pBlinkSpeedMS = entity->GetVarWithDefault("blinkSpeedMS", VariantFromUint32(300));
    GuiConnectFunction(entity->GetFunction("OnUpdate"), this, &BlinkComponent::OnUpdate);
}

void BlinkComponent::OnUpdate(VariantList*)
{
    const uint32_t timing = GetTiming();
    const uint32_t now = GetGuiTick(timing);
    // The interval must be exceeded: after a toggle at 1000 with 300 ms, tick 1300 still waits and
    // 1301 flips.
    if (now <= m_lastToggleTick + m_pBlinkSpeedMS->GetUint32())
        return;
    m_pVisible->SetUint32(m_pVisible->GetUint32() == 0 ? 1 : 0);
    m_lastToggleTick = GetGuiTick(timing);
}

std::unique_ptr<BlinkComponent> CreateBlinkComponent()
{
    return std::make_unique<BlinkComponent>();
}
