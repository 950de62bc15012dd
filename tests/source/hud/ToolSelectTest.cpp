// The four tool slots of the inventory panel in a world from the loopback server: which quick slot
// each reads from its name, a tap that puts the slot's item in hand, the first slot switching
// between the fist and the wrench while in hand, and an empty slot that changes nothing.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "source/hud/ToolSelectComponent.h"
#include "source/items/InventoryEntry.h"
#include "source/items/PlayerItems.h"
#include "source/session/GameLogicComponent.h"
#include "tests/source/hud/HudSessionTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int32_t kToolRock = 40;

class ToolSelectTest : public HudSessionTest {
protected:
    void EnterWorldWithTools()
    {
        EnterWorld("proto=150", {});
        GiveInventory({{kFistItem, 1}, {kWrenchItem, 1}, {kToolRock, 1}});
        Items()->SetQuickSlot(0, kFistItem);
        Items()->SetQuickSlot(1, kToolRock);
        Items()->SetQuickSlot(2, 0);
    }
    PlayerItems* Items() { return GameLogic()->GetPlayerItems(); }
    void Tap(const char* slot) { Find(slot)->GetFunction("OnTouchStart")->Call(nullptr); }
};

TEST_F(ToolSelectTest, TheSlotIndexComesFromTheName)
{
    Entity holder("holder");
    const struct {
        const char* name;
        int32_t index;
    } cases[] = {{"Tool0", 0}, {"Tool2", 2}, {"Tool3", 3}, {"Tool", 0}, {"Toolbox", 0}};
    for (const auto& c : cases) {
        Entity* slot = holder.AddEntity(new Entity(c.name));
        EXPECT_EQ(slot->AddComponent(MakeToolSelectComponent())->GetSlotIndex(), c.index) << c.name;
    }
}

TEST_F(ToolSelectTest, ATapPutsTheSlotsItemInHand)
{
    EnterWorldWithTools();
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(Find("Tool" + std::to_string(i))->GetComponentByName("ToolSelect"), nullptr);
    Tap("Tool1");
    EXPECT_EQ(GameLogic()->m_selectedItem, kToolRock);
    // An empty slot leaves the hand as it is.
    Tap("Tool2");
    EXPECT_EQ(GameLogic()->m_selectedItem, kToolRock);
    // The fist slot puts the fist in hand first; tapped again it turns to the wrench and back.
    Tap("Tool0");
    EXPECT_EQ(GameLogic()->m_selectedItem, kFistItem);
    EXPECT_EQ(GameLogic()->GetQuickSlotItem(0), kFistItem);
    Tap("Tool0");
    EXPECT_EQ(GameLogic()->m_selectedItem, kWrenchItem);
    EXPECT_EQ(GameLogic()->GetQuickSlotItem(0), kWrenchItem);
    Tap("Tool0");
    EXPECT_EQ(GameLogic()->m_selectedItem, kFistItem);
    EXPECT_EQ(GameLogic()->GetQuickSlotItem(0), kFistItem);
}

}  // namespace
