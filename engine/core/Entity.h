// A node of the engine's object tree. An entity has a name (not unique), owned children in draw
// order, owned components and a VariantDB of variables ("pos2d", "size2d", ...) and function
// objects ("OnRender", "OnUpdate", "OnInput", "OnDelete", ...). Frame work reaches entities as
// calls of named function objects spread down the tree by the recursive calls below.
//
// A child or component list of kDamagedListSize entries or more counts as damaged: lookups,
// moves, removals and the plain recursive call then act as if it were empty. Such a list could never
// be searched or emptied again, so no list is let grow that long: a list of kMaxListSize entries
// refuses the next child or component, which is destroyed at once (see AddEntity).
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/VariantDB.h"

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>
#include <boost/signals2/trackable.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class VariantList;

class Entity : public boost::signals2::trackable {
public:
    static constexpr size_t kDamagedListSize = 1000;
    // The most entries a child or component list takes.
    static constexpr size_t kMaxListSize = kDamagedListSize - 1;
    // Children and components refused by full lists since the program started (game thread only).
    static uint64_t GetRefusedCount();

    // Operations of the recursive call with an updated variable.
    enum eVarOperation : int {
        VAR_OP_ADD = 0,
        VAR_OP_SUBTRACT = 1,
        VAR_OP_ADD_ALIGNED = 2,       // add, less the entity's alignment offset (render pass)
        VAR_OP_SUBTRACT_ALIGNED = 3,  // subtract, plus the alignment offset (input pass)
    };

    using DeletionSignal = boost::signals2::signal<void(Entity*)>;
    // Entities collected by a recursive call, with the value of the updated item at each.
    using Collected = std::vector<std::pair<Entity*, CL_Vec2<float>>>;

    Entity();
    explicit Entity(const std::string& name);
    // Fires the deletion signal, destroys the children, then runs OnRemove on every component
    // before destroying them.
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // Called by AddEntity once the entity is linked under its parent.
    virtual void OnAdded() {}
    // Called when the entity's "RecreateSelf" runs: a class that supports it builds a new
    // instance of itself under its own parent.
    virtual void Recreate() {}

    void SetName(const std::string& name) { m_name = name; }
    std::string GetName() const { return m_name; }
    Entity* GetParent() const { return m_parent; }
    const std::vector<Entity*>& GetChildren() const { return m_children; }
    const std::vector<EntityComponent*>& GetComponents() const { return m_components; }
    bool IsTaggedForDeletion() const { return m_bTaggedForDeletion; }
    // The kind of GUI element the entity is, set by the GUI's creation functions (1 text button,
    // 3 check box, 4 text box, 6 image button) and read by the code that walks built screens; 0
    // for anything else.
    int32_t GetKindTag() const { return m_kindTag; }
    void SetKindTag(int32_t kind) { m_kindTag = kind; }

    // The entity's own variables and function objects.
    VariantDB* GetShared() { return &m_shared; }
    Variant* GetVar(const std::string& name) { return m_shared.GetVar(name); }
    Variant* GetVarWithDefault(const std::string& name, const Variant& defaultValue)
    {
        return m_shared.GetVarWithDefault(name, defaultValue);
    }
    FunctionObject* GetFunction(const std::string& name) { return m_shared.GetFunction(name); }

    // Emitted with the entity as the first step of its destruction.
    DeletionSignal& GetDeletionSignal() { return m_deletionSignal; }

    // The filter components (input filter, render scissor) count themselves here; the recursive
    // call with an updated variable asks an entity with a positive count for its filter.
    void IncrementFilterCount() { ++m_filterCount; }
    void DecrementFilterCount() { --m_filterCount; }
    int32_t GetFilterCount() const { return m_filterCount; }

    // Takes ownership of `child`, appends it and runs its OnAdded; returns it. A null child
    // changes nothing and gives null.
    // A full child list (kMaxListSize) refuses the child, with a log line at a limited rate: the
    // child is destroyed at once (its deletion signal fires) and the result is null. So a caller
    // checks the result and builds nothing on a refused child; the pointer it passed in is dead.
    Entity* AddEntity(Entity* child);
    // Takes ownership; runs the component's OnAdd before appending it. Null gives null.
    // A full component list refuses the component the same way: it is destroyed at once, never
    // having had an entity, and the result is null.
    EntityComponent* AddComponent(std::unique_ptr<EntityComponent> component);
    template <class T>
    T* AddComponent(std::unique_ptr<T> component)
    {
        return static_cast<T*>(AddComponent(std::unique_ptr<EntityComponent>(std::move(component))));
    }

