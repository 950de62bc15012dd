// Menus a lying server asks for again and again: a help or club rewards request while one is open
// replaces it, and trades started many times a frame leave a few closed windows fading out. The
// ping after each is answered and the entity tree stays whole.
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/HostileServerTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class HostileMenusTest : public testsupport::HostileServerTest {
protected:
    // Requests in a row leave one menu, which costs a few dozen entities.
    void ExpectEachRequestReplacesTheLast(const char* request, const char* container)
    {
        const std::string markup = "add_button|guide|https://bramblia.example/guide|Guide|help_menu.hxtex|Read me|0|0|\n"
                                   "set_description_text|Welcome|\n";
        EnterWorld();
        const testsupport::EntityTreeSurvey before = SurveyTree();
        for (int i = 0; i < 200; ++i)
            m_server.SendCall(VariantListFromTwo(VariantFromString(request), VariantFromString(markup)));
        ASSERT_TRUE(AnswersPing());
        EXPECT_EQ(CountUnderWorldGui(container), 1u);
        EXPECT_LE(SurveyTree().entities, before.entities + 100);
    }

    // Children of "WorldSpecificGUI" named `name`, in every list.
    size_t CountUnderWorldGui(const std::string& name)
    {
        size_t count = 0;
        for (Entity* child : GetEntityRoot()->GetEntityByName("WorldSpecificGUI")->GetChildren())
            count += child->GetName() == name ? 1 : 0;
        return count;
    }
};

TEST_F(HostileMenusTest, AHelpRequestReplacesTheOpenMenu)
{
    ExpectEachRequestReplacesTheLast("OnHelpRequest", "HelpMenuContainer");
}

TEST_F(HostileMenusTest, AClubRewardsRequestReplacesTheOpenMenu)
{
    ExpectEachRequestReplacesTheLast("OnCorclubRequest", "CorclubMenuContainer");
}

TEST_F(HostileMenusTest, TradesStartedInARowLeaveAFewWindowsFadingOut)
{
    constexpr int32_t kOther = 2;
    EnterWorld();
    testsupport::SendDemoSpawn(m_server, kOther, "Other", 96.0f, 64.0f, false);
    ASSERT_TRUE(AnswersPing());
    VariantList start;
    start.Get(0).SetString("OnStartTrade");
    start.Get(1).SetString("Other");
    start.Get(2).SetInt32(kOther);
    for (int i = 0; i < 200; ++i)
        m_server.SendCall(start);
    // Counted as soon as the last trade began, while the windows it replaced still fade.
    ASSERT_TRUE(RunUntil([&] { return CountTexts("action|trade_started") == 200; })) << "the trades beginning";
    EXPECT_EQ(CountUnderWorldGui("TradeGUI"), 1u);
    EXPECT_EQ(CountUnderWorldGui("TradeMenuOLD"), 3u);
    EXPECT_TRUE(AnswersPing());
}

}  // namespace
