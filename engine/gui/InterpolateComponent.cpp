// The animation component; see InterpolateComponent.h.
#include "engine/gui/InterpolateComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/GuiServices.h"

namespace {

// OnUpdate reads these values from "on_finish" when a run's progress reaches 1. REMOVE and STOP
// end the animation there, while BOUNCE and LOOP restart the clock and count the run in
// "playCount".
enum eOnFinish : uint32_t {
    ON_FINISH_REMOVE = 0,
    ON_FINISH_BOUNCE = 1,
    ON_FINISH_LOOP = 2,
    ON_FINISH_STOP = 3,
};

}  // namespace

InterpolateComponent::InterpolateComponent()
{
    SetName("Interpolate");
}

// The variables are fetched before the handlers are connected because the handlers dereference the
// cached pointers: OnVarNameChanged reads m_pComponentName, and OnDurationChanged reads
// m_pTimingSystem and m_pPlayCount.
void InterpolateComponent::OnAdd(Entity* entity)
{
    if (!entity || entity->IsTaggedForDeletion())
        return;
    EntityComponent::OnAdd(entity);
    const uint32_t timing = GetBaseApp() ? GetBaseApp()->GetActiveTimingSystem() : TIMER_GAME;
    m_pTimingSystem = GetVarWithDefault("timingSystem", VariantFromUint32(timing));
    m_pVarName = GetVar("var_name");
    m_pDuration = GetVar("duration_ms");
    m_pDuration->GetUint32();
    m_pDeleteAfterPlayCount = GetVar("deleteAfterPlayCount");
    m_pDeleteAfterPlayCount->GetUint32();
    m_pPlayCount = GetVar("playCount");
    m_pPlayCount->GetUint32();
    m_pOnFinish = GetVarWithDefault("on_finish", VariantFromUint32(ON_FINISH_REMOVE));
    m_pInterpolation = GetVarWithDefault("interpolation", VariantFromUint32(0));
    m_pTarget = GetVar("target");
    m_pComponentName = GetVar("component_name");

    GuiConnectChange(m_pVarName, this, &InterpolateComponent::OnVarNameChanged);
    GuiConnectChange(m_pDuration, this, &InterpolateComponent::OnDurationChanged);
    GuiConnectFunction(entity->GetFunction("OnUpdate"), this, &InterpolateComponent::OnUpdate);
}

void InterpolateComponent::OnRemove()
{
    // Runs before the base class's removal, while the bound variable and this component's own
    // variables are still in use. With nothing bound it does nothing.
    ApplySetValueOnFinish();
    EntityComponent::OnRemove();
}

void InterpolateComponent::ApplySetValueOnFinish()
{
    if (!m_pBound)
        return;
    if (Variant* value = GetShared()->GetVarIfExists("set_value_on_finish"))
        m_pBound->Set(*value);
}

// Resolves the name to a pointer once, so "component_name" is read only here and a later change to
// it does not rebind until "var_name" changes again. If the named component is not found, m_pBound
// keeps its previous value.
void InterpolateComponent::OnVarNameChanged(Variant* varName)
{
    Entity* entity = GetParent();
    if (!entity)
        return;
    const std::string& componentName = m_pComponentName->GetString();
    if (componentName.empty()) {
        m_pBound = entity->GetVar(varName->GetString());
        return;
    }
    EntityComponent* holder = entity->GetComponentByName(componentName);
    if (!holder) {
        LogError("InterpolateComponent %s is unable to find component %s to set its var %s", GetName().c_str(),
                 componentName.c_str(), varName->GetString().c_str());
        return;
    }
    m_pBound = holder->GetVar(varName->GetString());
    // m_pBound points at a variable held by another component, so it has to be dropped when that
    // component goes away.
    GuiConnectFunction(holder->GetFunction("OnDelete"), this, &InterpolateComponent::OnTargetComponentDeleted);
}

void InterpolateComponent::OnTargetComponentDeleted(VariantList*)
{
    // A null binding makes both OnUpdate and ApplySetValueOnFinish return early, so nothing is
    // written through the old pointer.
    m_pBound = nullptr;
}

void InterpolateComponent::OnDurationChanged(Variant* duration)
{
    if (!m_pBound) {
        LogError("Must set var_name before setting duration_ms, which starts the process");
        return;
    }
    // Zero only stops the run and leaves the variable at its current value. It also keeps
    // OnUpdate, which divides by the duration, from running with a zero divisor.
    if (duration->GetUint32() == 0) {
        m_bActive = false;
        return;
    }
    m_startTick = GetGuiTick(m_pTimingSystem->GetUint32());
    // The start value is a copy taken now, not when "var_name" was bound, so changes made to the
    // variable before the run starts are respected.
    m_startValue = *m_pBound;
    m_bActive = true;
    m_pPlayCount->SetUint32(0);
}

