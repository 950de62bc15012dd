// Pixel-step movement through test worlds, and the local player's physics frame by frame against
// values worked out by hand from the movement rules (16 ms frames, gravity 1000, force 1200).
#include "tests/source/avatar/NetAvatarTest.h"

#include "engine/input/ArcadeInputComponent.h"
#include "world/Tile.h"
#include "world/WorldClock.h"
#include "world/WorldObjectMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Twelve rows of ten '.' tiles, 32 px each, make a world of 320 x 384 px with nothing in the way.
// An avatar of 20 x 30 can therefore stand at x 0 to 300 and y 0 to 354.
const std::vector<std::string> kEmptyRows(12, std::string(10, '.'));

class NetAvatarMovementTest : public NetAvatarTest {};

TEST_F(NetAvatarMovementTest, StepwiseMovesWholePixelsAndCarriesTheRemainder)
{
    // Entry i of positions and remainders is the state after move i, so the three vectors of a
    // case need the same length.
    struct Case {
        std::vector<float> moves;
        std::vector<float> positions;
        std::vector<float> remainders;
    };
    // The remainder is added to the next move before rounding. Three moves of 0.4 give 0.4 (0 px,
    // 0.4 left), 0.8 (1 px, -0.2 left) and 0.2 (0 px). Halves round upward: 0.5 moves one pixel
    // and leaves -0.5, while -0.5 stays put and keeps -0.5. For 3.7 and back, 4 px leave -0.3, and
    // -3.7 - 0.3 is exactly -4.
    const Case cases[] = {
        {{0.4f, 0.4f, 0.4f}, {100, 101, 101}, {0.4f, -0.2f, 0.2f}},
        {{-0.5f}, {100}, {-0.5f}},
        {{0.5f}, {101}, {-0.5f}},
        {{3.7f, -3.7f}, {104, 100}, {-0.3f, 0.0f}},
    };
    UseWorld(kEmptyRows);
    for (const Case& c : cases) {
        // Each case needs a new avatar, as a remainder left by the case before would shift the
        // first rounding.
        NetAvatar avatar;
        avatar.m_pos = {100, 100};
        avatar.SetSize(20, 30);
        for (size_t i = 0; i < c.moves.size(); ++i) {
            avatar.MoveStepwise(c.moves[i], 0.0f, 1);
            // Positions are whole pixels and compared exactly; the remainders come from float sums
            // and need a tolerance.
            EXPECT_EQ(avatar.m_pos.x, c.positions[i]) << c.moves[i] << " step " << i;
            EXPECT_NEAR(avatar.m_moveRemainder.x, c.remainders[i], 1e-5f) << c.moves[i] << " step " << i;
        }
    }
}

TEST_F(NetAvatarMovementTest, TilesStopStepsByTheirCollisionKindAndDirection)
{
    // Row 3 holds a one-way platform (top at 96), column 5 of row 1 a gate open to the right and
    // column 7 of row 1 a flipped gate open to the left.
    UseWorld({"..........", ".....>.<..", "..........", "...---....", "..........", ".........."});
    // The blocked flags tell a stop by a tile from a stop at the map edge, which end alone can't
    // show.
    struct Case {
        const char* what;
        CL_Vec2<float> start;
        CL_Vec2<float> move;
        CL_Vec2<float> end;
        bool blockedX;
        bool blockedY;
    };
    // With a size of 20 x 30, the feet meet the platform top at y 66 (66 + 30 = 96). From y 70
    // they are already at 100, below the top, so the platform lets the avatar on. The gate covers
    // x 160 to 192, which stops a leftward move at 192; the flipped one starts at 224, which stops
    // a rightward move at 204 (204 + 20). The map is 192 px high, so the lowest y is 162, and both
    // map edges clamp the position without setting a blocked flag.
    const Case cases[] = {
        {"falling onto the platform", {100, 60}, {0, 10}, {100, 66}, false, true},
        {"already inside the platform", {100, 70}, {0, 10}, {100, 80}, false, false},
        {"rising through the platform", {100, 100}, {0, -10}, {100, 90}, false, false},
        {"gate passed rightward", {140, 32}, {30, 0}, {170, 32}, false, false},
        {"gate stops leftward", {195, 32}, {-30, 0}, {192, 32}, true, false},
        {"flipped gate passed leftward", {260, 32}, {-30, 0}, {230, 32}, false, false},
        {"flipped gate stops rightward", {200, 32}, {30, 0}, {204, 32}, true, false},
        {"left map edge", {2, 32}, {-5, 0}, {0, 32}, false, false},
        {"bottom map edge", {100, 160}, {0, 40}, {100, 162}, false, false},
    };
    for (const Case& c : cases) {
        NetAvatar avatar;
        avatar.m_pos = c.start;
        avatar.SetSize(20, 30);
        // Both flags start false so that a true afterwards can come only from this move.
        bool blockedX = false;
        bool blockedY = false;
        avatar.MoveStepwise(c.move.x, c.move.y, 1, &blockedX, &blockedY);
        EXPECT_EQ(avatar.m_pos, c.end) << c.what;
        EXPECT_EQ(blockedX, c.blockedX) << c.what;
        EXPECT_EQ(blockedY, c.blockedY) << c.what;
    }
}

