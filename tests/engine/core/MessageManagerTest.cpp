// The message manager over an application whose clocks the test moves: delivery order on the two
// timers, messages queued during delivery, targets deleted while their messages wait, the class-2
// message types, removal, and the add-component messages that own their component.
#include "engine/core/MessageManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/VariantList.h"
#include "tests/support/engine/AppTest.h"

namespace {

// Records the calls of function objects by the name given to Watch.
class CallLog {
public:
    // The connected slot keeps a pointer to this log, so the log must outlive any call of the
    // function.
    void Watch(FunctionObject* function, const std::string& label)
    {
        function->sig_function.connect([this, label](VariantList*) { calls.push_back(label); });
    }
    std::vector<std::string> calls;
};

// A component that counts its own destruction.
class CountedComponent : public EntityComponent {
public:
    // The counter is borrowed: it must outlive the component, which writes to it in its
    // destructor.
    explicit CountedComponent(int* destroyed) : m_destroyed(destroyed) {}
    ~CountedComponent() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

class MessageManagerTest : public testsupport::AppTest {
protected:
    // The members of this class end before the AppTest base does, so leaving the kill to the base
    // would be too late for m_log and m_destroyed.
    ~MessageManagerTest() override { KillApp(); }  // the tree reports into m_log until it is gone

    MessageManager& Manager() { return *GetMessageManager(); }
    Entity* AddEntity(const std::string& name) { return m_app->GetEntityRoot()->AddEntity(new Entity(name)); }
    // Posts a call of the entity's function `label` that records its own name.
    void PostCall(Entity* entity, const std::string& label, uint32_t delay, uint32_t timing)
    {
        // Each post connects another recorder, so a label posted twice to one entity would be
        // recorded twice per call. Tests that compare calls use a label once per entity.
        m_log.Watch(entity->GetFunction(label), label);
        Manager().CallEntityFunction(entity, delay, label, nullptr, timing);
    }