void InterpolateComponent::RemoveSelf()
{
    m_bActive = false;
    // `this` is gone after this call, so callers must return at once without touching a member.
    GetParent()->RemoveComponentByAddress(this, true);
}

void InterpolateComponent::OnUpdate(VariantList*)
{
    // A run without a target writes nothing, but its clock keeps going from m_startTick.
    if (!m_pBound || !m_bActive || m_pBound->GetType() == kVariantUnset || m_pTarget->GetType() == kVariantUnset)
        return;
    const uint32_t now = GetGuiTick(m_pTimingSystem->GetUint32());
    // The unsigned subtraction still gives the elapsed time when the tick counter wraps. With a
    // start at 1000 and a duration of 500, tick 1250 gives 0.5.
    const float progress =
        static_cast<float>(now - m_startTick) / static_cast<float>(m_pDuration->GetUint32());
    Variant* from = m_bForward ? &m_startValue : m_pTarget;
    Variant* to = m_bForward ? m_pTarget : &m_startValue;

    if (progress >= 1.0f) {
        m_pBound->Set(*to);
        switch (m_pOnFinish->GetUint32()) {
        case ON_FINISH_REMOVE: RemoveSelf(); return;
        case ON_FINISH_STOP:
            m_bActive = false;
            // The component stays on the entity here, so the final value is assigned explicitly
            // instead of waiting for OnRemove, which assigns it again later.
            ApplySetValueOnFinish();
            return;
        case ON_FINISH_BOUNCE:
            m_bForward = !m_bForward;
            m_startTick = now;
            m_pPlayCount->SetUint32(m_pPlayCount->GetUint32() + 1);
            break;
        case ON_FINISH_LOOP:
            // The next run starts at this update, not at the exact end of the last one: a 500 ms
            // run begun at 1000 and finished by an update at 1510 restarts at 1510.
            m_startTick = now;
            m_pBound->Set(m_startValue);
            m_pPlayCount->SetUint32(m_pPlayCount->GetUint32() + 1);
            return;
        default:
            LogError("Unknown OnFinish type");
            m_pPlayCount->SetUint32(m_pPlayCount->GetUint32() + 1);
            return;
        }
    }

    const uint32_t deleteAfter = m_pDeleteAfterPlayCount->GetUint32();
    // A bounce gets here in the update that finished its run, a loop only in a later one because
    // its case returns. With a limit of 2, a bounce goes to the target, comes back to the start
    // value and is then removed.
    if (deleteAfter != 0 && m_pPlayCount->GetUint32() >= deleteAfter) {
        RemoveSelf();
        return;
    }
    m_pBound->Interpolate(from, to, progress, static_cast<int>(m_pInterpolation->GetUint32()));
}

std::unique_ptr<InterpolateComponent> MakeInterpolateComponent()
{
    return std::make_unique<InterpolateComponent>();
}

InterpolateComponent* SetupInterpolateComponent(Entity* entity, const std::string& componentName,
                                                const std::string& varName, const Variant& target,
                                                uint32_t durationMs, uint32_t delayMs, uint32_t interpolation,
                                                uint32_t onFinish, uint32_t timingSystem)
{
    if (!entity || !entity->GetShared()->GetVarIfExists(varName))
        return nullptr;
    InterpolateComponent* component = nullptr;
    // The cast gives null for a component of that name but another type, in which case a new
    // component is added under the same name.
    if (!componentName.empty())
        component = dynamic_cast<InterpolateComponent*>(entity->GetComponentByName(componentName));
    if (!component) {
        component = entity->AddComponent(MakeInterpolateComponent());
        if (!component)
            return nullptr;
        if (!componentName.empty())
            component->SetName(componentName);
    }
    // The binding has to come first, because OnDurationChanged refuses to start a run while
    // nothing is bound. "component_name" is not set here, so a new component binds the entity's
    // own variable.
    component->GetVar("var_name")->SetString(varName);
    component->GetVar("timingSystem")->SetUint32(timingSystem);
    *component->GetVar("target") = target;
    component->GetVar("interpolation")->SetUint32(interpolation);
    component->GetVar("on_finish")->SetUint32(onFinish);
    if (delayMs == 0) {
        component->GetVar("duration_ms")->SetUint32(durationMs);
        return component;
    }
    // Only the duration is delayed, and the start value is therefore read when the delay ends: a
    // delay of 200 and a duration of 300 finish about 500 ms from now. A reused component that is
    // still running carries on until then, already with the new target and curve.
    GetMessageManager()->SetComponentVariable(component, delayMs, "duration_ms", VariantFromUint32(durationMs),
                                              timingSystem);
    return component;
}
