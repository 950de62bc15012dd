// The game session fixture; see GameSessionTest.h.
#include "tests/support/game/GameSessionTest.h"

#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/MessageManager.h"
#include "engine/core/OSMessage.h"
#include "engine/gui/LogDisplayComponent.h"
#include "engine/gui/TabComponent.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/platform/TextInput.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/session/CommandLineParms.h"
#include "source/session/DatagramExtraHeader.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"
#include "tests/support/engine/Waits.h"
#include "tests/support/game/ZezuRecordBytes.h"

#include <cstring>

namespace testsupport {

GameSessionTest::GameSessionTest() : m_app(GetApp())
{
    // The chat tab the player chose last, the platform's text input and its keyboard outlive their
    // application, which the client's one application a run never shows: each test's application is a
    // fresh client, on the first tab with nothing typed and no keyboard open, whatever an earlier
    // test's server or player did.
    g_lastChatTabIndex = 0;
    SetTextInputBuffer(std::string());
    SetEntityWithNativeUIFocus(nullptr, false);
    SetSoftKeyboardActive(false);
    // The application's own start-up would open a window and load fonts; the session needs neither.
    m_app->BaseApp::Init();
    SetDataFolderPath(GetSavePath());
    m_app->LoadSavedSettings();
    m_app->InitSavedVariables();
}

GameSessionTest::~GameSessionTest()
{
    if (GetExistingApp())
        GetExistingApp()->Kill();
    GetMessageManager()->RemoveAllMessages();
    ResetPacketSettings();
    SetServerProtocolVersion(0);
}

void GameSessionTest::StartClient(LoopbackGameServer* server)
{
    if (server) {
        AddServer(server);
        m_app->AddCommandLineParm("server=127.0.0.1");
        m_app->AddCommandLineParm("port=" + std::to_string(server->GetPort()));
        if (server->GetTransport() == LoopbackGameServer::Transport::kTcp)
            m_app->AddCommandLineParm("protocol=tcp");
        ParseCommandLine(*m_app);
    }
    m_app->Update();
    // The HUD's console panel is not built here: the log display it holds is enough to catch the
    // lines the session prints.
    Entity* logHolder = GetEntityRoot()->AddEntity(new Entity("LogDisplayEntity"));
    m_logDisplay = logHolder->AddComponent(MakeLogDisplayComponent());
}

::testing::AssertionResult GameSessionTest::LogOnAt(LoopbackGameServer& server)
{
    if (!RunUntil([&] { return server.FindText("requestedName|") != nullptr; }))
        return ::testing::AssertionFailure() << "no login at the server";
    server.SendLogonAccept("proto=150");
    if (!RunUntil([&] { return GameLogic()->GetSessionPlace().IsLoggedOn(); }))
        return ::testing::AssertionFailure() << "the logon accept was not taken";
    return ::testing::AssertionSuccess();
}

void GameSessionTest::Frame(uint32_t ms)
{
    m_system.Clock().AdvanceMs(ms);
    m_app->Update();
    if (m_draw)
        m_draw();
    AnswerShellRequests();
    for (LoopbackGameServer* server : m_servers)
        server->Poll();
}

void GameSessionTest::UndrawnFrame(uint32_t ms)
{
    std::function<void()> draw = std::move(m_draw);
    m_draw = {};
    Frame(ms);
    m_draw = std::move(draw);
}

void GameSessionTest::AnswerShellRequests()
{
    std::deque<OSMessage>* queue = m_app->GetOSMessages();
    for (auto message = queue->begin(); message != queue->end();) {
        if (message->m_type == OS_MESSAGE_CHECK_CONNECTION) {
            message = queue->erase(message);
            GetMessageManager()->SendInputEvent(MESSAGE_TYPE_OS_CONNECTION_CHECKED, 1.0f, 0.0f, 0, TIMER_SYSTEM);
        } else if (message->m_type == OS_MESSAGE_CLOSE_TEXT_BOX) {
            message = queue->erase(message);
            SetSoftKeyboardActive(false);
        } else {
            ++message;
        }
    }
}

bool GameSessionTest::RunUntil(const std::function<bool()>& done, int maxFrames)
{
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done())
            return true;
        Frame();
    }
    return done();
}

void GameSessionTest::RunFor(uint32_t ms)
{
    for (uint32_t passed = 0; passed < ms; passed += kFrameMs)
        Frame(std::min(kFrameMs, ms - passed));
}

::testing::AssertionResult GameSessionTest::RunUntilAnswered(const std::function<bool()>& done, const std::string& what)
{
    return testsupport::RunPacedFramesUntil(m_system.Clock(), kFrameMs, [this] { Frame(0); }, done, what);
}

ENetClient* GameSessionTest::Connection() { return m_app->GetENetClient(); }

GameLogicComponent* GameSessionTest::GameLogic() { return m_app->GetGameLogic(); }

std::vector<std::string> GameSessionTest::ConsoleLines()
{
    // The console prints to the first log display under the root: the HUD's console once the connect
    // flow has rebuilt it, else the fixture's own.
    Entity* holder = GetEntityRoot()->GetEntityByName("LogDisplayEntity");
    auto* display = holder ? dynamic_cast<LogDisplayComponent*>(holder->GetComponentByName("LogDisplay")) : nullptr;
    return display ? display->GetChatLinesForCurrentTab() : std::vector<std::string>{};
}

void GameSessionTest::DispatchRecord(const ZezuUpdatePacket& packet, const std::vector<uint8_t>& extra)
{
    // The record is read in place, so it lies at an address fit for its fields.
    const std::vector<uint8_t> bytes = ZezuRecordBytes(packet, extra);
    std::vector<uint32_t> storage(bytes.size() / 4 + 1);
    std::memcpy(storage.data(), bytes.data(), bytes.size());
    GameLogic()->HandleZezuPacket(reinterpret_cast<ZezuUpdatePacket*>(storage.data()));
}

std::vector<VariantList>& GameSessionTest::WatchCalls(const std::string& name)
{
    auto& calls = m_calls[name];
    GameLogic()->GetFunction(name)->sig_function.connect([&calls](VariantList* list) { calls.push_back(*list); });
    return calls;
}

}  // namespace testsupport