TEST_F(NetAvatarMovementTest, MovesThatAreNotFiniteAreRefusedAndHugeOnesEndAtTheEdge)
{
    UseWorld(kEmptyRows);
    NetAvatar avatar;
    avatar.m_pos = {100, 100};
    avatar.SetSize(20, 30);
    // A NaN that got into the position or the remainder would spoil every later sum, so the whole
    // move is dropped and both stay as they were. The avatar was not added to the object manager,
    // and the log names it with ID -1.
    avatar.MoveStepwise(std::numeric_limits<float>::quiet_NaN(), 0.0f, 1);
    avatar.MoveStepwise(0.0f, std::numeric_limits<float>::infinity(), 1);
    EXPECT_EQ(avatar.m_pos, CL_Vec2<float>(100, 100));
    EXPECT_EQ(avatar.m_moveRemainder, CL_Vec2<float>(0, 0));
    EXPECT_TRUE(Logged("Refused a move that is not finite for net object -1"));

    // These values are finite but far beyond any integer type, so the distance has to be limited
    // before it is turned into pixel steps. The avatar ends at x 300 (320 - 20) and y 0, and no
    // more than half a pixel is carried on, so the overshoot doesn't leak into the next move.
    avatar.MoveStepwise(3.0e38f, -3.0e38f, 1);
    EXPECT_EQ(avatar.m_pos, CL_Vec2<float>(300, 0));
    EXPECT_LE(std::fabs(avatar.m_moveRemainder.x), 0.5f);

    // With collision switched off the search reports no blocking tile, whatever the position.
    avatar.m_bCollisionEnabled = false;
    Tile* found = nullptr;
    EXPECT_FALSE(avatar.FindBlockingTile(0, 0, &found, 1, false));
}

TEST_F(NetAvatarMovementTest, FreeFallAcceleratesToTheFallLimit)
{
    // The world is 1280 px deep and the 26 frames fall less than 100 px, so the bottom edge plays
    // no part in the speeds.
    UseWorld(std::vector<std::string>(40, std::string(10, '.')));
    NetAvatar* avatar = AddLocal({100, 0});
    // Each frame adds 1000 x 0.016 = 16 to the speed first and then moves by speed x 0.016. Frame
    // 1 moves 0.256 px, which rounds to 0. Frame 2 adds 0.512 for 0.768, which rounds to 1 and
    // leaves -0.232. Frame 3 adds 0.768 for 0.536, again 1 px, leaving -0.464.
    const float remainders[] = {0.256f, -0.232f, -0.464f, -0.44f, -0.16f, 0.376f};
    const float positions[] = {0, 1, 2, 3, 4, 5};
    for (int frame = 0; frame < 6; ++frame) {
        Frame();
        EXPECT_NEAR(avatar->m_speedY, 16.0f * static_cast<float>(frame + 1), 1e-3f) << frame;
        EXPECT_EQ(avatar->m_pos.y, positions[frame]) << frame;
        EXPECT_NEAR(avatar->m_moveRemainder.y, remainders[frame], 1e-4f) << frame;
    }
    // After 24 frames the speed is 24 x 16 = 384, still under the limit. Frame 25 reaches 400, and
    // frame 26 would make 416 if the limit didn't hold it.
    for (int frame = 6; frame < 24; ++frame)
        Frame();
    EXPECT_LT(avatar->m_speedY, 400.0f);
    Frame();
    EXPECT_EQ(avatar->m_speedY, 400.0f) << "frame 25 reaches the limit";
    Frame();
    EXPECT_EQ(avatar->m_speedY, 400.0f);
}

TEST_F(NetAvatarMovementTest, JumpFromTheGroundIsCutShortWhenTheButtonIsReleased)
{
    // The floor's top is at y 160, so an avatar 30 px high stands on it at y 130.
    UseWorld({"..........", "..........", "..........", "..........", "..........", "##########"});
    struct Case {
        bool holdSecondFrame;
        float secondSpeed;
    };
    // In the second frame gravity takes the rise from -450 to -434. Letting go of the button takes
    // off another 80, giving -354. With the carried -0.2 the held jump moves -6.944 - 0.2 =
    // -7.144, so 7 px up to 116; the cut one moves -5.664 - 0.2 = -5.864, so 6 px up to 117.
    for (const Case c : {Case{true, -434.0f}, Case{false, -354.0f}}) {
        // Clearing the objects and the sent packets gives the second case a fresh avatar and no
        // trace of the first jump.
        m_objects.Clear();
        m_host.sentStatePackets.clear();
        NetAvatar* avatar = AddLocal({100, 130});
        // One frame has to run first so that the avatar finds the floor under it. The jump is
        // meant to start from the ground, so the test stops here if it doesn't.
        Frame();
        ASSERT_TRUE(avatar->m_bOnGround);
        ControllerOf(avatar).OnInput(kVirtualKeyJump, true);
        Frame();
        // The frame that starts the jump keeps the full -450, with no gravity taken off yet. It
        // moves 450 x 0.016 = 7.2 px, so 7 px up to 123 with -0.2 carried on.
        EXPECT_EQ(avatar->m_speedY, -450.0f);
        EXPECT_EQ(avatar->m_pos.y, 123.0f);
        EXPECT_NEAR(avatar->m_moveRemainder.y, -0.2f, 1e-4f);
        EXPECT_NE(avatar->m_pendingStateFlags & AvatarStateFlags::kJumped, 0u) << "waits for the next packet";
        if (!c.holdSecondFrame)
            ControllerOf(avatar).OnInput(kVirtualKeyJump, false);
        Frame();
        EXPECT_NEAR(avatar->m_speedY, c.secondSpeed, 1e-3f);
        EXPECT_EQ(avatar->m_pos.y, c.holdSecondFrame ? 116.0f : 117.0f);
    }
}

