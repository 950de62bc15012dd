// The typing effect; see TyperComponent.h.
#include "engine/gui/TyperComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/GuiServices.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr uint32_t kModeRemoveWhenDone = 0;
constexpr uint32_t kModeRepeat = 1;

}  // namespace

TyperComponent::TyperComponent()
{
    SetName("Typer");
}

void TyperComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    m_pText = GetVarWithDefault("text", VariantFromString("..."));
    m_pMode = GetVarWithDefault("mode", VariantFromUint32(kModeRepeat));
    m_pSpeedMS = GetVarWithDefault("speedMS", VariantFromUint32(350));
    m_pPaused = GetVarWithDefault("paused", VariantFromUint32(0));
    m_typedCount = 0;
    m_nextDueTick = GetGuiTick(TIMER_SYSTEM);
    GuiConnectFunction(entity->GetFunction("OnUpdate"), this, &TyperComponent::OnUpdate);
}

EntityComponent* TyperComponent::FindTarget() const
{
    Entity* entity = GetParent();
    if (EntityComponent* label = entity->GetComponentByName("TextRender"))
        return label;
    return entity->GetComponentByName("TextBoxRender");
}

void TyperComponent::OnUpdate(VariantList*)
{
    if (m_pPaused->GetUint32() != 0)
        return;
    const uint32_t now = GetGuiTick(TIMER_SYSTEM);
    if (!(m_nextDueTick < now))
        return;
    const int32_t speed = static_cast<int32_t>(m_pSpeedMS->GetUint32());
    m_accumulatedMs += speed + static_cast<int32_t>(now - m_nextDueTick);
    m_nextDueTick = now + static_cast<uint32_t>(speed);

    // With no pace the whole text comes in one update; the bound also ends an empty text's loop.
    size_t stepsLeft = speed == 0 ? m_pText->GetString().size() + 1 : SIZE_MAX;
    while (m_accumulatedMs >= speed && stepsLeft-- > 0) {
        m_accumulatedMs -= speed;
        const std::string& text = m_pText->GetString();
        if (!text.empty() && static_cast<size_t>(m_typedCount) >= text.size()) {
            switch (m_pMode->GetUint32()) {
            case kModeRemoveWhenDone: GetParent()->RemoveComponentByAddress(this, true); return;
            case kModeRepeat: Restart(); return;
            default: return;
            }
        }
        EntityComponent* target = FindTarget();
        if (!target) {
            LogMessage("Typer requires a TextRender or TextBoxRender to work...");
            return;
        }
        std::string shown = target->GetVar("text")->GetString();
        if (!text.empty())
            shown += text[static_cast<size_t>(m_typedCount)];
        target->GetVar("text")->SetString(shown);
        ++m_typedCount;
    }
}

void TyperComponent::Restart()
{
    EntityComponent* target = FindTarget();
    if (target) {
        std::string shown = target->GetVar("text")->GetString();
        // Someone may have shortened the target meanwhile: never remove more than it holds.
        shown.resize(shown.size() - std::min(shown.size(), static_cast<size_t>(m_typedCount)));
        target->GetVar("text")->SetString(shown);
    }
    m_typedCount = 0;
    m_accumulatedMs = 0;
}

std::unique_ptr<TyperComponent> MakeTyperComponent()
{
    return std::make_unique<TyperComponent>();
}
