// Makes its entity a focus root for updates: once a frame the application's update reaches the
// entity and every descendant as their "OnUpdate", each entity before its children.
#pragma once

#include "engine/core/EntityComponent.h"

#include <memory>

class VariantList;

class FocusUpdateComponent : public EntityComponent {
public:
    FocusUpdateComponent();
    void OnAdd(Entity* entity) override;

private:
    void ForwardUpdate(VariantList* list);
};

std::unique_ptr<FocusUpdateComponent> MakeFocusUpdateComponent();
