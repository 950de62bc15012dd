// Queuing, ordering and delivering delayed messages.
#include "engine/core/MessageManager.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"

#include <cstring>

MessageManager::~MessageManager()
{
    RemoveAllMessages();
}

uint32_t MessageManager::GetTick(uint32_t timing) const
{
    if (m_tickSource)
        return m_tickSource(timing);
    return ::GetTick(timing == TIMER_GAME ? TIMER_GAME : TIMER_SYSTEM);
}

Message& MessageManager::Start(uint32_t messageClass, uint32_t type, uint32_t timing)
{
    m_pStarted = &ListFor(timing);
    return m_pStarted->emplace_back(messageClass, timing, type);
}

void MessageManager::Queue(uint32_t delayMs)
{
    const auto message = std::prev(m_pStarted->end());
    message->SetDeliveryTimeAbsolute(delayMs + GetTick(message->GetTiming()));
    InsertSorted(*m_pStarted, message);
}

// The place is after every message due no later, searched from both ends a step at a time: most new
// messages are due after those queued and are placed at once from the back, and one due at once
// behind a flood of delayed ones is found as quickly from the front.
void MessageManager::InsertSorted(MessageList& list, MessageList::iterator message)
{
    const uint32_t due = message->GetDeliveryTime();
    auto fromBack = message;
    auto fromFront = list.begin();
    while (fromBack != list.begin() && std::prev(fromBack)->GetDeliveryTime() > due) {
        --fromBack;
        if (fromFront == message || fromFront->GetDeliveryTime() > due) {
            fromBack = fromFront;
            break;
        }
        ++fromFront;
    }
    list.splice(fromBack, list, message);
}

Message& MessageManager::StartTargeted(uint32_t type, Entity* entity, EntityComponent* component,
                                       const std::string& name, uint32_t timing)
{
    Message& message = Start(MESSAGE_CLASS_ENTITY, type, timing);
    message.SetTargetEntity(entity);
    message.SetTargetComponent(component);
    message.SetVarName(name);
    return message;
}

void MessageManager::SetEntityVariable(Entity* entity, uint32_t delayMs, const std::string& varName,
                                       const Variant& value, uint32_t timing)
{
    StartTargeted(MESSAGE_TYPE_SET_ENTITY_VARIANT, entity, nullptr, varName, timing).SetVariant(value);
    Queue(delayMs);
}

void MessageManager::SetComponentVariable(EntityComponent* component, uint32_t delayMs,
                                          const std::string& varName, const Variant& value,
                                          uint32_t timing)
{
    StartTargeted(MESSAGE_TYPE_SET_ENTITY_VARIANT, nullptr, component, varName, timing).SetVariant(value);
    Queue(delayMs);
}

void MessageManager::CallEntityFunction(Entity* entity, uint32_t delayMs, const std::string& functionName,
                                        const VariantList* list, uint32_t timing)
{
    StartTargeted(MESSAGE_TYPE_CALL_ENTITY_FUNCTION, entity, nullptr, functionName, timing).SetVariantList(list);
    Queue(delayMs);
}

void MessageManager::CallComponentFunction(EntityComponent* component, uint32_t delayMs,
                                           const std::string& functionName, const VariantList* list,
                                           uint32_t timing, std::shared_ptr<const void> share)
{
    Message& message = StartTargeted(MESSAGE_TYPE_CALL_ENTITY_FUNCTION, nullptr, component, functionName, timing);
    message.SetVariantList(list);
    message.SetShare(std::move(share));
    Queue(delayMs);
}

void MessageManager::CallComponentFunctionByName(Entity* entity, const std::string& componentName,
                                                 uint32_t delayMs, const std::string& functionName,
                                                 const VariantList* list, uint32_t timing)
{
    Message& message =
        StartTargeted(MESSAGE_TYPE_CALL_COMPONENT_FUNCTION_BY_NAME, entity, nullptr, functionName, timing);
    message.SetStringParm(componentName);
    message.SetVariantList(list);
    Queue(delayMs);
}

void MessageManager::PostAddComponent(Entity* entity, uint32_t delayMs,
                                      std::unique_ptr<EntityComponent> component, uint32_t timing)
{
    StartTargeted(MESSAGE_TYPE_ADD_COMPONENT, entity, nullptr, std::string(), timing)
        .SetComponentToAdd(std::move(component));
    Queue(delayMs);
}

