// The command-line options of the session and the settings the client mirrors to the server as
// action texts, each checked byte for byte where it arrives: at a loopback game server.
#include "source/App.h"
#include "source/session/CommandLineParms.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "tests/support/game/GameSessionTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks settings on their way in and on their way out. Command-line words are parsed into a fresh
// application and read back through its getters; stored settings are sent by the client's
// functions and compared with the text a loopback server receives. The second test must log on
// before it sends anything.
class ClientSettingsTest : public testsupport::GameSessionTest {};

TEST_F(ClientSettingsTest, CommandLineWordsSetTheServerPortAndTransport)
{
    struct Case {
        std::vector<std::string> words;
        std::string server;
        int32_t port;
        bool tcp;
        bool tcpLog;
    };
    const Case cases[] = {
        {{"server=localhost"}, "127.0.0.1", 0, false, false},
        {{"server=LOCALHOST"}, "LOCALHOST", 0, false, false},
        {{"server=a", "server=10.0.0.5", "port=12345x", "port=17091"}, "10.0.0.5", 17091, false, false},
        {{"port=12345"}, "", 12345, false, false},
        {{"port=abc"}, "", 0, false, false},
        {{"protocol=TCP", "protocol=tcp2"}, "", 0, false, false},
        {{"protocol=tcp"}, "", 0, true, false},
        {{"tcplog"}, "", 0, false, true},
        {{"tcplog=0"}, "", 0, false, true},
        {{"fullscreen", "proto=150"}, "", 0, false, false},
    };
    for (const Case& c : cases) {
        // Fetched anew in each round, since the previous round ended by killing its application.
        App* app = GetExistingApp();
        // Clears the four results first, so what is read afterwards comes from this case's words.
        app->SetServerOverride("");
        app->SetServerPort(0);
        app->SetUseTCP(false);
        app->SetLogTCP(false);
        for (const std::string& word : c.words)
            app->AddCommandLineParm(word);
        ParseCommandLine(*app);
        EXPECT_EQ(app->GetServerOverride(), c.server) << c.words.front();
        EXPECT_EQ(app->GetServerPort(), c.port) << c.words.front();
        EXPECT_EQ(app->GetUseTCP(), c.tcp) << c.words.front();
        EXPECT_EQ(app->GetLogTCP(), c.tcpLog) << c.words.front();
        // Each case reads its own words only: the next one starts a new application.
        m_app->Kill();
        // The fixture's pointer must follow the new application, as the old one is gone after
        // Kill.
        m_app = GetApp();
    }
}

TEST_F(ClientSettingsTest, SettingsActionsReachTheServerByteForByte)
{
    testsupport::LoopbackGameServer server;
    StartClient(&server);
    ASSERT_TRUE(LogOnAt(server));
    // The numbers mostly differ from one setting to the next, so a text built from the wrong one
    // would show.
    m_app->GetVar("skinColor")->SetUint32(7);
    m_app->GetVar("respawnAnim")->SetFloat(2.5f);
    m_app->GetVar("roleIcon")->SetUint32(3);
    m_app->GetVar("roleSkin")->SetUint32(4);
    m_app->GetVar("onlyFriendsChat")->SetUint32(1);
    m_app->GetVar("Client")->SetUint32(16);
    m_app->GetVar("ClientChat")->SetUint32(5);
    // Removes the variable altogether, so the death animation is sent from a setting that does not
    // exist and has to arrive as 0.
    m_app->GetShared()->DeleteVariable("deathAnim");

    struct Case {
        std::function<void()> send;
        std::string text;
    };
    const Case cases[] = {
        {SendSkinColor, "action|setSkin\ncolor|7\n"},
        {SendDeathAnimation, "action|setDeath\nanimDeath|0\n"},
        {SendRespawnAnimation, "action|setRespawn\nanimRespawn|2.5\n"},
        {SendRoleIcon, "action|setRoleIcon\nroleType|3\n"},
        {SendRoleSkin, "action|setRoleSkin\nroleType|4\n"},
        {SendOnlyFriendsChat, "action|setOnlyFriendsChat\nshow|1\n"},
        {SendSwearFilterSetting, "action|setFilter\nfiltering|1\ncbits|16\n"},
        {SendChatFilterSetting, "action|setchatFilter\nfiltering|5\n"},
        {SendGdprSetting, "action|setGDPR\nGDPR|" + std::to_string(static_cast<int32_t>(m_app->GetConsentState())) + "\n"},
        {SendPlasmaGlobeLocalHour, "action|PlasmaGlobeHeartLocalHour\nlocalHour|" +
                                       std::to_string(m_system.LocalTime().Now().hour) + "\n"},
        {SendDeathRespawnAnimationsRequest, "action|getDRAnimations\n"},
    };
    for (const Case& c : cases) {
        // Empties the server's list first, so the front message below is the one this case sent.
        server.TakeReceived();
        c.send();
        // Must be an assertion that stops the test, because taking the front of an empty list is
        // undefined.
        ASSERT_TRUE(RunUntil([&] { return !server.GetReceived().empty(); })) << c.text;
        const testsupport::ReceivedMessage& message = server.GetReceived().front();
        EXPECT_EQ(message.type, NET_MESSAGE_TEXT);
        EXPECT_EQ(message.Text(), c.text);
    }
    // The unset setting became a float 0.
    EXPECT_EQ(m_app->GetVar("deathAnim")->GetType(), static_cast<uint32_t>(kVariantFloat));
}

}  // namespace
