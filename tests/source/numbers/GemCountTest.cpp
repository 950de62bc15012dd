// The gem counter at the ends of the int's range, from the server's "OnSetBux" and gem pick-ups
// through the whole client: it never shows a count below 0, a pick-up at the int's end keeps it
// there, and a count to or from a wallet of billions ends in a few seconds, where an ordinary one
// keeps its pace; the store's event currency shows no count below 0 either.
#include "engine/core/CL_Vec3.h"
#include "engine/core/GameTimer.h"
#include "engine/core/VariantList.h"
#include "source/hud/RenderBuxComponent.h"
#include "source/items/InventoryEntry.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ZezuUpdatePacket.h"
#include "engine/core/Entity.h"
#include "tests/support/engine/ShownText.h"
#include "tests/support/game/DemoStore.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/HostileServerTest.h"
#include "tests/support/game/SoundRecorder.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// Frames of 20 ms make the counter's frame factor 1: one of its steps a frame.
constexpr uint32_t kCountFrameMs = 20;
constexpr uint32_t kGemsObjectID = 7;

class GemCountTest : public testsupport::HostileServerTest {
protected:
    GemCountTest()
    {
        DrawEveryFrame(false);
        testsupport::ItemsDatBuilder items = FixtureItems();
        items.Place(kGemsItem, 0).collisionType = 0;
        EXPECT_TRUE(items.LoadInto(*GetItemInfoManager()));
    }

    // The world with a pile of gems under the local player's feet, which the server hands it when asked.
    void EnterWorldWithGems()
    {
        LogOn();
        testsupport::WorldBlobBuilder blob(kWorldWidth, kWorldHeight);
        blob.Name("GEMS");
        blob.AddObject({.itemID = static_cast<uint16_t>(kGemsItem), .x = 64.0f, .y = 64.0f, .count = 5,
                        .objectID = kGemsObjectID});
        m_server.SendWorld(blob.Build());
        testsupport::SendDemoSpawn(m_server, kLocalNetID, "Local", 64.0f, 64.0f, true);
        ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetLocalPlayer() && GetRenderBuxComponent(); }));
        for (size_t i = 0; i < GameTimer::kRecentFrameCount; ++i)
            Frame(kCountFrameMs);
    }

    // The server's "OnSetBux" with the wallet `gems`, shown at once or counted to.
    void SetBux(int32_t gems, bool atOnce)
    {
        VariantList call;
        call.Get(0).SetString("OnSetBux");
        call.Get(1).SetInt32(gems);
        call.Get(2).SetInt32(atOnce ? 1 : 0);
        call.Get(4).SetVector3(CL_Vec3{0.0f, 0.0f, 0.0f});
        m_server.SendCall(call);
    }

    std::string Shown() { return GetRenderBuxComponent() ? GetRenderBuxComponent()->GetText() : "(no counter)"; }

    // Frames of 20 ms until the counter shows `text` and has stopped; how many it took, or -1.
    int FramesUntilShown(const std::string& text, int limit)
    {
        for (int frames = 0; frames < limit; ++frames) {
            if (Shown() == text && !GetRenderBuxComponent()->IsCounting())
                return frames;
            Frame(kCountFrameMs);
        }
        return -1;
    }
};

TEST_F(GemCountTest, ACountBelowZeroShowsZero)
{
    EnterWorldWithGems();
    struct Case {
        int32_t gems;
        const char* shown;
    };
    for (const Case c : {Case{1500, "1,500"}, Case{-1, "0"}, Case{INT32_MAX, "2,147,483,647"}, Case{INT32_MIN, "0"},
                         Case{0, "0"}}) {
        SetBux(c.gems, true);
        EXPECT_GE(FramesUntilShown(c.shown, 50), 0) << c.gems << " shows " << Shown();
    }
}

