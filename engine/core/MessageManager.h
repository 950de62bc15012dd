// The engine's queue of delayed work: set a variable, call a function object of an entity or a
// component, call a plain function, add or remove a component, or hand a system request or an
// input event to the application, a number of milliseconds from now. Messages wait in one of two
// lists ordered by delivery time, one per clock: the game timer (which stands still while the game
// is paused) and the system timer. Game thread only.
#pragma once

#include "engine/core/Message.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

class Entity;
class EntityComponent;
class Variant;
class VariantList;

class MessageManager {
public:
    // The current tick in milliseconds of the given timer (TIMER_GAME or TIMER_SYSTEM).
    using TickSource = std::function<uint32_t(uint32_t timing)>;

    MessageManager() = default;
    ~MessageManager();
    MessageManager(const MessageManager&) = delete;
    MessageManager& operator=(const MessageManager&) = delete;

    // Where the ticks come from: the application's game timer unless a source is set (tests drive
    // time with one). An empty source puts the application's ticks back.
    void SetTickSource(TickSource source) { m_tickSource = std::move(source); }
    uint32_t GetTick(uint32_t timing) const;

    // Posting. Texts, Variants and lists are copied; a null list leaves the message's list unset.
    // A timing of TIMER_GAME selects the game timer, anything else the system timer.
    void SetEntityVariable(Entity* entity, uint32_t delayMs, const std::string& varName,
                           const Variant& value, uint32_t timing);
    void SetComponentVariable(EntityComponent* component, uint32_t delayMs, const std::string& varName,
                              const Variant& value, uint32_t timing);
    void CallEntityFunction(Entity* entity, uint32_t delayMs, const std::string& functionName,
                            const VariantList* list, uint32_t timing);
    // `share` (when given) is held by the waiting message and its copies until it is delivered or
    // removed, so a poster counts its waiting messages by the share's use count.
    void CallComponentFunction(EntityComponent* component, uint32_t delayMs,
                               const std::string& functionName, const VariantList* list,
                               uint32_t timing, std::shared_ptr<const void> share = nullptr);
    void CallComponentFunctionByName(Entity* entity, const std::string& componentName, uint32_t delayMs,
                                     const std::string& functionName, const VariantList* list,
                                     uint32_t timing);
    // The manager holds the component until it is added; one whose entity is gone by then is
    // destroyed.
    void PostAddComponent(Entity* entity, uint32_t delayMs, std::unique_ptr<EntityComponent> component,
                          uint32_t timing);
    void CallStaticFunction(StaticFunction function, uint32_t delayMs, const VariantList* list,
                            uint32_t timing);
    // `share` as for CallComponentFunction.
    void SendGUIString(uint32_t type, const std::string& text, uint32_t delayMs, uint32_t timing,
                       std::shared_ptr<const void> share = nullptr);
    void SendGUIVariant(uint32_t type, const Variant& value, uint32_t delayMs, uint32_t timing);
    void SendInputEvent(uint32_t type, float x, float y, uint32_t delayMs, uint32_t timing);
    void SendInputEventWithParm(uint32_t type, float x, float y, uint32_t parm3, uint32_t delayMs,
                                uint32_t timing);
    void SendInputEventEx(uint32_t type, float x, float y, uint32_t parm3, uint32_t parm4,
                          uint32_t delayMs, uint32_t timing);
    void SendInputEventWithText(uint32_t type, float x, float y, uint32_t parm3, const std::string& text,
                                uint32_t delayMs, uint32_t timing);
    // Always on the system timer.
    void SendInputVariant(uint32_t type, const Variant& value, uint32_t delayMs);

    // Queues a copy of a message built by the caller, whose delivery time the caller has set. The
    // component of an add-component message goes with the copy (see Message's copy constructor).
    void Add(const Message& message);

    // Delivers every message that is due: the whole system-timer list first, then the game-timer
    // list. Nothing happens until the application is alive and initialised.
    void Update();

    // Removes the messages named `name` from the game-timer list (timing not 0) or from the
    // system-timer list (timing 0).
    void RemoveMessagesByName(const std::string& name, uint32_t timing);
    void RemoveEntityMessages(Entity* entity);
    void RemoveComponentMessages(EntityComponent* component);
    // Removes the messages posted with `share` (see CallComponentFunction) from both lists.
    void RemoveMessagesSharing(const std::shared_ptr<const void>& share);
    void RemoveAllMessages();

    size_t GetMessageCount() const { return m_gameList.size() + m_systemList.size(); }

private:
    using MessageList = std::list<Message>;

    // A new message in place at the end of the list of its timer, before it is sorted in.
    Message& Start(uint32_t messageClass, uint32_t type, uint32_t timing);
    // A class-2 message to the entity or to the component (the other one null) about `name`.
    Message& StartTargeted(uint32_t type, Entity* entity, EntityComponent* component, const std::string& name,
                           uint32_t timing);
    // Sets the delivery time of the last message started and moves it to its place: after every
    // message due at the same time or earlier.
    void Queue(uint32_t delayMs);
    void InsertSorted(MessageList& list, MessageList::iterator message);
    MessageList& ListFor(uint32_t timing) { return timing == TIMER_GAME ? m_gameList : m_systemList; }
    void DeliverDue(MessageList& list, uint32_t timing);
    void Deliver(Message& message);
    void DeliverToComponent(Message& message);
    void DeliverToEntity(Message& message);

    MessageList m_gameList;
    MessageList m_systemList;
    // The list the last Start put its message in.
    MessageList* m_pStarted = nullptr;
    TickSource m_tickSource;
};

// The process-wide manager.
MessageManager* GetMessageManager();

// Input events reach components as VariantLists built by the application: item 0 is the event type,
// item 2 the finger index or the wheel amount. Both read the stored 32 bits whatever the type.
uint32_t GetInputMessageType(VariantList* list);
float GetInputMessageIntAsFloat(VariantList* list);
