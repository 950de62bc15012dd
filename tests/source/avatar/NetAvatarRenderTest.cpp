// A networked avatar's shadow and body passes drawn into the avatar lab's draw log: who may see an
// invisible player, how faint the shadow is and where, the world lock that hides its owner's shadow,
// the ghost copies and colour echo around the body, the pet left out during a pet battle and the
// star orbits.
#include "avatar/AvatarItemLook.h"
#include "avatar/NetAvatar.h"
#include "tests/support/avatar/AvatarDrawingLab.h"
#include "world/Tile.h"
#include "world/TileExtra.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using testsupport::LabClothes;
using testsupport::RecordedFrame;

// Item IDs that the constructor below describes in the lab's item table and the tests then put on
// avatars. The ghost colour is compared as a whole 32-bit value.
constexpr int32_t kRenderPassPet = 400;
constexpr int32_t kRenderPassGhostShirt = 8488;
constexpr int32_t kRenderPassEchoBack = 11050;
constexpr uint32_t kRenderPassBlueGhost = 0x283CDC80;

// Keeps one object manager with the local player, ID 1, as the viewer. The tests add other avatars
// to it, run a single render pass and look at the frames it logged.
class NetAvatarRenderTest : public testsupport::AvatarDrawingLab {
protected:
    NetAvatarRenderTest() : AvatarDrawingLab(64, 64)
    {
        // The three items have to be described before LoadInto hands the table to the shared item
        // manager, as the passes look them up there.
        ItemInfo& pet = m_items.Item(kRenderPassPet);
        pet.visualEffect = 6;
        pet.extraFile = "game/pets_page1.hxtex";
        m_items.Item(kRenderPassGhostShirt).bodyPart = 1;
        m_items.Item(kRenderPassEchoBack).bodyPart = 6;
        EXPECT_TRUE(m_items.LoadInto(*GetItemInfoManager()));
        // The host gets the manager and the local avatar by pointer, since who is looking decides
        // what is drawn.
        m_host.netObjects = &m_objects;
        m_local = Add(1, false);
        m_host.localAvatar = m_local;
    }

    // The position in the clothes array is the slot: 1 the shirt, 4 the face, 6 the back and 8 the
    // pet. A 0 means that nothing is worn there, so the default is a bare avatar.
    NetAvatar* Add(int32_t netID, bool remote, std::array<uint16_t, 9> clothes = {})
    {
        return m_objects.AddObject(testsupport::MakeDrawnNetAvatar(netID, {20.0f, 10.0f}, clothes, remote));
    }

    // Takes the pass as a member pointer, so one helper serves both Render and RenderBack. The
    // frames are returned as a copy, so a test can hold on to one pass while it logs another.
    std::vector<RecordedFrame> Logged(NetAvatar* avatar, void (NetAvatar::*pass)())
    {
        LogDraws();
        (avatar->*pass)();
        return m_log.m_frames;
    }

    static size_t CountColor(const std::vector<RecordedFrame>& frames, uint32_t color)
    {
        return static_cast<size_t>(std::count_if(frames.begin(), frames.end(),
                                                 [color](const RecordedFrame& f) { return f.frame.color == color; }));
    }

    NetObjectManager m_objects;
    NetAvatar* m_local = nullptr;
};

TEST_F(NetAvatarRenderTest, InvisiblePlayersAreDrawnOnlyForThoseAllowedToSeeThem)
{
    struct SeeCase {
        const char* name;
        bool invisible;
        bool localSees;
        bool localSeesAll;
        bool targetSeesAll;
        bool drawn;
    };
    // The plain right is enough for an ordinary invisible player but not for one who has see-all.
    // That player is seen only by a viewer with see-all, even if the viewer lacks the plain right.
    const SeeCase cases[] = {
        {"visible", false, false, false, false, true},
        {"invisible, no right", true, false, false, false, false},
        {"invisible, see right", true, true, false, false, true},
        {"invisible with see-all, see right", true, true, false, true, false},
        {"invisible with see-all, see-all right", true, false, true, true, true},
    };
    NetAvatar* other = Add(2, true);
    for (const SeeCase& c : cases) {
        other->m_bInvisible = c.invisible;
        other->m_bSeeAllInvisible = c.targetSeesAll;
        m_local->m_bSeeInvisible = c.localSees;
        m_local->m_bSeeAllInvisible = c.localSeesAll;
        // Both passes have to agree, or a hidden player would be given away by the shadow.
        EXPECT_EQ(!Logged(other, &NetAvatar::Render).empty(), c.drawn) << c.name;
        EXPECT_EQ(!Logged(other, &NetAvatar::RenderBack).empty(), c.drawn) << c.name;
    }
    // The local player always sees its own avatar.
    m_local->m_bInvisible = true;
    // Both rights are taken away first, so what lets the avatar be drawn is that it is the
    // viewer's own.
    m_local->m_bSeeInvisible = m_local->m_bSeeAllInvisible = false;
    EXPECT_FALSE(Logged(m_local, &NetAvatar::Render).empty());
}

