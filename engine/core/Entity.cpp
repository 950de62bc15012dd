// The object tree: ownership, lookups, removal, deferred deletion and the recursive calls that
// carry update, render and input down the tree.
#include "engine/core/Entity.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/ServerLogLimiter.h"
#include "engine/core/VariantList.h"
#include "engine/util/LayoutUtils.h"

#include <boost/bind/bind.hpp>

#include <algorithm>

namespace {

// The item of a filter's answer.
constexpr int kFilterAnswerIndex = 3;
constexpr uint32_t kFilterStop = 1;
constexpr uint32_t kFilterSkipChildren = 2;

bool NameEquals(const std::string& childName, const std::string& name)
{
    return childName == name;
}

bool NameStartsWith(const std::string& childName, const std::string& prefix)
{
    return childName.starts_with(prefix);
}

uint64_t g_refusedCount = 0;

// Refusals come from whatever fills a list, as often as a server likes: one line per parent and
// interval, each with the count of refusals so far.
void CountRefusal(const char* what, const std::string& parentName, const std::string& refusedName)
{
    static ServerLogLimiter limiter("Entity list full");
    ++g_refusedCount;
    if (!limiter.Allow(std::string_view(parentName), GetTick(TIMER_SYSTEM)))
        return;
    LogError("Entity \"%s\" holds %zu %s: \"%s\" refused (%llu refused so far)", parentName.c_str(),
             Entity::kMaxListSize, what, refusedName.c_str(), static_cast<unsigned long long>(g_refusedCount));
}

}  // namespace

uint64_t Entity::GetRefusedCount() { return g_refusedCount; }

Entity::Entity() : Entity(std::string()) {}

Entity::Entity(const std::string& name) : m_name(name)
{
    using boost::placeholders::_1;
    m_shared.GetFunction("OnDelete")->sig_function.connect(1, boost::bind(&Entity::OnDelete, this, _1));
}

Entity::~Entity()
{
    m_deletionSignal(this);
    RemoveAllEntities();
    // A component's OnRemove may remove others, so the live list is walked.
    for (size_t i = 0; i < m_components.size(); ++i)
        m_components[i]->OnRemove();
    while (!m_components.empty()) {
        EntityComponent* component = m_components.front();
        m_components.erase(m_components.begin());
        delete component;
    }
}

Entity* Entity::AddEntity(Entity* child)
{
    if (!child)
        return nullptr;
    if (m_children.size() >= kMaxListSize) {
        CountRefusal("children", m_name, child->m_name);
        delete child;
        return nullptr;
    }
    child->m_parent = this;
    m_children.push_back(child);
    child->OnAdded();
    return child;
}

EntityComponent* Entity::AddComponent(std::unique_ptr<EntityComponent> component)
{
    if (!component)
        return nullptr;
    if (m_components.size() >= kMaxListSize) {
        CountRefusal("components", m_name, component->GetName());
        return nullptr;
    }
    EntityComponent* added = component.release();
    added->OnAdd(this);
    m_components.push_back(added);
    return added;
}

void Entity::MoveChildToFront(Entity* child)
{
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    if (IsChildListDamaged() || found == m_children.end()) {
        LogError("Unable to find entity to remove");
        return;
    }
    std::rotate(m_children.begin(), found, found + 1);
}

void Entity::MoveChildToBack(Entity* child)
{
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    if (IsChildListDamaged() || found == m_children.end()) {
        LogError("Unable to find entity to remove");
        return;
    }
    std::rotate(found, found + 1, m_children.end());
}

void Entity::MoveChildTo(Entity* child, size_t index)
{
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    if (IsChildListDamaged() || found == m_children.end()) {
        LogError("Unable to find entity to move");
        return;
    }
    const auto to = m_children.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_children.size() - 1));
    if (to < found)
        std::rotate(to, found, found + 1);
    else
        std::rotate(found, found + 1, to + 1);
}

void Entity::MoveChildBehind(Entity* child, Entity* behind)
{
    const auto from = std::find(m_children.begin(), m_children.end(), child);
    const auto to = std::find(m_children.begin(), m_children.end(), behind);
    if (IsChildListDamaged() || from == m_children.end() || to == m_children.end()) {
        LogError("Unable to find entity to move");
        return;
    }
    if (from < to)
        std::rotate(from, from + 1, to);
    else if (to < from)
        std::rotate(to, from, from + 1);
}

void Entity::CollectDescendants(std::vector<Entity*>* out)
{
    if (!out || IsChildListDamaged())
        return;
    for (Entity* child : m_children) {
        out->push_back(child);
        child->CollectDescendants(out);
    }
}

CL_Vec2<float> Entity::GetPos2D()
{
    Variant* pos = m_shared.GetVarIfExists("pos2d");
    return pos ? pos->GetVector2() : CL_Vec2<float>(0.0f, 0.0f);
}

