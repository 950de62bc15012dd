// The entity tree: ownership and destruction order, lookups, removal, deferred deletion through the
// message manager, the recursive update, render and input walks with alignment and filters, the
// damaged-list limit and recreation.
#include "engine/core/Entity.h"

#include <boost/bind/bind.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/EntityComponent.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "tests/support/engine/AppTest.h"
#include "tests/support/engine/EntityTestAccess.h"

namespace {

using Events = std::vector<std::string>;

// A component that reports its life cycle into a shared event list.
class TracingComponent : public EntityComponent {
public:
    // The event list is borrowed and must outlive the component, whose destructor still writes to
    // it. Setting the label as the name as well lets the lookups by name find the component.
    TracingComponent(Events* events, const std::string& label) : m_events(events), m_label(label)
    {
        SetName(label);
    }
    ~TracingComponent() override { m_events->push_back(m_label + " destroyed"); }
    void OnAdd(Entity* entity) override
    {
        // The base call comes first, then the component looks for itself in the entity's list. The
        // event text thus records whether AddComponent lists a component before or after its
        // OnAdd: "added late" means it was listed too early.
        EntityComponent::OnAdd(entity);
        const auto& listed = entity->GetComponents();
        const bool alreadyListed = std::find(listed.begin(), listed.end(), this) != listed.end();
        m_events->push_back(m_label + (alreadyListed ? " added late" : " added"));
    }
    void OnRemove() override
    {
        m_events->push_back(m_label + " removed");
        EntityComponent::OnRemove();
    }

private:
    Events* m_events;
    std::string m_label;
};

// A component that counts its entity's updates through a slot bound to itself.
class UpdateCounter : public EntityComponent {
public:
    explicit UpdateCounter(int* updates) : m_updates(updates) {}
    void OnAdd(Entity* entity) override
    {
        EntityComponent::OnAdd(entity);
        using boost::placeholders::_1;
        // boost::bind keeps the component pointer visible inside the slot, where a lambda would
        // hide it from the signal library's tracking. That is what lets the connection end
        // together with the component.
        FunctionObjectSignalConnect(entity->GetFunction("OnUpdate"), boost::bind(&UpdateCounter::OnUpdate, this, _1));
    }

private:
    void OnUpdate(VariantList*) { ++*m_updates; }
    // Points to a counter owned by the test, since it is read after the component has been
    // destroyed.
    int* m_updates;
};

// An entity that reports OnAdded, Recreate and its destruction.
class TracingEntity : public Entity {
public:
    TracingEntity(Events* events, const std::string& name) : Entity(name), m_events(events) {}
    // A derived destructor body runs before the one of Entity, so this event precedes the deletion
    // signal and the destruction of the children, and the name can still be read.
    ~TracingEntity() override { m_events->push_back(GetName() + " destroyed"); }
    // Reads the parent without a null check, so it works only if AddEntity links the child before
    // calling OnAdded.
    void OnAdded() override { m_events->push_back(GetName() + " added under " + GetParent()->GetName()); }
    void Recreate() override { m_events->push_back(GetName() + " recreated"); }

private:
    Events* m_events;
};

class EntityTest : public testsupport::AppTest {
protected:
    ~EntityTest() override { KillApp(); }  // the tree reports into m_events until it is gone

    Entity& Root() { return *m_app->GetEntityRoot(); }
    // The parent takes ownership. The result is what AddEntity returns, so it is null when the
    // parent's list is full and the new entity has already been destroyed.
    Entity* Add(Entity* parent, const std::string& name) { return parent->AddEntity(new Entity(name)); }
    // Makes `entity`'s function `name` append "<label>" or "<label> <item value>" to the events.
    void Record(Entity* entity, const std::string& name, const std::string& label, int item = -1)
    {
        // Label and item are captured by value because the slot outlives this call. With a
        // negative item the list is never touched, so such a slot also works when the function is
        // called with a null list. Otherwise the item is read as a vector and cut to whole
        // numbers: label "e" and (80, 80) give "e 80,80".
        entity->GetFunction(name)->sig_function.connect([this, label, item](VariantList* list) {
            if (item < 0) {
                m_events.push_back(label);
                return;
            }
            const CL_Vec2<float> v = list->Get(item).GetVector2();
            m_events.push_back(label + " " + std::to_string(int(v.x)) + "," + std::to_string(int(v.y)));
        });
    }

