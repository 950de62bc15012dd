// A queued message and the watch on its targets.
#include "engine/core/Message.h"

#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/MessageManager.h"

#include <boost/bind/bind.hpp>

Message::Message(uint32_t messageClass, uint32_t timing, uint32_t type)
    : m_type(type), m_timing(timing), m_class(messageClass)
{
}

Message::Message(const Message& other)
    : boost::signals2::trackable(other), m_type(other.m_type), m_timing(other.m_timing),
      m_class(other.m_class), m_parm1(other.m_parm1), m_parm2(other.m_parm2), m_parm3(other.m_parm3),
      m_parm4(other.m_parm4), m_deliveryTime(other.m_deliveryTime), m_variant(other.m_variant),
      m_parms(other.m_parms), m_varName(other.m_varName), m_stringParm(other.m_stringParm),
      m_staticFunction(other.m_staticFunction), m_componentToAdd(other.m_componentToAdd), m_share(other.m_share)
{
    SetTargetEntity(other.m_pTargetEntity);
    if (other.m_componentWatch.connected())
        SetTargetComponent(other.m_pTargetComponent);
}

Message::~Message() = default;

void Message::SetDeliveryTime(uint32_t delay)
{
    m_deliveryTime = delay + GetMessageManager()->GetTick(m_timing);
}

void Message::SetVariantList(const VariantList* list)
{
    if (list)
        m_parms = *list;
}

void Message::SetTargetEntity(Entity* entity)
{
    m_pTargetEntity = entity;
    if (!entity)
        return;
    using boost::placeholders::_1;
    entity->GetDeletionSignal().connect(boost::bind(&Message::OnTargetEntityDeleted, this, _1));
}

void Message::SetTargetComponent(EntityComponent* component)
{
    m_pTargetComponent = component;
    if (!component)
        return;
    using boost::placeholders::_1;
    m_componentWatch = component->GetFunction("OnDelete")->sig_function.connect(
        boost::bind(&Message::OnTargetComponentDeleted, this, _1));
}

void Message::SetComponentToAdd(std::unique_ptr<EntityComponent> component)
{
    SetTargetComponent(component.get());
    m_componentToAdd = std::make_shared<PendingComponent>(PendingComponent{std::move(component)});
}

std::unique_ptr<EntityComponent> Message::TakeComponentToAdd()
{
    if (!m_componentToAdd)
        return nullptr;
    m_pTargetComponent = nullptr;
    return std::move(m_componentToAdd->component);
}

void Message::ClearTargets()
{
    m_pTargetEntity = nullptr;
    m_pTargetComponent = nullptr;
}

void Message::ForgetVanishedComponent()
{
    if (m_pTargetComponent && !m_componentWatch.connected())
        ClearTargets();
}

void Message::OnTargetEntityDeleted(Entity*)
{
    ClearTargets();
}

void Message::OnTargetComponentDeleted(VariantList*)
{
    ClearTargets();
}
