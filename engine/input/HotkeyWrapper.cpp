// One configurable hotkey.
#include "engine/input/HotkeyWrapper.h"

#include "engine/core/Entity.h"
#include "engine/core/VariantDB.h"
#include "engine/core/VariantList.h"
#include "engine/core/VariantSignal.h"
#include "engine/gui/SelectButtonWithCustomInputComponent.h"
#include "engine/input/ArcadeInputComponent.h"
#include "engine/input/KeyBindingTable.h"
#include "engine/input/KeyTranslation.h"
#include "engine/util/TextUtils.h"

#include <boost/bind/bind.hpp>

namespace {

// Keeps a hotkey's two keys in the settings table and copies them into the component that acts on
// them. Bind takes one of two routes: with output key code 0 the keys go to a button's input
// component, otherwise they become two bindings of the arcade input. Changes of a setting come
// back through signals and are copied into the bound component again. When that component is
// deleted the pointer is cleared, and later changes or SetEnabled calls do nothing.
constexpr uint32_t kButtonRepeatDelayMs = 500;

// "Move Left" becomes "move_left", so its primary key is stored as "move_left_primary".
std::string DerivedName(const std::string& label)
{
    std::string name = ToLowerCaseString(label);
    StringReplaceAll(" ", "_", &name);
    return name;
}

// Reads the table on every call, so no copy of the key can go stale when the setting changes.
uint32_t KeySetting(const std::string& name, int32_t defaultKey)
{
    return GetHotkeySettings()->GetVarWithDefault(name, VariantFromUint32(static_cast<uint32_t>(defaultKey)))->GetUint32();
}

}  // namespace

// All names derive from the label, so two hotkeys with the same label would share their settings.
HotkeyWrapper::HotkeyWrapper(const std::string& label, int32_t outputKeyCode, int32_t defaultPrimaryKey,
                             int32_t defaultSecondaryKey)
    : label(label),
      labelName(DerivedName(label) + "_label"),
      primaryName(DerivedName(label) + "_primary"),
      secondaryName(DerivedName(label) + "_secondary"),
      defaultPrimaryKey(defaultPrimaryKey),
      defaultSecondaryKey(defaultSecondaryKey),
      outputKeyCode(outputKeyCode)
{
}

// Destroying the scoped connections disconnects them, so later signals no longer call into this
// object.
HotkeyWrapper::~HotkeyWrapper() = default;

uint32_t HotkeyWrapper::GetPrimaryKey() const
{
    return KeySetting(primaryName, defaultPrimaryKey);
}

uint32_t HotkeyWrapper::GetSecondaryKey() const
{
    return KeySetting(secondaryName, defaultSecondaryKey);
}

void HotkeyWrapper::WatchSetting(const std::string& variableName)
{
    // The setting must exist by now. Bind ensures this by reading the key first, which creates a
    // missing setting with its default.
    Variant* variable = GetHotkeySettings()->GetVar(variableName);
    connections.emplace_back(
        VariantSignalConnect(*variable->GetChangedSignal(), boost::bind(&HotkeyWrapper::OnKeyVariableChanged, this)));
}

void HotkeyWrapper::WatchComponent(EntityComponent* component)
{
    using boost::placeholders::_1;
    boundComponent = component;
    connections.emplace_back(
        component->GetFunction("OnDelete")->sig_function.connect(boost::bind(&HotkeyWrapper::OnComponentDeleted, this, _1)));
}

void HotkeyWrapper::Bind(Entity* entity)
{
    // The first call adds the input component if none is bound, and the second finds it bound, so
    // both keys end up on one component.
    if (outputKeyCode == 0) {
        BindButtonKey(entity, primaryName, "keycode", GetPrimaryKey());
        BindButtonKey(entity, secondaryName, "keycodeSecondary", GetSecondaryKey());
        if (EntityComponent* button = entity->GetComponentByName("Button2D"))
            button->GetVar("repeatDelayMS")->SetUint32(kButtonRepeatDelayMs);
        return;
    }
    auto* arcade = dynamic_cast<ArcadeInputComponent*>(entity->GetComponentByName("ArcadeInput"));
    // Nothing is bound when the entity has no arcade input, so SetEnabled has no effect either.
    if (!arcade)
        return;
    const uint32_t output = static_cast<uint32_t>(outputKeyCode);
    // The setting name doubles as the name of the binding, by which OnKeyVariableChanged later
    // updates it. The key is translated for the arcade input: 38 becomes 500004, while 87 stays
    // 87.
    arcade->AddKeyBinding(primaryName, TranslateVirtualKey(GetPrimaryKey()), output, false, 0);
    WatchSetting(primaryName);
    arcade->AddKeyBinding(secondaryName, TranslateVirtualKey(GetSecondaryKey()), output, false, 0);
    WatchSetting(secondaryName);
    WatchComponent(arcade);
}

void HotkeyWrapper::BindButtonKey(Entity* entity, const std::string& variableName, const std::string& componentVariable,
                                  uint32_t key)
{
    if (!boundComponent) {
        EntityComponent* button = entity->AddComponent(std::make_unique<SelectButtonWithCustomInputComponent>());
        if (!button)
            return;
        WatchComponent(button);
    }
    WatchSetting(variableName);
    // Buttons get the virtual-key code as it is, without the translation the arcade bindings need.
    boundComponent->GetVar(componentVariable)->SetUint32(key);
}

// Runs for a change of either setting and is not told which one, so it writes both keys again.
void HotkeyWrapper::OnKeyVariableChanged()
{
    if (!boundComponent)
        return;
    if (outputKeyCode == 0) {
        boundComponent->GetVar("keycode")->SetUint32(GetPrimaryKey());
        boundComponent->GetVar("keycodeSecondary")->SetUint32(GetSecondaryKey());
        return;
    }
    FunctionObject* update = boundComponent->GetFunction("UpdateKeyBinding");
    // Each call carries the binding's name and then its new translated key.
    VariantList primary = VariantListFromTwo(VariantFromString(primaryName), VariantFromUint32(TranslateVirtualKey(GetPrimaryKey())));
    update->Call(&primary);
    VariantList secondary =
        VariantListFromTwo(VariantFromString(secondaryName), VariantFromUint32(TranslateVirtualKey(GetSecondaryKey())));
    update->Call(&secondary);
}

void HotkeyWrapper::SetEnabled(bool enabled)
{
    if (!boundComponent)
        return;
    if (outputKeyCode == 0) {
        // The variable has the opposite sense of the parameter: enabling writes 0 and disabling
        // writes 1.
        boundComponent->GetVar("disabled")->SetUint32(enabled ? 0 : 1);
        return;
    }
    // Identifies the bindings by the output key code, which the primary and secondary binding
    // share.
    VariantList toggle = VariantListFromTwo(VariantFromUint32(enabled ? 1 : 0), VariantFromUint32(static_cast<uint32_t>(outputKeyCode)));
    boundComponent->GetFunction("ToggleKeyBinding")->Call(&toggle);
}

void HotkeyWrapper::OnComponentDeleted(VariantList* list)
{
    // A connection to an earlier component may still exist, so the pointer is cleared only when
    // the deleted component is the one bound now.
    if (list && list->Get(0).GetComponent() == boundComponent)
        boundComponent = nullptr;
}
