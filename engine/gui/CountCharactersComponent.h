// Shows how full a text entry is: watches the entry (one-line or multi-line) of the entity named by
// its "inputName", searched from the root of the entity tree, and writes "count/max" into the
// "TextBoxRender" text of the entity "label" found from its own entity (count in bytes, each number
// at least three digits: "007/120"). Setting "inputName" (re)targets it; an earlier entry stays
// connected, so a change of either refreshes the label, with the newest entry's numbers (none once
// the newest entry is gone).
#pragma once

#include "engine/core/EntityComponent.h"

#include <memory>

class Variant;
class VariantList;

class CountCharactersComponent : public EntityComponent {
public:
    CountCharactersComponent();
    void OnAdd(Entity* entity) override;

private:
    void OnInputNameChanged(Variant* changed);
    void UpdateLabel(Variant* changed);
    // The watched entry is going: an older entry's changes must not reach its variables.
    void OnEntryDeleted(VariantList* list);

    Variant* m_pText = nullptr;
    Variant* m_pInputName = nullptr;
    Variant* m_pInputLengthMax = nullptr;
    EntityComponent* m_pEntry = nullptr;
};

std::unique_ptr<CountCharactersComponent> MakeCountCharactersComponent();
