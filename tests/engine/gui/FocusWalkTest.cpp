// The focus roots: the order and the coordinates in which update, render and input travel down the
// entity tree, and how AddFocusEntity makes an entity a focus root.
#include "engine/gui/FocusInputComponent.h"
#include "engine/gui/FocusRenderComponent.h"
#include "engine/gui/FocusUpdateComponent.h"

#include "tests/engine/gui/GuiTest.h"
#include "tests/support/engine/EntityTestAccess.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds small entity trees, runs a frame or sends input, and compares the calls that reached the
// watched entities with the expected list. The listeners Watch connects write into m_calls in
// order of arrival, and CallsOf filters that log by function. Some trees hang under Root(), which
// the base fixture has already made a focus root; others start at a separate entity that gets its
// own focus components. An entity must be watched before the frame or event that should show up in
// the log.
class FocusWalkTest : public GuiTest {
protected:
    // Adds a child that notes its name (and the position the walk hands it) at every call of the
    // function objects a focus root reaches it through.
    Entity* Add(Entity* parent, const std::string& name, CL_Vec2<float> pos = {0.0f, 0.0f})
    {
        return Watch(parent->AddEntity(new Entity(name)), pos);
    }

    Entity* Watch(Entity* entity, CL_Vec2<float> pos = {0.0f, 0.0f})
    {
        const std::string name = entity->GetName();
        entity->GetVar("pos2d")->SetVector2(pos);
        for (const char* function : {"OnUpdate", "OnRender", "OnInput", "OnInputRaw"}) {
            // The name is captured by value and function points at a string literal, so both
            // outlive the loop.
            entity->GetFunction(function)->sig_function.connect([this, name, function](VariantList* list) {
                m_calls.push_back({function, name});
                // The position is argument 0 of OnRender but argument 1 of OnInput. Both go into
                // the same entry, so a press replaces the position noted while drawing.
                if (list && std::string(function) == "OnRender")
                    m_positions[name] = list->Get(0).GetVector2();
                if (list && std::string(function) == "OnInput")
                    m_positions[name] = list->Get(1).GetVector2();
            });
        }
        return entity;
    }

    std::vector<std::string> CallsOf(const std::string& function) const
    {
        std::vector<std::string> names;
        for (const auto& [called, name] : m_calls) {
            if (called == function)
                names.push_back(name);
        }
        return names;
    }

    std::vector<std::pair<std::string, std::string>> m_calls;
    std::map<std::string, CL_Vec2<float>> m_positions;
};

TEST_F(FocusWalkTest, DrawsParentsFirstAndOffersInputTopmostFirst)
{
    Entity* r = Add(Root(), "R");
    Entity* a = Add(r, "A");
    Add(a, "A1");
    Add(a, "A2");
    Entity* b = Add(r, "B");
    Add(b, "B1");

    RunFrame();
    EXPECT_EQ(CallsOf("OnUpdate"), (std::vector<std::string>{"R", "A", "A1", "A2", "B", "B1"}));
    EXPECT_EQ(CallsOf("OnRender"), (std::vector<std::string>{"R", "A", "A1", "A2", "B", "B1"}));
    Press(10.0f, 10.0f);
    // The exact reverse of drawing: B1 is drawn last and gets the press first. None of the six was
    // given a size, yet all are called, so the walk itself does not select by position.
    EXPECT_EQ(CallsOf("OnInput"), (std::vector<std::string>{"B1", "B", "A2", "A1", "A", "R"}));
}

TEST_F(FocusWalkTest, EveryEntityDrawsAndHitTestsAtItsPlainPosition)
{
    Entity* centred = Add(Root(), "centred", {100.0f, 60.0f});
    centred->GetVar("size2d")->SetVector2({40.0f, 20.0f});
    centred->GetVar("alignment")->SetUint32(1);
    Add(centred, "child", {5.0f, 5.0f});

    RunFrame();
    // Alignment 1 shifts the origin by half the 40 x 20 size, to (-20, -10), before pos2d is
    // added. The child receives 100 - 20 and 60 - 10, so (80, 50).
    EXPECT_EQ(m_positions["centred"], CL_Vec2<float>(-20.0f, -10.0f));
    EXPECT_EQ(m_positions["child"], CL_Vec2<float>(80.0f, 50.0f));
    Press(80.0f, 50.0f);
    // The point is shifted the other way, 80 + 20 and 50 + 10, so it compares with pos2d directly.
    // For the child, (85, 55) becomes (105, 65) and, less the parent's (100, 60), (5, 5).
    EXPECT_EQ(m_positions["centred"], CL_Vec2<float>(100.0f, 60.0f));
    Press(85.0f, 55.0f);
    EXPECT_EQ(m_positions["child"], CL_Vec2<float>(5.0f, 5.0f));
}