TEST_F(NetAvatarMovementTest, WalkingReachesTheLimitAndFrictionStopsIt)
{
    UseWorld({"..........", "..........", "..........", "..........", "..........", "##########"});
    NetAvatar* avatar = AddLocal({10, 130});
    Frame();
    ControllerOf(avatar).OnInput(kVirtualKeyRight, true);
    Frame();
    // One frame of force adds 1200 x 0.016 = 19.2.
    EXPECT_NEAR(avatar->m_speedX, 19.2f, 1e-3f);
    // Frames 2 to 13 bring the speed to 13 x 19.2 = 249.6, just short of 250. Frame 14 would make
    // 268.8 and is held at the limit.
    for (int frame = 2; frame < 14; ++frame)
        Frame();
    EXPECT_LT(avatar->m_speedX, 250.0f);
    Frame();
    EXPECT_EQ(avatar->m_speedX, 250.0f) << "frame 14 reaches the limit";

    // A loss of 19.2 a frame fits these counts: 13 frames leave 250 - 249.6 = 0.4, and the 14th
    // has to stop at exactly zero rather than push the avatar backwards. The facing stays where
    // the last walk left it.
    ControllerOf(avatar).OnInput(kVirtualKeyRight, false);
    for (int frame = 0; frame < 13; ++frame)
        Frame();
    EXPECT_GT(avatar->m_speedX, 0.0f);
    Frame();
    EXPECT_EQ(avatar->m_speedX, 0.0f) << "14 frames of friction";
    EXPECT_FALSE(avatar->m_bFacingLeft);
}

TEST_F(NetAvatarMovementTest, ConveyorDrivesAtTheLimitAndHoldsBackWalkingAgainstIt)
{
    // The belt is the tile the avatar stands in, over a floor.
    UseWorld({"..........", "..........", "..........", "..........", "cccccccccc", "##########"});
    NetAvatar* avatar = AddLocal({100, 130});
    // No key is held. The belt brings the avatar to the full 250 within two frames, where walking
    // from rest needs 14.
    Frame();
    Frame();
    EXPECT_EQ(avatar->m_speedX, 250.0f);

    // A second avatar starts at rest, without the speed the belt gave the first, and the pointer
    // is replaced along with it.
    m_objects.Clear();
    avatar = AddLocal({100, 130});
    ControllerOf(avatar).OnInput(kVirtualKeyLeft, true);
    // Thirty frames are enough for the speed to settle. Against the belt it ends at 100 to the
    // left, 150 below the walking limit, and the avatar still faces the way it walks.
    for (int frame = 0; frame < 30; ++frame)
        Frame();
    EXPECT_EQ(avatar->m_speedX, -100.0f);
    EXPECT_TRUE(avatar->m_bFacingLeft);
}

TEST_F(NetAvatarMovementTest, ControllerLetsGoOfLongHeldKeysAndSwapsControlsWhenTheServerSaysSo)
{
    UseWorld({"..........", "..........", "..........", "..........", "..........", "##########"});
    NetAvatar* avatar = AddLocal({100, 130});
    Frame();
    NetControllerLocal& controller = ControllerOf(avatar);
    controller.OnInput(kVirtualKeyLeft, true);
    // The frame's own 16 ms come on top of the 15900, which is still short of 16000. The next 100
    // ms and another frame take the hold past the limit, without any release event.
    m_host.Advance(15900);
    Frame();
    EXPECT_TRUE(avatar->m_bLeftHeld) << "15.9 s still walks";
    EXPECT_LT(avatar->m_speedX, 0.0f);
    m_host.Advance(100);
    Frame();
    EXPECT_FALSE(avatar->m_bLeftHeld) << "16 s lets the direction go";

    // Bit 0x800 of the second flag word swaps left and right. The key has to be pressed again
    // because the time limit has just let go of it.
    avatar->m_stateFlags2 = 0x800;
    controller.OnInput(kVirtualKeyLeft, true);
    // Twenty frames are more than the 14 a walk needs to reach its limit, so a leftward speed left
    // over from before can't hide the new direction.
    for (int frame = 0; frame < 20; ++frame)
        Frame();
    EXPECT_GT(avatar->m_speedX, 0.0f) << "swapped: left walks right";
    EXPECT_FALSE(avatar->m_bFacingLeft);

    // No frame runs between the key event and the checks: OnInput itself lets go of the held
    // inputs when a modal menu is open, and the jump press that came in isn't taken either.
    m_host.modalMenuOpen = true;
    controller.OnInput(kVirtualKeyJump, true);
    EXPECT_FALSE(avatar->m_bLeftHeld) << "a modal menu releases every held input";
    EXPECT_FALSE(avatar->m_bJumpHeld);
}