TEST_F(NetAvatarRenderTest, ShadowIsBlackAsFaintAsTheSkinAndBehindTheBody)
{
    struct ShadowCase {
        uint32_t skin;
        uint32_t tint;  // 0: no shadow
    };
    // The lowest byte is the opacity, and the shadow gets about half of the skin's: 0xFF gives
    // 0x80 and 0x80 gives 0x40. At 0x01 nothing is left and the pass draws no frame at all. The
    // three colour bytes of the tint are 0, which makes it black whatever the skin's colour.
    const ShadowCase cases[] = {{0xFFFFFFFF, 0x80}, {0xB4C8F080, 0x40}, {0xB4C8F001, 0}, {0xB4C8F000, 0}};
    NetAvatar* other = Add(2, true, {LabClothes::kHat, LabClothes::kShirt});
    // The body is drawn once up front, in the same pose, as the reference for the shadow's
    // position.
    const std::vector<RecordedFrame> body = Logged(other, &NetAvatar::Render);
    ASSERT_FALSE(body.empty());
    for (const ShadowCase& c : cases) {
        other->m_avatarData.m_skinColor = c.skin;
        const std::vector<RecordedFrame> shadow = Logged(other, &NetAvatar::RenderBack);
        // Checked for the cases without a shadow too: an early way out must not leave render mode
        // 1 switched on for whatever is drawn next.
        EXPECT_FALSE(m_renderer->IsRenderModeActive(1));
        if (c.tint == 0) {
            EXPECT_TRUE(shadow.empty()) << std::hex << c.skin;
            continue;
        }
        ASSERT_FALSE(shadow.empty()) << std::hex << c.skin;
        EXPECT_EQ(CountColor(shadow, c.tint), shadow.size()) << std::hex << c.skin;
        // Both start with the back arm.
        ASSERT_EQ(shadow[0].frame.sheet, body[0].frame.sheet);
        // The shadow lies 4 px to the left of the body and 4 px below it. The sheets are compared
        // first so that both positions belong to the same part.
        EXPECT_FLOAT_EQ(shadow[0].frame.worldPos.x, body[0].frame.worldPos.x - 4.0f);
        EXPECT_FLOAT_EQ(shadow[0].frame.worldPos.y, body[0].frame.worldPos.y + 4.0f);
    }
}

TEST_F(NetAvatarRenderTest, LockHidesTheShadowOfTheOwnerItNames)
{
    struct LockCase {
        uint16_t lockItem;
        uint8_t byteValue;
        bool ownedByTheAvatar;
        bool shadow;
    };
    // The value hides the shadow from 128 upward: 128 and 255 do, 127 doesn't. It takes lock item
    // 4802 and the avatar as the lock's owner as well; each of the last two rows breaks one of
    // these.
    const LockCase cases[] = {
        {4802, 128, true, false},
        {4802, 255, true, false},
        {4802, 127, true, true},
        {4802, 200, false, true},
        {242, 200, true, true},
    };
    NetAvatar* other = Add(2, true);
    Tile lock;
    lock.m_extra = std::make_unique<TileExtra>();
    // The host points at a local tile, so the pointer is cleared before the test ends.
    m_host.worldLockTile = &lock;
    for (const LockCase& c : cases) {
        lock.SetForegroundRaw(c.lockItem);
        lock.m_extra->SetByteValue(c.byteValue);
        // The next user ID stands for some other owner.
        lock.m_extra->SetOwner(c.ownedByTheAvatar ? other->m_userID : other->m_userID + 1);
        EXPECT_EQ(!Logged(other, &NetAvatar::RenderBack).empty(), c.shadow) << c.lockItem << " " << int{c.byteValue};
    }
    m_host.worldLockTile = nullptr;
}

