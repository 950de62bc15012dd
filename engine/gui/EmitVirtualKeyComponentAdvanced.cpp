// The on-screen key; see EmitVirtualKeyComponentAdvanced.h.
#include "engine/gui/EmitVirtualKeyComponentAdvanced.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"

// Translates the over events of its entity into virtual key messages. Press and release both go
// through Emit, which builds the list and signals the application; without an application the
// event is dropped.
EmitVirtualKeyComponentAdvanced::EmitVirtualKeyComponentAdvanced()
{
    SetName("EmitVirtualKey");
}

void EmitVirtualKeyComponentAdvanced::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    m_pDisabled = GetVarWithDefault("disabled", VariantFromUint32(0));
    m_pKeycode = GetVar("keycode");
    GuiConnectFunction(entity->GetFunction("OnOverEnd"), this, &EmitVirtualKeyComponentAdvanced::OnRelease);
    GuiConnectFunction(entity->GetFunction("OnOverStart"), this, &EmitVirtualKeyComponentAdvanced::OnPress);
}

void EmitVirtualKeyComponentAdvanced::OnPress(VariantList*)
{
    if (m_pDisabled->GetUint32() == 1)
        return;
    Emit(1);
}

void EmitVirtualKeyComponentAdvanced::OnRelease(VariantList*)
{
    // Not held back by "disabled", so a key disabled while it is down still comes up. Receivers
    // can therefore get a release whose press was suppressed.
    Emit(0);
}

void EmitVirtualKeyComponentAdvanced::Emit(uint32_t state)
{
    BaseApp* app = GetBaseApp();
    if (!app)
        return;
    // Read anew for each event: if "keycode" changes from 65 to 66 while the key is held, the
    // release names 66.
    const uint32_t key = m_pKeycode->GetType() == kVariantUnset ? 0 : m_pKeycode->GetUint32();
    VariantList list = VariantListFromThree(VariantFromUint32(key), VariantFromUint32(state),
                                            VariantFromString(GetParent()->GetName()));
    app->VirtualKeySignal(&list);
}
