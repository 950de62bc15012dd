// The hostile server fixture; see HostileServerTest.h.
#include "tests/support/game/HostileServerTest.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/input/KeyTranslation.h"
#include "engine/renderer/HXFont.h"
#include "source/App.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/session/SessionConstants.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/support/SanitizedTurn.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testsupport {

namespace {

// Path below the program folder, as the constructor copies it. FixtureItems names the same sheet
// without its folder, so the two spellings must change together.
constexpr const char* kHostileWorldSheet = "game/tiles_page1.hxtex";

LoopbackGameServer::Options OverTcp()
{
    LoopbackGameServer::Options options;
    options.transport = LoopbackGameServer::Transport::kTcp;
    return options;
}

}  // namespace

// The refusal count belongs to the whole process, so the fixture starts from its present value;
// otherwise the first tree check would blame this test for entries refused in earlier ones. The
// files are copied before the fonts are loaded, as Load reads them from the program folder.
HostileServerTest::HostileServerTest()
    : m_server(OverTcp()), m_renderer(m_program.Path(), kScreenWidth, kScreenHeight),
      m_refusedChecked(Entity::GetRefusedCount())
{
    const char* fonts[] = {"interface/font_century_gothic.hxfont", "interface/font_century_gothic_big.hxfont"};
    for (const char* file : {fonts[0], fonts[1], kHostileWorldSheet})
        EXPECT_TRUE(CopyGeneratedGameFile(m_program.Path(), file)) << file;
    // Even font slots get the first file and odd slots the second: slot 0 the normal font, slot 1
    // the big one, slot 2 the normal one again.
    for (int i = 0; i < BaseApp::kFontCount; ++i)
        EXPECT_TRUE(m_app->GetFont(i)->Load(fonts[i % 2]));
    EXPECT_TRUE(FixtureItems().LoadInto(*GetItemInfoManager()));
    DrawEveryFrame(true);
}

void HostileServerTest::DrawEveryFrame(bool draw)
{
    if (!draw) {
        DrawEachFrame({});
        return;
    }
    DrawEachFrame([this] {
        m_app->Draw();
        m_renderer.FinishFrame();
    });
}

// The block alone keeps the collision type Place gives it; the other three are set to 0. All four
// draw from the one sheet the constructor copies, so an item a test adds with another sheet needs
// that file copied too.
ItemsDatBuilder HostileServerTest::FixtureItems()
{
    ItemsDatBuilder items;
    items.Place(0, 0).collisionType = 0;
    items.Place(kBlock, 17);
    items.Place(kFist, 0).collisionType = 0;
    items.Place(kSign, 10).collisionType = 0;
    for (int32_t id : {0, kBlock, kFist, kSign})
        items.Item(id).textureFile = "tiles_page1.hxtex";
    return items;
}

// The body runs before the members and the base fixture are destroyed, so the items are cleared
// while the renderer, the server and the application still exist.
HostileServerTest::~HostileServerTest() { ClearItemDatabase(); }

// Each wait must succeed before the next step: the accept answers the login text. A failed ASSERT
// returns from this function only and leaves m_loggedOn false.
void HostileServerTest::LogOn(const std::string& serverVariables)
{
    StartClient(&m_server);
    ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; })) << "the login text";
    m_server.SendLogonAccept(serverVariables);
    ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|enter_game") != nullptr; })) << "entering the game";
    m_loggedOn = true;
}

void HostileServerTest::EnterWorld()
{
    if (!m_loggedOn)
        LogOn();
    WorldBlobBuilder blob(kWorldWidth, kWorldHeight);
    blob.Name("HOSTILE");
    m_server.SendWorld(blob.Build());
    SendDemoSpawn(m_server, kLocalNetID, "Local", 64.0f, 64.0f, true);
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetLocalPlayer() != nullptr; })) << "the local player";
}