    Events m_events;
};

TEST_F(EntityTest, AddEntityLinksTheChildBeforeItsOnAdded)
{
    auto* child = new TracingEntity(&m_events, "child");
    EXPECT_EQ(Root().AddEntity(child), child);
    EXPECT_EQ(child->GetParent(), &Root());
    EXPECT_EQ(m_events, Events{"child added under root"});
    // A null child is handed back as null and leaves no entry, so the count below is still 1.
    EXPECT_EQ(Root().AddEntity(nullptr), nullptr);
    EXPECT_EQ(Root().GetChildren().size(), 1u);
}

TEST_F(EntityTest, ComponentsAreSetUpBeforeTheyAreListed)
{
    auto* entity = Add(&Root(), "e");
    EXPECT_EQ(entity->AddComponent(std::unique_ptr<EntityComponent>()), nullptr);
    auto* component = entity->AddComponent(std::make_unique<TracingComponent>(&m_events, "c"));
    EXPECT_EQ(component->GetParent(), entity);
    // The plain "added" shows that the component was not yet in the list while its OnAdd ran,
    // although its parent was already set up.
    EXPECT_EQ(m_events, Events{"c added"});
    EXPECT_EQ(entity->GetComponents(), std::vector<EntityComponent*>{component});
}

TEST_F(EntityTest, DestructionSignalsFirstThenChildrenThenComponentsRemovedAndDestroyedInOrder)
{
    auto* entity = new TracingEntity(&m_events, "e");
    // The slot asks the dying entity for its name, so the signal has to fire while the Entity part
    // is still intact.
    entity->GetDeletionSignal().connect([this](Entity* e) { m_events.push_back("signal " + e->GetName()); });
    entity->AddEntity(new TracingEntity(&m_events, "kid"));
    entity->AddComponent(std::make_unique<TracingComponent>(&m_events, "c1"));
    entity->AddComponent(std::make_unique<TracingComponent>(&m_events, "c2"));
    m_events.clear();

    delete entity;
    // Both components are removed before the first is destroyed, so an OnRemove handler can still
    // reach its sibling components. The children are gone by then.
    EXPECT_EQ(m_events, (Events{"e destroyed", "signal e", "kid destroyed", "c1 removed", "c2 removed",
                                "c1 destroyed", "c2 destroyed"}));
}

TEST_F(EntityTest, AComponentNeverAddedStillRunsItsOnDelete)
{
    // The flag lives outside the inner block because the slot writes to it while the component is
    // being destroyed at the block's end.
    bool ran = false;
    {
        EntityComponent loose;
        loose.GetFunction("OnDelete")->sig_function.connect([&](VariantList* list) {
            // The component passes itself as item 0 of the list, even though it never had an
            // entity.
            ran = list->Get(0).GetComponent() == &loose;
        });
    }
    EXPECT_TRUE(ran);
}

TEST_F(EntityTest, GetEntityByNameSearchesDepthFirstAndSkipsTaggedSubtrees)
{
    // The tree is root with a and b, each holding an "x", so the result of a search tells which
    // branch was entered first.
    Entity* a = Add(&Root(), "a");
    Entity* deep = Add(a, "x");
    Entity* b = Add(&Root(), "b");
    Add(b, "x");
    EXPECT_EQ(Root().GetEntityByName("root"), &Root()) << "the entity itself first";
    EXPECT_EQ(Root().GetEntityByName("x"), deep) << "the first child's subtree before the second child";
    EXPECT_EQ(Root().GetEntityByName("X"), nullptr);

    // Tagging only marks the entity and posts its deletion. It stays in the parent's list until
    // the messages are delivered, so searches have to skip it themselves.
    a->TagForDeletion();
    EXPECT_EQ(Root().GetEntityByName("a"), nullptr);
    EXPECT_EQ(Root().GetEntityByName("x"), b->GetChildren()[0]) << "a tagged entity's subtree is not searched";
    EXPECT_EQ(Root().GetChildren().size(), 2u) << "tagging alone removes nothing";
}

TEST_F(EntityTest, GetComponentByNameSearchesParentsOnlyWhenAsked)
{
    Entity* parent = Add(&Root(), "parent");
    Entity* child = Add(parent, "child");
    auto* grand = Root().AddComponent(std::make_unique<EntityComponent>());
    grand->SetName("Audio");
    auto* unnamed = child->AddComponent(std::make_unique<EntityComponent>());
    EXPECT_EQ(child->GetComponentByName("Audio"), nullptr);
    // The climb passes "parent", which has no components, and ends at the root. Without the flag
    // only the child's own components are compared.
    EXPECT_EQ(child->GetComponentByName("Audio", true), grand);
    EXPECT_EQ(child->GetComponentByName(""), unnamed) << "a component never named matches the empty name";
}

TEST_F(EntityTest, RemovingComponentsRunsOnRemoveUnlessAskedNot)
{
    Entity* entity = Add(&Root(), "e");
    entity->AddComponent(std::make_unique<TracingComponent>(&m_events, "a"));
    auto* b = entity->AddComponent(std::make_unique<TracingComponent>(&m_events, "b"));
    m_events.clear();

    EXPECT_FALSE(entity->RemoveComponentByName("none"));
    EXPECT_TRUE(entity->RemoveComponentByName("a"));
    EXPECT_FALSE(entity->RemoveComponentByAddress(nullptr));
    // Passing false skips OnRemove but still destroys the component, which is why the events hold
    // "b destroyed" without a "b removed".
    EXPECT_TRUE(entity->RemoveComponentByAddress(b, false));
    EXPECT_FALSE(entity->RemoveComponentByAddress(b)) << "already gone";
    EXPECT_EQ(m_events, (Events{"a removed", "a destroyed", "b destroyed"}));
    EXPECT_TRUE(entity->GetComponents().empty());
}

TEST_F(EntityTest, AComponentMayRemoveItselfFromItsOwnHandler)
{
    Entity* entity = Add(&Root(), "e");
    auto* component = entity->AddComponent(std::make_unique<TracingComponent>(&m_events, "self"));
    // The slot sits on the entity's function, not the component's, and captures both pointers by
    // value. The component is freed while the OnUpdate call is still running, so nothing in that
    // call may touch it afterwards.
    entity->GetFunction("OnUpdate")->sig_function.connect(
        [=](VariantList*) { entity->RemoveComponentByAddress(component); });
    entity->GetShared()->CallFunctionIfExists("OnUpdate", nullptr);
    EXPECT_TRUE(entity->GetComponents().empty());
    EXPECT_EQ(m_events.back(), "self destroyed");
}

TEST_F(EntityTest, RemovalByNameTagsOrDestroysMatchesAndSearchesTheRestWhenRecursive)
{
    Entity* menu = Add(&Root(), "Menu");
    Entity* keep = Add(&Root(), "keep");
    Entity* nested = Add(keep, "Menu");
    // This inner "Menu" sits below a match and "nested" below a non-match, which separates the two
    // rules: a match ends the search in its subtree, while other children are searched only in a
    // recursive call.
    Add(menu, "Menu");

    EXPECT_FALSE(Root().RemoveEntityByName("nothing"));
    EXPECT_TRUE(Root().RemoveEntityByName("Menu", false));
    EXPECT_TRUE(menu->IsTaggedForDeletion());
    EXPECT_FALSE(nested->IsTaggedForDeletion()) << "not recursive";
    EXPECT_FALSE(menu->GetChildren()[0]->IsTaggedForDeletion()) << "a match is not searched below";
    // Recursion is the default. The first menu is already tagged but still listed, and the search
    // goes on to "keep" and tags the nested one.
    EXPECT_TRUE(Root().RemoveEntityByName("Menu"));
    EXPECT_TRUE(nested->IsTaggedForDeletion());

    DeliverMessages();
    EXPECT_EQ(Root().GetChildren(), std::vector<Entity*>{keep});
    EXPECT_TRUE(keep->GetChildren().empty());

    Add(keep, "ButtonA");
    Add(keep, "ButtonB");
    Add(keep, "Label");
    // The Now variants destroy during the call, so no message delivery is needed before the list
    // is checked.
    EXPECT_TRUE(Root().RemoveEntitiesByPrefixNow("Button"));
    ASSERT_EQ(keep->GetChildren().size(), 1u);
    EXPECT_TRUE(Root().RemoveEntitiesByNameNow("Label"));
    EXPECT_TRUE(keep->GetChildren().empty());
    Add(keep, "x");
    // Every name starts with the empty prefix, so this removes all children.
    EXPECT_TRUE(keep->RemoveEntitiesByPrefixNow(""));
    EXPECT_TRUE(keep->GetChildren().empty());
}

TEST_F(EntityTest, TaggingTwicePostsOneDeletionThatRemovesTheSubtreeWhenDelivered)
{
    auto* doomed = new TracingEntity(&m_events, "doomed");
    Root().AddEntity(doomed);
    doomed->AddEntity(new TracingEntity(&m_events, "kid"));
    m_events.clear();
    doomed->TagForDeletion();
    doomed->TagForDeletion();
    // The second tag finds the entity already marked and posts nothing. Two messages would mean a
    // second deletion call for an entity that the first one had freed.
    EXPECT_EQ(GetMessageManager()->GetMessageCount(), 1u);
    EXPECT_TRUE(m_events.empty());
    DeliverMessages();
    EXPECT_EQ(m_events, (Events{"doomed destroyed", "kid destroyed"}));
    EXPECT_TRUE(Root().GetChildren().empty());
}

TEST_F(EntityTest, TheDeletionCallRunsFrontSlotsBeforeTheUnlinkAndBackSlotsAfterIt)
{
    Entity* doomed = Add(&Root(), "doomed");
    const auto where = [this, doomed](const std::string& slot) {
        // Only the address of the doomed entity is compared, so the check needs nothing from the
        // entity itself.
        const auto& children = Root().GetChildren();
        const bool listed = std::find(children.begin(), children.end(), doomed) != children.end();
        m_events.push_back(slot + (listed ? " sees it listed" : " sees it gone"));
    };
    FunctionObject* onDelete = doomed->GetFunction("OnDelete");
    // The "back" slot is connected first and yet runs last: at_front puts the other one ahead of
    // the slots already there, including the step that unlinks the entity. A handler that needs
    // the entity still in its parent's list must therefore connect at the front.
    FunctionObjectSignalConnect(onDelete, [=](VariantList*) { where("back"); });
    FunctionObjectSignalConnect(onDelete, [=](VariantList*) { where("front"); }, boost::signals2::at_front);
    // A null function object gives back an unconnected connection instead of failing.
    EXPECT_FALSE(FunctionObjectSignalConnect(nullptr, [](VariantList*) {}).connected());

    doomed->TagForDeletion();
    DeliverMessages();
    EXPECT_EQ(m_events, (Events{"front sees it listed", "back sees it gone"}));
}

TEST_F(EntityTest, ASlotBoundToAComponentEndsWithTheComponent)
{
    int updates = 0;
    Entity* entity = Add(&Root(), "e");
    auto* counter = entity->AddComponent(std::make_unique<UpdateCounter>(&updates));
    entity->GetShared()->CallFunctionIfExists("OnUpdate", nullptr);
    EXPECT_EQ(updates, 1);
    // OnRemove is skipped here, so the disconnection has to come from the component's destruction
    // alone. If the slot stayed connected, the next OnUpdate would call into freed memory.
    entity->RemoveComponentByAddress(counter, false);
    entity->GetShared()->CallFunctionIfExists("OnUpdate", nullptr);
    EXPECT_EQ(updates, 1) << "the slot outlived its component";
}

TEST_F(EntityTest, AnUnlinkedChildKeepsItsParentAndSurvivesItsOnDelete)
{
    Entity* child = Add(&Root(), "child");
    // With false the child is unlinked but not destroyed, so ownership passes to the caller until
    // it is added somewhere again.
    EXPECT_TRUE(Root().RemoveEntityByAddress(child, false));
    EXPECT_EQ(child->GetParent(), &Root());
    EXPECT_FALSE(Root().RemoveEntityByAddress(child, false));
    // DeleteNow frees an entity through the parent that lists it. This parent no longer does, so
    // the entity lives on.
    child->DeleteNow();
    EXPECT_EQ(child->GetName(), "child") << "the entity must still be alive";

    // Its parent reference may outlive the parent: adding it elsewhere then reads nothing of it.
    Entity* former = Add(&Root(), "former");
    former->AddEntity(child);
    EXPECT_TRUE(former->RemoveEntityByAddress(child, false));
    EXPECT_TRUE(Root().RemoveEntityByAddress(former));
    // By now "former" has been destroyed and the child's parent pointer refers to freed memory.
    // AddEntity may only overwrite it. The new parent then owns the child again.
    Add(&Root(), "next")->AddEntity(child);
    EXPECT_EQ(child->GetParent(), Root().GetChildren().back());
}

TEST_F(EntityTest, AChildListedTwiceIsDestroyedOnce)
{
    auto* twice = new TracingEntity(&m_events, "twice");
    Root().AddEntity(twice);
    Root().AddEntity(twice);
    m_events.clear();
    // Emptying the list must free each distinct child once, however many entries point to it. A
    // second delete of the same pointer would be undefined behaviour.
    Root().RemoveAllEntities();
    EXPECT_EQ(m_events, Events{"twice destroyed"});
    EXPECT_TRUE(Root().GetChildren().empty());
}

TEST_F(EntityTest, MovingChildrenChangesTheOrderOrLogsWhenTheChildIsNotThere)
{
    Entity* a = Add(&Root(), "a");
    Entity* b = Add(&Root(), "b");
    Entity* c = Add(&Root(), "c");
    // The front is index 0 of the list and the back is its end.
    Root().MoveChildToFront(c);
    EXPECT_EQ(Root().GetChildren(), (std::vector<Entity*>{c, a, b}));
    Root().MoveChildToBack(c);
    EXPECT_EQ(Root().GetChildren(), (std::vector<Entity*>{a, b, c}));
    // Right behind a sibling, from after it and from before it.
    Root().MoveChildBehind(c, a);
    // "Behind" means the entry just before the sibling: children are drawn in list order, so c is
    // drawn before a and lies under it.
    EXPECT_EQ(Root().GetChildren(), (std::vector<Entity*>{c, a, b}));
    Root().MoveChildBehind(c, b);
    // Taking c out of {c, a, b} shifts b from index 2 to 1, so the insert position has to be found
    // after the removal or corrected by one. Otherwise c would land after b.
    EXPECT_EQ(Root().GetChildren(), (std::vector<Entity*>{a, c, b}));

    // This entity lives on the stack. A failed move must not insert it, because the root would
    // later delete an object it does not own.
    Entity stranger("stranger");
    Root().MoveChildToBack(&stranger);
    EXPECT_TRUE(Logged("ERROR: Unable to find entity to remove"));
    Root().MoveChildBehind(&stranger, a);
    EXPECT_TRUE(Logged("ERROR: Unable to find entity to move"));
    EXPECT_EQ(Root().GetChildren(), (std::vector<Entity*>{a, c, b}));
}

TEST_F(EntityTest, DescendantsPositionsAndTheirSums)
{
    Entity* a = Add(&Root(), "a");
    Entity* a1 = Add(a, "a1");
    Entity* b = Add(&Root(), "b");
    std::vector<Entity*> all;
    Root().CollectDescendants(&all);
    // Each entity comes before its own children, and the starting entity is not in the result. A
    // null output vector is accepted and ignored.
    EXPECT_EQ(all, (std::vector<Entity*>{a, a1, b}));
    Root().CollectDescendants(nullptr);

    EXPECT_EQ(a->GetPos2D(), CL_Vec2<float>(0, 0));
    // GetVar creates a missing variable while GetVarIfExists does not, so reading a position must
    // not go through GetVar.
    EXPECT_EQ(a->GetShared()->GetVarIfExists("pos2d"), nullptr) << "GetPos2D created the variable";
    a->GetVar("pos2d")->SetVector2({10, 20});
    a1->GetVar("pos2d")->SetVector2({1, 2});
    CL_Vec2<float> sum(100, 100);
    AddPos2DOfAncestors(a1, &sum);
    // The starting entity counts as well as its ancestors: x is 100 + 1 + 10 = 111 and y is 100 +
    // 2 + 20 = 122.
    EXPECT_EQ(sum, CL_Vec2<float>(111, 122)) << "added to what was there; the root has no pos2d";
}

TEST_F(EntityTest, CallFunctionRecursivelyVisitsEachEntityBeforeItsChildrenAndNotNewcomers)
{
    Entity* a = Add(&Root(), "a");
    Entity* a1 = Add(a, "a1");
    Entity* b = Add(&Root(), "b");
    for (Entity* e : {&Root(), a, a1, b})
        Record(e, "OnUpdate", e->GetName());
    // This slot adds a child to the root while the root's children are being walked. The list may
    // reallocate under the walk, and the newcomer must wait for the next pass, so "new" is missing
    // from the events.
    a->GetFunction("OnUpdate")->sig_function.connect([&](VariantList*) { Record(Add(&Root(), "new"), "OnUpdate", "new"); });
    Root().CallFunctionRecursively("OnUpdate", nullptr);
    EXPECT_EQ(m_events, (Events{"root", "a", "a1", "b"}));
    EXPECT_EQ(Root().GetShared()->GetFunctionIfExists("Nothing"), nullptr);
}

TEST_F(EntityTest, TheRenderPassCarriesTheAlignedPositionDownAndRestoresIt)
{
    Entity* entity = Add(&Root(), "e");
    entity->GetVar("pos2d")->SetVector2({10, 20});
    entity->GetVar("size2d")->SetVector2({40, 40});
    entity->GetVar("alignment")->SetUint32(1);
    Entity* kid = Add(entity, "kid");
    Record(entity, "OnRender", "e", 0);
    Record(kid, "OnRender", "kid", 0);

    // Item 0 carries the position down the tree. The index passed to the walk has to match the one
    // given to Record.
    VariantList list = VariantListFromOne(VariantFromVector2({100, 100}));
    entity->CallFunctionRecursivelyWithUpdatedVar("OnRender", &list, "pos2d", 0, Entity::VAR_OP_ADD_ALIGNED);
    // Alignment 1 with size 40 moves the entity by -20 on each axis, so its handler sees 100 - 20
    // = 80. Its own pos2d is added only for its children: the kid gets 80 + 10 = 90 and 80 + 20 =
    // 100.
    EXPECT_EQ(m_events, (Events{"e 80,80", "kid 90,100"}));
    // The caller's list is reused from one sibling to the next, so the walk must put the old value
    // back after each subtree.
    EXPECT_EQ(list.Get(0).GetVector2(), CL_Vec2<float>(100, 100));
    EXPECT_NE(kid->GetShared()->GetVarIfExists("size2d"), nullptr) << "the aligned walk gives each entity its layout variables";
}

// The walk reads "pos2d" after the entity's handler ran: a handler that deletes it (the variable
// freed under the walk) or moves the entity passes on what the variable is by then.
TEST_F(EntityTest, TheWalkAddsThePositionTheHandlerLeaves)
{
    Entity* entity = Add(&Root(), "e");
    Entity* kid = Add(entity, "kid");
    Record(kid, "OnRender", "kid", 0);
    entity->GetFunction("OnRender")->sig_function.connect([&](VariantList*) {
        // The x value picks the case: 10 in the first pass deletes the variable, anything else
        // moves the entity.
        if (entity->GetVar("pos2d")->GetVector2().x == 10)
            entity->GetShared()->DeleteVariable("pos2d");
        else
            entity->GetVar("pos2d")->SetVector2({7, 8});
    });

    entity->GetVar("pos2d")->SetVector2({10, 20});
    VariantList list = VariantListFromOne(VariantFromVector2({100, 100}));
    entity->CallFunctionRecursivelyWithUpdatedVar("OnRender", &list, "pos2d", 0, Entity::VAR_OP_ADD);
    // The first pass deleted the variable, so GetVar creates it again here.
    entity->GetVar("pos2d")->SetVector2({1, 1});
    entity->CallFunctionRecursivelyWithUpdatedVar("OnRender", &list, "pos2d", 0, Entity::VAR_OP_ADD);
    // In the first pass nothing is left to add and the kid gets the plain 100,100. In the second
    // the handler's (7, 8) counts, not the (1, 1) set before the call, giving 107,108.
    EXPECT_EQ(m_events, (Events{"kid 100,100", "kid 107,108"}));
    EXPECT_EQ(list.Get(0).GetVector2(), CL_Vec2<float>(100, 100));
}

TEST_F(EntityTest, TheInputPassReachesTheLastDrawnFirstAndParentsLast)
{
    Entity* a = Add(&Root(), "a");
    Entity* a1 = Add(a, "a1");
    Entity* b = Add(&Root(), "b");
    a->GetVar("pos2d")->SetVector2({10, 0});
    b->GetVar("pos2d")->SetVector2({0, 5});
    for (Entity* e : {&Root(), a, a1, b})
        Record(e, "OnInput", e->GetName(), 1);

    VariantList list;
    // The position is item 1 in this pass, which matches the index given to Record and to the
    // walk.
    list.Get(1).SetVector2({50, 50});
    Root().CallFunctionRecursivelyWithUpdatedVarReverse("OnInput", &list, "pos2d", 1, Entity::VAR_OP_SUBTRACT_ALIGNED);
    // Siblings run from last to first, and children before their parent. Only a1 sees a shifted
    // point, 50 - 10 = 40, because an entity's position is subtracted for its children and not for
    // itself. The position of b changes nothing visible, as it has no children.
    EXPECT_EQ(m_events, (Events{"b 50,50", "a1 40,50", "a 50,50", "root 50,50"}));
    EXPECT_EQ(list.Get(1).GetVector2(), CL_Vec2<float>(50, 50));
}

TEST_F(EntityTest, FiltersStopTheSubtreeOrOnlyTheChildrenAndArePostedEitherWay)
{
    struct Case {
        uint32_t answer;
        Events expected;
    };
    // Answer 0 lets everything through, 1 stops the entity and its children, and 2 stops only the
    // children. The Post function runs in all three cases.
    const Case cases[] = {
        {0, {"filter", "parent", "child", "post"}},
        {1, {"filter", "post"}},
        {2, {"filter", "parent", "post"}},
    };
    for (const Case& c : cases) {
        Entity* parent = Add(&Root(), "parent");
        Entity* child = Add(parent, "child");
        parent->IncrementFilterCount();
        // The walk forms the names "FilterOnInput" and "PostOnInput" from the function it was
        // asked to call, and it reads the filter's answer from item 3 of the shared list.
        parent->GetFunction("FilterOnInput")->sig_function.connect([&](VariantList* list) {
            m_events.push_back("filter");
            list->Get(3).SetUint32(c.answer);
        });
        Record(parent, "OnInput", "parent");
        Record(child, "OnInput", "child");
        Record(parent, "PostOnInput", "post");

        m_events.clear();
        VariantList list;
        parent->CallFunctionRecursivelyWithUpdatedVar("OnInput", &list, "pos2d", 1, Entity::VAR_OP_SUBTRACT);
        EXPECT_EQ(m_events, c.expected) << "answer " << c.answer;
        // The filter slot refers to this round's case by reference, so its entity must go before
        // the round ends. It also keeps the next round's tree clean.
        Root().RemoveAllEntities();
    }
}

TEST_F(EntityTest, AVariableThatCannotBeAddedOrABadOperationIsLoggedAndTheWalkGoesOn)
{
    Entity* entity = Add(&Root(), "e");
    Entity* kid = Add(entity, "kid");
    Record(kid, "OnRender", "kid", 0);
    // A float cannot be added to a vector position. The walk logs this, leaves the item unchanged
    // and still visits the kid, which reads 0,0.
    entity->GetVar("pos2d")->SetFloat(3.0f);
    VariantList list;
    entity->CallFunctionRecursivelyWithUpdatedVar("OnRender", &list, "pos2d", 0, Entity::VAR_OP_ADD);
    EXPECT_TRUE(Logged("ERROR: Don't know how to add this type"));

    entity->GetVar("pos2d")->SetVector2({1, 1});
    entity->CallFunctionRecursivelyWithUpdatedVar("OnRender", &list, "pos2d", 0, 7);
    EXPECT_TRUE(Logged("ERROR: CallFunctionRecursivelyWithUpdatedVar: Bad op"));
    // With the unknown operation 7 the (1, 1) is not applied either. Adding it would have given
    // "kid 1,1" in the second pass.
    EXPECT_EQ(m_events, (Events{"kid 0,0", "kid 0,0"}));
}

TEST_F(EntityTest, AThousandChildrenCountAsDamagedButAreStillDrawnAndDestroyed)
{
    Entity* crowded = Add(&Root(), "crowded");
    int updates = 0;
    int renders = 0;
    int destroyed = 0;
    for (size_t i = 0; i < Entity::kDamagedListSize; ++i) {
        Entity* kid = new Entity("kid" + std::to_string(i));
        // AddEntity refuses a child once the list holds 999, so the test helper has to append
        // directly to reach the damaged size of 1000.
        EntityTestAccess::AppendChildBeyondBound(crowded, kid);
        kid->GetFunction("OnUpdate")->sig_function.connect([&](VariantList*) { ++updates; });
        kid->GetFunction("OnRender")->sig_function.connect([&](VariantList*) { ++renders; });
        kid->GetDeletionSignal().connect([&](Entity*) { ++destroyed; });
    }
    // Lookup, update and removal by address treat a list of this size as damaged and leave it
    // alone, while drawing and complete emptying still go through every entry.
    EXPECT_EQ(Root().GetEntityByName("kid5"), nullptr);
    crowded->CallFunctionRecursively("OnUpdate", nullptr);
    EXPECT_EQ(updates, 0);
    VariantList list;
    crowded->CallFunctionRecursivelyWithUpdatedVar("OnRender", &list, "pos2d", 0, Entity::VAR_OP_ADD);
    EXPECT_EQ(renders, 1000);
    EXPECT_FALSE(crowded->RemoveEntityByAddress(crowded->GetChildren()[0]));

    crowded->RemoveAllEntities();
    EXPECT_EQ(destroyed, 1000) << "the children of a long list must not leak";
    EXPECT_TRUE(crowded->GetChildren().empty());
}

TEST_F(EntityTest, AThousandComponentsCountAsDamagedButAreStillRemovedWithTheirEntity)
{
    Entity* parent = Add(&Root(), "parent");
    auto* inherited = parent->AddComponent(std::make_unique<EntityComponent>());
    // The same name exists on the parent and on the crowded entity, so the pointer returned below
    // shows whose list was searched.
    inherited->SetName("c5");
    Entity* crowded = Add(parent, "crowded");
    int removed = 0;
    for (size_t i = 0; i < Entity::kDamagedListSize; ++i) {
        auto* component = EntityTestAccess::AppendComponentBeyondBound(crowded, std::make_unique<EntityComponent>());
        component->SetName(std::string("c").append(std::to_string(i)));
        component->GetFunction("OnDelete")->sig_function.connect([&](VariantList*) { ++removed; });
    }
    EXPECT_EQ(crowded->GetComponentByName("c5"), nullptr);
    EXPECT_EQ(crowded->GetComponentByName("c5", true), inherited) << "the parents are still searched";
    EXPECT_FALSE(crowded->RemoveComponentByName("c5"));
    EXPECT_FALSE(crowded->RemoveComponentByAddress(crowded->GetComponents()[5]));
    // The two refused removals must not have run any OnDelete handler on the way.
    EXPECT_EQ(removed, 0);

    // The components outlive every lookup and removal above and go only with their entity, each
    // running its handler once.
    crowded->DeleteNow();
    EXPECT_EQ(removed, 1000) << "every component runs its OnRemove when the entity goes";
}

// A list one short of the damaged size refuses what comes next, so every entry can still be found
// and removed. The refused child is destroyed at once, subtree and components with it, and its
// caller gets null: nothing is handed on that a later message delivery would free under it.
TEST_F(EntityTest, AFullListRefusesTheNextChildAtOnceAndStaysSearchable)
{
    Entity* full = Add(&Root(), "full");
    for (size_t i = 0; i < Entity::kMaxListSize; ++i)
        Add(full, "kid" + std::to_string(i));
    auto* refused = new TracingEntity(&m_events, "late");
    // The component sits two levels down, so its events show that refusing a child tears down the
    // whole subtree and not just the top entity.
    Add(refused, "inside")->AddComponent(std::make_unique<TracingComponent>(&m_events, "deep"));
    bool signalled = false;
    refused->GetDeletionSignal().connect([&](Entity* gone) { signalled = gone == refused; });
    m_events.clear();

    EXPECT_EQ(full->AddEntity(refused), nullptr);
    EXPECT_TRUE(signalled) << "a keeper that watches it learns at once";
    // There is no "late added under full" event, so OnAdded never ran for the refused child. After
    // this call the pointer may only be compared, never followed.
    EXPECT_EQ(m_events, (Events{"late destroyed", "deep removed", "deep destroyed"})) << "never added, never kept";
    EXPECT_EQ(full->GetChildren().size(), Entity::kMaxListSize);
    EXPECT_TRUE(Logged("Entity \"full\" holds 999 children: \"late\" refused"));
    EXPECT_EQ(GetMessageManager()->GetMessageCount(), 0u) << "nothing is left for a later delivery";

    // Names start at kid0, so kid998 is the 999th and last child.
    EXPECT_EQ(Root().GetEntityByName("kid998"), full->GetChildren().back()) << "the full list is still searched";
    // Removing kid0 leaves 998 children, so the next add fits and brings the list back to its
    // limit.
    EXPECT_TRUE(Root().RemoveEntitiesByNameNow("kid0"));
    Entity* room = full->AddEntity(new Entity("room"));
    EXPECT_EQ(room, full->GetChildren().back()) << "a removal makes room again";
    full->RemoveAllEntities();
    EXPECT_TRUE(full->GetChildren().empty()) << "the list can be emptied";
}

TEST_F(EntityTest, AFloodOfRefusalsKeepsNothingAliveAndLogsAtALimitedRate)
{
    Entity* full = Add(&Root(), "flooded");
    for (size_t i = 0; i < Entity::kMaxListSize; ++i)
        Add(full, "kid");
    int alive = 0;
    // The refusal counter is static and shared by all entities, so only its difference over this
    // loop says anything.
    const uint64_t refusedBefore = Entity::GetRefusedCount();
    for (int i = 0; i < 5000; ++i) {
        auto* late = new Entity("late");
        ++alive;
        // The count falls in the deletion signal, so it returns to 0 only if every refused entity
        // is destroyed, with no message delivery in between.
        late->GetDeletionSignal().connect([&](Entity*) { --alive; });
        EXPECT_EQ(full->AddEntity(late), nullptr);
    }
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(Entity::GetRefusedCount() - refusedBefore, 5000u);
    // The 5000 refusals leave a single running-total line, so a flood cannot fill the log. The
    // counter still records every one.
    EXPECT_EQ(CountLogged("refused so far"), 1u) << "one line per parent and interval";
    EXPECT_EQ(full->GetChildren().size(), Entity::kMaxListSize);
}

// An entity moved between parents (unlinked without destroying, then added) is refused by a full
// one like any other: the move ends with null and the entity gone, never in two places.
TEST_F(EntityTest, AnEntityMovedIntoAFullListIsRefusedAndGone)
{
    Entity* full = Add(&Root(), "moving");
    for (size_t i = 0; i < Entity::kMaxListSize; ++i)
        Add(full, "kid");
    Entity* elsewhere = Add(&Root(), "elsewhere");
    Entity* moved = elsewhere->AddEntity(new TracingEntity(&m_events, "moved"));
    m_events.clear();
    EXPECT_TRUE(elsewhere->RemoveEntityByAddress(moved, false));
    // Between the unlink and this call the test owns the entity. AddEntity takes it over even when
    // it refuses, so the caller must use only the returned pointer and must not delete the old
    // one.
    EXPECT_EQ(full->AddEntity(moved), nullptr);
    EXPECT_EQ(m_events, Events{"moved destroyed"});
    EXPECT_TRUE(elsewhere->GetChildren().empty());
    EXPECT_EQ(full->GetChildren().size(), Entity::kMaxListSize);
}

TEST_F(EntityTest, AFullComponentListRefusesTheNextComponentAtOnce)
{
    Entity* full = Add(&Root(), "components");
    for (size_t i = 0; i < Entity::kMaxListSize; ++i)
        full->AddComponent(std::make_unique<EntityComponent>());
    EXPECT_EQ(full->AddComponent(std::make_unique<TracingComponent>(&m_events, "late")), nullptr);
    // Neither "late added" nor "late removed" appears: the refusal comes before OnAdd, and
    // OnRemove is not run for a component that had no entity.
    EXPECT_EQ(m_events, Events{"late destroyed"}) << "never added to an entity, so nothing to undo";
    EXPECT_EQ(full->GetComponents().size(), Entity::kMaxListSize);
    EXPECT_EQ(full->GetComponentByName("late"), nullptr);
    EXPECT_TRUE(Logged("Entity \"components\" holds 999 components: \"late\" refused"));
    EXPECT_EQ(GetMessageManager()->GetMessageCount(), 0u);
}

TEST_F(EntityTest, ARecreatingEntityIsReplacedAfterANewWindow)
{
    auto* entity = new TracingEntity(&m_events, "menu");
    Root().AddEntity(entity);
    entity->EnableRecreate();
    m_events.clear();

    // The signal runs Recreate on the old entity first, and the old entity goes only when the
    // messages are delivered, so a replacement can be built while it still exists. This Recreate
    // adds none, which leaves the root empty.
    m_app->RecreateSignal();
    DeliverMessages();
    EXPECT_EQ(m_events, (Events{"menu recreated", "menu destroyed"}));
    EXPECT_TRUE(Root().GetChildren().empty());

    auto* quiet = new TracingEntity(&m_events, "quiet");
    Root().AddEntity(quiet);
    quiet->EnableRecreate();
    // After DisableRecreate the signal neither calls Recreate nor deletes the entity, so no event
    // follows.
    quiet->DisableRecreate();
    m_events.clear();
    m_app->RecreateSignal();
    DeliverMessages();
    EXPECT_TRUE(m_events.empty());
}

}  // namespace
