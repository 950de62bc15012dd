// The avatar state packets: the bytes the local player's packet carries, when the sender sends
// and how reliably, and how another player's avatar follows, replays and refuses packets.
#include "tests/source/avatar/NetAvatarTest.h"

#include "world/Tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

namespace F = AvatarStateFlags;

// A map ten tiles wide with its floor in row 5, whose top edge lies at y = 5 * 32 = 160. An avatar
// 30 px high placed at y = 130 therefore stands exactly on it, which is why most tests here use
// that height.
const std::vector<std::string> kFloorRows = {"..........", "..........", "..........", "..........", "..........",
                                             "##########"};

// The tests meet the avatar from both ends. For the local player they run frames and read what the
// sender handed to m_host; for another player they feed ApplyStatePacket by hand and run frames so
// that the receiver's effect shows in position, sounds and render state. Time moves only through
// Frame or m_host.Advance, so each interval below is exact.
class NetAvatarStatePacketTest : public NetAvatarTest {
protected:
    NetAvatarStatePacketTest() { UseWorld(kFloorRows); }

    // Reads a little-endian value of the packet's bytes at `offset`.
    template <typename T>
    static T At(const ZezuUpdatePacket& packet, size_t offset)
    {
        // Reading by byte offset pins the layout that goes over the wire, which a check by field
        // name would not notice changing. The memcpy also avoids an unaligned or wrongly typed
        // read.
        T value{};
        std::memcpy(&value, reinterpret_cast<const uint8_t*>(&packet) + offset, sizeof(T));
        return value;
    }
};

TEST_F(NetAvatarStatePacketTest, BuiltPacketCarriesRoundedPositionFillFlagsAndTheEventsOnce)
{
    NetAvatar avatar;
    struct Case {
        float x;
        float sentX;
    };
    // Halves round upward: 10.5 gives 11 and -0.5 gives 0. Rounding to even would give 10 for the
    // first, and rounding away from zero would give -1 for the second.
    for (const Case c : {Case{10.5f, 11.0f}, Case{-0.5f, 0.0f}, Case{10.49f, 10.0f}}) {
        avatar.m_pos = {c.x, c.x};
        ZezuUpdatePacket packet{};
        avatar.BuildStatePacket(&packet);
        EXPECT_EQ(At<float>(packet, 24), c.sentX) << c.x;
        EXPECT_EQ(At<float>(packet, 28), c.sentX) << c.x;
    }

    avatar.m_bFacingLeft = true;
    avatar.m_bOnGround = true;
    avatar.m_speedX = 12.25f;
    avatar.m_speedY = -3.5f;
    // Queues kHurt by itself; the test adds only kJumped by hand, and Place below brings kAction
    // and kPlaced.
    avatar.PlayHurt();
    avatar.AddPendingStateFlags(F::kJumped);
    avatar.Place(nullptr == m_world ? nullptr : m_world->GetTileMap()->GetTile(3, 4), 44);
    ZezuUpdatePacket first{};
    avatar.BuildStatePacket(&first);
    EXPECT_EQ(At<uint8_t>(first, 0), 0);
    // Compared as a whole, so a stray extra bit fails the test as surely as a missing one.
    EXPECT_EQ(At<uint32_t>(first, 12), F::kFacingLeft | F::kOnGround | F::kHurt | F::kJumped | F::kAction | F::kPlaced);
    EXPECT_EQ(At<int32_t>(first, 20), 44);
    // Speeds keep their fraction, unlike the position. Both values are exact in binary, so they
    // can be compared without a tolerance.
    EXPECT_EQ(At<float>(first, 32), 12.25f);
    EXPECT_EQ(At<float>(first, 36), -3.5f);
    EXPECT_EQ(At<int32_t>(first, 44), 3);
    EXPECT_EQ(At<int32_t>(first, 48), 4);
    EXPECT_EQ(At<int32_t>(first, 4), 0) << "the server knows the sender by its connection";

    // Building a packet uses up the queued events, the item and the tile, so a packet that is
    // built and then dropped loses them. Facing and ground are read from the avatar's present
    // state and appear again; -1 means no tile.
    ZezuUpdatePacket second{};
    avatar.BuildStatePacket(&second);
    EXPECT_EQ(At<uint32_t>(second, 12), F::kFacingLeft | F::kOnGround);
    EXPECT_EQ(At<int32_t>(second, 20), 0);
    EXPECT_EQ(At<int32_t>(second, 44), -1);
    EXPECT_EQ(At<int32_t>(second, 48), -1);
}

