// The world NPC list: the list blob, the server's events, the per-frame movement and effects of each
// kind, drawing of the item creatures, and the punch test with its report.
#include "tests/source/world/WorldTest.h"

#include "world/WorldNpcList.h"

#include "engine/renderer/SurfaceAnim.h"

#include <cmath>

namespace {

using testsupport::RecordBytes;

// Lays out one 30-byte record as the list blob holds it: two bytes for kind and id, four floats
// for position and target, two 32-bit integers and a closing float. The field order has to match
// what Load reads.
RecordBytes NpcRecord(uint8_t kind, uint8_t id, CL_Vec2<float> pos, CL_Vec2<float> target, int32_t state = 0,
                      int32_t timer = 0, float speed = 0.0f)
{
    return RecordBytes().U8(kind).U8(id).F32(pos.x).F32(pos.y).F32(target.x).F32(target.y).I32(state).I32(timer).F32(
        speed);
}

// The list comes from GetWorldNpcList and is only referenced here, so the constructor clears it;
// otherwise records from an earlier test could shift the indices these tests rely on. Items are
// placed before LoadItems so that the loaded database contains them.
class WorldNpcListTest : public WorldTest {
protected:
    WorldNpcListTest()
    {
        m_items.Place(93, 93).collisionType = 0;  // flames
        m_items.Place(718, 17).textureX = 3;
        LoadItems();
        m_world = MakeWorld(10, 10);
        m_list.Clear();
        InstallView();
        m_view.sheet = &m_sheet;
    }

    // Sends message type 2, the spawn event. The message takes the id before the kind, the reverse
    // of the blob's record order.
    void Spawn(uint8_t id, uint32_t kind, CL_Vec2<float> pos, CL_Vec2<float> target, int32_t state = 0,
               int32_t timer = 0, float speed = 0.0f)
    {
        m_list.OnNpcMessage(2, id, static_cast<uint8_t>(kind), pos, target, state, timer, speed);
    }
    // Looks a creature up by its place in the list, not by its id. A freed creature keeps its
    // record with kind 0, so the indices after it do not move.
    WorldNpc& Npc(size_t i) { return m_list.GetRecords()[i]; }

