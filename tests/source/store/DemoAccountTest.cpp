// A player logged on to the bundled server's demo with a BramID, or without one, in a running client:
// the demo tells the client what a server tells a player with an account, so the pause menu (opened
// with the HUD's menu button) offers the store in place of "Get BramID" and asks for no account
// security, and the player plays under the account's name; a guest is offered the BramID, whose
// button opens the dialog that makes one: an answer it cannot take comes back with what is wrong, a
// good one makes the account, which the client keeps for its next logon, and the pause menu then
// offers the store.
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/session/GameLogicComponent.h"
#include "tests/source/store/DemoStoreTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

class DemoAccountMakingTest : public DemoStoreTest {
protected:
    void OpenThePauseMenu()
    {
        Press("MENU");
        ASSERT_TRUE(Play([&] { return Find("PauseMenu") != nullptr; }));
        PlayFor(600);
    }
    // The account dialog's fields filled and its button pressed; the dialog that comes next, if any.
    Entity* Answer(const std::string& name, const std::string& password, const std::string& again)
    {
        Entity* dialog = Find("GenericDialog");
        if (!dialog)
            return nullptr;
        const struct {
            const char* field;
            const std::string& text;
        } fields[] = {{"input_string|account_name", name},
                      {"input_string|account_password", password},
                      {"input_string|account_password_again", again}};
        for (const auto& field : fields) {
            Entity* input = dialog->GetEntityByName(field.field);
            EXPECT_NE(input, nullptr) << field.field;
            if (input)
                input->GetComponentByName("InputTextRender")->GetVar("text")->SetString(field.text);
        }
        Press(dialog->GetEntityByName("_button_make_account"));
        Play([&] { return Find("GenericDialog") == nullptr; });
        PlayFor(900);
        return Find("GenericDialog");
    }
    // The texts the dialog shows.
    std::string Shown(Entity* dialog)
    {
        std::vector<Entity*> parts;
        dialog->CollectDescendants(&parts);
        std::string shown;
        for (Entity* part : parts)
            shown += TextOf(part) + "\n";
        return shown;
    }
};

TEST_F(DemoAccountMakingTest, GetBramIDMakesTheAccountTheClientKeeps)
{
    EnterDemo();
    OpenThePauseMenu();
    Press(Find("PauseMenu")->GetEntityByName("bramID"));
    ASSERT_TRUE(Play([&] { return Find("GenericDialog") != nullptr; })) << "Get BramID was not answered";
    PlayFor(900);
    EXPECT_NE(Shown(Find("GenericDialog")).find("Get a BramID"), std::string::npos);

    Entity* again = Answer("Bobby", "short", "short");
    ASSERT_NE(again, nullptr) << "a password too short was taken";
    EXPECT_NE(Shown(again).find("A password is 8 to 18 characters."), std::string::npos) << Shown(again);
    again = Answer("Bobby", "secret123", "secret124");
    ASSERT_NE(again, nullptr) << "two passwords that differ were taken";
    EXPECT_NE(Shown(again).find("The two passwords differ."), std::string::npos) << Shown(again);
    EXPECT_EQ(Answer("Bobby", "secret123", "secret123"), nullptr);
    ASSERT_TRUE(Play([&] { return m_app->GetVar("tankid_name")->GetString() == "Bobby"; }));
    EXPECT_EQ(m_app->GetSecureString("tankid_password"), "secret123");
    EXPECT_EQ(m_app->GetVar("tankid_checkbox")->GetUint32(), 1u);

    OpenThePauseMenu();
    EXPECT_NE(Find("PauseMenu")->GetEntityByName("mainStore"), nullptr);
    EXPECT_EQ(Find("PauseMenu")->GetEntityByName("bramID"), nullptr);
}

}  // namespace
