// The server's share of the inventory panel's height that the tutorial leaves on screen: one that is
// no finite number leaves the panel, and the view that keeps clear of it, where they were, through the
// loopback game server and the whole client with the world drawn.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "source/session/GameLogicComponent.h"
#include "tests/support/game/HostileServerTest.h"
#include "tests/support/game/NumberSweep.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class InventoryHeightShareTest : public testsupport::HostileServerTest {
protected:
    void SendShare(float share)
    {
        m_server.SendCall(
            VariantListFromTwo(VariantFromString("FTUESetInventoryUIHeightPercent"), VariantFromFloat(share)));
        ASSERT_TRUE(AnswersPing());
        Frame();
    }
};

TEST_F(InventoryHeightShareTest, AShareThatIsNoNumberLeavesThePanelWhereItWas)
{
    EnterWorld();
    Entity* panel = GetEntityRoot()->GetEntityByName("ItemsParent");
    ASSERT_NE(panel, nullptr);
    SendShare(0.25f);
    const CL_Vec2<float> placed = GetPos2DEntity(panel);
    for (const float share : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(share);
        const testsupport::ClientBaseline before = testsupport::TakeClientBaseline(GameLogic());
        SendShare(share);
        EXPECT_FLOAT_EQ(GameLogic()->m_inventoryHeightPercent, 0.25f);
        EXPECT_EQ(GetPos2DEntity(panel), placed);
        EXPECT_TRUE(testsupport::ClientStateIsUsable(GameLogic(), before));
    }
}

}  // namespace
