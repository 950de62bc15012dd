// The item files a logon brings up to date: a file the item database names is fetched from the
// content host into the cache folder and the game entered once it matches its announced hash; a
// body that does not match is never stored, and a name that would leave the cache folder is never
// fetched. A content host named with "https://" is fetched over TLS, and one whose certificate is
// not trusted is never asked. A file that could not be had is left out and the game entered all the
// same: no content host keeps the player out.
#include "engine/core/VariantList.h"
#include "engine/util/HashUtils.h"
#include "source/App.h"
#include "source/avatar/AvatarRenderObjectRegistry.h"
#include "source/items/ItemsAccess.h"
#include "source/session/LogonFlow.h"
#include "source/session/SessionConstants.h"
#include "source/world/TileSheetManager.h"
#include "tests/support/client-sdk/LoopbackHttpServer.h"
#include "tests/support/client-sdk/TestPki.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/LoopbackServer.h"
#include "tests/support/engine/TestAuthorityTrust.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/SoundRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using testsupport::LoopbackGameServer;
using testsupport::LoopbackServer;

constexpr const char* kTextureBody = "a texture of the demo";

std::string ContentAnswer(const std::string& body)
{
    return "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

class ItemFileDownloadTest : public testsupport::GameSessionTest {
protected:
    // The item database is the process's: later tests must not find these items' files to fetch.
    ~ItemFileDownloadTest() override { EXPECT_TRUE(testsupport::ItemsDatBuilder().LoadInto(*GetItemInfoManager())); }

    // Logs on with a cached database naming "demo.hxtex" (announced with the hash of kTextureBody)
    // and "../evil.hxtex", the content host serving `served`.
    void LogOnServing(const std::string& served)
    {
        m_content = std::make_unique<LoopbackServer>(LoopbackServer::Replying({ContentAnswer(served)}));
        LogOn("127.0.0.1:" + std::to_string(m_content->Port()));
    }

    // The same with the content host given as it stands.
    void LogOn(const std::string& contentHost)
    {
        StartClient(&m_server);
        testsupport::ItemsDatBuilder items;
        items.Place(2, 17).textureFile = "demo.hxtex";
        items.Item(2).textureHash = static_cast<int32_t>(HashString(kTextureBody, 0));
        items.Place(3, 17).textureFile = "../evil.hxtex";
        items.Item(3).textureHash = 5;
        items.WriteFile(m_app->GetCacheFilePath("items.dat"));
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept("proto=150", items.Hash(), contentHost);
    }

    std::string CachedTexture() { return m_app->GetCacheFilePath("game/demo.hxtex"); }

    LoopbackGameServer m_server;
    std::unique_ptr<LoopbackServer> m_content;
};

TEST_F(ItemFileDownloadTest, AFileMatchingItsHashIsCachedAndTheGameEntered)
{
    LogOnServing(kTextureBody);
    ASSERT_TRUE(
        RunUntilAnswered([&] { return m_server.FindText("action|enter_game") != nullptr; }, "the entry into the game"));
    std::ifstream file(CachedTexture(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), kTextureBody);
    EXPECT_TRUE(Logged("Item file name refused: \"game/../evil.hxtex\""));
    EXPECT_EQ(m_content->Requests().size(), 1u);
    EXPECT_NE(m_content->Requests()[0].find("GET /cache/game/demo.hxtex"), std::string::npos) << m_content->Requests()[0];
    EXPECT_FALSE(std::filesystem::exists(m_app->GetCacheFolder() + "../evil.hxtex"));
}

TEST_F(ItemFileDownloadTest, ABodyThatDoesNotMatchItsHashIsNeverStored)
{
    LogOnServing("something else");
    ASSERT_TRUE(
        RunUntilAnswered([&] { return m_server.FindText("action|enter_game") != nullptr; }, "the entry into the game"));
    EXPECT_TRUE(Logged("does not match hash"));
    EXPECT_TRUE(Logged("Item file game/demo.hxtex could not be had (error 9); going on without it"));
    EXPECT_FALSE(std::filesystem::exists(CachedTexture()));
    EXPECT_FALSE(std::filesystem::exists(CachedTexture() + ".part"));
    EXPECT_EQ(GetFailedConnectAttempts(), 0);
}

// The content host's folder goes before the content path.
constexpr const char* kHttpsContentRoute = "/files/cache/game/demo.hxtex";

TEST_F(ItemFileDownloadTest, AnHttpsContentHostIsFetchedOverVerifiedTls)
{
    testsupport::TestAuthorityTrust trust;
    cstest::LoopbackHttpServer content(cstest::TestPki::get().services);
    content.route(kHttpsContentRoute, {cstest::ScriptedResponse::withBody(200, kTextureBody)});
    LogOn(content.url("/files/", "localhost"));
    ASSERT_TRUE(
        RunUntilAnswered([&] { return m_server.FindText("action|enter_game") != nullptr; }, "the entry into the game"));
    std::ifstream file(CachedTexture(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), kTextureBody);
    const std::vector<cstest::ReceivedRequest> requests = content.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, kHttpsContentRoute);
    EXPECT_EQ(requests[0].serverName, "localhost");
}