TEST_F(NetAvatarRenderTest, GhostCopiesAndTheEchoLeaveTheAvatarAsTheyFoundIt)
{
    NetAvatar* plain = Add(2, true);
    // A bare avatar gives the frame count to compare with and shows that the ghost colour doesn't
    // turn up without the shirt.
    const size_t plainFrames = Logged(plain, &NetAvatar::Render).size();
    EXPECT_EQ(CountColor(m_log.m_frames, kRenderPassBlueGhost), 0u);

    NetAvatar* ghost = Add(3, true, {0, kRenderPassGhostShirt});
    const std::vector<RecordedFrame> ghostFrames = Logged(ghost, &NetAvatar::Render);
    EXPECT_GT(CountColor(ghostFrames, kRenderPassBlueGhost), 0u);
    EXPECT_GT(ghostFrames.size(), plainFrames);
    // Drawing the copies must not leave render mode 6 active, as it would change how later avatars
    // look.
    EXPECT_FALSE(m_renderer->IsRenderModeActive(6));

    NetAvatar* echo = Add(4, true, {0, 0, 0, 0, 0, 0, kRenderPassEchoBack});
    echo->m_renderData.m_ultravioletAuraValue = 2250;  // half way through the second colour
    // A scale other than 1 makes it show if Render put back a fixed value instead of the one it
    // found.
    echo->m_renderData.m_scale = {1.5f, 1.5f};
    const std::vector<RecordedFrame> echoFrames = Logged(echo, &NetAvatar::Render);
    // Both colours have to be in the log: the echo is added around the body, which still gets its
    // normal white frames.
    EXPECT_GT(CountColor(echoFrames, 0x0000FFFF), 0u);
    EXPECT_GT(CountColor(echoFrames, 0xFFFFFFFF), 0u);
    EXPECT_FALSE(m_renderer->IsRenderModeActive(6));
    EXPECT_EQ(echo->m_renderData.m_scale, (CL_Vec2<float>{1.5f, 1.5f}));
    EXPECT_FLOAT_EQ(echo->m_renderData.m_colorOffset, 0.1f);
}

TEST_F(NetAvatarRenderTest, PetIsLeftOutDuringAPetBattleOrWhileSuppressed)
{
    NetAvatar* owner = Add(2, true, {0, 0, 0, 0, 0, 0, 0, 0, kRenderPassPet});
    // The pet takes its item from the clothes and needs one update step before it can be drawn.
    // The item ID is checked next, since without a pet the later checks would mean nothing.
    owner->m_pet.UpdateFromClothes(owner->m_renderData.GetClothes(true), &owner->m_renderData);
    owner->m_pet.Update(&owner->m_renderData, 1.0f / 60);
    ASSERT_EQ(owner->m_pet.m_itemId, kRenderPassPet);
    SurfaceAnim* petSheet = nullptr;
    const std::vector<RecordedFrame> withPet = Logged(owner, &NetAvatar::Render);
    ASSERT_FALSE(withPet.empty());
    // The pet is the last thing Render draws, so the sheet of the last frame is taken as the pet's
    // and looked for in the later passes.
    petSheet = withPet.back().frame.sheet;
    auto drawsPet = [&] {
        const std::vector<RecordedFrame> frames = Logged(owner, &NetAvatar::Render);
        return std::any_of(frames.begin(), frames.end(), [&](const RecordedFrame& f) { return f.frame.sheet == petSheet; });
    };
    EXPECT_TRUE(drawsPet());
    // Battle ID 0 already counts as a battle; -1 means none. It goes back to -1 before the next
    // step, so that the suppress value alone has to hide the pet.
    owner->m_petBattleID = 0;
    EXPECT_FALSE(drawsPet());
    owner->m_petBattleID = -1;
    owner->m_renderData.m_suppressPet = 1;
    EXPECT_FALSE(drawsPet());
}

