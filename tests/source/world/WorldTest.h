// The fixture of the world model's tests: headless services (log lines recorded), clocks the test
// moves by hand, an item database the test fills through a builder (item 0 empty, a few common
// blocks), and the world's links to a recording session, view and local player, which a test
// installs only when it wants them. Every process-wide state goes back to its default afterwards.
#pragma once

#include "tests/source/world/WorldFakes.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/RecordBytes.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include "world/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Makes the builder's database the game's (not again when it already is).
void LoadTestItems(const testsupport::ItemsDatBuilder& items);
// For a test that changed records of the loaded database: the next LoadTestItems loads again.
void ForgetLoadedTestItems();

class WorldTest : public testsupport::HeadlessTest {
protected:
    // Item ids the fixture places for every test.
    static constexpr int32_t kBlock = 2;        // a solid block that joins its own kind
    static constexpr int32_t kBackground = 14;  // a background
    static constexpr int32_t kLockItem = 202;   // a small lock
    static constexpr int32_t kWorldLock = 242;
    static constexpr int32_t kDoor = 12;
    static constexpr int32_t kSign = 20;
    static constexpr int32_t kMainDoor = 6;

    WorldTest();
    ~WorldTest() override;

    // Makes the builder's database the game's.
    void LoadItems();
    void AdvanceMs(uint32_t ms)
    {
        m_gameTick += ms;
        m_systemTick += ms;
    }
    void InstallView();
    void InstallPlayer();
    // A world of `width` x `height` empty tiles read from a blob, linked as the session's world.
    std::unique_ptr<World> MakeWorld(int32_t width, int32_t height);
    // Loads `blob` into a new world; fails the test when it does not load.
    std::unique_ptr<World> LoadWorld(const testsupport::WorldBlobBuilder& blob);
    // Puts `item` into the foreground of m_world's tile at (x, y) and returns the tile.
    Tile* Put(int32_t x, int32_t y, int32_t item)
    {
        Tile* tile = m_world->GetTileMap()->GetTile(x, y);
        tile->SetForeground(item, 0, m_world.get(), false);
        return tile;
    }
    static const ZezuUpdatePacket& AsPacket(const std::vector<uint8_t>& bytes)
    {
        return *reinterpret_cast<const ZezuUpdatePacket*>(bytes.data());
    }

    testsupport::ItemsDatBuilder m_items;
    uint32_t m_gameTick = 100000;
    uint32_t m_systemTick = 500000;
    int64_t m_wallSeconds = 1700000000;
    RecordingWorldSession m_session;
    RecordingWorldView m_view;
    FakeLocalPlayer m_player;
    // The test's world, made by the fixture; it goes before the links and clocks go back.
    std::unique_ptr<World> m_world;
};
