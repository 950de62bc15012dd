// The online menu a connect's Cancel brings back, in the whole client, while the menu the Connect left
// still slides away under the same name: the player's Enter on the new menu logs on once with the new
// menu's fields and takes the new menu away, and with its "I have a BramID" ticked and no password it
// says so under the new menu's password field, which a key typed there takes away again.
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "platform/window/WindowMessage.h"
#include "source/App.h"
#include "source/session/NetMessage.h"
#include "tests/support/engine/ShownText.h"
#include "tests/support/game/ShellClientTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace online_menu_after_a_cancel {

namespace win = platform::window;

// The main menu's entrance and its buttons' are over by then.
constexpr uint32_t kMenuSettleMs = 2000;
constexpr const char* kSavedName = "first";
constexpr const char* kSavedAccount = "player1";
// What of a part must show on the screen for a player's click on it.
constexpr float kShowingEnoughPx = 40.0f;

Entity* Find(const std::string& name) { return GetEntityRoot()->GetEntityByName(name); }

// The online menus under the GUI, in its order.
std::vector<Entity*> OnlineMenus()
{
    std::vector<Entity*> menus;
    for (Entity* child : Find("GUI")->GetChildren()) {
        if (child->GetName() == "OnlineMenu")
            menus.push_back(child);
    }
    return menus;
}

class OnlineMenuAfterACancelTest : public testsupport::ShellClientTest {
protected:
    // A returning player's online menu, with kSavedName and kSavedAccount saved and the account box
    // unticked, its Connect pressed and the connect screen's Cancel pressed by Escape: `m_shown` is the
    // online menu the Cancel brought, the one the Connect left still sliding away.
    void CancelAConnect()
    {
        ASSERT_TRUE(StartClient(false));
        GetApp()->GetVar("player_age")->SetInt32(30);
        GetApp()->GetVar("GDPR")->SetInt32(1);
        GetApp()->GetVar("name")->SetString(kSavedName);
        GetApp()->GetVar("tankid_name")->SetString(kSavedAccount);
        GetApp()->GetVar("tankid_checkbox")->SetUint32(0);
        RunFor(kMenuSettleMs, kSlowFrameMs);
        // Where the connections go (named before the start, one would start with the program); no
        // log-on gets further than its sending.
        GetApp()->SetServerOverride("127.0.0.1");
        GetApp()->SetServerPort(m_server.GetPort());
        HoldDemoAnswers(true);
        ASSERT_TRUE(Press("MainMenu", "Online"));
        ASSERT_TRUE(RunUntil([] { return OnlineMenus().size() == 1 && GetPos2DEntity(OnlineMenus()[0]).x == 0.0f; },
                             "the online menu in its place", kSlowFrameMs));
        Entity* left = OnlineMenus()[0];
        PressAsAMouseDoes(left->GetEntityByName("Start"), kFrameMs);
        ASSERT_TRUE(RunUntil([] { return Find("InitConnection") != nullptr; }, "the Connect's connect screen"));
        StrikeKey(win::kVkEscape);
        ASSERT_TRUE(RunUntil([] { return OnlineMenus().size() == 2; }, "the Cancel's online menu"));
        ASSERT_EQ(OnlineMenus()[0], left) << "the menu the Connect left went first";
        m_shown = OnlineMenus()[1];
        m_connectsBeforeTheCancel = m_server.GetConnectCount();
    }