void MessageManager::CallStaticFunction(StaticFunction function, uint32_t delayMs, const VariantList* list,
                                        uint32_t timing)
{
    Message& message = Start(MESSAGE_CLASS_ENTITY, MESSAGE_TYPE_CALL_STATIC_FUNCTION, timing);
    message.SetStaticFunction(function);
    message.SetVariantList(list);
    Queue(delayMs);
}

void MessageManager::SendGUIString(uint32_t type, const std::string& text, uint32_t delayMs, uint32_t timing,
                                   std::shared_ptr<const void> share)
{
    Message& message = Start(MESSAGE_CLASS_GUI, type, timing);
    message.SetVarName(text);
    message.SetShare(std::move(share));
    Queue(delayMs);
}

void MessageManager::SendGUIVariant(uint32_t type, const Variant& value, uint32_t delayMs, uint32_t timing)
{
    Start(MESSAGE_CLASS_GUI, type, timing).SetVariant(value);
    Queue(delayMs);
}

void MessageManager::SendInputEvent(uint32_t type, float x, float y, uint32_t delayMs, uint32_t timing)
{
    SendInputEventEx(type, x, y, 0, 0, delayMs, timing);
}

void MessageManager::SendInputEventWithParm(uint32_t type, float x, float y, uint32_t parm3,
                                            uint32_t delayMs, uint32_t timing)
{
    SendInputEventEx(type, x, y, parm3, 0, delayMs, timing);
}

void MessageManager::SendInputEventEx(uint32_t type, float x, float y, uint32_t parm3, uint32_t parm4,
                                      uint32_t delayMs, uint32_t timing)
{
    Message& message = Start(MESSAGE_CLASS_INPUT, type, timing);
    message.SetParm1(x);
    message.SetParm2(y);
    message.SetParm3(parm3);
    message.SetParm4(parm4);
    Queue(delayMs);
}

void MessageManager::SendInputEventWithText(uint32_t type, float x, float y, uint32_t parm3,
                                            const std::string& text, uint32_t delayMs, uint32_t timing)
{
    Message& message = Start(MESSAGE_CLASS_INPUT, type, timing);
    message.SetParm1(x);
    message.SetParm2(y);
    message.SetParm3(parm3);
    message.SetStringParm(text);
    Queue(delayMs);
}

void MessageManager::SendInputVariant(uint32_t type, const Variant& value, uint32_t delayMs)
{
    Start(MESSAGE_CLASS_INPUT, type, TIMER_SYSTEM).SetVariant(value);
    Queue(delayMs);
}

void MessageManager::Add(const Message& message)
{
    MessageList& list = ListFor(message.GetTiming());
    list.emplace_back(message);
    InsertSorted(list, std::prev(list.end()));
}

void MessageManager::Update()
{
    const BaseApp* app = GetBaseApp();
    if (!IsBaseAppAlive() || !app || !app->IsInitialized())
        return;
    DeliverDue(m_systemList, TIMER_SYSTEM);
    DeliverDue(m_gameList, TIMER_GAME);
}

// The message being delivered is first taken out of its list, so whatever the delivery removes or
// queues, that message is destroyed exactly once, afterwards, and no other message in its place.
// Messages queued during delivery that are already due are delivered in this same pass.
void MessageManager::DeliverDue(MessageList& list, uint32_t timing)
{
    while (!list.empty() && list.front().GetDeliveryTime() <= GetTick(timing)) {
        MessageList delivering;
        delivering.splice(delivering.begin(), list, list.begin());
        Deliver(delivering.front());
    }
}

void MessageManager::Deliver(Message& message)
{
    if (message.GetClass() != MESSAGE_CLASS_ENTITY) {
        if (BaseApp* app = GetBaseApp())
            app->OnMessage(message);
        return;
    }
    message.ForgetVanishedComponent();
    if (message.GetTargetComponent()) {
        DeliverToComponent(message);
        return;
    }
    if (message.GetTargetEntity()) {
        DeliverToEntity(message);
        return;
    }
    // Neither target: a static call, or a message whose target was deleted while it waited.
    if (message.GetType() == MESSAGE_TYPE_CALL_STATIC_FUNCTION && message.GetStaticFunction())
        message.GetStaticFunction()(&message.GetVariantList());
}

