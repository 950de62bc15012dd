// The logon accept's server variables over their defaults, the account the server confirms (its
// password kept sealed, never as clear text), the consent the server overrides once per run, and
// the inventory tab counters that go out with a logon.
#include "engine/core/OSMessage.h"
#include "engine/core/VariantList.h"
#include "source/App.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/session/SessionConstants.h"
#include "tests/support/game/GameSessionTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class AccountFunctionsTest : public testsupport::GameSessionTest {
protected:
    AccountFunctionsTest() { StartClient(); }

    void Call(const std::string& name, VariantList list) { GameLogic()->GetFunction(name)->Call(&list); }

    void Accept(const std::string& variables)
    {
        VariantList list;
        list.Get(0).SetUint32(0);
        list.Get(4).SetString(variables);
        Call(kLogonAcceptFunctionName, list);
    }

    size_t OsMessagesOfType(int32_t type)
    {
        const std::deque<OSMessage>& queue = *m_app->GetOSMessages();
        return static_cast<size_t>(
            std::count_if(queue.begin(), queue.end(), [type](const OSMessage& message) { return message.m_type == type; }));
    }
};

// A server's protocol switches the message icon on once a run: the player's choice stands at the next
// logon. The next test's client is another run, whose first logon switches it on again.
TEST_F(AccountFunctionsTest, TheMessageIconIsSwitchedOnOnceARun)
{
    Accept("proto=140");
    EXPECT_EQ(m_app->GetVar("enable_msg_icon")->GetUint32(), 1u);
    m_app->GetVar("enable_msg_icon")->SetUint32(0);
    Accept("proto=140");
    EXPECT_EQ(m_app->GetVar("enable_msg_icon")->GetUint32(), 0u);
}

TEST_F(AccountFunctionsTest, ServerVariablesOverTheirDefaults)
{
    Accept("proto=140|server_tick=0x10|clash_active=2|isPayingUser=1|use_beta_files");
    EXPECT_EQ(GetServerProtocolVersion(), 140);
    EXPECT_EQ(m_app->GetVar("enable_msg_icon")->GetUint32(), 1u);
    EXPECT_EQ(GameLogic()->m_serverTick, 16u);
    EXPECT_EQ(GameLogic()->clashEventActive, 0);
    EXPECT_EQ(m_app->GetVar("isPayingUser")->GetString(), "1");
    EXPECT_TRUE(Connection()->IsLoggedOn());

    Accept("server_tick=010|clash_active=1");
    EXPECT_EQ(GetServerProtocolVersion(), kDefaultServerProtocolVersion);
    EXPECT_EQ(GameLogic()->m_serverTick, 8u);
    EXPECT_EQ(GameLogic()->clashEventActive, 1);
    EXPECT_EQ(m_app->GetChosenMusic(), "audio/mp3/about_theme.mp3");
}

TEST_F(AccountFunctionsTest, TheConfirmedPasswordIsKeptSealed)
{
    VariantList list;
    list.Get(0).SetUint32(1);
    list.Get(1).SetString("Bob");
    list.Get(2).SetString("hunter22");
    Call("SetHasBramID", list);
    EXPECT_EQ(GameLogic()->m_hasAccountID, 1);
    EXPECT_EQ(m_app->GetVar("tankid_name")->GetString(), "Bob");
    EXPECT_EQ(m_app->GetVar("tankid_checkbox")->GetUint32(), 1u);
    EXPECT_EQ(m_app->GetSecureString("tankid_password"), "hunter22");
    EXPECT_EQ(m_app->GetVar("tankid_password")->GetString().find("hunter22"), std::string::npos);
}

TEST_F(AccountFunctionsTest, TheServersConsentOverrideAsksThePlatformOnce)
{
    m_app->SetPlayerAge(10);
    VariantList list;
    list.Get(0).SetInt32(20);
    list.Get(1).SetInt32(1);
    list.Get(2).SetInt32(0);
    list.Get(3).SetInt32(1);
    Call("OnOverrideGDPRFromServer", list);
    EXPECT_EQ(m_app->GetPlayerAge(), 20);
    EXPECT_EQ(m_app->GetVar("player_age")->GetInt32(), 20);
    EXPECT_EQ(OsMessagesOfType(1012), 1u);
    EXPECT_EQ(OsMessagesOfType(35), 1u);
    Call("OnOverrideGDPRFromServer", list);
    EXPECT_EQ(OsMessagesOfType(1012), 1u);
}

TEST_F(AccountFunctionsTest, TooFewTabCountersAreDroppedAtTheLogon)
{
    m_app->GetVar("TabStatics")->SetString("1,2,3,4");
    Accept("");
    EXPECT_EQ(m_app->GetVar("TabStatics")->GetString(), "");
}

}  // namespace