TEST_F(GemCountTest, APickUpAtTheIntsEndKeepsTheCountThere)
{
    EnterWorldWithGems();
    ASSERT_EQ(GameLogic()->GetWorld()->GetObjectMap().GetObjects().size(), 1u) << "the gems lie there";
    SetBux(INT32_MAX, true);
    ASSERT_GE(FramesUntilShown("2,147,483,647", 50), 0) << Shown();
    ZezuUpdatePacket collected{};
    collected.packetType = ZEZU_OBJECT_CHANGE;
    collected.netID = kLocalNetID;
    collected.targetNetID = -1;
    collected.value = static_cast<int32_t>(kGemsObjectID);
    m_server.SendPacket(collected);
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetWorld()->GetObjectMap().GetObjects().empty(); })) << "picked up";
    // The gems fly to the counter, which then counts to the wallet.
    for (int frame = 0; frame < 150; ++frame)
        Frame(kCountFrameMs);
    EXPECT_EQ(Shown(), "2,147,483,647");
}

// A count of 20,000 keeps the steps of its ordinary pace: 96 of 200 a frame, 36 of 20, 35 of 2 and 50
// of 0.2 (and a frame or two for the call to arrive); a count of billions, either way, ends in a few
// seconds too, with the pick-up sound no more often than every 50 ms.
TEST_F(GemCountTest, ACountToOrFromBillionsEndsInAFewSeconds)
{
    EnterWorldWithGems();
    testsupport::SoundRecorder sounds;
    struct Case {
        int32_t from;
        int32_t to;
        const char* shown;
    };
    // Five seconds of frames.
    constexpr int kFewSecondsFrames = 250;
    for (const Case c : {Case{0, 20000, "20,000"}, Case{0, INT32_MAX, "2,147,483,647"}, Case{INT32_MAX, 0, "0"},
                         Case{5, INT32_MAX, "2,147,483,647"}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        SetBux(c.from, true);
        ASSERT_GE(FramesUntilShown(c.from == 0 ? "0" : c.from == 5 ? "5" : "2,147,483,647", 50), 0) << Shown();
        const size_t soundsBefore = sounds.played.size();
        SetBux(c.to, false);
        const int frames = FramesUntilShown(c.shown, kFewSecondsFrames);
        EXPECT_GE(frames, 0) << "still counting at " << Shown();
        if (c.to == 20000) {
            EXPECT_NEAR(frames, 96 + 36 + 35 + 50, 4) << "the ordinary pace";
        }
        const auto counted = sounds.played.begin() + static_cast<std::ptrdiff_t>(soundsBefore);
        const auto pickups = static_cast<size_t>(std::count(counted, sounds.played.end(), "audio/gem_pickup.wav"));
        EXPECT_LE(pickups, static_cast<size_t>(kFewSecondsFrames * kCountFrameMs / 50 + 1));
    }
}

// The store's event currency, which the server sets as it sets the wallet, is no count below 0 either,
// whatever the server says while the store shows it.
TEST_F(GemCountTest, TheStoresEventCurrencyShowsNoCountBelowZero)
{
    // The store header's counters.
    for (const char* sheet : {"interface/large/gui_store_top.hxtex", "interface/large/gui_store_bramtoken_top.hxtex",
                              "interface/large/gui_store_pvetoken_top.hxtex"})
        ASSERT_TRUE(testsupport::CopyGeneratedGameFile(m_program.Path(), sheet)) << sheet;
    LogOn("proto=999999");
    EnterWorld();
    VariantList store;
    store.Get(0).SetString("OnStoreRequest");
    store.Get(1).SetString(testsupport::DemoStorePage("main"));
    m_server.SendCall(store);
    const auto shown = [] {
        Entity* counter = GetEntityRoot()->GetEntityByName("dungeonTokenInfo");
        return counter ? testsupport::ShownText(counter->GetEntityByName("text")) : std::string("(no counter)");
    };
    ASSERT_TRUE(RunUntil([&] { return shown() != "(no counter)"; })) << "the store with its event currency";
    struct Case {
        int32_t count;
        const char* shown;
    };
    for (const Case c : {Case{7, "7"}, Case{-1, "0"}, Case{INT32_MAX, "2,147,483,647"}, Case{INT32_MIN, "0"}}) {
        VariantList call;
        call.Get(0).SetString("OnSetDungeonToken");
        call.Get(1).SetInt32(c.count);
        m_server.SendCall(call);
        EXPECT_TRUE(RunUntil([&] { return shown() == c.shown; })) << c.count << " shows " << shown();
        EXPECT_EQ(GameLogic()->m_eventCurrency, std::max(c.count, 0));
    }
}

}  // namespace
