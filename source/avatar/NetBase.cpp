// The networked object root: its function component lives as long as the object.
#include "avatar/NetBase.h"

#include "engine/core/EntityComponent.h"

NetBase::NetBase() : m_pFunctionComponent(std::make_unique<EntityComponent>())
{
    m_pFunctionComponent->SetName("NetObjectFunctions");
}

NetBase::~NetBase() = default;