TEST_F(FocusWalkTest, UpdatesStopAtAThousandChildrenButDrawingGoesOn)
{
    Entity* crowded = Add(Root(), "crowded");
    for (size_t i = 0; i < Entity::kDamagedListSize; ++i)
        EntityTestAccess::AppendChildBeyondBound(crowded, new Entity("extra"));
    // The extras are not watched, so the log speaks only of this child, which comes after
    // kDamagedListSize others.
    EntityTestAccess::AppendChildBeyondBound(crowded, Watch(new Entity("last")));

    RunFrame();
    EXPECT_EQ(CallsOf("OnUpdate"), (std::vector<std::string>{"crowded"}));
    EXPECT_EQ(CallsOf("OnRender"), (std::vector<std::string>{"crowded", "last"}));
}

TEST_F(FocusWalkTest, InputModeOtherThanZeroTakesOnlyRawKeysOnceLinked)
{
    std::unique_ptr<Entity> own(new Entity("own"));
    Add(own.get(), "inside");
    auto input = MakeFocusInputComponent();
    input->GetVar("mode")->SetUint32(1);
    EntityComponent* focus = own->AddComponent(std::move(input));

    Press(5.0f, 5.0f);
    RawKey(65, true);
    EXPECT_TRUE(CallsOf("OnInputRaw").empty());
    EXPECT_TRUE(CallsOf("OnInput").empty());

    // Before this call neither the press nor the raw key gets through in mode 1; afterwards the
    // key arrives by OnInputRaw alone.
    focus->GetFunction("LinkRawMessages")->Call(nullptr);
    RawKey(65, true);
    EXPECT_EQ(CallsOf("OnInputRaw"), (std::vector<std::string>{"inside"}));
    EXPECT_TRUE(CallsOf("OnInput").empty());
}

TEST_F(FocusWalkTest, SeparateMovesArriveOnlyAfterLinkingThem)
{
    m_app->SeparateMoveMessages = 1;
    std::unique_ptr<Entity> panel(new Entity("panel"));
    Add(panel.get(), "inside");
    AddFocusEntity(panel.get(), false, 0, 0);
    Press(5.0f, 5.0f);
    // Drops the press, so that the check below sees moves only.
    m_calls.clear();
    Move(6.0f, 6.0f);
    EXPECT_TRUE(CallsOf("OnInput").empty());

    panel->GetComponentByName("FocusInput")->GetFunction("LinkMoveMessages")->Call(nullptr);
    Move(7.0f, 7.0f);
    EXPECT_EQ(CallsOf("OnInput"), (std::vector<std::string>{"inside"}));
}

TEST_F(FocusWalkTest, AddFocusEntityAddsNothingInsideAFocusedTree)
{
    Entity* inner = Add(Root(), "inner");
    AddFocusEntity(inner, true, 0, 0);
    // Root() is a focus root already and its walk reaches inner, so no component is added.
    EXPECT_TRUE(inner->GetComponents().empty());
}

TEST_F(FocusWalkTest, AddFocusEntityCanDelayTheInputRootAndItsMoveLink)
{
    m_app->SeparateMoveMessages = 1;
    std::unique_ptr<Entity> panel(new Entity("panel"));
    Add(panel.get(), "inside");
    // The update and render roots are added at once, the input root after 500 ms: still missing at
    // 499, present at 500.
    AddFocusEntity(panel.get(), true, 500, 0);
    EXPECT_NE(panel->GetComponentByName("FocusUpdate"), nullptr);
    EXPECT_NE(panel->GetComponentByName("FocusRender"), nullptr);
    EXPECT_EQ(panel->GetComponentByName("FocusInput"), nullptr);

    Wait(499);
    EXPECT_EQ(panel->GetComponentByName("FocusInput"), nullptr);
    Wait(1);
    ASSERT_NE(panel->GetComponentByName("FocusInput"), nullptr);
    Press(5.0f, 5.0f);
    m_calls.clear();
    Move(6.0f, 6.0f);
    // LinkMoveMessages was not called by hand, so the arriving move shows that the true argument
    // linked it.
    EXPECT_EQ(CallsOf("OnInput"), (std::vector<std::string>{"inside"}));
}

}  // namespace