TEST_F(NetAvatarStatePacketTest, SenderPacesPacketsRepeatsOnceReliablyAndSendsActionsAtOnce)
{
    NetAvatar* avatar = AddLocal({100, 130});
    Frame();
    ASSERT_EQ(m_host.sentStatePackets.size(), 1u);
    EXPECT_TRUE(m_host.sentStatePackets[0].reliable) << "the first packet is a position jump";
    EXPECT_NE(m_host.sentStatePackets[0].packet.flags & F::kPositionJump, 0u);

    // Standing still: the unchanged state once more, reliably, then silence.
    for (int frame = 0; frame < 60; ++frame)
        Frame();
    // The 60 frames cover 960 ms, room for several 200 ms steps, so a total of three packets shows
    // that the sender really fell silent after the repeat.
    ASSERT_EQ(m_host.sentStatePackets.size(), 3u);
    EXPECT_FALSE(m_host.sentStatePackets[1].reliable);
    EXPECT_EQ(m_host.sentStatePackets[1].packet.flags & F::kPositionJump, 0u);
    EXPECT_TRUE(m_host.sentStatePackets[2].reliable);
    EXPECT_EQ(std::memcmp(&m_host.sentStatePackets[1].packet, &m_host.sentStatePackets[2].packet, kZezuPacketSize), 0);

    // Silence is looked at every 200 ms: a change goes out within that time.
    const size_t before = m_host.sentStatePackets.size();
    avatar->m_bFacingLeft = true;
    uint32_t waited = 0;
    // The limit of 1000 ms ends the loop if nothing is ever sent; the assertion after it then
    // fails instead of the test hanging.
    while (m_host.sentStatePackets.size() == before && waited < 1000) {
        Frame();
        waited += kFrameMs;
    }
    ASSERT_EQ(m_host.sentStatePackets.size(), before + 1);
    // 208 ms is 13 frames of 16 ms, the first frame to reach 200 ms.
    EXPECT_LE(waited, 208u);

    // A change 48 ms after a send waits until 200 ms have passed since that send; an action goes
    // at the next frame.
    Frame(48);
    avatar->m_bFacingLeft = false;
    Frame(48);
    Frame(100);
    // 48 + 48 + 100 = 196 ms since the last send, still short of 200; the next 16 ms make it 212
    // and the change goes out.
    EXPECT_EQ(m_host.sentStatePackets.size(), before + 1);
    Frame(16);
    EXPECT_EQ(m_host.sentStatePackets.size(), before + 2);
    // The previous packet left on the frame just before, so this one can go only if an action
    // skips the 200 ms wait.
    avatar->Punch(m_world->GetTileMap()->GetTile(4, 4));
    Frame();
    ASSERT_EQ(m_host.sentStatePackets.size(), before + 3);
    EXPECT_EQ(m_host.sentStatePackets.back().packet.flags & (F::kAction | F::kPunched), F::kAction | F::kPunched);

    // A respawn sends at once with the position jump, reliably.
    avatar->m_freezeState = 2;
    avatar->OnSetFreezeState(0);
    Frame();
    // A reference into the host's vector: no frame may run while it is in use, since another send
    // could move the elements.
    const testsupport::AvatarLabHost::StatePacket& respawn = m_host.sentStatePackets.back();
    EXPECT_TRUE(respawn.reliable);
    EXPECT_EQ(respawn.packet.flags & (F::kPositionJump | F::kRespawned | F::kAction),
              F::kPositionJump | F::kRespawned | F::kAction);
}

TEST_F(NetAvatarStatePacketTest, RemoteAvatarGlidesTowardThePacketAndJumpsWhenFarOrLate)
{
    NetAvatar* remote = AddRemote(7, {100, 130});
    remote->ApplyStatePacket(StatePacket(120, 130, F::kOnGround));
    // The 20 px are covered evenly in about 200 ms, so 100 ms bring the avatar from 100 to 110.
    Frame(100);
    EXPECT_NEAR(remote->m_pos.x, 110.0f, 0.5f) << "half way after 100 ms";
    Frame(100);
    EXPECT_NEAR(remote->m_pos.x, 120.0f, 0.5f);
    Frame(100);
    EXPECT_EQ(remote->m_pos.x, 120.0f) << "past 240 ms it holds at the target";

    // The avatar is at 120, so this target is 150 px away. One 16 ms frame of gliding would cover
    // only a small part of that.
    remote->ApplyStatePacket(StatePacket(270, 130, F::kOnGround));
    Frame();
    EXPECT_EQ(remote->m_pos.x, 270.0f) << "150 px away: placed at once";

    remote->ApplyStatePacket(StatePacket(30, 40, F::kPositionJump));
    // No frame has run since the packet arrived, so ApplyStatePacket itself moved the avatar; the
    // distant target above was checked only after a frame.
    EXPECT_EQ(remote->m_pos, CL_Vec2<float>(30, 40)) << "a position jump places it as it arrives";
}

