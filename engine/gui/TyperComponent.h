// Types its own "text" into the "text" of its entity's text component ("TextRender", else
// "TextBoxRender"), one byte every "speedMS" milliseconds of the system clock, appending to what
// the target already shows. Once everything is typed, "mode" 0 removes the component and mode 1
// removes the typed bytes again and starts over. "paused" other than 0 holds it; the time spent
// paused is typed away at once when it resumes.
#pragma once

#include "engine/core/EntityComponent.h"

#include <cstdint>
#include <memory>

class Variant;
class VariantList;

class TyperComponent : public EntityComponent {
public:
    TyperComponent();
    void OnAdd(Entity* entity) override;

private:
    void OnUpdate(VariantList* list);
    // Removes the typed bytes from the target and starts over.
    void Restart();
    EntityComponent* FindTarget() const;

    uint32_t m_nextDueTick = 0;
    int32_t m_typedCount = 0;
    int32_t m_accumulatedMs = 0;

    Variant* m_pText = nullptr;
    Variant* m_pMode = nullptr;
    Variant* m_pSpeedMS = nullptr;
    Variant* m_pPaused = nullptr;
};

std::unique_ptr<TyperComponent> MakeTyperComponent();
