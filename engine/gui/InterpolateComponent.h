// Animates one named variable over time: from the value it had when the run started to "target",
// along the curve "interpolation" (0 linear, 1 smooth step, 2/3 quadratic ease out/in, 4/5 quartic
// ease out/in, 6 bounce, 7/8 smooth step/linear blending colours channel by channel), driven by
// the entity's "OnUpdate" on the clock "timingSystem". At the end of a run "on_finish" decides:
// 0 remove the component, 1 bounce back, 2 loop, 3 stop. "playCount" counts finished runs and
// "deleteAfterPlayCount" (when not 0) removes the component once reached; removal assigns
// "set_value_on_finish" (when it exists) to the variable.
//
// All settings are the component's own variables. The variable is the entity's ("var_name"), or a
// variable of the entity's component "component_name". Add the component first, set
// "component_name" before "var_name", and "duration_ms" last: setting it starts a run (0 stops).
#pragma once

#include "engine/core/EntityComponent.h"
#include "engine/core/Variant.h"

#include <cstdint>
#include <memory>
#include <string>

class VariantList;

class InterpolateComponent : public EntityComponent {
public:
    InterpolateComponent();
    void OnAdd(Entity* entity) override;
    void OnRemove() override;

    bool IsActive() const { return m_bActive; }

private:
    void OnVarNameChanged(Variant* varName);
    void OnDurationChanged(Variant* duration);
    void OnUpdate(VariantList* list);
    void OnTargetComponentDeleted(VariantList* list);
    void ApplySetValueOnFinish();
    // Stops and removes the component from its entity; `this` is gone afterwards.
    void RemoveSelf();

    Variant m_startValue;
    Variant* m_pBound = nullptr;
    uint32_t m_startTick = 0;
    bool m_bActive = false;
    bool m_bForward = true;

    Variant* m_pTimingSystem = nullptr;
    Variant* m_pVarName = nullptr;
    Variant* m_pDuration = nullptr;
    Variant* m_pDeleteAfterPlayCount = nullptr;
    Variant* m_pPlayCount = nullptr;
    Variant* m_pOnFinish = nullptr;
    Variant* m_pInterpolation = nullptr;
    Variant* m_pTarget = nullptr;
    Variant* m_pComponentName = nullptr;
};

std::unique_ptr<InterpolateComponent> MakeInterpolateComponent();

// The one way to start an animation: animates the entity's variable `varName` (which must exist)
// to `target` over `durationMs`, starting after `delayMs` (0: at once) on `timingSystem`. A
// non-empty `componentName` names the component: one of that name on the entity is reused (its run
// retargeted) and a new one gets the name. Null for a null entity or a missing variable.
InterpolateComponent* SetupInterpolateComponent(Entity* entity, const std::string& componentName,
                                                const std::string& varName, const Variant& target,
                                                uint32_t durationMs, uint32_t delayMs, uint32_t interpolation,
                                                uint32_t onFinish, uint32_t timingSystem);
