// Key watching; see CustomInputComponent.h.
#include "engine/gui/CustomInputComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"

// Filters the key messages of its entity and passes matches on through function objects of the
// component itself. Both handlers share KeyMatches but read differently laid out lists, and both
// test "disabled" at the time of the event.
CustomInputComponent::CustomInputComponent()
{
    SetName("CustomInput");
}

void CustomInputComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    GuiConnectFunction(entity->GetFunction("OnInput"), this, &CustomInputComponent::OnInput);
    GuiConnectFunction(entity->GetFunction("OnInputRaw"), this, &CustomInputComponent::OnInputRaw);
    m_pDisabled = GetVarWithDefault("disabled", VariantFromUint32(0));
    m_pKeys = GetVar("keys");
    m_pKeycode = GetVar("keycode");
}

// Does not look at "disabled"; the handlers do that. Only the low byte is compared with "keys", so
// key 0x141 matches an "A" (0x41) there, while "keycode" needs the full value.
bool CustomInputComponent::KeyMatches(uint32_t key) const
{
    const uint32_t keycode = m_pKeycode->GetType() == kVariantUnset ? 0 : m_pKeycode->GetUint32();
    if (keycode != 0 && keycode == key)
        return true;
    const std::string& keys = m_pKeys->GetString();
    if (keys.find(static_cast<char>(key & 0xFF)) != std::string::npos)
        return true;
    // A "keycode" that is set but did not match ends here as false, even with "keys" empty.
    return keycode == 0 && keys.empty();
}

void CustomInputComponent::OnInput(VariantList* list)
{
    // Here the message type is tested first and the key is item 2.
    if (!list || m_pDisabled->GetUint32() == 1 || GetInputMessageType(list) != MESSAGE_TYPE_GUI_CHAR)
        return;
    if (KeyMatches(list->Get(2).GetUint32())) {
        VariantList none;
        GetFunction("OnActivated")->Call(&none);
    }
}

void CustomInputComponent::OnInputRaw(VariantList* list)
{
    // The raw list has the key as item 0 and the state as item 1; a state other than 0 is no
    // release and is dropped.
    if (!list || m_pDisabled->GetUint32() == 1 || list->Get(1).GetUint32() != 0)
        return;
    if (KeyMatches(list->Get(0).GetUint32())) {
        VariantList none;
        GetFunction("OnReleased")->Call(&none);
    }
}