    WorldNpcList& m_list = *GetWorldNpcList();
    SurfaceAnim m_sheet;
};

TEST_F(WorldNpcListTest, ListBlobReplacesTheListOrIsRefused)
{
    RecordBytes blob;
    blob.U8(2).Bytes(NpcRecord(1, 9, {10, 20}, {30, 40}, 0, 500, 60.0f).Get()).Bytes(NpcRecord(8, 3, {0, 0}, {0, 0}).Get());
    size_t offset = 0;
    ASSERT_TRUE(m_list.Load(blob.Get().data(), blob.Size(), &offset));
    // One count byte plus two records of 30 bytes gives 61.
    EXPECT_EQ(offset, 61u);
    ASSERT_EQ(m_list.GetRecords().size(), 2u);
    EXPECT_EQ(Npc(0).kind, 1u);
    EXPECT_EQ(Npc(0).npcID, 9);
    EXPECT_EQ(Npc(0).target, CL_Vec2<float>(30, 40));
    EXPECT_EQ(Npc(0).timer, 500);
    EXPECT_EQ(Npc(0).speed, 60.0f);

    // In turn: no count byte at all, a count of 3 followed by a single record, and a position that
    // is not a number. The two records loaded before must survive each refusal, so a failed load
    // may not leave the list half replaced.
    std::vector<std::vector<uint8_t>> refused = {
        {},
        RecordBytes().U8(3).Bytes(NpcRecord(1, 9, {0, 0}, {0, 0}).Get()).Get(),
        RecordBytes().U8(1).Bytes(NpcRecord(1, 9, {NAN, 0}, {0, 0}).Get()).Get(),
    };
    for (const std::vector<uint8_t>& bytes : refused) {
        offset = 0;
        EXPECT_FALSE(m_list.Load(bytes.data(), bytes.size(), &offset));
        EXPECT_EQ(m_list.GetRecords().size(), 2u);
    }
    // A count of 0 is a valid blob, unlike the blob with no bytes, and it empties the list.
    const std::vector<uint8_t> empty{0};
    offset = 0;
    ASSERT_TRUE(m_list.Load(empty.data(), empty.size(), &offset));
    EXPECT_TRUE(m_list.GetRecords().empty());
}

TEST_F(WorldNpcListTest, SpawnsReuseRecordsAndStopAtTheCap)
{
    Spawn(1, 1, {0, 0}, {0, 0});
    Spawn(2, 1, {0, 0}, {0, 0});
    Spawn(2, 4, {5, 5}, {5, 5});
    // The third spawn carries id 2 again, so it overwrites that record and turns its kind from 1
    // to 4 without adding one.
    ASSERT_EQ(m_list.GetRecords().size(), 2u);
    EXPECT_EQ(Npc(1).kind, 4u);

    // A free record ahead of the one with the same id takes the spawn; the old one stays.
    m_list.OnNpcMessage(1, 1, 0, {}, {}, 0, 0, 0);
    EXPECT_EQ(Npc(0).kind, 0u);
    Spawn(2, 6, {1, 1}, {1, 1});
    EXPECT_EQ(Npc(0).kind, 6u);
    EXPECT_EQ(Npc(1).kind, 4u);

    // These 190 ids are all new, and spawns beyond the cap are dropped without growing the list.
    for (uint8_t id = 10; id < 200; ++id)
        Spawn(id, 1, {0, 0}, {0, 0});
    EXPECT_EQ(m_list.GetRecords().size(), kMaxSpawnedWorldNpcs);

    // The refused spawn must not write into an existing record: the first one still holds id 2
    // from the kind 6 spawn.
    Spawn(250, 1, {NAN, 0}, {0, 0});
    EXPECT_EQ(Npc(0).npcID, 2);
}

TEST_F(WorldNpcListTest, ChasersMoveAndCountDownOnlyWhileMoving)
{
    Spawn(1, 1, {100, 0}, {0, 0}, 0, 1000, 50.0f);
    // One second at speed 50 covers half of the 100 pixels. The timer is in milliseconds, so the
    // same second uses up all 1000. Moving left sets flip.
    m_list.Update(1.0f);
    EXPECT_NEAR(Npc(0).pos.x, 50.0f, 1e-3);
    EXPECT_EQ(Npc(0).flip, 1);
    EXPECT_EQ(Npc(0).timer, 0);
    // Two seconds would cover 100 pixels with only 50 left; the chaser stops exactly on its target
    // and does not overshoot.
    m_list.Update(2.0f);
    EXPECT_EQ(Npc(0).pos, CL_Vec2<float>(0, 0));

    // A chaser that has reached its target keeps its timer.
    Spawn(2, 1, {7, 7}, {7, 7}, 0, 900, 50.0f);
    m_list.Update(0.5f);
    EXPECT_EQ(Npc(1).timer, 900);

    // A caught chaser (state set) keeps its timer while it moves, except the slobby.
    Spawn(3, 4, {0, 0}, {100, 0}, 1, 900, 10.0f);
    Spawn(4, 11, {0, 0}, {100, 0}, 1, 1000, 10.0f);
    // 0.15 seconds takes 150 from the slobby's 1000, which gives 850. A timer in that band is set
    // straight to 0.
    m_list.Update(0.15f);
    EXPECT_EQ(Npc(2).timer, 900);
    EXPECT_EQ(Npc(3).timer, 0);  // 850 falls into 801..899
}

TEST_F(WorldNpcListTest, ThrownObjectsBurnOut)
{
    Spawn(1, 2, {10, 10}, {10, 10}, 0, 0, 0.0f);
    // For thrown objects the speed field serves as a running time in seconds. The step of 2.5
    // moves state 0 on to 1 and carries 0.5 over, so the first state used up 2.0 seconds.
    m_list.Update(2.5f);
    EXPECT_EQ(Npc(0).state, 1);
    EXPECT_NEAR(Npc(0).speed, 0.5f, 1e-6);
    m_list.Update(0.15f);
    ASSERT_EQ(m_view.effects.size(), 2u);
    EXPECT_EQ(m_view.effects[0].id, 193);
    EXPECT_EQ(m_view.effects[1].id, 194);

    // Starts in state 1 just short of the end: 4.99 plus 0.02 gives 5.01, which frees the record
    // and plays the glass sound.
    Spawn(2, 10, {10, 10}, {10, 10}, 1, 0, 4.99f);
    m_list.Update(0.02f);
    EXPECT_EQ(Npc(1).kind, 0u);
    EXPECT_EQ(m_session.sounds.back(), "audio/punch_glass.wav");
}

TEST_F(WorldNpcListTest, FireballsKillUnlessThePlayerStandsOnAMainDoor)
{
    InstallPlayer();
    m_player.rect = {100, 100, 120, 130};
    Spawn(1, 8, {90, 110}, {0, 0}, 0, 100, 0.0f);  // flies right at 100 pixels a second
    // 0.15 seconds at 100 pixels a second takes x from 90 to 105, past the left edge of the
    // player's rectangle at 100.
    m_list.Update(0.15f);
    EXPECT_EQ(m_player.spikeRespawns, 1);
    EXPECT_EQ(m_view.effects.size(), 1u);
    EXPECT_EQ(m_view.effects[0].id, 212);

    // Tile (3, 3) begins at pixel 96 on both axes and so lies under the player. The same fireball
    // is then flown again, and the respawn count must stay at 1.
    m_world->GetTileMap()->GetTile(3, 3)->SetForeground(kMainDoor, 0, m_world.get(), false);
    Spawn(1, 8, {90, 110}, {0, 0}, 0, 100, 0.0f);
    m_list.Update(0.15f);
    EXPECT_EQ(m_player.spikeRespawns, 1);

    // Spawning over a flame tile lights it.
    m_world->GetTileMap()->GetTile(5, 5)->SetForeground(93, 0, m_world.get(), false);
    // Position 170 divided by 32 falls in column and row 5, the flame tile just placed.
    Spawn(2, 15, {170, 170}, {0, 0});
    EXPECT_EQ(m_world->GetTileMap()->GetTile(5, 5)->m_timer, m_gameTick + 1000);
    EXPECT_EQ(m_session.sounds.back(), "audio/flame_go.wav");
}

TEST_F(WorldNpcListTest, MessagesRetargetThrowAndKill)
{
    Spawn(5, 11, {0, 0}, {0, 0});
    m_list.OnNpcMessage(3, 5, 0, {}, {50, 50}, 0, 800, 10.0f);
    EXPECT_EQ(Npc(0).target, CL_Vec2<float>(50, 50));
    EXPECT_EQ(m_session.sounds.back(), "audio/boo_evil_laugh.wav");
    // Type 6 sets the position as well as the target, while type 3 above left the creature where
    // it was.
    m_list.OnNpcMessage(6, 5, 0, {20, 20}, {60, 60}, 0, 0, 10.0f);
    EXPECT_EQ(Npc(0).pos, CL_Vec2<float>(20, 20));

    Spawn(6, 1, {0, 0}, {0, 0});
    Spawn(7, 2, {0, 0}, {0, 0});
    // Type 4 names a creature and the thrown object that hit it, and frees both records. With a
    // timer argument of 4 and a kind 2 object no effect is shown.
    m_list.OnNpcMessage(4, 6, 7, {}, {}, 0, 4, 0);
    EXPECT_EQ(Npc(1).kind, 0u);
    EXPECT_EQ(Npc(2).kind, 0u);
    EXPECT_TRUE(m_view.effects.empty());
    Spawn(7, 10, {0, 0}, {0, 0});
    // Creature 6 is already gone by now, yet the message still shows its effect for the kind 10
    // object.
    m_list.OnNpcMessage(4, 6, 7, {}, {}, 0, 0, 0);
    ASSERT_EQ(m_view.effects.size(), 1u);
    EXPECT_EQ(m_view.effects[0].id, 44);

    Spawn(8, 8, {0, 0}, {0, 0});
    m_list.OnNpcMessage(7, 8, 0, {30, 30}, {}, 0, 0, 0);
    // One effect was there before, so the fireball's death adds four.
    EXPECT_EQ(m_view.effects.size(), 5u);
    m_list.OnNpcMessage(7, 5, 0, {30, 30}, {}, 0, 0, 0);
    EXPECT_EQ(m_session.sounds.back(), "audio/boo_death.wav");
    EXPECT_EQ(Npc(0).kind, 0u);

    // Events for ids the list does not hold do nothing.
    m_list.OnNpcMessage(3, 99, 0, {}, {1, 1}, 0, 0, 0);
    m_list.OnNpcMessage(7, 99, 0, {}, {}, 0, 0, 0);
}

TEST_F(WorldNpcListTest, FireTrailsDragTheirParticles)
{
    Spawn(3, 3, {0, 0}, {100, 0}, 0, 0, 100.0f);
    // The spawn alone starts six effects. The 3 stored in their c field comes back as the id of
    // the later move, which ties that move to them.
    ASSERT_EQ(m_view.effects.size(), 6u);
    EXPECT_EQ(m_view.effects[0].c, 3);
    // Half a second at 100 pixels a second brings the trail to x 50, and the one recorded move
    // carries that position. Two more effects start on the way.
    m_list.Update(0.5f);
    EXPECT_EQ(m_view.effects.size(), 8u);
    ASSERT_EQ(m_view.moves.size(), 1u);
    EXPECT_EQ(m_view.moves[0].c, 0);
    EXPECT_EQ(m_view.moves[0].id, 3);
    EXPECT_NEAR(m_view.moves[0].position.x, 50.0f, 1e-3);
}

TEST_F(WorldNpcListTest, PunchesOnCreaturesAreReported)
{
    Spawn(9, 9, {100, 100}, {100, 100});
    Spawn(4, 1, {200, 200}, {200, 200});
    // With no local player installed a punch is refused, even right on the creature.
    EXPECT_FALSE(m_list.TryHitAt({110, 100}));
    InstallPlayer();
    m_player.rect = {80, 80, 100, 110};
    EXPECT_FALSE(m_list.TryHitAt({300, 300}));
    // This point lies on the kind 1 creature, which ignores the punch until the player wears the
    // right clothing below.
    EXPECT_FALSE(m_list.TryHitAt({210, 200}));
    ASSERT_TRUE(m_list.TryHitAt({110, 100}));
    ASSERT_EQ(m_session.sent.size(), 1u);
    const ZezuUpdatePacket& report = m_session.sent[0];
    EXPECT_EQ(report.packetType, ZEZU_WORLD_NPC);
    EXPECT_EQ(report.byte2, 9);
    EXPECT_EQ(report.byte3, 8);
    EXPECT_EQ(report.posX, 110.0f);
    // The speed fields carry the centre of the player's rectangle, (80 + 100) / 2 and (80 + 110) /
    // 2, while the position fields carry the punched point.
    EXPECT_EQ(report.speedX, 90.0f);
    EXPECT_EQ(report.speedY, 95.0f);

    // Ghosts take punches only from the ghost weapon.
    m_player.clothing = {{5, 6086}, {6, 3714}};
    ASSERT_TRUE(m_list.TryHitAt({210, 200}));
    EXPECT_EQ(m_session.sent.back().byte2, 4);
}

TEST_F(WorldNpcListTest, ItemCreaturesAreDrawnWithTheirSheets)
{
    Spawn(9, 9, {100, 100}, {100, 100}, 50);
    m_list.Draw();
    EXPECT_TRUE(m_view.draws.empty());  // no local player, nothing drawn
    InstallPlayer();
    m_list.Draw();
    ASSERT_EQ(m_view.draws.size(), 1u);
    // Column 3 is the textureX that the constructor gave item 718.
    EXPECT_EQ(m_view.draws[0].frameX, 3);
    EXPECT_FLOAT_EQ(m_view.draws[0].scale.x, 1.4f);

    // The item is added after the constructor's load, so the database has to be loaded again
    // before the creature is drawn.
    m_items.Place(7368, 17).commandValues[13] = 100;
    LoadItems();
    Spawn(5, 14, {100, 100}, {200, 100}, 0, 0, 10.0f);
    m_list.Draw();
    // Both creatures are drawn and earlier draws stay in the log, so the newest record's draw is
    // the last. Its target lies to the right, which mirrors it.
    EXPECT_TRUE(m_view.draws.back().flipX);
}

}  // namespace
