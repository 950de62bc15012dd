// Keyboard shortcuts for buttons; see SelectButtonWithCustomInputComponent.h.
#include "engine/gui/SelectButtonWithCustomInputComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/FakeInput.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/GuiGameLink.h"
#include "engine/input/KeyTranslation.h"

// Clicks a button for the player when one of its shortcut keys arrives. Typed characters come
// through the entity's own input and are looked up in "keys", while raw keys come from an
// application-wide signal and are compared with two key codes. Both paths stop when the component
// is disabled or a newer screen covers the button, and both end in the same simulated click on the
// entity.
SelectButtonWithCustomInputComponent::SelectButtonWithCustomInputComponent()
{
    SetName("SelectButtonWithCustomInput");
}

void SelectButtonWithCustomInputComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    GuiConnectFunction(entity->GetFunction("OnInput"), this, &SelectButtonWithCustomInputComponent::OnInput);
    if (BaseApp* app = GetBaseApp())
        GuiConnectSignal(app->RawKeySignal, this, &SelectButtonWithCustomInputComponent::OnRawKey);
    m_pDisabled = GetVarWithDefault("disabled", VariantFromUint32(0));
    m_pKeys = GetVar("keys");
    m_pKeycode = GetVar("keycode");
    m_pKeycodeSecondary = GetVarWithDefault("keycodeSecondary", VariantFromUint32(0));
}

void SelectButtonWithCustomInputComponent::OnInput(VariantList* list)
{
    // Only the value 1 disables the shortcut; other values leave it active.
    if (!list || m_pDisabled->GetUint32() == 1 || GetInputMessageType(list) != MESSAGE_TYPE_GUI_CHAR)
        return;
    // Only the low byte is compared, so 0x141 counts as 0x41, and the search distinguishes upper
    // from lower case.
    const char key = static_cast<char>(list->Get(2).GetUint32() & 0xFF);
    if (m_pKeys->GetString().find(key) != std::string::npos && !IsUnderANewerScreenForGui(GetParent()))
        FakeClickEntity(GetParent(), 0);
}

void SelectButtonWithCustomInputComponent::OnRawKey(VariantList* list)
{
    if (!list || m_pDisabled->GetUint32() == 1 || list->Get(1).GetUint32() == 0)
        return;
    const uint32_t key = EngineKeyToVirtualKey(list->Get(0).GetUint32());
    // "keycode" is created without a default, so an unset one has to be read as 0. Zero stands for
    // no shortcut, which is why both comparisons exclude it: a key translated to 0 would otherwise
    // click the button.
    const uint32_t keycode = m_pKeycode->GetType() == kVariantUnset ? 0 : m_pKeycode->GetUint32();
    const uint32_t secondary = m_pKeycodeSecondary->GetUint32();
    // A key goes to the screen the player sees, not to one a newer screen stands over.
    if (((keycode != 0 && keycode == key) || (secondary != 0 && secondary == key)) &&
        !IsUnderANewerScreenForGui(GetParent()))
        FakeClickEntity(GetParent(), 0);
}

std::unique_ptr<SelectButtonWithCustomInputComponent> MakeSelectButtonWithCustomInputComponent()
{
    return std::make_unique<SelectButtonWithCustomInputComponent>();
}

SelectButtonWithCustomInputComponent* AddHotKeyToButtonEntity(Entity* entity, uint32_t keyCode)
{
    if (!entity)
        return nullptr;
    SelectButtonWithCustomInputComponent* component =
        entity->AddComponent(MakeSelectButtonWithCustomInputComponent());
    if (!component)
        return nullptr;
    // OnRawKey compares translated codes, so the engine key is translated before it is stored.
    // Code that sets "keycodeSecondary" must store a translated code as well.
    component->GetVar("keycode")->SetUint32(EngineKeyToVirtualKey(keyCode));
    return component;
}