TEST_F(NetAvatarStatePacketTest, EventBitsReachTheAvatarOnceAndOnlyFromTheNewestPacket)
{
    NetAvatar* remote = AddRemote(7, {100, 130});
    remote->ApplyStatePacket(StatePacket(100, 130, F::kHurt));
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    size_t ouches = 0;
    for (const testsupport::AvatarLabHost::Sound& sound : m_host.sounds)
        ouches += sound.file == "audio/ouch.wav" ? 1 : 0;
    EXPECT_EQ(ouches, 1u);

    m_host.sounds.clear();
    // Both packets arrive before a frame runs. The second replaces the first, so the burn is never
    // played and only the collect sound is heard.
    remote->ApplyStatePacket(StatePacket(100, 130, F::kBurned));
    remote->ApplyStatePacket(StatePacket(100, 130, F::kCollected));
    Frame();
    Frame();
    ASSERT_EQ(m_host.sounds.size(), 1u);
    EXPECT_EQ(m_host.sounds[0].file, "audio/object_collect.wav");

    // Charge bits: 0x400000 and 0x800000 together only start the charge; the level rises once per
    // packet, not once per frame.
    remote->ApplyStatePacket(StatePacket(100, 130, F::kChargeBegan | F::kChargedShot));
    Frame();
    EXPECT_EQ(remote->m_bChargeArmed, 1.0f);
    remote->ApplyStatePacket(StatePacket(100, 130, F::kChargeLevelRose));
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_EQ(remote->m_chargeLevel, 1.0f);
}

// Another player clinging to a wall takes the cling pose with one impact, and the sender's repeat of
// the same packet adds none; a packet without the flag lets go of the wall.
TEST_F(NetAvatarStatePacketTest, WallClingFlagTakesTheClingPoseOnce)
{
    NetAvatar* remote = AddRemote(7, {100, 130});
    // Counts from the start of the test, so the expected number stays 1 after the repeated packet.
    const auto impacts = [&] {
        return std::count_if(m_host.sounds.begin(), m_host.sounds.end(),
                             [](const auto& sound) { return sound.file == "audio/rock_hit.wav"; });
    };
    remote->ApplyStatePacket(StatePacket(100, 130, F::kWallCling));
    Frame();
    const AvatarRenderData& look = remote->m_renderData;
    EXPECT_EQ(look.m_animState, 20);
    EXPECT_GT(look.m_stompUntilTick, 0u) << "the cling's impact is what the shoes show";
    EXPECT_EQ(impacts(), 1);
    Frame(200);
    remote->ApplyStatePacket(StatePacket(100, 130, F::kWallCling));
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_EQ(look.m_animState, 20);
    EXPECT_EQ(impacts(), 1);
    remote->ApplyStatePacket(StatePacket(100, 130));
    Frame();
    EXPECT_NE(look.m_animState, 20);
}

// A dying avatar whose packet says it punched or jumped is back: the render state respawns it, unless
// the same packet says it died.
TEST_F(NetAvatarStatePacketTest, APunchOrJumpOfADyingAvatarRespawnsIt)
{
    struct Case {
        uint32_t flags;
        bool respawned;
    };
    // The empty packet shows that merely hearing from the avatar is not enough to bring it back.
    const Case cases[] = {
        {F::kPunched, true}, {F::kJumped, true}, {F::kPunched | F::kDied, false}, {0, false}};
    NetAvatar* remote = AddRemote(7, {100, 130});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        Frame(1100);
        // All cases share one avatar, so each has to put it back into the dying state; a respawn
        // in the case before would otherwise carry over.
        remote->m_renderData.m_animState = kAnimDying;
        remote->ApplyStatePacket(StatePacket(100, 130, c.flags));
        Frame();
        EXPECT_EQ(remote->m_renderData.m_animState != kAnimDying, c.respawned);
    }
}