TEST_F(NetAvatarRenderTest, PetPunchArmShowsOnlyForTheCompanionPunchOfAShownAvatar)
{
    struct ArmCase {
        const char* name;
        uint8_t animState;
        uint32_t punchEffect;
        uint16_t face;
        uint8_t disguised;
        bool shown;
    };
    // The arm needs animation state 4 together with punch effect 7. Each of the other rows changes
    // one thing from the first, so each condition is tested on its own.
    const ArmCase cases[] = {
        {"companion punch", 4, 7, 0, 0, true},
        {"other punch", 4, 6, 0, 0, false},
        {"standing", 0, 7, 0, 0, false},
        {"face 4288", 4, 7, 4288, 0, false},
        {"disguised", 4, 7, 0, 1, false},
    };
    NetAvatar* owner = Add(2, true);
    for (const ArmCase& c : cases) {
        // The avatar is shared, so each case sets all four values, or a face or disguise would
        // carry over.
        owner->m_clothes[4] = c.face;
        owner->m_renderData.m_animState = c.animState;
        owner->m_renderData.m_punchEffectId = c.punchEffect;
        owner->m_renderData.m_isDisguised = c.disguised;
        const std::vector<RecordedFrame> frames = Logged(owner, &NetAvatar::Render);
        // The arm is recognised by its sheet and by cell (9, 0) together.
        const bool armDrawn = std::any_of(frames.begin(), frames.end(), [this](const RecordedFrame& f) {
            return f.frame.sheet == m_renderer->m_pPlayerPunchArm && f.frame.cellX == 9 && f.frame.cellY == 0;
        });
        EXPECT_EQ(armDrawn, c.shown) << c.name;
    }
}

// The star circling a player: behind it for the half of each 2 s turn above 180 degrees and in front
// for the other half. The mode-12 stars (first word 0x800000, second word 0x8, the latter a cell of
// the fourth particle sheet) show only in game mode 12; the glowing star (0x2000000) in any mode.
TEST_F(NetAvatarRenderTest, StarOrbitsShowInTheirModeBehindOrInFrontByTheirAngle)
{
    // The sheets are loaded here so that their pointers can be compared with those in the logged
    // frames.
    SurfaceAnim* particles = LoadAvatarSheet("game/particles.hxtex", 32, 32, false);
    SurfaceAnim* fourth = LoadAvatarSheet("game/particles4.hxtex", 32, 32, false);
    ASSERT_NE(particles, nullptr);
    ASSERT_NE(fourth, nullptr);
    m_host.particleSheet = particles;
    enum class Star { kNone, kBehind, kFront };
    struct Case {
        const char* name;
        uint32_t state;
        uint32_t state2;
        int32_t mode;
        uint32_t tick;
        Star star;
        bool ownCell;
    };
    // The angle is the tick's share of a 2000 ms turn: 1500 gives 270 degrees, behind the player,
    // and 500 gives 90 degrees, in front.
    const Case cases[] = {
        {"mode star at 270 degrees", 0x800000, 0, 12, 1500, Star::kBehind, false},
        {"mode star at 90 degrees", 0x800000, 0, 12, 500, Star::kFront, false},
        {"mode star outside its mode", 0x800000, 0, 0, 1500, Star::kNone, false},
        {"second word star", 0, 0x8, 12, 1500, Star::kBehind, true},
        {"second word star outside its mode", 0, 0x8, 3, 500, Star::kNone, false},
        {"glowing star in any mode", 0x2000000, 0, 0, 500, Star::kFront, false},
        {"no star", 0, 0, 12, 1500, Star::kNone, false},
    };
    NetAvatar* player = Add(2, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->m_stateFlags = c.state;
        player->m_stateFlags2 = c.state2;
        m_host.gameMode = c.mode;
        m_host.systemTick = c.tick;
        const std::vector<RecordedFrame> frames = Logged(player, &NetAvatar::Render);
        // The second word's star uses cell (15, 0) of the fourth sheet, the other two cell (9, 7)
        // of the common one.
        const auto isStar = [&](const RecordedFrame& f) {
            return c.ownCell ? f.frame.sheet == fourth && f.frame.cellX == 15 && f.frame.cellY == 0
                             : f.frame.sheet == particles && f.frame.cellX == 9 && f.frame.cellY == 7;
        };
        const auto star = std::find_if(frames.begin(), frames.end(), isStar);
        // The head's frame marks the body in the draw order. Frames are logged as they are drawn,
        // so a star found before it lies behind the player.
        const auto body = std::find_if(frames.begin(), frames.end(),
                                       [this](const RecordedFrame& f) { return f.frame.sheet == m_renderer->m_pPlayerHead; });
        ASSERT_NE(body, frames.end());
        EXPECT_EQ(std::count_if(frames.begin(), frames.end(), isStar), c.star == Star::kNone ? 0 : 1);
        // With no star the search ends at the end of the list, and comparing that with the body
        // would say nothing about order.
        if (c.star != Star::kNone) {
            EXPECT_EQ(star < body, c.star == Star::kBehind);
        }
    }
}

}  // namespace
