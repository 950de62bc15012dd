// The component base: naming, attachment and the "OnDelete" notice.
#include "engine/core/EntityComponent.h"

#include "engine/core/VariantList.h"

EntityComponent::~EntityComponent()
{
    if (!m_parent)
        EntityComponent::OnRemove();
}

void EntityComponent::OnAdd(Entity* entity)
{
    m_parent = entity;
}

void EntityComponent::OnRemove()
{
    FunctionObject* onDelete = m_shared.GetFunctionIfExists("OnDelete");
    if (!onDelete)
        return;
    VariantList list = VariantListFromOne(VariantFromComponent(this));
    onDelete->Call(&list);
}

void EntityComponent::SetName(const std::string& name)
{
    m_name = name;
}

std::string EntityComponent::GetName() const
{
    return m_name;
}