// The arcade input holds the walking directions: a gamepad's held direction walks the avatar without
// any key event, a key press holds the arcade direction too, and letting go after 16 seconds or a
// reset releases it there as well.
TEST_F(NetAvatarMovementTest, ArcadeInputDirectionsWalkTheAvatarAndAreLetGoWithIt)
{
    UseWorld({"..........", "..........", "..........", "..........", "..........", "##########"});
    ArcadeInputComponent input;
    // The host keeps a plain pointer to this local object, so it is set back to null at the end,
    // before the object goes out of scope.
    m_host.arcadeInput = &input;
    NetAvatar* avatar = AddLocal({100, 130});
    Frame();
    NetControllerLocal& controller = ControllerOf(avatar);
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;

    input.SetDirectionKey(ArcadeInputComponent::kRight, true, false);
    // No key event takes part here, so the press time is set by hand and the hold counts from now.
    controller.m_rightPressTime = m_host.GetNowTick();
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_GT(avatar->m_speedX, 0.0f) << "the pad's direction walks right";
    // The pad's direction is let go before the left key is pressed, so the two opposite directions
    // don't mix in the checks below.
    input.SetDirectionKey(ArcadeInputComponent::kRight, false, false);

    controller.OnInput(kVirtualKeyLeft, true);
    // GetDirectionStates fills the four flags through references, and its own result is false when
    // no direction is held, which the check after the reset uses.
    input.GetDirectionStates(left, right, up, down);
    EXPECT_TRUE(left);
    m_host.Advance(16000);
    Frame();
    input.GetDirectionStates(left, right, up, down);
    EXPECT_FALSE(left) << "16 s lets the arcade direction go";
    EXPECT_FALSE(avatar->m_bLeftHeld);

    controller.OnInput(kVirtualKeyRight, true);
    // The reset works at once, with no frame in between, and has to reach the arcade input as
    // well; a direction left there would go on walking the avatar.
    controller.ResetInput();
    EXPECT_FALSE(input.GetDirectionStates(left, right, up, down));
    m_host.arcadeInput = nullptr;
}

TEST_F(NetAvatarMovementTest, CharacterStateValuesAreCheckedBeforeTheyAreUsed)
{
    // One avatar takes all the packets in turn, because the NaN case expects to find the values of
    // the case before it. The order of the rows matters.
    NetAvatar avatar;
    struct Case {
        const char* what;
        float maxSpeed;
        float gravity;
        float force;
        float expectedMaxSpeed;
        float expectedGravity;
        float expectedForce;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A speed limit of 0 becomes 0.01, so it stays above zero. The limit is capped at 1000,
    // gravity at 100000, and the force at 100000 in either direction: -1e9 becomes -100000. A NaN
    // passes no ordinary comparison, so it needs a check of its own and leaves the old value in
    // place.
    const Case cases[] = {
        {"plain", 300, 800, 1500, 300, 800, 1500},
        {"no speed limit", 0, 800, 1500, 0.01f, 800, 1500},
        {"huge values", 1e9f, 1e9f, -1e9f, 1000, 100000, -100000},
        {"not numbers keep the old values", nan, nan, nan, 1000, 100000, -100000},
    };
    for (const Case& c : cases) {
        // A character state reuses the packet's general fields: speedX carries the speed limit,
        // speedY the gravity, posX the walking force and byte1 the punch effect.
        ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_CHARACTER_STATE);
        packet.speedX = c.maxSpeed;
        packet.speedY = c.gravity;
        packet.posX = c.force;
        packet.posY = 400;
        packet.valueF = 125;
        packet.byte1 = 18;
        avatar.SetCharacterState(packet);
        EXPECT_EQ(avatar.m_maxSpeed, c.expectedMaxSpeed) << c.what;
        EXPECT_EQ(avatar.m_gravity, c.expectedGravity) << c.what;
        EXPECT_EQ(avatar.m_walkAcceleration, c.expectedForce) << c.what;
        EXPECT_EQ(avatar.m_punchEffect, 18) << c.what;
    }
    EXPECT_TRUE(Logged("Ignored a character state gravity that is not a number"));

    // Negative gravity while rising stops the rise at once.
    avatar.m_gravity = 1000;
    // The avatar rises at 200 under a gravity of 1000 when the packet turns gravity to -1000. The
    // speed goes to 0 inside SetCharacterState, with no frame needed.
    avatar.m_speedY = -200;
    ZezuUpdatePacket reversed = MakeZezuPacket(ZEZU_CHARACTER_STATE);
    reversed.speedX = 250;
    reversed.speedY = -1000;
    avatar.SetCharacterState(reversed);
    EXPECT_EQ(avatar.m_speedY, 0.0f);
    // The byte is read bit by bit: bit 0 is the charge jump, bit 1 the dash and bit 2 the landing
    // jump. 0b101 sets the first and the last and leaves the dash off.
    avatar.SetAbilityByte(0b101);
    EXPECT_TRUE(avatar.m_bChargeJump);
    EXPECT_FALSE(avatar.m_bDashEnabled);
    EXPECT_TRUE(avatar.m_bLandingJump);
}

