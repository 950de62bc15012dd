// A player logged on to the bundled server's demo with a BramID, or without one, in a running client:
// the demo tells the client what a server tells a player with an account, so the pause menu (opened
// with the HUD's menu button) offers the store in place of "Get BramID" and asks for no account
// security, and the player plays under the account's name; a guest is offered the BramID.
#include "engine/core/Entity.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/session/GameLogicComponent.h"
#include "tests/source/store/DemoStoreTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LogOnCase {
    const char* what;
    bool bramID;
    // The pause menu's buttons shown and not shown.
    const char* offered;
    const char* notOffered;
    const char* playsAs;
};

constexpr LogOnCase kLogOns[] = {
    {"with a BramID", true, "mainStore", "bramID", "newbie"},
    {"as a guest", false, "bramID", "mainStore", "Bob"},
};

class DemoAccountTest : public DemoStoreTest, public ::testing::WithParamInterface<LogOnCase> {};

TEST_P(DemoAccountTest, ThePauseMenuOffersWhatTheAccountLacks)
{
    const LogOnCase& c = GetParam();
    EnterDemo([&] {
        if (!c.bramID)
            return;
        m_app->GetVar("tankid_checkbox")->SetUint32(1);
        m_app->GetVar("tankid_name")->SetString("newbie");
        ASSERT_TRUE(m_app->SetSecureString("tankid_password", "secret12"));
    });
    ASSERT_NE(GameLogic()->GetLocalPlayer(), nullptr);
    EXPECT_NE(GameLogic()->GetLocalPlayer()->GetName().find(c.playsAs), std::string::npos)
        << GameLogic()->GetLocalPlayer()->GetName();
    Press("MENU");
    ASSERT_TRUE(Play([&] { return Find("PauseMenu") != nullptr; }));
    Entity* menu = Find("PauseMenu");
    EXPECT_NE(menu->GetEntityByName(c.offered), nullptr);
    EXPECT_EQ(menu->GetEntityByName(c.notOffered), nullptr);
    EXPECT_EQ(menu->GetEntityByName("AccountSecurity"), nullptr);
    if (c.bramID) {
        EXPECT_EQ(m_app->GetVar("tankid_name")->GetString(), "newbie");
        EXPECT_EQ(m_app->GetSecureString("tankid_password"), "secret12");
    }
}

INSTANTIATE_TEST_SUITE_P(LogOns, DemoAccountTest, ::testing::ValuesIn(kLogOns),
                         [](const ::testing::TestParamInfo<LogOnCase>& info) {
                             return info.param.bramID ? std::string("BramID") : std::string("Guest");
                         });

}  // namespace
