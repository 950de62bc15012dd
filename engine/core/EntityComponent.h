// Base of every component: a unit of behaviour attached to one entity. A component keeps its own
// VariantDB (its settings), reads and writes its entity's variables, and connects its handlers to
// its entity's function objects ("OnRender", "OnUpdate", "OnInput", ...). Slots bound to a
// component disconnect when it is destroyed.
#pragma once

#include "engine/core/VariantDB.h"

#include <boost/signals2/trackable.hpp>

#include <string>

class Entity;

class EntityComponent : public boost::signals2::trackable {
public:
    EntityComponent() = default;
    // A component that never got an entity still runs OnRemove here, so its "OnDelete" runs.
    virtual ~EntityComponent();
    EntityComponent(const EntityComponent&) = delete;
    EntityComponent& operator=(const EntityComponent&) = delete;

    // Called by Entity::AddComponent before the component is in the entity's list. Subclasses call
    // the base first, then fetch their variables and connect their handlers.
    virtual void OnAdd(Entity* entity);
    // Undoes the set-up; the base calls the component's own "OnDelete" with item 0 = this component.
    // Subclasses undo their own work and end by calling the base.
    virtual void OnRemove();

    void SetName(const std::string& name);
    // Empty when never named.
    std::string GetName() const;
    Entity* GetParent() const { return m_parent; }
    // The component's own variables and function objects.
    VariantDB* GetShared() { return &m_shared; }
    Variant* GetVar(const std::string& name) { return m_shared.GetVar(name); }
    Variant* GetVarWithDefault(const std::string& name, const Variant& defaultValue)
    {
        return m_shared.GetVarWithDefault(name, defaultValue);
    }
    FunctionObject* GetFunction(const std::string& name) { return m_shared.GetFunction(name); }

private:
    std::string m_name;
    Entity* m_parent = nullptr;
    VariantDB m_shared;
};
