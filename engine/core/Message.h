// One queued request of the message manager: a system request or an input event for the
// application (classes 0 and 1), or a call, variable change or component change for an entity or
// component (class 2). A message watches its target entity and component: when either is deleted
// while the message waits, both targets are cleared and the message is dropped at delivery.
#pragma once

#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"

#include <boost/signals2/connection.hpp>
#include <boost/signals2/trackable.hpp>

#include <cstdint>
#include <memory>
#include <string>

class Entity;
class EntityComponent;

enum eTimingSystem : uint32_t {
    TIMER_SYSTEM = 0,
    TIMER_GAME = 1,
};

enum eMessageClass : uint32_t {
    MESSAGE_CLASS_GUI = 0,  // system requests for the application
    MESSAGE_CLASS_INPUT = 1,
    MESSAGE_CLASS_ENTITY = 2,
};

// What a class-2 message does.
enum eMessageType : uint32_t {
    MESSAGE_TYPE_SET_ENTITY_VARIANT = 12,
    MESSAGE_TYPE_CALL_ENTITY_FUNCTION = 13,
    MESSAGE_TYPE_CALL_COMPONENT_FUNCTION_BY_NAME = 14,
    MESSAGE_TYPE_ADD_COMPONENT = 17,
    MESSAGE_TYPE_CALL_ENTITY_FUNCTION_RECURSIVELY = 40,
    MESSAGE_TYPE_CALL_STATIC_FUNCTION = 46,
};

using StaticFunction = void (*)(VariantList*);

class Message : public boost::signals2::trackable {
public:
    // Every number zero, both texts empty, no targets, the variant and the list unset.
    Message(uint32_t messageClass, uint32_t timing, uint32_t type);
    // Copies every field; the copy watches the same targets through connections of its own. A
    // component waiting to be added is shared with the copy: whichever copy is delivered first adds
    // it, and it is destroyed once, with the last copy, when none did.
    Message(const Message& other);
    Message& operator=(const Message&) = delete;
    ~Message();

    uint32_t GetClass() const { return m_class; }
    uint32_t GetType() const { return m_type; }
    uint32_t GetTiming() const { return m_timing; }

    float GetParm1() const { return m_parm1; }
    float GetParm2() const { return m_parm2; }
    uint32_t GetParm3() const { return m_parm3; }
    uint32_t GetParm4() const { return m_parm4; }
    void SetParm1(float value) { m_parm1 = value; }
    void SetParm2(float value) { m_parm2 = value; }
    void SetParm3(uint32_t value) { m_parm3 = value; }
    void SetParm4(uint32_t value) { m_parm4 = value; }

    uint32_t GetDeliveryTime() const { return m_deliveryTime; }
    // Delivery time = delay + the current tick of the message's timer (wrapping at 2^32).
    void SetDeliveryTime(uint32_t delay);
    void SetDeliveryTimeAbsolute(uint32_t tick) { m_deliveryTime = tick; }

    Variant& GetVariant() { return m_variant; }
    void SetVariant(const Variant& value) { m_variant = value; }
    VariantList& GetVariantList() { return m_parms; }
    // A null list leaves the message's list unset.
    void SetVariantList(const VariantList* list);

    const std::string& GetVarName() const { return m_varName; }
    void SetVarName(const std::string& name) { m_varName = name; }
    const std::string& GetStringParm() const { return m_stringParm; }
    void SetStringParm(const std::string& text) { m_stringParm = text; }

    Entity* GetTargetEntity() const { return m_pTargetEntity; }
    void SetTargetEntity(Entity* entity);
    EntityComponent* GetTargetComponent() const { return m_pTargetComponent; }
    void SetTargetComponent(EntityComponent* component);
    // The component an add-component message hands to its entity; the message (with its copies)
    // owns it until then and destroys it when it is dropped instead.
    void SetComponentToAdd(std::unique_ptr<EntityComponent> component);
    // The component to add, or null when there is none or a copy of this message took it first.
    std::unique_ptr<EntityComponent> TakeComponentToAdd();

    // Held by the message and its copies for the poster's count of its waiting messages.
    void SetShare(std::shared_ptr<const void> share) { m_share = std::move(share); }
    bool HoldsShare(const void* share) const { return share && m_share.get() == share; }

    StaticFunction GetStaticFunction() const { return m_staticFunction; }
    void SetStaticFunction(StaticFunction function) { m_staticFunction = function; }

    // Clears both targets: the message no longer reaches anything.
    void ClearTargets();
    // Clears both targets when the target component is gone although it never called its
    // "OnDelete" (a component removed without its OnRemove): its function object, and the watch on
    // it, died with it all the same.
    void ForgetVanishedComponent();

private:
    void OnTargetEntityDeleted(Entity*);
    void OnTargetComponentDeleted(VariantList*);

    uint32_t m_type;
    uint32_t m_timing;
    uint32_t m_class;
    float m_parm1 = 0.0f;
    float m_parm2 = 0.0f;
    uint32_t m_parm3 = 0;
    uint32_t m_parm4 = 0;
    uint32_t m_deliveryTime = 0;
    Variant m_variant;
    VariantList m_parms;
    Entity* m_pTargetEntity = nullptr;
    EntityComponent* m_pTargetComponent = nullptr;
    boost::signals2::connection m_componentWatch;
    std::string m_varName;
    std::string m_stringParm;
    StaticFunction m_staticFunction = nullptr;
    // The one slot of an add-component message and of all its copies.
    struct PendingComponent {
        std::unique_ptr<EntityComponent> component;
    };
    std::shared_ptr<PendingComponent> m_componentToAdd;
    std::shared_ptr<const void> m_share;
};
