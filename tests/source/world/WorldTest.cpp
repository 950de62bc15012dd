// The world tests' fixture; see WorldTest.h.
#include "tests/source/world/WorldTest.h"

#include "world/WorldClock.h"
#include "world/WorldLinks.h"

#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "session/ServerProtocolVersion.h"

#include "engine/core/Message.h"

WorldTest::WorldTest()
{
    ItemInfo& blank = m_items.Place(0, 0);
    blank.collisionType = 0;
    blank.spreadType = 0;
    m_items.Place(kBlock, 17).collisionType = 1;
    m_items.Place(kMainDoor, 13).collisionType = 0;
    m_items.Place(kDoor, 2).collisionType = 0;
    m_items.Place(kBackground, 18).collisionType = 0;
    m_items.Place(18, 0).collisionType = 0;
    m_items.Place(kSign, 10).collisionType = 0;
    m_items.Place(kLockItem, 3);
    m_items.Place(kWorldLock, 3);
    SetWorldClockSource({[this](uint32_t timing) { return timing == TIMER_GAME ? m_gameTick : m_systemTick; },
                         [this] { return m_wallSeconds; }});
    SetWorldSession(&m_session);
}

WorldTest::~WorldTest()
{
    m_world.reset();
    SetWorldClockSource({});
    SetWorldSession(nullptr);
    SetWorldView(nullptr);
    SetLocalPlayerLink(nullptr);
    SetServerProtocolVersion(kDefaultServerProtocolVersion);
}

namespace {

// The blob of the database loaded last; empty when the loaded one may have been changed.
std::vector<uint8_t>& LoadedTestItems()
{
    static std::vector<uint8_t> loaded;
    return loaded;
}

}  // namespace

void LoadTestItems(const testsupport::ItemsDatBuilder& items)
{
    // Loading a database of thousands of records is the slowest step of these tests; a database
    // equal to the one already loaded is not loaded again. Every fixture of this binary loads
    // through here, so the memory of what is loaded stays true.
    std::vector<uint8_t> blob = items.Build();
    if (blob == LoadedTestItems())
        return;
    ASSERT_TRUE(GetItemInfoManager()->LoadFromMem(blob.data(), blob.size()));
    LoadedTestItems() = std::move(blob);
}

void ForgetLoadedTestItems() { LoadedTestItems().clear(); }

void WorldTest::LoadItems() { LoadTestItems(m_items); }

void WorldTest::InstallView() { SetWorldView(&m_view); }

void WorldTest::InstallPlayer() { SetLocalPlayerLink(&m_player); }

std::unique_ptr<World> WorldTest::MakeWorld(int32_t width, int32_t height)
{
    return LoadWorld(testsupport::WorldBlobBuilder(width, height));
}

std::unique_ptr<World> WorldTest::LoadWorld(const testsupport::WorldBlobBuilder& blob)
{
    auto world = std::make_unique<World>();
    const std::vector<uint8_t> bytes = blob.Build();
    EXPECT_TRUE(world->LoadFromMem(bytes.data(), bytes.size(), kFormClient));
    m_session.world = world.get();
    return world;
}
