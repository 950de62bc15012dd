// The id of the next dropped object after a world whose last object id is at the end of its range:
// ids count in the wire's unsigned type, so the object after 2^31 - 1 is 2^31 and the one after
// 2^32 - 1 starts again at 0; the frames after each drop draw the world with its objects.
#include "source/session/GameLogicComponent.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/World.h"
#include "source/world/WorldObjectMap.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/HostileServerTest.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

class DroppedObjectIdsTest : public testsupport::HostileServerTest {
protected:
    void EnterWorldWithLastObjectID(uint32_t lastID)
    {
        testsupport::WorldBlobBuilder blob(kWorldWidth, kWorldHeight);
        blob.Name("OBJECTS").LastObjectID(lastID);
        blob.AddObject({.itemID = static_cast<uint16_t>(kBlock), .x = 96.0f, .y = 64.0f, .objectID = lastID});
        m_server.SendWorld(blob.Build());
        testsupport::SendDemoSpawn(m_server, kLocalNetID, "Local", 64.0f, 64.0f, true);
        ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetLocalPlayer() != nullptr; })) << "the local player";
    }

    // The server drops a block beside the player; the ids of the objects the world then holds.
    std::vector<uint32_t> DropBlock()
    {
        ZezuUpdatePacket record = MakeZezuPacket(ZEZU_OBJECT_CHANGE);
        record.netID = -1;
        record.value = kBlock;
        record.posX = 80.0f;
        record.posY = 64.0f;
        record.valueF = 1.0f;
        m_server.SendPacket(record);
        EXPECT_TRUE(AnswersPing());
        RunFor(300);
        std::vector<uint32_t> ids;
        for (const WorldObject& object : GameLogic()->GetWorld()->m_objectMap.GetObjects())
            ids.push_back(object.objectID);
        return ids;
    }
};

TEST_F(DroppedObjectIdsTest, IdsGoOnPastTheSignedRangeAndStartAgainAtZero)
{
    LogOn();
    EnterWorldWithLastObjectID(0x7FFFFFFFu);
    EXPECT_EQ(DropBlock(), (std::vector<uint32_t>{0x7FFFFFFFu, 0x80000000u}));
    EXPECT_EQ(GameLogic()->GetWorld()->m_objectMap.GetLastObjectID(), 0x80000000u);

    EnterWorldWithLastObjectID(0xFFFFFFFFu);
    EXPECT_EQ(DropBlock(), (std::vector<uint32_t>{0xFFFFFFFFu, 0u}));
    EXPECT_EQ(DropBlock(), (std::vector<uint32_t>{0xFFFFFFFFu, 0u, 1u}));
}

}  // namespace
