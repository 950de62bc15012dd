// The store in a running client against the bundled server's demo over the loopback game server,
// with the generated game folder and a renderer: frames with the demo answering, the client logged
// on and in START past the welcome dialog, buttons pressed as a click presses them, the purchase
// result's pop-up waited for and continued, and the texts the client sent.
#pragma once

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/OSMessage.h"
#include "engine/core/VariantList.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/items/ItemsAccess.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "tests/source/hud/PressButton.h"
#include "tests/support/engine/ShownText.h"
#include "tests/support/avatar/SharedGameSheets.h"
#include "tests/support/engine/TestRenderer.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/GeneratedGameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// The dialogs' once-a-frame guard remembers the tick of the last answering press for the whole
// process, and every fixture's clock starts alike: each fixture starts a millisecond later.
inline uint32_t NextStoreFixtureStartMs()
{
    static uint32_t start = 0;
    return ++start;
}

class DemoStoreTest : public testsupport::GameSessionTest {
protected:
    DemoStoreTest()
    {
        m_system.Clock().AdvanceMs(NextStoreFixtureStartMs());
        SetupScreenInfo(1024, 768, 0);
        // Linked after the renderer wrote its shader files: nothing here writes over a linked file.
        EXPECT_TRUE(testsupport::LinkGeneratedGameData(m_program.Path()));
        m_app->GetVar("name")->SetString("Bob");
    }
    ~DemoStoreTest() override { testsupport::ClearItemDatabase(); }

    // What a fixture does after each frame the demo answered.
    virtual void AfterFrame() {}

    // Frames with the demo answering what the client sent after each.
    bool Play(const std::function<bool()>& done, int maxFrames = kDefaultFrameLimit)
    {
        return RunUntil(
            [&] {
                Serve();
                AfterFrame();
                return done();
            },
            maxFrames);
    }
    void PlayFor(uint32_t ms)
    {
        for (uint32_t passed = 0; passed < ms; passed += kFrameMs) {
            Frame();
            Serve();
            AfterFrame();
        }
    }
    // The requests of `type` the client made of the platform so far.
    size_t PlatformRequests(int32_t type)
    {
        size_t count = 0;
        for (const OSMessage& request : *m_app->GetOSMessages())
            count += request.m_type == type ? 1 : 0;
        return count;
    }
    void Serve()
    {
        const std::vector<testsupport::ReceivedMessage> received = m_server.TakeReceived();
        for (const testsupport::ReceivedMessage& message : received) {
            if (message.type == NET_MESSAGE_TEXT || message.type == NET_MESSAGE_GAME_TEXT)
                m_sent.push_back(message.Text());
            m_demo.Answer(m_server, message);
        }
    }

    // Logs on, enters START and answers the welcome dialog; `beforeLogOn` runs once the client runs.
    void EnterDemo(const std::function<void()>& beforeLogOn = {})
    {
        StartClient(&m_server);
        if (beforeLogOn)
            beforeLogOn();
        ASSERT_TRUE(Play([&] { return GameLogic() && GameLogic()->GetLocalPlayer() && Find("GenericDialog"); }));
        PlayFor(900);
        Press(Find("GenericDialog")->GetEntityByName("_button_play"));
        ASSERT_TRUE(Play([&] { return Find("GenericDialog") == nullptr; }));
        PlayFor(600);
        m_sent.clear();
    }

    void Press(Entity* button)
    {
        PressButton(button);
        Frame();
    }
    void Press(const std::string& name) { Press(Find(name)); }
    Entity* Find(const std::string& name) { return GetEntityRoot()->GetEntityByName(name); }
    static std::string TextOf(Entity* entity) { return testsupport::ShownText(entity); }
    bool WasSent(const std::string& text) const
    {
        return std::find(m_sent.begin(), m_sent.end(), text) != m_sent.end();
    }
    // Waits for the purchase's result in its pop-up; its title.
    std::string WaitForResult()
    {
        std::string title;
        Play([&] {
            title = TextOf(Find("pop_up_title"));
            return title == "Thank you for your purchase!" || title == "Purchase Unsuccessful.";
        });
        return title;
    }
    // Closes the result's pop-up through its Continue button and waits for it to go.
    void Continue()
    {
        Entity* popUp = Find("PopUpMenu");
        ASSERT_NE(popUp, nullptr);
        Press(popUp->GetEntityByName("cancel"));
        ASSERT_TRUE(Play([&] { return Find("PopUpMenu") == nullptr; }));
        PlayFor(600);
    }

    size_t CountSent(const std::string& prefix) const
    {
        return static_cast<size_t>(std::count_if(m_sent.begin(), m_sent.end(),
                                                 [&](const std::string& text) { return text.rfind(prefix, 0) == 0; }));
    }

    // The generated folder's sheets, decoded once in the program for every store client: the purchase walks
    // start a client a walk.
    testsupport::SharedGameSheets m_sheets;
    testsupport::TestRenderer m_renderer{m_program.Path(), 1024, 768};
    testsupport::LoopbackGameServer m_server;
    testsupport::DemoGameSession m_demo;
    std::vector<std::string> m_sent;
};
