// The whole-tree check of the hostile-server tests and the HUD bar's first-time look: the tutorial's
// start pop-up and a first-time user's session leave the gem counter's items out on purpose, which
// the check accepts there and nowhere else.
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "tests/support/game/HostileServerTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class HudBarTreeCheckTest : public testsupport::HostileServerTest {
protected:
    Entity* GameMenu() { return GetEntityRoot()->GetEntityByName("GameMenu"); }
};

TEST_F(HudBarTreeCheckTest, TheStartPopUpsFirstTimeLookPassesTheCheck)
{
    EnterWorld();
    ASSERT_TRUE(AnswersPing());
    m_server.SendCall(VariantListFromThree(VariantFromString("ShowStartFTUEPopup"), VariantFromString("Welcome!"),
                                           VariantFromString("Dig<CR>and build.")));
    ASSERT_TRUE(AnswersPing());
    EXPECT_EQ(GameMenu()->GetChildByName("GemTouch"), nullptr) << "left out by the pop-up";
    EXPECT_NE(GetEntityRoot()->GetEntityByName("PopUpMenu"), nullptr);
}

TEST_F(HudBarTreeCheckTest, AFirstTimeUsersBarPassesTheCheck)
{
    LogOn();
    VariantList beginning = VariantListFromOne(VariantFromString("FTUESetBeginingState"));
    beginning.Get(1).SetUint32(1);
    m_server.SendCall(beginning);
    EnterWorld();
    ASSERT_TRUE(AnswersPing());
    ASSERT_NE(GameMenu(), nullptr);
    EXPECT_EQ(GameMenu()->GetChildByName("BuxEnt"), nullptr) << "left out for a first-time user";
}

// The check still holds the bar to its items: one missing from the usual look, or one doubled in
// the first-time look, fails it.
TEST_F(HudBarTreeCheckTest, TheCheckStillFailsOnALostOrDoubledGemItem)
{
    EnterWorld();
    ASSERT_TRUE(AnswersPing());
    ASSERT_TRUE(GameMenu()->RemoveEntitiesByNameNow("GemTouch", false));
    EXPECT_FALSE(TreeIsWhole());

    m_server.SendCall(VariantListFromThree(VariantFromString("ShowStartFTUEPopup"), VariantFromString("Welcome!"),
                                           VariantFromString("Hello")));
    ASSERT_TRUE(RunUntil([&] { return GetEntityRoot()->GetEntityByName("PopUpMenu") != nullptr; }));
    GameMenu()->AddEntity(new Entity("BuxEnt"));
    GameMenu()->AddEntity(new Entity("BuxEnt"));
    EXPECT_FALSE(TreeIsWhole());
}

}  // namespace