TEST_F(NetAvatarMovementTest, GravityZeroInTheAirOnlyCutsAFastFall)
{
    UseWorld(kEmptyRows);
    NetAvatar* avatar = AddLocal({100, 0});
    avatar->m_gravity = 0;
    avatar->m_bOnGround = false;
    // ApplyGravity is called directly, so a speed changes only by its rules. Without gravity a
    // rise of -100 and a fall of 250 stay as they are, and 900 is cut to 400.
    for (const float speed : {-100.0f, 250.0f, 900.0f}) {
        avatar->m_speedY = speed;
        avatar->ApplyGravity();
        EXPECT_EQ(avatar->m_speedY, std::min(speed, 400.0f));
    }
}

}  // namespace

namespace {

TEST_F(NetAvatarMovementTest, WalkingOffALedgeLeavesOneJumpAndTheAirGivesNoOther)
{
    // The floor covers columns 0 to 2, x 0 to 96. At x 60 the avatar stands on it; at x 150 there
    // is nothing below.
    UseWorld({"..........", "..........", "..........", "..........", "..........", "###......."});
    NetAvatar* avatar = AddLocal({60, 130});
    Frame();
    ASSERT_TRUE(avatar->m_bOnGround);
    // The position is changed by hand after the ground check, so the on-ground state of the last
    // frame still holds when the jump is pressed, as it would one step past the ledge.
    avatar->m_pos.x = 150;
    ControllerOf(avatar).OnInput(kVirtualKeyJump, true);
    Frame();
    EXPECT_EQ(avatar->m_speedY, -450.0f) << "the frame after leaving the ledge still jumps";
    ControllerOf(avatar).OnInput(kVirtualKeyJump, false);
    // Thirty frames of gravity add 30 x 16 = 480, more than the 450 of the jump, so the avatar is
    // falling by then. The key was released before, so the press below is a new one.
    for (int frame = 0; frame < 30; ++frame)
        Frame();
    ASSERT_GT(avatar->m_speedY, 0.0f);
    const float falling = avatar->m_speedY;
    ControllerOf(avatar).OnInput(kVirtualKeyJump, true);
    Frame();
    EXPECT_GE(avatar->m_speedY, falling) << "no second jump in the air";
    EXPECT_EQ(avatar->m_pendingStateFlags & AvatarStateFlags::kJumped, 0u);
}

TEST_F(NetAvatarMovementTest, GlidingItemsSlowTheFallOnceAndMarkBothPacketFlags)
{
    UseWorld(kEmptyRows);
    NetAvatar* avatar = AddLocal({100, 0});
    avatar->m_bOnGround = false;
    avatar->m_bJumpHeld = true;
    avatar->m_speedY = 100;
    // Both items slow the fall by themselves. Used once, the factor gives 100 + 16 x 0.3 = 104.8;
    // used for each item it would give 100 + 16 x 0.09 = 101.44.
    avatar->m_wornClothes[kSlotHand] = 1020;
    avatar->m_wornClothes[kSlotChest] = 5200;
    avatar->ApplyGravity();
    EXPECT_NEAR(avatar->m_speedY, 104.8f, 1e-3f) << "g x 0.3, once";
    EXPECT_TRUE(avatar->m_bSlowFall);
    EXPECT_EQ(avatar->m_pendingStateFlags, AvatarStateFlags::kSlowedFall | AvatarStateFlags::kGliding);
}

// The item groups that glide or jump: the animated faces 7836 to 7842 glide while falling with the
// jump held; the capes 8576 to 8582 glide and the backs 7676 to 7682 carry an item jump in a jump
// granted in the air. Their neighbours do neither.
TEST_F(NetAvatarMovementTest, WornItemGroupsGlideOrJumpAndTheirNeighboursDoNot)
{
    UseWorld({"..........", "..........", "..........", "..........", "..........", "##########"});
    struct Case {
        ClothingSlot slot;
        uint16_t item;
        bool glides;
        bool itemJump;
    };
    // The first and last item of each group and the one just outside on either side are enough to
    // catch a range that is off by one.
    const Case falling[] = {{kSlotFace, 7835, false, false}, {kSlotFace, 7836, true, false},
                            {kSlotFace, 7842, true, false}, {kSlotFace, 7843, false, false}};
    // The faces take effect in ApplyGravity, which needs the avatar in the air, falling and with
    // the jump held. The back items below are checked through Jump instead.
    for (const Case& c : falling) {
        NetAvatar* avatar = AddLocal({100, 0});
        avatar->m_bOnGround = false;
        avatar->m_bJumpHeld = true;
        avatar->m_speedY = 100;
        avatar->m_wornClothes[c.slot] = c.item;
        avatar->ApplyGravity();
        EXPECT_EQ(avatar->m_bGlideJump, c.glides) << c.item;
        // The frame after the mark lets the object manager drop the avatar before the next case
        // adds its own.
        avatar->MarkForRemoval();
        Frame();
    }
    const Case jumping[] = {{kSlotBack, 8575, false, false}, {kSlotBack, 8576, true, false},
                            {kSlotBack, 8582, true, false},  {kSlotBack, 7675, false, false},
                            {kSlotBack, 7676, false, true},  {kSlotBack, 7682, false, true},
                            {kSlotBack, 7683, false, false}};
    for (const Case& c : jumping) {
        NetAvatar* avatar = AddLocal({100, 0});
        avatar->m_bOnGround = false;
        // In the air Jump needs a grant to do anything, and the extra jump is that grant here.
        avatar->m_bExtraJump = true;
        avatar->m_wornClothes[c.slot] = c.item;
        avatar->Jump();
        EXPECT_EQ(avatar->m_bGlideJump, c.glides) << c.item;
        EXPECT_EQ(avatar->m_bItemJump, c.itemJump) << c.item;
        avatar->MarkForRemoval();
        Frame();
    }
}

TEST_F(NetAvatarMovementTest, AnotherPlayerInViewMovesThroughTilesAndOutOfViewStraight)
{
    UseWorld({"..........", "..........", "..........", "..........", "....#.....", "##########"});
    struct Case {
        bool inView;
        float x;
    };
    // The solid tile starts at x 128, so an avatar 20 px wide stops at 108 when its steps are
    // checked against tiles. Out of view it goes straight towards 160, and 100 ms cover half of
    // the 60 px, which puts it at 130, inside the tile.
    for (const Case c : {Case{true, 108.0f}, Case{false, 130.0f}}) {
        m_objects.Clear();
        if (c.inView)
            m_host.viewRect = CL_Rect<float>(0, 0, 320, 192);
        else
            m_host.viewRect.reset();
        NetAvatar* remote = AddRemote(7, {100, 130});
        remote->ApplyStatePacket(StatePacket(160, 130, AvatarStateFlags::kOnGround));
        Frame(100);
        EXPECT_EQ(remote->m_pos.x, c.x) << c.inView;
    }
}

}  // namespace