    CallLog m_log;
    // Counts CountedComponent ends. A member, not a local of the test: components still in the tree end when the
    // fixture kills the application, after the test's own locals are gone.
    int m_destroyed = 0;
};

TEST_F(MessageManagerTest, EqualDelaysKeepPostingOrderAndShorterDelaysGoFirst)
{
    Entity* entity = AddEntity("e");
    PostCall(entity, "first", 100, TIMER_GAME);
    PostCall(entity, "second", 100, TIMER_GAME);
    PostCall(entity, "sooner", 50, TIMER_GAME);

    // One millisecond short of the shortest delay. The 51 that follow make exactly 100, so a
    // message is due at its time and not only after it.
    AdvanceMs(49);
    DeliverMessages();
    EXPECT_TRUE(m_log.calls.empty()) << "delivered before its time";
    AdvanceMs(51);
    DeliverMessages();
    EXPECT_EQ(m_log.calls, (std::vector<std::string>{"sooner", "first", "second"}));
    EXPECT_EQ(Manager().GetMessageCount(), 0u);
}

// Messages due at once behind many delayed ones, delayed ones behind those, and equal delays: the
// queue delivers them by due time, and in posting order among equal ones, wherever each was placed.
TEST_F(MessageManagerTest, AMixOfDelaysIsDeliveredInDueOrderAndPostingOrderAmongEqualOnes)
{
    Entity* entity = AddEntity("e");
    struct Posted {
        uint32_t delayMs;
        std::string name;
    };
    std::vector<Posted> posted;
    // The first 200 messages wait 500 ms, the next 100 not at all, and the rest 0 to 480 ms in
    // steps of 40. For i = 300 the product leaves 2 when divided by 13, so the delay is 80 ms.
    // Thirteen values over 300 messages give many equal delays.
    for (uint32_t i = 0; i < 600; ++i) {
        // Runs of a long delay, runs of none, and values between, in an order no sort would give.
        const uint32_t delayMs = i < 200 ? 500 : i < 300 ? 0 : (i * 7919) % 13 * 40;
        posted.push_back({delayMs, "m" + std::to_string(i)});
        PostCall(entity, posted.back().name, delayMs, TIMER_GAME);
    }
    // All messages are posted at the same tick, so sorting by delay sorts by due time. The sort
    // must be stable, or equal delays would lose the posting order under test.
    std::stable_sort(posted.begin(), posted.end(),
                     [](const Posted& a, const Posted& b) { return a.delayMs < b.delayMs; });
    std::vector<std::string> expected;
    for (const Posted& message : posted)
        expected.push_back(message.name);

    // Well past the longest delay of 500 ms, so a single delivery has to empty the queue.
    AdvanceMs(1000);
    DeliverMessages();
    EXPECT_EQ(m_log.calls, expected);
}

TEST_F(MessageManagerTest, TheSystemListIsDrainedFirstAndTheGameListWaitsWhilePaused)
{
    Entity* entity = AddEntity("e");
    PostCall(entity, "game early", 10, TIMER_GAME);
    PostCall(entity, "system late", 20, TIMER_SYSTEM);

    // While this is set, AdvanceMs moves the system tick alone: after 30 ms the system message
    // (20) is due, but the game message still has its whole 10 ms to wait.
    m_gamePaused = true;
    AdvanceMs(30);
    DeliverMessages();
    EXPECT_EQ(m_log.calls, std::vector<std::string>{"system late"}) << "the game timer stands still";

    m_gamePaused = false;
    // Posted after "game early" and due in the same update, yet expected before it, because the
    // system list is emptied first.
    PostCall(entity, "system now", 0, TIMER_SYSTEM);
    AdvanceMs(10);
    DeliverMessages();
    EXPECT_EQ(m_log.calls, (std::vector<std::string>{"system late", "system now", "game early"}));
}

TEST_F(MessageManagerTest, AMessageQueuedDuringDeliveryWithNoDelayIsDeliveredInTheSameUpdateAfterTheOthers)
{
    Entity* entity = AddEntity("e");
    PostCall(entity, "a", 0, TIMER_GAME);
    PostCall(entity, "b", 0, TIMER_GAME);
    // Watched here because the handler below posts the call itself instead of through PostCall.
    m_log.Watch(entity->GetFunction("queued"), "queued");
    // Runs inside the delivery, so the list being worked through grows while "b" is still waiting
    // in it.
    entity->GetFunction("a")->sig_function.connect(
        [&](VariantList*) { Manager().CallEntityFunction(entity, 0, "queued", nullptr, TIMER_GAME); });
    // The clock does not move, so this stays queued; the update takes in new messages only when
    // they are already due.
    PostCall(entity, "later", 1, TIMER_GAME);

    DeliverMessages();
    EXPECT_EQ(m_log.calls, (std::vector<std::string>{"a", "b", "queued"}));
}

TEST_F(MessageManagerTest, MessagesToADeletedTargetVanishSilentlyButStaticCallsStay)
{
    static int staticCalls = 0;
    // The static keeps its value when the test is repeated in one process, so it starts again from
    // 0. It is static because the callback below captures nothing.
    staticCalls = 0;
    Entity* entity = AddEntity("e");
    auto* component = entity->AddComponent(std::make_unique<EntityComponent>());
    component->SetName("c");
    m_log.Watch(entity->GetFunction("f"), "f");

    Manager().SetEntityVariable(entity, 5, "v", VariantFromFloat(1.0f), TIMER_GAME);
    Manager().CallEntityFunction(entity, 5, "f", nullptr, TIMER_GAME);
    Manager().SetComponentVariable(component, 5, "v", VariantFromFloat(1.0f), TIMER_GAME);
    Manager().CallComponentFunction(component, 5, "f", nullptr, TIMER_GAME);
    // An add-component message that carries no component removes the one with the given name
    // instead, hence the variable's name.
    Message remove(MESSAGE_CLASS_ENTITY, TIMER_GAME, MESSAGE_TYPE_ADD_COMPONENT);
    remove.SetTargetEntity(entity);
    remove.SetVarName("c");
    // The value is a delay, which is added to the current tick of the message's timer.
    remove.SetDeliveryTime(5);
    Manager().Add(remove);
    Manager().CallStaticFunction([](VariantList*) { ++staticCalls; }, 5, nullptr, TIMER_GAME);

    // The component ends with its entity, so five of the six messages lose their target. The
    // static call has none to lose and is still delivered.
    entity->DeleteNow();
    // Counted after the deletion, so that only lines logged by the delivery itself would show.
    const size_t linesBefore = LogLineCount();
    AdvanceMs(5);
    DeliverMessages();
    EXPECT_TRUE(m_log.calls.empty());
    EXPECT_EQ(staticCalls, 1);
    EXPECT_EQ(LogLineCount(), linesBefore);
    EXPECT_FALSE(m_app->GetErrorFlag());
}

TEST_F(MessageManagerTest, AComponentDeletedBeforeDeliveryDropsItsMessages)
{
    Entity* entity = AddEntity("e");
    auto* component = entity->AddComponent(std::make_unique<EntityComponent>());
    m_log.Watch(component->GetFunction("f"), "f");
    // Due at once, but nothing runs before DeliverMessages, so the component can still be removed
    // in between.
    Manager().CallComponentFunction(component, 0, "f", nullptr, TIMER_SYSTEM);
    entity->RemoveComponentByAddress(component);
    DeliverMessages();
    EXPECT_TRUE(m_log.calls.empty());
}

TEST_F(MessageManagerTest, AComponentDestroyedWithoutItsOnRemoveStillDropsItsMessages)
{
    Entity* entity = AddEntity("e");
    auto* component = entity->AddComponent(std::make_unique<EntityComponent>());
    Manager().SetComponentVariable(component, 0, "v", VariantFromFloat(1.0f), TIMER_SYSTEM);
    Manager().CallComponentFunction(component, 0, "f", nullptr, TIMER_SYSTEM);
    // With false the component ends without its OnRemove, so dropping its messages must not depend
    // on that call.
    entity->RemoveComponentByAddress(component, false);
    const size_t linesBefore = LogLineCount();
    DeliverMessages();
    EXPECT_EQ(Manager().GetMessageCount(), 0u);
    EXPECT_EQ(LogLineCount(), linesBefore);
}

TEST_F(MessageManagerTest, ACallCreatesAMissingEntityFunctionButNotAMissingComponentFunction)
{
    Entity* entity = AddEntity("e");
    auto* component = entity->AddComponent(std::make_unique<EntityComponent>());
    Manager().CallEntityFunction(entity, 0, "Missing", nullptr, TIMER_SYSTEM);
    Manager().CallComponentFunction(component, 0, "Missing", nullptr, TIMER_SYSTEM);
    DeliverMessages();
    // GetFunctionIfExists only looks the name up. A lookup that makes missing entries would hide
    // the difference between entity and component.
    EXPECT_NE(entity->GetShared()->GetFunctionIfExists("Missing"), nullptr);
    EXPECT_EQ(component->GetShared()->GetFunctionIfExists("Missing"), nullptr);
}

TEST_F(MessageManagerTest, EachClassTwoTypeReachesItsTarget)
{
    Entity* entity = AddEntity("e");
    Entity* child = entity->AddEntity(new Entity("child"));
    auto* component = entity->AddComponent(std::make_unique<EntityComponent>());
    component->SetName("comp");
    // This pointer is dead once the removal message has been delivered, so the check at the end
    // looks the component up by name.
    auto* removed = entity->AddComponent(std::make_unique<EntityComponent>());
    removed->SetName("gone");
    VariantList received;
    // The list is copied because the pointer is only relied on during the call.
    component->GetFunction("OnHit")->sig_function.connect([&](VariantList* list) { received = *list; });
    m_log.Watch(entity->GetFunction("Walk"), "entity walk");
    m_log.Watch(child->GetFunction("Walk"), "child walk");

    const VariantList args = VariantListFromOne(VariantFromUint32(42));
    Manager().SetEntityVariable(entity, 0, "ev", VariantFromString("x"), TIMER_SYSTEM);
    Manager().SetComponentVariable(component, 0, "cv", VariantFromInt32(-3), TIMER_SYSTEM);
    Manager().CallComponentFunctionByName(entity, "comp", 0, "OnHit", &args, TIMER_SYSTEM);
    // Runs the named function on the entity first and then on its children, which gives the order
    // "entity walk", "child walk".
    Message walk(MESSAGE_CLASS_ENTITY, TIMER_SYSTEM, MESSAGE_TYPE_CALL_ENTITY_FUNCTION_RECURSIVELY);
    walk.SetTargetEntity(entity);
    walk.SetVarName("Walk");
    Manager().Add(walk);
    Message remove(MESSAGE_CLASS_ENTITY, TIMER_SYSTEM, MESSAGE_TYPE_ADD_COMPONENT);
    remove.SetTargetEntity(entity);
    remove.SetVarName("gone");
    Manager().Add(remove);
    DeliverMessages();

    EXPECT_EQ(entity->GetVar("ev")->GetString(), "x");
    EXPECT_EQ(component->GetVar("cv")->GetInt32(), -3);
    EXPECT_EQ(received.Get(0).GetUint32(), 42u);
    EXPECT_EQ(m_log.calls, (std::vector<std::string>{"entity walk", "child walk"}));
    EXPECT_EQ(entity->GetComponentByName("gone"), nullptr);
    EXPECT_FALSE(m_app->GetErrorFlag());
}

TEST_F(MessageManagerTest, ACallToAComponentTheEntityLacksIsLoggedAndDoesNothing)
{
    Entity* entity = AddEntity("panel");
    Manager().CallComponentFunctionByName(entity, "Button", 0, "OnClick", nullptr, TIMER_SYSTEM);
    DeliverMessages();
    // The line names the entity, the component and the function. Unlike a missing entity function,
    // a missing component is not created on demand.
    EXPECT_TRUE(Logged("Warning: Entity panel doesn't have a component named Button to call OnClick on"));
    EXPECT_EQ(entity->GetComponentByName("Button"), nullptr);
}

TEST_F(MessageManagerTest, TypesThatDoNotFitTheirTargetAreDeliveryErrors)
{
    Entity* entity = AddEntity("e");
    auto* component = entity->AddComponent(std::make_unique<EntityComponent>());
    struct Case {
        const char* name;
        uint32_t type;
        bool toComponent;
    };
    const Case cases[] = {
        {"unknown type to an entity", 99, false},
        {"static call to an entity", MESSAGE_TYPE_CALL_STATIC_FUNCTION, false},
        {"call by component name to a component", MESSAGE_TYPE_CALL_COMPONENT_FUNCTION_BY_NAME, true},
        {"recursive call to a component", MESSAGE_TYPE_CALL_ENTITY_FUNCTION_RECURSIVELY, true},
    };
    for (const Case& c : cases) {
        // The flag stays up once raised, so without this the first failing case would answer for
        // all the others.
        m_app->SetErrorFlag(false);
        // The type alone does not make a message valid: the same class can aim at an entity or a
        // component, and each row pairs a type with a target that cannot handle it.
        Message message(MESSAGE_CLASS_ENTITY, TIMER_SYSTEM, c.type);
        if (c.toComponent)
            message.SetTargetComponent(component);
        else
            message.SetTargetEntity(entity);
        Manager().Add(message);
        DeliverMessages();
        EXPECT_TRUE(m_app->GetErrorFlag()) << c.name;
    }
    EXPECT_TRUE(Logged("ERROR: Message delivery error"));

    m_app->SetErrorFlag(false);
    // The same unknown type that raised an error above passes silently here, so the missing target
    // is noticed before the type matters.
    Manager().Add(Message(MESSAGE_CLASS_ENTITY, TIMER_SYSTEM, 99));
    DeliverMessages();
    EXPECT_FALSE(m_app->GetErrorFlag()) << "a message without a target is dropped without a word";
}

TEST_F(MessageManagerTest, AnAddedComponentJoinsItsEntityOrDiesWithTheMessage)
{
    int& destroyed = m_destroyed;
    Entity* entity = AddEntity("e");
    auto component = std::make_unique<CountedComponent>(&destroyed);
    component->SetName("late");
    // The message owns the component from here until delivery hands it to the entity. Until then
    // the entity does not know of it.
    Manager().PostAddComponent(entity, 10, std::move(component), TIMER_GAME);
    EXPECT_EQ(entity->GetComponentByName("late"), nullptr);
    AdvanceMs(10);
    DeliverMessages();
    ASSERT_NE(entity->GetComponentByName("late"), nullptr);
    EXPECT_EQ(entity->GetComponentByName("late")->GetParent(), entity);
    // The component was handed over, not copied; a copy left behind would have counted one end.
    EXPECT_EQ(destroyed, 0);

    Entity* doomed = AddEntity("doomed");
    Manager().PostAddComponent(doomed, 10, std::make_unique<CountedComponent>(&destroyed), TIMER_GAME);
    // The target goes first, so the message is dropped at its due time and must destroy the
    // component it still owns, which brings the count to 1.
    doomed->DeleteNow();
    AdvanceMs(10);
    DeliverMessages();
    EXPECT_EQ(destroyed, 1) << "the component of a dropped add message was leaked";

    Manager().PostAddComponent(entity, 10, std::make_unique<CountedComponent>(&destroyed), TIMER_GAME);
    // Removing an undelivered message also destroys its component, without waiting for the due
    // time: the count goes from 1 to 2.
    Manager().RemoveAllMessages();
    EXPECT_EQ(destroyed, 2);
}

// A caller-built add-component message goes in as a copy: the copy must carry the component, not
// leave it with the caller's message (whose end would destroy it) and fall back to removing the
// entity's first unnamed component.
TEST_F(MessageManagerTest, ACopiedAddComponentMessageAddsItsComponentAndDestroysItOnceWhenDropped)
{
    int& destroyed = m_destroyed;
    Entity* entity = AddEntity("e");
    // Stands in the way of a lost component: if the queued copy arrived empty, its delivery would
    // remove this one and the count would become 1.
    EntityComponent* unnamed = entity->AddComponent(std::make_unique<CountedComponent>(&destroyed));
    // The local message ends when the lambda returns, so from then on only the queued copies can
    // keep the component alive.
    const auto post = [&](Entity* target, int copies) {
        Message message(MESSAGE_CLASS_ENTITY, TIMER_GAME, MESSAGE_TYPE_ADD_COMPONENT);
        message.SetTargetEntity(target);
        auto component = std::make_unique<CountedComponent>(&destroyed);
        component->SetName("added");
        message.SetComponentToAdd(std::move(component));
        message.SetDeliveryTime(10);
        for (int i = 0; i < copies; ++i)
            Manager().Add(message);
    };

    post(entity, 1);
    EXPECT_EQ(destroyed, 0) << "the queued copy did not keep the component";
    AdvanceMs(10);
    DeliverMessages();
    // Compares the whole list, which shows that the unnamed component was kept and the new one was
    // put after it.
    EXPECT_EQ(entity->GetComponents(), (std::vector<EntityComponent*>{unnamed, entity->GetComponentByName("added")}));
    ASSERT_NE(entity->GetComponentByName("added"), nullptr);
    EXPECT_EQ(destroyed, 0);

    // Two copies of one message: the first delivered adds the component, the second finds it gone.
    Entity* twice = AddEntity("twice");
    post(twice, 2);
    AdvanceMs(10);
    DeliverMessages();
    EXPECT_EQ(twice->GetComponents().size(), 1u);
    EXPECT_EQ(destroyed, 0);

    Entity* doomed = AddEntity("doomed");
    // Both queued copies refer to one component. It must end with the last of them, giving 1 and
    // not 0 or 2.
    post(doomed, 2);
    doomed->DeleteNow();
    AdvanceMs(10);
    DeliverMessages();
    EXPECT_EQ(destroyed, 1) << "a dropped component is destroyed once";
}

TEST_F(MessageManagerTest, RemovalByNameTargetOrAll)
{
    Entity* entity = AddEntity("e");
    Entity* other = AddEntity("other");
    PostCall(entity, "Tick", 1, TIMER_GAME);
    PostCall(entity, "Tick", 1, TIMER_SYSTEM);
    PostCall(other, "Tock", 1, TIMER_SYSTEM);
    // An input event has no target entity, so it is the message a removal for a null entity could
    // take by mistake.
    Manager().SendInputEvent(MESSAGE_TYPE_GUI_ENTER, 0, 0, 1, TIMER_SYSTEM);

    Manager().RemoveMessagesByName("Tick", 0);
    EXPECT_EQ(Manager().GetMessageCount(), 3u) << "timing 0 removes from the system list only";
    Manager().RemoveMessagesByName("Tic", 1);
    EXPECT_EQ(Manager().GetMessageCount(), 3u) << "names must match whole";
    Manager().RemoveEntityMessages(nullptr);
    EXPECT_EQ(Manager().GetMessageCount(), 3u) << "messages without a target are not anybody's";
    // Takes the "Tick" left in the game list. "Tock" and the input event remain, which makes 2.
    Manager().RemoveEntityMessages(entity);
    EXPECT_EQ(Manager().GetMessageCount(), 2u);
    Manager().RemoveAllMessages();
    EXPECT_EQ(Manager().GetMessageCount(), 0u);
}

TEST_F(MessageManagerTest, RemovalBySharingTakesThePostersMessagesFromBothLists)
{
    Entity* entity = AddEntity("e");
    auto* component = entity->AddComponent(std::make_unique<EntityComponent>());
    // Both shares hold the value 0, so messages must be matched by the shared object itself and
    // not by what it contains.
    const auto mine = std::make_shared<const int>(0);
    const auto theirs = std::make_shared<const int>(0);
    Manager().CallComponentFunction(component, 1, "a", nullptr, TIMER_GAME, mine);
    Manager().SendGUIString(MESSAGE_TYPE_PLAY_SOUND, "b", 1, TIMER_SYSTEM, mine);
    Manager().CallComponentFunction(component, 1, "c", nullptr, TIMER_GAME, theirs);
    Manager().CallComponentFunction(component, 1, "d", nullptr, TIMER_SYSTEM);

    // "d" was posted without a share, and a null argument must not match it.
    Manager().RemoveMessagesSharing(nullptr);
    EXPECT_EQ(Manager().GetMessageCount(), 4u) << "a message posted without a share is nobody's";
    // Takes "a" from the game list and "b" from the system list, which leaves "c" and "d".
    Manager().RemoveMessagesSharing(mine);
    EXPECT_EQ(Manager().GetMessageCount(), 2u);
    EXPECT_EQ(mine.use_count(), 1) << "the removed messages let their share go";
    // One owner is the local variable, the other is the message "c" still in the queue.
    EXPECT_EQ(theirs.use_count(), 2);
}

TEST_F(MessageManagerTest, ADeliveryThatRemovesItsOwnMessagesLeavesTheOthers)
{
    Entity* entity = AddEntity("e");
    Entity* other = AddEntity("other");
    // Removes messages from the list that is being delivered at that moment. The delivery must
    // carry on to "kept" although the list has changed under it.
    entity->GetFunction("Purge")->sig_function.connect([&](VariantList*) { Manager().RemoveEntityMessages(entity); });
    PostCall(entity, "Purge", 0, TIMER_SYSTEM);
    PostCall(entity, "never", 1, TIMER_SYSTEM);
    PostCall(other, "kept", 0, TIMER_SYSTEM);
    DeliverMessages();
    EXPECT_EQ(m_log.calls, (std::vector<std::string>{"Purge", "kept"}));
    // "never" was not due yet, so its absence from the calls proves little; the empty queue shows
    // that it was really removed.
    EXPECT_EQ(Manager().GetMessageCount(), 0u);
}

TEST_F(MessageManagerTest, DeliveryTimesWrapAtTwoToThe32)
{
    Entity* entity = AddEntity("e");
    m_systemTick = 0xFFFFFFF0u;
    // 0xFFFFFFF0 + 0x20 wraps to 0x10, which is below the current tick, so the message counts as
    // overdue although it asked for 32 ms.
    PostCall(entity, "wrapped", 0x20, TIMER_SYSTEM);
    DeliverMessages();
    EXPECT_EQ(m_log.calls, std::vector<std::string>{"wrapped"}) << "a sum past 2^32 wraps and is due at once";

    Message message(MESSAGE_CLASS_ENTITY, TIMER_SYSTEM, MESSAGE_TYPE_CALL_ENTITY_FUNCTION);
    // Shows the sum directly: the delay goes onto the system tick because the message was built
    // with TIMER_SYSTEM.
    message.SetDeliveryTime(0x20);
    EXPECT_EQ(message.GetDeliveryTime(), 0x10u);
}

TEST_F(MessageManagerTest, NothingIsDeliveredWithoutAnInitialisedApplication)
{
    Entity* entity = AddEntity("e");
    PostCall(entity, "f", 0, TIMER_SYSTEM);
    m_app->Kill();
    // Not initialised yet, although its entity tree and the message queue can already be used. The
    // target of "f" ended with the first application, so "f" must never be recorded.
    m_app = new BaseApp;
    Entity* second = m_app->GetEntityRoot()->AddEntity(new Entity("e2"));
    PostCall(second, "g", 0, TIMER_SYSTEM);
    DeliverMessages();
    EXPECT_TRUE(m_log.calls.empty()) << "delivered before Init";
    // Init must keep what was queued before it: "g" is held back until now and then delivered.
    m_app->Init();
    DeliverMessages();
    EXPECT_EQ(m_log.calls, std::vector<std::string>{"g"});
}

TEST_F(MessageManagerTest, InputEventsAndSystemRequestsGoToTheApplication)
{
    std::vector<int32_t> inputTypes;
    m_app->InputSignal.connect([&](VariantList* list) { inputTypes.push_back(list->Get(0).GetInt32()); });
    Manager().SendInputEventWithParm(MESSAGE_TYPE_GUI_CLICK_START, 5, 6, 2, 0, TIMER_SYSTEM);
    // Expected to change the version string without reaching InputSignal, so the signal sees only
    // two of the three messages.
    Manager().SendInputEventWithText(MESSAGE_TYPE_SET_VERSION_TEXT, 0, 0, 0, "1.2", 0, TIMER_SYSTEM);
    Manager().SendInputVariant(MESSAGE_TYPE_GUI_PASTE, VariantFromString("clip"), 0);
    DeliverMessages();
    EXPECT_EQ(inputTypes, (std::vector<int32_t>{MESSAGE_TYPE_GUI_CLICK_START, MESSAGE_TYPE_GUI_PASTE}));
    // The click passes through the signal and also presses touch 2, the index given after the
    // position 5, 6.
    EXPECT_TRUE(m_app->GetTouch(2)->IsDown());
    EXPECT_EQ(m_app->GetVersionString(), "1.2");
}

TEST_F(MessageManagerTest, InputListAccessorsReadTheStoredBitsWhateverTheType)
{
    VariantList list;
    // Entry 0 holds the message type and entry 2 the number that is read as a float.
    list.Get(0).SetInt32(48);
    list.Get(2).SetInt32(-120);
    EXPECT_EQ(GetInputMessageType(&list), 48u);
    EXPECT_EQ(GetInputMessageIntAsFloat(&list), -120.0f);
    list.Get(0).SetUint32(0xFFFFFFFF);
    // Read as signed bits this is -1, so the float is -1.0; converting the unsigned value would
    // give about 4.29e9.
    list.Get(2).SetUint32(0xFFFFFFFF);
    EXPECT_EQ(GetInputMessageType(&list), 0xFFFFFFFFu);
    EXPECT_EQ(GetInputMessageIntAsFloat(&list), -1.0f);
}

}  // namespace