void AddPos2DOfAncestors(Entity* entity, CL_Vec2<float>* pos)
{
    if (!pos)
        return;
    for (; entity; entity = entity->GetParent())
        *pos += entity->GetPos2D();
}

Entity* Entity::GetEntityByName(const std::string& name)
{
    if (m_bTaggedForDeletion)
        return nullptr;
    if (m_name == name)
        return this;
    if (IsChildListDamaged())
        return nullptr;
    for (Entity* child : m_children) {
        if (Entity* found = child->GetEntityByName(name))
            return found;
    }
    return nullptr;
}

Entity* Entity::GetChildByName(const std::string& name) const
{
    if (IsChildListDamaged())
        return nullptr;
    for (Entity* child : m_children) {
        if (!child->m_bTaggedForDeletion && child->m_name == name)
            return child;
    }
    return nullptr;
}

EntityComponent* Entity::GetComponentByName(const std::string& name, bool searchParents)
{
    if (!IsComponentListDamaged()) {
        for (EntityComponent* component : m_components) {
            if (component->GetName() == name)
                return component;
        }
    }
    if (searchParents && m_parent)
        return m_parent->GetComponentByName(name, true);
    return nullptr;
}

void Entity::DestroyComponent(EntityComponent* component, bool runOnRemove)
{
    if (runOnRemove)
        component->OnRemove();
    // OnRemove may already have removed (and destroyed) the component itself.
    const auto found = std::find(m_components.begin(), m_components.end(), component);
    if (found == m_components.end())
        return;
    m_components.erase(found);
    delete component;
}

bool Entity::RemoveComponentByName(const std::string& name)
{
    if (IsComponentListDamaged())
        return false;
    for (EntityComponent* component : m_components) {
        if (component->GetName() == name) {
            DestroyComponent(component, true);
            return true;
        }
    }
    return false;
}

bool Entity::RemoveComponentByAddress(EntityComponent* component, bool runOnRemove)
{
    if (!component || IsComponentListDamaged())
        return false;
    if (std::find(m_components.begin(), m_components.end(), component) == m_components.end())
        return false;
    DestroyComponent(component, runOnRemove);
    return true;
}

bool Entity::RemoveChildrenWhere(bool (*matches)(const std::string&, const std::string&),
                                 const std::string& key, bool recursive, bool destroyNow)
{
    if (IsChildListDamaged())
        return false;
    bool any = false;
    // Destroying a child may remove others, so the live list is walked by position.
    for (size_t i = 0; i < m_children.size();) {
        Entity* child = m_children[i];
        if (!matches(child->m_name, key)) {
            if (recursive && child->RemoveChildrenWhere(matches, key, recursive, destroyNow))
                any = true;
            ++i;
            continue;
        }
        any = true;
        if (!destroyNow) {
            child->TagForDeletion();
            ++i;
            continue;
        }
        m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(i));
        delete child;
    }
    return any;
}

bool Entity::RemoveEntityByName(const std::string& name, bool recursive)
{
    return RemoveChildrenWhere(NameEquals, name, recursive, false);
}

bool Entity::RemoveEntitiesByNameNow(const std::string& name, bool recursive)
{
    return RemoveChildrenWhere(NameEquals, name, recursive, true);
}

bool Entity::RemoveEntitiesByPrefixNow(const std::string& prefix, bool recursive)
{
    return RemoveChildrenWhere(NameStartsWith, prefix, recursive, true);
}

bool Entity::RemoveEntityByAddress(Entity* child, bool destroy)
{
    if (IsChildListDamaged())
        return false;
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found == m_children.end())
        return false;
    m_children.erase(found);
    if (destroy)
        delete child;
    return true;
}

// Every child is destroyed, also from a list long enough to count as damaged: leaving those alive
// would leak the whole subtree.
void Entity::RemoveAllEntities()
{
    while (!m_children.empty()) {
        Entity* child = m_children.front();
        // A child listed twice is destroyed once; its other entries are only unlinked.
        std::erase(m_children, child);
        delete child;
    }
}

void Entity::TagForDeletion()
{
    if (m_bTaggedForDeletion)
        return;
    m_bTaggedForDeletion = true;
    VariantList list = VariantListFromOne(VariantFromEntity(this));
    GetMessageManager()->CallEntityFunction(this, 0, "OnDelete", &list, GetTiming());
}

void Entity::DeleteNow()
{
    OnDelete(nullptr);
}

void Entity::OnDelete(VariantList*)
{
    if (!m_parent) {
        delete this;
        return;
    }
    std::vector<Entity*>& siblings = m_parent->m_children;
    const auto found = std::find(siblings.begin(), siblings.end(), this);
    if (m_parent->IsChildListDamaged() || found == siblings.end())
        return;
    siblings.erase(found);
    delete this;
}