namespace {

// A switched-on pull tile holds a falling player at its centre; without the tile it falls through.
TEST_F(NetAvatarMovementTest, PullTileHoldsAFallingPlayerAtItsCentre)
{
    UseWorld({"....", ".P..", "....", "....", "....", "####"});
    // The tile covers 32 to 64 both ways, with its centre at (48, 48). An avatar of 20 x 30 at
    // (38, 33) has its own centre there too: 38 + 10 and 33 + 15.
    NetAvatar* avatar = AddLocal({38, 33});
    for (const bool pulled : {false, true}) {
        m_host.pullTiles.clear();
        if (pulled)
            m_host.pullTiles.insert(m_world->GetTileMap()->GetTile(1, 1)->m_index);
        avatar->m_pos = {38, 33};
        avatar->m_speedY = 0;
        avatar->m_bOnGround = false;
        // The same avatar is used for both passes, so the fraction left by the first fall has to
        // go along with the position and speed, or the second pass would start part of a pixel
        // off.
        avatar->ResetMoveRemainder();
        for (int frame = 0; frame < 20; ++frame)
            Frame();
        if (pulled) {
            EXPECT_NEAR(avatar->m_pos.y, 33.0f, 1.0f);
            EXPECT_EQ(avatar->m_pos.x, 38.0f);
        } else {
            // Twenty frames of free fall cover about 54 px, so without the pull the avatar is well
            // past y 40 and still above the floor.
            EXPECT_GT(avatar->m_pos.y, 40.0f);
        }
    }
}

// In water a floating item holds the player where it is; without one it sinks at most 120 px/s.
TEST_F(NetAvatarMovementTest, FloatingPlayersDoNotSinkInWater)
{
    UseWorld(kEmptyRows);
    NetAvatar* avatar = AddLocal({100, 0});
    avatar->m_bOnGround = false;
    avatar->m_bInWater = true;
    for (const bool floating : {false, true}) {
        avatar->m_serverValues.floating = floating;
        // In water gravity adds 300 x 0.016 = 4.8 a frame instead of 16: 0 becomes 4.8, 50 becomes
        // 54.8, and 300 is cut to 120. Floating sets each of these speeds to 0 in a single call.
        for (const float speed : {0.0f, 50.0f, 300.0f}) {
            avatar->m_speedY = speed;
            avatar->ApplyGravity();
            EXPECT_FLOAT_EQ(avatar->m_speedY, floating ? 0.0f : std::min(speed + 300.0f * 0.016f, 120.0f))
                << floating << " " << speed;
        }
    }
}

// Whatever the jump, its end plays the wing sound of a glide jump (back 7582) or an item jump (7734).
TEST_F(NetAvatarMovementTest, AirJumpsWithWingsEndWithTheirWingSound)
{
    struct WingCase {
        uint16_t back;
        const char* sound;
    };
    const WingCase cases[] = {{7582, "audio/metalwingz.wav"}, {7734, "audio/wing_flap.wav"}, {0, nullptr}};
    UseWorld(kEmptyRows);
    NetAvatar* avatar = AddLocal({100, 100});
    Frame();
    for (const WingCase& c : cases) {
        // The avatar is shared by all cases, and a jump uses up its grant and can set the glide
        // and item flags, so all of them are set again before each jump.
        avatar->m_bOnGround = false;
        avatar->m_bExtraJump = true;
        avatar->m_bGlideJump = false;
        avatar->m_bItemJump = false;
        avatar->m_wornClothes[kSlotBack] = c.back;
        avatar->m_clothes[kSlotBack] = c.back;
        m_host.sounds.clear();
        avatar->Jump();
        const bool played = std::any_of(m_host.sounds.begin(), m_host.sounds.end(), [&](const auto& sound) {
            return c.sound && sound.file == c.sound;
        });
        EXPECT_EQ(played, c.sound != nullptr) << c.back;
    }
}

// An air jump the avatar was granted (the extra jump) stamps the game tick for the neon wings' flash;
// the landing jump, also taken in the air, leaves the stamp alone.
TEST_F(NetAvatarMovementTest, GrantedAirJumpStampsTheWingFlashTick)
{
    UseWorld(kEmptyRows);
    NetAvatar* avatar = AddLocal({100, 100});
    Frame();
    // The 7 is a marker: if it is still there after the first jump, the landing jump wrote no
    // tick.
    avatar->m_renderData.m_neonWingsValue = 7;
    avatar->m_bOnGround = false;
    avatar->m_bLandingJumpArmed = true;
    avatar->Jump();
    EXPECT_EQ(avatar->m_renderData.m_neonWingsValue, 7);
    // The tick moves on before the second jump, which is granted by the extra jump, so the stamp
    // has to be the tick at that moment. The grant is used up with it.
    m_host.gameTick += 250;
    avatar->m_bOnGround = false;
    avatar->m_bExtraJump = true;
    avatar->Jump();
    EXPECT_EQ(avatar->m_renderData.m_neonWingsValue, static_cast<int32_t>(m_host.gameTick));
    EXPECT_FALSE(avatar->m_bExtraJump);
}

// Dropped objects under the local player are asked for while fully shown (not still appearing),
// team flags only by a team player who carries none, and nothing by a ghost.
TEST_F(NetAvatarMovementTest, TouchedObjectsAreAskedForWhileFullyShownAndTeamFlagsOnlyByFlaglessTeamPlayers)
{
    // The world clock is shared by the whole program, and this source captures the fixture. It is
    // cleared at the end of the test because a later call would otherwise reach a fixture that is
    // gone.
    SetWorldClockSource({[this](uint32_t) { return m_host.gameTick; }, [] { return int64_t{0}; }});
    UseWorld({"..........", "..........", "..........", "..........", "..........", "##########"});
    NetAvatar* avatar = AddLocal({100, 130});
    WorldObjectMap& objects = m_world->GetObjectMap();
    WorldObject* shown = objects.AddObject(112, 105, 140, 1, 0);
    WorldObject* appearing = objects.AddObject(Items::kBlock, 110, 140, 1, 0);
    objects.AddObject(Items::kBlock, 250, 140, 1, 0);
    WorldObject* flag = objects.AddObject(1626, 100, 145, 1, 0);
    // A drop time of 0 makes these two count as fully shown. The flag also lies under the avatar,
    // yet it isn't in the first list of requests, because the player has no team at that point.
    shown->dropTime = 0;
    flag->dropTime = 0;
    Frame();
    EXPECT_EQ(m_host.pickupRequests, std::vector<uint32_t>{shown->objectID}) << "the appearing and the far one wait";

    struct TeamCase {
        uint8_t team;
        uint8_t carried;
        bool takesFlag;
    };
    // 255 stands for no team and for no flag carried. Only team 1 with empty hands asks for the
    // flag; without a team, or with flag 2 already carried, it is left alone.
    for (const TeamCase c : {TeamCase{255, 255, false}, TeamCase{1, 255, true}, TeamCase{1, 2, false}}) {
        avatar->m_battleTeam = c.team;
        avatar->m_battleFlag = c.carried;
        m_host.pickupRequests.clear();
        // A full second passes, so the object that was still appearing is now asked for, once in
        // each case, whatever the team.
        Frame(1000);
        const auto& asked = m_host.pickupRequests;
        EXPECT_EQ(std::count(asked.begin(), asked.end(), flag->objectID), c.takesFlag ? 1 : 0) << int(c.team) << " " << int(c.carried);
        EXPECT_EQ(std::count(asked.begin(), asked.end(), appearing->objectID), 1) << "appeared by now";
    }

    avatar->m_stateFlags = 0x1;
    m_host.pickupRequests.clear();
    Frame();
    EXPECT_TRUE(m_host.pickupRequests.empty()) << "a ghost collects nothing";
    SetWorldClockSource({});
}

// Landing on a block of item type 135 tells the server once per landing (with item 3728), unless
// the server's flag word has 0x200.
TEST_F(NetAvatarMovementTest, LandingOnAStepNoticeBlockTellsTheServerOncePerLanding)
{
    UseWorld({"..........", "..........", "..........", "..........", "..........", "nnnnnnnnnn"});
    for (const uint32_t flagMay2019 : {0u, 0x200u}) {
        NetAvatar* avatar = AddLocal({100, 100});
        avatar->m_bOnGround = false;
        avatar->m_flagMay2019 = flagMay2019;
        m_host.tileItemNotices.clear();
        // The fall of 30 px takes fewer than 20 frames, so the avatar stands on the block for the
        // rest of the 40. A notice sent for every frame of standing would show up as more than
        // one.
        for (int frame = 0; frame < 40; ++frame)
            Frame();
        // Without this check an avatar that never landed would also leave the list empty and pass
        // the 0x200 case.
        ASSERT_TRUE(avatar->m_bOnGround);
        if (flagMay2019 != 0) {
            EXPECT_TRUE(m_host.tileItemNotices.empty());
        } else {
            ASSERT_EQ(m_host.tileItemNotices.size(), 1u) << "standing on it says nothing more";
            // The avatar at x 100 to 120 stands over column 3 (96 to 128), and the floor is row 5.
            // The notice holds tile coordinates, not pixels.
            EXPECT_EQ(m_host.tileItemNotices[0].x, 3);
            EXPECT_EQ(m_host.tileItemNotices[0].y, 5);
            EXPECT_EQ(m_host.tileItemNotices[0].item, 3728);
        }
        avatar->MarkForRemoval();
        Frame();
    }
}

// A player with climbing shoes falling against a climbable wall clings to it: the render state takes
// the cling pose with its impact once (its sound, and the impact look of the next 100 ms, as every
// other screen shows it from the state packets), and keeps the pose while the player holds on.
TEST_F(NetAvatarMovementTest, ClingingToAClimbableWallTakesTheClingPoseWithOneImpact)
{
    UseWorld({"..........", ".....w....", ".....w....", ".....w....", ".....w....", "##########"});
    // The wall starts at x 160 and the avatar's right side is at 140, so it has 20 px to cross in
    // the air before it can cling.
    NetAvatar* avatar = AddLocal({120, 20});
    avatar->m_wornClothes[kSlotFeet] = 3590;
    avatar->m_bOnGround = false;
    Frame();
    // Sounds from before the approach are dropped, so the count at the end covers the cling alone.
    m_host.sounds.clear();
    ControllerOf(avatar).OnInput(kVirtualKeyRight, true);
    const AvatarRenderData& look = avatar->m_renderData;
    // The loop stops in the very frame that first shows pose 20, with a limit of 60 frames. The
    // next check depends on that, since it compares the end of the impact with the current tick
    // plus 100.
    ASSERT_TRUE([&] {
        for (int frame = 0; frame < 60; ++frame) {
            Frame();
            if (look.m_animState == 20)
                return true;
        }
        return false;
    }()) << "the player never clung to the wall";
    EXPECT_EQ(look.m_stompUntilTick, m_host.nowTick + 100) << "the cling's impact is what the shoes show";
    const float clungAt = avatar->m_pos.y;
    // The cling itself counts as the first impact. Any later change of the end tick means that the
    // impact was started again.
    int impactStarts = 1;
    // Thirty frames are 480 ms, well past the 100 ms of the impact look, so a restart would be
    // noticed and the look has time to run out.
    for (int frame = 0; frame < 30; ++frame) {
        const uint32_t impactEnd = look.m_stompUntilTick;
        Frame();
        impactStarts += look.m_stompUntilTick != impactEnd ? 1 : 0;
    }
    EXPECT_EQ(impactStarts, 1) << "the impact starts with the cling, not with every frame of it";
    EXPECT_LT(look.m_stompUntilTick, m_host.nowTick) << "the impact look is over while the player still clings";
    EXPECT_EQ(look.m_animState, 20);
    EXPECT_EQ(avatar->m_pos.y, clungAt) << "held against the wall";
    const auto impacts = std::count_if(m_host.sounds.begin(), m_host.sounds.end(),
                                       [](const auto& sound) { return sound.file == "audio/rock_hit.wav"; });
    EXPECT_EQ(impacts, 1);
}

}  // namespace
