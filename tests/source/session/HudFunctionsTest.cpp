// The server setting the values the HUD reads: currencies and the server's clock, role flags from
// two texts (positions past a text's end keep their flags), the dungeon tokens only under the
// extended protocol, the event switch only for exactly 1, and no trade where its window cannot be built.
#include "engine/core/CL_Vec3.h"
#include "engine/core/VariantList.h"
#include "source/App.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"
#include "tests/support/game/GameSessionTest.h"

#include <gtest/gtest.h>

#include <array>

namespace {

class HudFunctionsTest : public testsupport::GameSessionTest {
protected:
    HudFunctionsTest() { StartClient(); }

    void Call(const std::string& name, VariantList list) { GameLogic()->GetFunction(name)->Call(&list); }
};

TEST_F(HudFunctionsTest, GemsAndTheServersClockArriveTogether)
{
    VariantList bux;
    bux.Get(0).SetInt32(250);
    bux.Get(2).SetInt32(1);
    bux.Get(3).SetVector3(CL_Vec3{3700.9f, 1.0f, 0.0f});
    Call("OnSetBux", bux);
    EXPECT_EQ(GameLogic()->m_gems, 250);
    EXPECT_EQ(GameLogic()->m_timeOfDay, 3700);
    EXPECT_EQ(GameLogic()->m_timeOfDayKnown, 1);
    EXPECT_TRUE(GameLogic()->IsRecycleMode());
    EXPECT_TRUE(GameLogic()->GetStatusFlag2());
}

TEST_F(HudFunctionsTest, RoleFlagsComeFromTheirTextsAndKeepThePlacesTheTextsDoNotReach)
{
    GameLogic()->m_roleFlags.fill(1);
    Call("OnSetRoleSkinsAndTitles", VariantListFromTwo(VariantFromString("101"), VariantFromString("222")));
    const std::array<uint8_t, 12> expected = {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(GameLogic()->m_roleFlags, expected);
    Call("OnSetRoleSkinsAndTitles", VariantListFromTwo(VariantFromString(""), VariantFromString("1")));
    EXPECT_EQ(GameLogic()->m_roleFlags[6], 0);
}

TEST_F(HudFunctionsTest, SwitchesTakeOnlyTheirExactValues)
{
    struct Case {
        int32_t protocol;
        int32_t tokens;
        int32_t kept;
    };
    for (const Case& c : {Case{999998, 40, 0}, Case{999999, 40, 40}}) {
        SetServerProtocolVersion(c.protocol);
        Call("OnSetDungeonToken", VariantListFromOne(VariantFromInt32(c.tokens)));
        EXPECT_EQ(GameLogic()->m_eventCurrency, c.kept) << c.protocol;
    }
    for (const auto& [value, active] : {std::pair{1, 1}, std::pair{2, 0}}) {
        Call("OnClashEventIsActiveChanged", VariantListFromOne(VariantFromInt32(value)));
        EXPECT_EQ(GameLogic()->clashEventActive, active) << value;
    }
}

// Outside a world there is no player to trade: the window is not built, and no trade stays open for
// the server's status and end to find.
TEST_F(HudFunctionsTest, ATradeWhoseWindowCannotBeBuiltIsNoTrade)
{
    Call("OnStartTrade", VariantListFromTwo(VariantFromUint32(0), VariantFromInt32(3)));
    EXPECT_FALSE(GameLogic()->IsTrading());
    Call("OnTradeStatus", VariantListFromTwo(VariantFromInt32(3), VariantFromString("offers")));
    EXPECT_TRUE(Logged("Ignoring trade data, trade window not on"));
    Call("OnForceTradeEnd", VariantList());
    EXPECT_FALSE(Logged("Trade force canceled"));
}

}  // namespace
