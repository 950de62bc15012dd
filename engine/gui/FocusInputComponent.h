// Makes its entity a focus root for input: every input event of the application is offered to the
// entity and its descendants as their "OnInput", topmost first (the reverse of the drawing order),
// with item 1 the event position in the coordinates of each entity's parent plus its own alignment
// offset, so a component hit-tests its entity at the plain "pos2d". Its "mode" (read when added)
// other than 0 leaves the application's input alone. Its own "LinkMoveMessages" also forwards the
// separate pointer-move signal (only while the application separates moves), and
// "LinkRawMessages" forwards raw key events as "OnInputRaw", each entity before its children.
#pragma once

#include "engine/core/EntityComponent.h"

#include <memory>

class VariantList;

class FocusInputComponent : public EntityComponent {
public:
    FocusInputComponent();
    void OnAdd(Entity* entity) override;

private:
    void ForwardInput(VariantList* list);
    void ForwardRawInput(VariantList* list);
    void LinkMoveMessages(VariantList* list);
    void LinkRawMessages(VariantList* list);
};

std::unique_ptr<FocusInputComponent> MakeFocusInputComponent();