void MessageManager::DeliverToComponent(Message& message)
{
    EntityComponent* component = message.GetTargetComponent();
    switch (message.GetType()) {
    case MESSAGE_TYPE_SET_ENTITY_VARIANT: component->GetVar(message.GetVarName())->Set(message.GetVariant()); break;
    case MESSAGE_TYPE_CALL_ENTITY_FUNCTION:
        component->GetShared()->CallFunctionIfExists(message.GetVarName(), &message.GetVariantList());
        break;
    case MESSAGE_TYPE_ADD_COMPONENT: {
        std::unique_ptr<EntityComponent> toAdd = message.TakeComponentToAdd();
        if (Entity* entity = message.GetTargetEntity())
            entity->AddComponent(std::move(toAdd));
        break;
    }
    default: LogError("Message delivery error"); break;
    }
}

void MessageManager::DeliverToEntity(Message& message)
{
    Entity* entity = message.GetTargetEntity();
    switch (message.GetType()) {
    case MESSAGE_TYPE_SET_ENTITY_VARIANT: entity->GetVar(message.GetVarName())->Set(message.GetVariant()); break;
    case MESSAGE_TYPE_CALL_ENTITY_FUNCTION:
        entity->GetFunction(message.GetVarName())->Call(&message.GetVariantList());
        break;
    case MESSAGE_TYPE_CALL_COMPONENT_FUNCTION_BY_NAME: {
        EntityComponent* component = entity->GetComponentByName(message.GetStringParm());
        if (!component) {
            LogMessage("Warning: Entity %s doesn't have a component named %s to call %s on",
                       entity->GetName().c_str(), message.GetStringParm().c_str(),
                       message.GetVarName().c_str());
            break;
        }
        component->GetFunction(message.GetVarName())->Call(&message.GetVariantList());
        break;
    }
    case MESSAGE_TYPE_ADD_COMPONENT: entity->RemoveComponentByName(message.GetVarName()); break;
    case MESSAGE_TYPE_CALL_ENTITY_FUNCTION_RECURSIVELY: {
        const std::string name = message.GetVarName();
        entity->CallFunctionRecursively(name, &message.GetVariantList());
        break;
    }
    default: LogError("Message delivery error"); break;
    }
}

void MessageManager::RemoveMessagesByName(const std::string& name, uint32_t timing)
{
    MessageList& list = timing != 0 ? m_gameList : m_systemList;
    list.remove_if([&](const Message& message) { return message.GetVarName() == name; });
}

void MessageManager::RemoveEntityMessages(Entity* entity)
{
    if (!entity)
        return;
    const auto targets = [&](const Message& message) { return message.GetTargetEntity() == entity; };
    m_gameList.remove_if(targets);
    m_systemList.remove_if(targets);
}

void MessageManager::RemoveComponentMessages(EntityComponent* component)
{
    if (!component)
        return;
    const auto targets = [&](const Message& message) { return message.GetTargetComponent() == component; };
    m_gameList.remove_if(targets);
    m_systemList.remove_if(targets);
}

void MessageManager::RemoveMessagesSharing(const std::shared_ptr<const void>& share)
{
    const auto holds = [&](const Message& message) { return message.HoldsShare(share.get()); };
    m_gameList.remove_if(holds);
    m_systemList.remove_if(holds);
}

void MessageManager::RemoveAllMessages()
{
    m_systemList.clear();
    m_gameList.clear();
}

MessageManager* GetMessageManager()
{
    static MessageManager manager;
    return &manager;
}

uint32_t GetInputMessageType(VariantList* list)
{
    uint32_t value = 0;
    if (!list)
        return value;
    std::memcpy(&value, list->Get(0).GetValueBytes(), sizeof(value));
    return value;
}

float GetInputMessageIntAsFloat(VariantList* list)
{
    int32_t value = 0;
    if (!list)
        return 0.0f;
    std::memcpy(&value, list->Get(2).GetValueBytes(), sizeof(value));
    return static_cast<float>(value);
}