// The server keeps the messages of earlier pings, so each ping takes a fresh challenge (0x1000,
// then 0x1001) and an old answer cannot pass for the new one. False means only that no answer came
// in time; a damaged tree is recorded as a test failure and still returns true.
bool HostileServerTest::AnswersPing(int maxFrames)
{
    const uint32_t challenge = m_nextChallenge++;
    const auto answered = [&] {
        const std::vector<ReceivedMessage>& received = m_server.GetReceived();
        return std::any_of(received.begin(), received.end(), [&](const ReceivedMessage& message) {
            if (message.type != NET_MESSAGE_ZEZU_PACKET)
                return false;
            const ZezuUpdatePacket packet = message.Packet();
            return packet.packetType == ZEZU_PING_ANSWER &&
                   static_cast<uint32_t>(packet.targetNetID) == PingChallengeAnswer(challenge);
        });
    };
    m_server.SendPing(challenge);
    if (!RunUntil(answered, maxFrames))
        return false;
    EXPECT_TRUE(TreeIsWhole()) << "after the ping of challenge " << challenge;
    return true;
}

::testing::AssertionResult HostileServerTest::TreeIsWhole()
{
    // The game logic can be null, as when no session is up; the tree is then checked as one
    // outside a world.
    GameLogicComponent* logic = GameLogic();
    return TreeIsWhole(logic && logic->GetLocalPlayer());
}

::testing::AssertionResult HostileServerTest::TreeIsWhole(bool inWorld)
{
    // The mark moves before the result is known, so a refusal is reported once: with the mark at 5
    // and the count at 8, this check reports 3 and the next reports 0 unless more are refused.
    const uint64_t refused = Entity::GetRefusedCount() - m_refusedChecked;
    m_refusedChecked = Entity::GetRefusedCount();
    if (refused > 0)
        return ::testing::AssertionFailure() << refused << " entries refused by full entity lists";
    return EntityTreeIsWhole(GetEntityRoot(), inWorld);
}

// The callbacks hold `this`, so the client must not outlive the fixture. answersPing already runs
// the tree check and moves the refusal mark, so a treeIsWhole after it sees only later refusals.
FieldSweep::Client HostileServerTest::SweepClient()
{
    return {.frame = [this] { Frame(); },
            .answersPing = [this] { return AnswersPing(); },
            .treeIsWhole = [this](bool inWorld) { return TreeIsWhole(inWorld); },
            .logic = [this] { return GameLogic(); },
            .undrawnFrame = [this] { UndrawnFrame(); }};
}

EntityTreeSurvey HostileServerTest::SurveyTree() { return SurveyEntityTree(GetEntityRoot()); }

bool HostileServerTest::LogsOnAgainAndAnswersPing()
{
    // The first login's text is still among the received messages, so a search would succeed at
    // once; only a higher count shows a new login. Call this before the client logs on again, or
    // the new text is counted in the starting number.
    const size_t logins = CountTexts("requestedName|");
    if (!RunUntil([&] { return CountTexts("requestedName|") > logins; }, kPingFrameLimit))
        return false;
    m_server.SendLogonAccept("proto=150");
    return AnswersPing();
}

void HostileServerTest::PressBackKey()
{
    GetMessageManager()->SendInputEvent(MESSAGE_TYPE_GUI_CHAR, static_cast<float>(kEngineKeyEscape), 0.0f, 0,
                                        TIMER_SYSTEM);
    Frame();
}

// `full` is ignored under the sanitizer, even when it is below kSanitizedFloodLength.
int HostileServerTest::FloodLength(int full) { return SanitizedBuild() ? kSanitizedFloodLength : full; }

size_t HostileServerTest::CountTexts(const std::string& prefix) const
{
    const std::vector<ReceivedMessage>& received = m_server.GetReceived();
    return static_cast<size_t>(std::count_if(received.begin(), received.end(), [&](const ReceivedMessage& message) {
        // The type is tested first, so Text() is called on text messages only. A text shorter than
        // `prefix` does not match, and an empty prefix counts every text.
        const bool text = message.type == NET_MESSAGE_TEXT || message.type == NET_MESSAGE_GAME_TEXT;
        return text && message.Text().compare(0, prefix.size(), prefix) == 0;
    }));
}

}  // namespace testsupport
