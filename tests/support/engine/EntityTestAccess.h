// The engine's tests of the rule for damaged entity lists. No list of the engine grows past
// Entity::kMaxListSize, but the rule for a list of Entity::kDamagedListSize entries stays (lookups,
// removals and the plain recursive call treat it as empty), and only a list filled past the bound
// shows it.
#pragma once

#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"

#include <memory>

class EntityTestAccess {
public:
    // Appends `child` as AddEntity would below the bound.
    static void AppendChildBeyondBound(Entity* parent, Entity* child)
    {
        child->m_parent = parent;
        parent->m_children.push_back(child);
    }

    // Adds `component` as AddComponent would below the bound; returns it.
    static EntityComponent* AppendComponentBeyondBound(Entity* entity, std::unique_ptr<EntityComponent> component)
    {
        EntityComponent* added = component.release();
        added->OnAdd(entity);
        entity->m_components.push_back(added);
        return added;
    }
};