TEST_F(ItemFileDownloadTest, AnHttpsContentHostWithAnUntrustedCertificateIsNeverAsked)
{
    testsupport::TestAuthorityTrust trust;
    cstest::LoopbackHttpServer content(cstest::TestPki::get().rogue);
    content.route(kHttpsContentRoute, {cstest::ScriptedResponse::withBody(200, kTextureBody)});
    LogOn(content.url("/files/", "localhost"));
    ASSERT_TRUE(
        RunUntilAnswered([&] { return m_server.FindText("action|enter_game") != nullptr; }, "the entry into the game"));
    EXPECT_TRUE(Logged("TLS handshake with localhost failed: the server's certificate was refused"));
    EXPECT_TRUE(content.requests().empty());
    EXPECT_FALSE(std::filesystem::exists(CachedTexture()));
    EXPECT_FALSE(std::filesystem::exists(CachedTexture() + ".part"));
    EXPECT_EQ(GetFailedConnectAttempts(), 0);
}

// A server whose item database or tribute data is newer than the cached copy renews them: the item
// sheets, render objects and sounds made from the old database are dropped, to be made again from
// the new one.
TEST_F(ItemFileDownloadTest, RenewedServerDataDropsTheLooksMadeFromTheOldDatabase)
{
    testsupport::SoundRecorder audio;
    StartClient(&m_server);
    testsupport::ItemsDatBuilder items;
    items.Place(2, 17).textureFile = "demo.hxtex";
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    TileSheetManager* sheets = m_app->GetTileSheetManager();
    sheets->GetItemSurface(2, false);
    ASSERT_GT(sheets->GetSlotCount(), 0u);
    GetAvatarRenderObjectRegistry();
    const uint32_t generation = GetAvatarRenderObjectRegistryGeneration();
    ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
    VariantList accept;
    accept.Get(0).SetString(kLogonAcceptFunctionName);
    accept.Get(1).SetUint32(0x1234);
    accept.Get(2).SetString("127.0.0.1");
    accept.Get(3).SetString("cache/");
    accept.Get(5).SetString("proto=150");
    accept.Get(6).SetUint32(0x77);
    m_server.SendCall(accept);
    ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|refresh_player_tribute_data") != nullptr; }));
    EXPECT_NE(m_server.FindText("action|refresh_item_data"), nullptr);
    EXPECT_EQ(sheets->GetSlotCount(), 0u);
    EXPECT_GT(GetAvatarRenderObjectRegistryGeneration(), generation);
    EXPECT_GT(audio.cacheClears, 0);
}

// A cached item database that matches the announced hash but cannot be read is no copy: the server's
// is asked for, as for a cache that does not match, and the game is not entered without one.
TEST_F(ItemFileDownloadTest, ACachedItemDatabaseThatCannotBeReadIsAskedOfTheServer)
{
    StartClient(&m_server);
    const std::string cached = m_app->GetCacheFilePath("items.dat");
    testsupport::WriteBytes(cached, {'n', 'o', 't', ' ', 'i', 't', 'e', 'm', 's'});
    ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
    m_server.SendLogonAccept("proto=150", HashFile(cached), "");
    ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|refresh_item_data") != nullptr; }));
    EXPECT_TRUE(Logged("The cached item database could not be loaded; it is asked of the server"));
    EXPECT_EQ(m_server.FindText("action|enter_game"), nullptr);
}

}  // namespace