    // First in the list is visited first: drawn first and offered input last.
    void MoveChildToFront(Entity* child);
    void MoveChildToBack(Entity* child);
    // Moves the child to `index` in the list (the last place when beyond it), the others keeping
    // their order.
    void MoveChildTo(Entity* child, size_t index);
    // Places `child` right before its sibling `behind`: drawn just under it, offered input just after it.
    void MoveChildBehind(Entity* child, Entity* behind);
    // Appends every descendant, depth first, each before its own children.
    void CollectDescendants(std::vector<Entity*>* out);
    // "pos2d", or (0, 0) when the entity has none; never creates it.
    CL_Vec2<float> GetPos2D();

    // Depth-first search by exact name, this entity first. An entity tagged for deletion matches
    // nothing and is not searched below.
    Entity* GetEntityByName(const std::string& name);
    // The first direct child with that exact name that is not tagged for deletion; null when none
    // (or the child list counts as damaged).
    Entity* GetChildByName(const std::string& name) const;
    // The first component of that name here, then (when asked) in the parent and up to the root.
    // A component never named matches "".
    EntityComponent* GetComponentByName(const std::string& name, bool searchParents = false);

    // Runs OnRemove on the first component of that name, then destroys it.
    bool RemoveComponentByName(const std::string& name);
    // Removes and destroys that component (running OnRemove first when asked).
    bool RemoveComponentByAddress(EntityComponent* component, bool runOnRemove = true);
    // Tags every child of that name for deletion; with `recursive`, the children that do not match
    // are searched the same way. True when any was tagged.
    bool RemoveEntityByName(const std::string& name, bool recursive = true);
    // The same walk, destroying each match at once.
    bool RemoveEntitiesByNameNow(const std::string& name, bool recursive = true);
    // The same as RemoveEntitiesByNameNow for names that begin with `prefix` ("" matches all).
    bool RemoveEntitiesByPrefixNow(const std::string& prefix, bool recursive = true);
    // Unlinks the child (which keeps its parent reference) and destroys it when asked.
    bool RemoveEntityByAddress(Entity* child, bool destroy = true);
    // Destroys every child once and empties the list.
    void RemoveAllEntities();

    // Deferred deletion: the first call posts the entity's "OnDelete" through the message
    // manager; from then on the entity and its subtree are not found by name.
    void TagForDeletion();
    // Runs OnDelete at once.
    void DeleteNow();
    // The handler of the entity's "OnDelete": unlinks it from its parent and destroys it (or just
    // destroys it when it has no parent). An entity its parent does not list lives on.
    void OnDelete(VariantList* list);

    // Calls the function object `name` (when it exists) here, then in each child of a copy of the
    // child list, depth first. `list` may be null.
    void CallFunctionRecursively(const std::string& name, VariantList* list);
    // The render and input walk: carries the 2-D vector in item `index` of the list down the tree,
    // updating it with each entity's variable `varName` by `operation`, and calls `name` at each
    // entity (or collects the entity and the item's value when given a collector). Entities with
    // filters are asked first through "Filter" + name and told afterwards through "Post" + name.
    void CallFunctionRecursivelyWithUpdatedVar(const std::string& name, VariantList* list,
                                               const std::string& varName, int index, int operation,
                                               Collected* collector = nullptr);
    // The same walk, but the functions are called afterwards from the last collected entity to the
    // first, so the entity drawn last sees the event first.
    void CallFunctionRecursivelyWithUpdatedVarReverse(const std::string& name, VariantList* list,
                                                      const std::string& varName, int index,
                                                      int operation);

    // Re-creates the entity after every new window and render device: posts "RecreateSelf",
    // which posts "OnDelete" and calls Recreate.
    void EnableRecreate();
    void DisableRecreate();

private:
    // The engine's tests fill a list past kMaxListSize to check the rule for damaged lists.
    friend class EntityTestAccess;

    bool IsChildListDamaged() const { return m_children.size() >= kDamagedListSize; }
    bool IsComponentListDamaged() const { return m_components.size() >= kDamagedListSize; }
    void DestroyComponent(EntityComponent* component, bool runOnRemove);
    // The shared walk of the three RemoveEntit... operations.
    bool RemoveChildrenWhere(bool (*matches)(const std::string& childName, const std::string& key),
                             const std::string& key, bool recursive, bool destroyNow);
    void OnRecreateSelf(VariantList* list);
    void PostRecreateSelf();

    DeletionSignal m_deletionSignal;
    std::string m_name;
    std::vector<Entity*> m_children;
    std::vector<EntityComponent*> m_components;
    VariantDB m_shared;
    Entity* m_parent = nullptr;
    bool m_bTaggedForDeletion = false;
    int32_t m_filterCount = 0;
    int32_t m_kindTag = 0;
    // "size2d" and "alignment", fetched by the first aligned walk.
    Variant* m_pSize2d = nullptr;
    Variant* m_pAlignment = nullptr;
    boost::signals2::scoped_connection m_recreateConnection;
};

// Adds the "pos2d" of the entity and of each of its ancestors to `pos` (not cleared first).
void AddPos2DOfAncestors(Entity* entity, CL_Vec2<float>* pos);