void Entity::CallFunctionRecursively(const std::string& name, VariantList* list)
{
    m_shared.CallFunctionIfExists(name, list);
    if (IsChildListDamaged())
        return;
    const std::vector<Entity*> children = m_children;
    for (Entity* child : children)
        child->CallFunctionRecursively(name, list);
}

void Entity::CallFunctionRecursivelyWithUpdatedVar(const std::string& name, VariantList* list,
                                                   const std::string& varName, int index,
                                                   int operation, Collected* collector)
{
    if (!list || index < 0 || index >= VariantList::kSize)
        return;

    bool filterRan = false;
    if (m_filterCount > 0) {
        if (FunctionObject* filter = m_shared.GetFunctionIfExists("Filter" + name)) {
            list->Get(kFilterAnswerIndex).SetUint32(0);
            filter->Call(list);
            if (list->Get(kFilterAnswerIndex).GetUint32() == kFilterStop) {
                m_shared.CallFunctionIfExists("Post" + name, list);
                return;
            }
            filterRan = true;
        }
    }

    Variant& pos = list->Get(index);
    const CL_Vec2<float> remembered = pos.GetVector2();

    if (operation == VAR_OP_ADD_ALIGNED || operation == VAR_OP_SUBTRACT_ALIGNED) {
        if (!m_pSize2d) {
            m_pAlignment = m_shared.GetVarWithDefault("alignment", VariantFromUint32(0));
            m_pSize2d = m_shared.GetVarWithDefault("size2d", VariantFromVector2({0.0f, 0.0f}));
            m_shared.GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}));
        }
        const uint32_t alignment = m_pAlignment->GetUint32();
        if (alignment != 0) {
            const CL_Vec2<float> offset = GetAlignmentOffset(alignment, m_pSize2d->GetVector2());
            pos.SetVector2(operation == VAR_OP_ADD_ALIGNED ? pos.GetVector2() - offset
                                                           : pos.GetVector2() + offset);
        }
    }

    if (collector)
        collector->emplace_back(this, pos.GetVector2());
    else
        m_shared.CallFunctionIfExists(name, list);

    // Looked up after the call: the handler may have deleted or replaced the variable.
    Variant* var = m_shared.GetVarIfExists(varName);
    const bool varIsVector = var && var->GetType() == kVariantVector2;
    if (varIsVector) {
        switch (operation) {
        case VAR_OP_ADD:
        case VAR_OP_ADD_ALIGNED: pos.SetVector2(pos.GetVector2() + var->GetVector2()); break;
        case VAR_OP_SUBTRACT:
        case VAR_OP_SUBTRACT_ALIGNED: pos.SetVector2(pos.GetVector2() - var->GetVector2()); break;
        default: LogError("CallFunctionRecursivelyWithUpdatedVar: Bad op"); break;
        }
    } else if (var) {
        LogError("Don't know how to add this type");
    }

    if (!filterRan || list->Get(kFilterAnswerIndex).GetUint32() != kFilterSkipChildren) {
        const std::vector<Entity*> children = m_children;
        for (Entity* child : children)
            child->CallFunctionRecursivelyWithUpdatedVar(name, list, varName, index, operation, collector);
    }

    if (varIsVector)
        pos.SetVector2(remembered);
    if (m_filterCount > 0)
        m_shared.CallFunctionIfExists("Post" + name, list);
}

void Entity::CallFunctionRecursivelyWithUpdatedVarReverse(const std::string& name, VariantList* list,
                                                          const std::string& varName, int index,
                                                          int operation)
{
    if (!list || index < 0 || index >= VariantList::kSize)
        return;
    Collected collected;
    CallFunctionRecursivelyWithUpdatedVar(name, list, varName, index, operation, &collected);

    Variant& pos = list->Get(index);
    const CL_Vec2<float> remembered = pos.GetVector2();
    for (auto entry = collected.rbegin(); entry != collected.rend(); ++entry) {
        pos.SetVector2(entry->second);
        entry->first->m_shared.CallFunctionIfExists(name, list);
    }
    pos.SetVector2(remembered);
}

void Entity::EnableRecreate()
{
    using boost::placeholders::_1;
    if (BaseApp* app = GetBaseApp())
        m_recreateConnection = app->RecreateSignal.connect(1, boost::bind(&Entity::PostRecreateSelf, this));
    m_shared.GetFunction("RecreateSelf")->sig_function.connect(1, boost::bind(&Entity::OnRecreateSelf, this, _1));
}

void Entity::DisableRecreate()
{
    m_recreateConnection.disconnect();
}

void Entity::PostRecreateSelf()
{
    GetMessageManager()->CallEntityFunction(this, 0, "RecreateSelf", nullptr, GetTiming());
}

void Entity::OnRecreateSelf(VariantList*)
{
    GetMessageManager()->CallEntityFunction(this, 0, "OnDelete", nullptr, GetTiming());
    Recreate();
}
