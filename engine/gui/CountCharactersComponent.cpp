// The character counter; see CountCharactersComponent.h.
#include "engine/gui/CountCharactersComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"

#include <cstdio>

// Follows the text of another entity's input component and writes its fill level into a label. A
// change of "inputName" looks up the target, stores pointers to its variables and connects to its
// changes; each text change then runs UpdateLabel. Those pointers belong to the watched component,
// so its "OnDelete" has to clear them before they dangle.
CountCharactersComponent::CountCharactersComponent()
{
    SetName("CountCharacters");
}

void CountCharactersComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    m_pInputName = GetVarWithDefault("inputName", VariantFromString(""));
    GuiConnectChange(m_pInputName, this, &CountCharactersComponent::OnInputNameChanged);
}

void CountCharactersComponent::OnInputNameChanged(Variant*)
{
    Entity* root = GetEntityRoot();
    Entity* watched = root ? root->GetEntityByName(m_pInputName->GetString()) : nullptr;
    if (!watched)
        return;
    EntityComponent* entry = watched->GetComponentByName("InputAreaRender");
    // An entity with both components is watched through "InputAreaRender".
    if (!entry)
        entry = watched->GetComponentByName("InputTextRender");
    if (!entry)
        return;
    // The pointers are replaced together and only after a successful lookup, so a name that finds
    // nothing leaves the earlier target in place.
    m_pEntry = entry;
    m_pText = entry->GetVar("text");
    m_pInputLengthMax = entry->GetVar("inputLengthMax");
    m_pInputLengthMax->GetUint32();
    GuiConnectChange(m_pText, this, &CountCharactersComponent::UpdateLabel);
    GuiConnectFunction(entry->GetFunction("OnDelete"), this, &CountCharactersComponent::OnEntryDeleted);
    UpdateLabel(m_pText);
}

void CountCharactersComponent::OnEntryDeleted(VariantList* list)
{
    // Replaced entries stay connected and report their deletion here too; only that of the current
    // one may clear the pointers.
    if (!list || list->Get(0).GetComponent() != m_pEntry)
        return;
    m_pEntry = nullptr;
    m_pText = nullptr;
    m_pInputLengthMax = nullptr;
}

void CountCharactersComponent::UpdateLabel(Variant*)
{
    if (!m_pEntry)
        return;
    Entity* label = GetParent()->GetEntityByName("label");
    EntityComponent* box = label ? label->GetComponentByName("TextBoxRender") : nullptr;
    if (!box)
        return;
    char text[32];
    // The buffer fits the longest case exactly: 20 digits of a 64-bit count, the slash, 10 digits
    // and the end mark make 32.
    std::snprintf(text, sizeof(text), "%03zu/%03u", m_pText->GetString().size(), m_pInputLengthMax->GetUint32());
    box->GetVar("text")->SetString(text);
}

std::unique_ptr<CountCharactersComponent> MakeCountCharactersComponent()
{
    return std::make_unique<CountCharactersComponent>();
}