TEST_F(NetAvatarStatePacketTest, MotionFlagsFreezeAfterASecondWithoutPackets)
{
    NetAvatar* remote = AddRemote(7, {100, 130});
    remote->ApplyStatePacket(StatePacket(100, 130, F::kFacingLeft));
    Frame();
    EXPECT_TRUE(remote->m_bFacingLeft);
    // Set against the packet on purpose: if the flag is true after the next frame, the stored
    // packet must have been applied again. The packet's age is 16 + 500 = 516 ms at the first
    // check and 1116 ms at the second.
    remote->m_bFacingLeft = false;
    Frame(500);
    EXPECT_TRUE(remote->m_bFacingLeft) << "still fresh";
    remote->m_bFacingLeft = false;
    Frame(600);
    EXPECT_FALSE(remote->m_bFacingLeft) << "after 1000 ms the flags stay as they are";
}

TEST_F(NetAvatarStatePacketTest, HostilePacketsChangeNothingAndAreLogged)
{
    NetAvatar* remote = AddRemote(7, {100, 130});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        ZezuUpdatePacket packet;
    };
    // Apart from its type this packet is valid and would move the avatar to (500, 500) at once, so
    // an unchanged position proves the refusal.
    ZezuUpdatePacket wrongType = StatePacket(500, 500, F::kPositionJump);
    wrongType.packetType = 3;
    // The position equals the avatar's own, so only the check of m_speedY below can tell whether
    // this packet was taken.
    ZezuUpdatePacket nanSpeed = StatePacket(100, 130, F::kPositionJump);
    nanSpeed.speedY = nan;
    const Case cases[] = {
        {"not a number", StatePacket(nan, 130, F::kPositionJump)},
        {"infinite", StatePacket(100, inf, F::kPositionJump)},
        {"speed not a number", nanSpeed},
        {"wrong type", wrongType},
    };
    for (const Case& c : cases) {
        remote->ApplyStatePacket(c.packet);
        Frame();
        EXPECT_EQ(remote->m_pos, CL_Vec2<float>(100, 130)) << c.what;
        EXPECT_TRUE(std::isfinite(remote->m_speedY)) << c.what;
    }
    EXPECT_TRUE(Logged("Got corrupted packet: 3"));
    // The id in the message is 0, not the avatar's 7; StatePacket sets no net id.
    EXPECT_TRUE(Logged("Refused an avatar state packet with a position or speed that is not a number (net id 0)"));

    // Huge values are kept within bounds; events at tiles outside the map do nothing.
    ZezuUpdatePacket huge = StatePacket(1e30f, -1e30f, F::kPositionJump | F::kPunched | F::kPlaced);
    huge.speedX = 1e30f;
    huge.tileX = 100000;
    huge.tileY = -5;
    remote->ApplyStatePacket(huge);
    Frame();
    EXPECT_EQ(remote->m_pos.x, NetAvatar::kMaxPacketCoordinate);
    EXPECT_EQ(remote->m_speedX, NetAvatar::kMaxPacketSpeed);
    EXPECT_TRUE(Logged("All, hell naw"));
}

TEST_F(NetAvatarStatePacketTest, RemotePunchAtTheLocalPlayerPushesItAndTellsTheServer)
{
    NetAvatar* local = AddLocal({128, 130});
    NetAvatar* remote = AddRemote(7, {64, 130});
    Frame();
    // Tile (4, 4) spans 128 to 160 on both axes, and the local player's 20 x 30 box at (128, 130)
    // lies inside it.
    ZezuUpdatePacket punch = StatePacket(64, 130, F::kPunched);
    punch.tileX = 4;
    punch.tileY = 4;
    struct Case {
        int32_t punchEffect;
        bool pushes;
    };
    for (const Case c : {Case{69, false}, Case{0, true}}) {
        m_host.sentRecords.clear();
        remote->m_punchEffect = c.punchEffect;
        local->m_speedX = 0.0f;
        remote->ApplyStatePacket(punch);
        // Only the remote avatar is updated. A full Frame would also run the local player's
        // sender, which could use up the pending kPushed flag before it is checked.
        m_host.Advance(16);
        remote->Update();
        EXPECT_EQ(local->m_speedX > 0.0f, c.pushes) << c.punchEffect;
        ASSERT_EQ(m_host.sentRecords.size(), c.pushes ? 1u : 0u) << c.punchEffect;
        if (c.pushes) {
            EXPECT_EQ(m_host.sentRecords[0].packetType, ZEZU_TILE_TOUCH);
            // The record names the avatar that punched, and its value is the tile index x + y *
            // width, here 4 + 4 * 10 = 44.
            EXPECT_EQ(m_host.sentRecords[0].targetNetID, 7);
            EXPECT_EQ(m_host.sentRecords[0].value, 4 + 4 * 10);
            // The push is queued as an event as well, to go out with the local player's next state
            // packet.
            EXPECT_NE(local->m_pendingStateFlags & F::kPushed, 0u);
        }
    }
}

}  // namespace