    // A key pressed and let go; the window's messages are read at the end of a frame and taken by the
    // game in the next, which is the caller's.
    void StrikeKey(uint32_t key)
    {
        m_window.KeyDown(key);
        m_window.KeyUp(key);
        Frame();
    }
    // A click on the new menu's part as soon as a player could make it: once enough of the part has
    // come onto the screen, at the middle of what shows of it.
    void ClickOnceItShows(const char* name)
    {
        Entity* part = m_shown->GetEntityByName(name);
        ASSERT_NE(part, nullptr) << name;
        const auto left = [part] { return GetScreenPositionEntity(part, {}).x; };
        const auto right = [part, &left] { return left() + GetSize2DEntity(part).x; };
        ASSERT_TRUE(RunUntil([&right] { return right() >= kShowingEnoughPx; }, std::string(name) + " on the screen"));
        const float x = (std::max(left(), 0.0f) + right()) * 0.5f;
        const float y = GetScreenPositionEntity(part, {}).y + GetSize2DEntity(part).y * 0.5f;
        m_window.MouseMove(static_cast<int32_t>(x), static_cast<int32_t>(y));
        m_window.MouseButton(win::kMsgLeftButtonDown, static_cast<int32_t>(x), static_cast<int32_t>(y));
        m_window.MouseButton(win::kMsgLeftButtonUp, static_cast<int32_t>(x), static_cast<int32_t>(y));
        Frame();
    }
    // Lower-case letters into the new menu's field, given the keyboard by a click.
    void TypeInto(const char* field, const std::string& letters)
    {
        ASSERT_NO_FATAL_FAILURE(ClickOnceItShows(field));
        EntityComponent* entry = m_shown->GetEntityByName(field)->GetComponentByName("InputTextRender");
        ASSERT_TRUE(RunUntil([entry] { return entry->GetVar("hasFocus")->GetUint32() != 0; },
                             std::string(field) + " to take the keyboard"));
        const std::string before = entry->GetVar("text")->GetString();
        for (char letter : letters)
            StrikeKey(static_cast<uint32_t>(letter - 'a' + 'A'));
        Frame();
        ASSERT_EQ(entry->GetVar("text")->GetString(), before + letters);
    }
    // The names the log-ons of the connections made after the Cancel asked for (a connection counts
    // once the server has it, and the one the Cancel ended could send nothing before that).
    std::vector<std::string> NamesLoggedOnAfterTheCancel() const
    {
        std::vector<std::string> names;
        for (const testsupport::ReceivedMessage& message : m_server.GetReceived()) {
            if (message.type != NET_MESSAGE_TEXT || message.client <= static_cast<int32_t>(m_connectsBeforeTheCancel))
                continue;
            for (const auto& [key, value] : testsupport::SplitTextLines(message.Text())) {
                if (key == "requestedName")
                    names.push_back(value);
            }
        }
        return names;
    }
    // Enter, taken while the menu the Connect left still stood (else the test would show nothing).
    void PressEnterBesideTheLeavingMenu()
    {
        StrikeKey(win::kVkReturn);
        Frame();
        ASSERT_TRUE(BothMenusStand()) << "the leaving menu went before the Enter was taken";
    }
    static bool BothMenusStand() { return OnlineMenus().size() == 2; }

    Entity* m_shown = nullptr;
    size_t m_connectsBeforeTheCancel = 0;
};

TEST_F(OnlineMenuAfterACancelTest, EnterLogsOnOnceWithTheNewMenusFieldsAndTakesItAway)
{
    ASSERT_NO_FATAL_FAILURE(CancelAConnect());
    ASSERT_NO_FATAL_FAILURE(TypeInto("name_input_box_online", "x"));
    ASSERT_NO_FATAL_FAILURE(PressEnterBesideTheLeavingMenu());
    ASSERT_TRUE(RunUntil([this] { return !NamesLoggedOnAfterTheCancel().empty(); }, "the Enter's log-on"));
    ASSERT_TRUE(RunUntil([] { return OnlineMenus().empty(); }, "both online menus gone"))
        << "the menu Enter was pressed on stayed";
    RunFor(kMenuSettleMs, kSlowFrameMs);
    EXPECT_EQ(NamesLoggedOnAfterTheCancel(), std::vector<std::string>{std::string(kSavedName) + "x"});
    EXPECT_EQ(GetApp()->GetVar("name")->GetString(), std::string(kSavedName) + "x") << "the name saved";
}

TEST_F(OnlineMenuAfterACancelTest, AnEmptyPasswordIsSaidUnderTheNewMenusFieldAndGoesWithAKeyTypedThere)
{
    ASSERT_NO_FATAL_FAILURE(CancelAConnect());
    ASSERT_NO_FATAL_FAILURE(ClickOnceItShows("check_tankid"));
    ASSERT_TRUE(RunUntil([this] { return m_shown->GetEntityByName("check_tankid")->GetVar("checked")->GetUint32() != 0; },
                         "the box ticked"));
    ASSERT_NO_FATAL_FAILURE(PressEnterBesideTheLeavingMenu());
    Entity* word = m_shown->GetEntityByName("account_field_empty");
    EXPECT_NE(testsupport::ShownText(word).find("Enter your password."), std::string::npos)
        << testsupport::ShownText(word);
    EXPECT_EQ(Find("InitConnection"), nullptr) << "the Enter connected";
    ASSERT_NO_FATAL_FAILURE(TypeInto("tankid_password", "s"));
    ASSERT_TRUE(BothMenusStand()) << "the leaving menu went before the key in the password was taken";
    EXPECT_EQ(m_shown->GetEntityByName("account_field_empty"), nullptr) << "the word stayed once the password was typed";
    RunFor(kMenuSettleMs, kSlowFrameMs);
    EXPECT_EQ(OnlineMenus(), std::vector<Entity*>{m_shown}) << "the new menu did not stand alone";
    EXPECT_EQ(NamesLoggedOnAfterTheCancel(), std::vector<std::string>{}) << "a log-on was sent";
}

}  // namespace online_menu_after_a_cancel
