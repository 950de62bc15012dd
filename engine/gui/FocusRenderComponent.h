// Makes its entity a focus root for drawing: once a frame the application's render reaches the
// entity and every descendant as their "OnRender", parents before children, with item 0 the
// drawing offset that puts each entity's plain "pos2d" at its upper-left corner (the walk has
// already taken off the entity's alignment offset).
#pragma once

#include "engine/core/EntityComponent.h"

#include <memory>

class VariantList;

class FocusRenderComponent : public EntityComponent {
public:
    FocusRenderComponent();
    void OnAdd(Entity* entity) override;

private:
    void ForwardRender(VariantList* list);
};

std::unique_ptr<FocusRenderComponent> MakeFocusRenderComponent();
