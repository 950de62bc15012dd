// The networked object registry: lookups, walks that nest, the passes and the sweep with its
// duplicate net ids; and the avatar look data every avatar holds.
#include "avatar/AvatarData.h"
#include "avatar/NetAvatarSpawn.h"
#include "avatar/NetObjectManager.h"
#include "engine/core/Matrix4.h"
#include "engine/renderer/RenderGlue.h"
#include "tests/source/avatar/NetAvatarTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// An object that writes its passes into a shared log and may run a test's code in its update.
class LoggingObject : public NetBase {
public:
    // The object does not own the log. Its destructor still writes there, so the log must outlive
    // every object that points at it.
    LoggingObject(int32_t netID, std::vector<std::string>* log) : m_log(log) { SetNetID(netID); }
    // Logging from the destructor proves that a swept object was really destroyed, not just
    // dropped from the list.
    ~LoggingObject() override { m_log->push_back("delete " + std::to_string(m_netID)); }
    void Update() override
    {
        m_log->push_back("update " + std::to_string(m_netID));
        // Calling an empty std::function throws, and most objects here have no hook set.
        if (onUpdate)
            onUpdate();
    }
    void Render() override { m_log->push_back("render " + std::to_string(m_netID)); }

    std::function<void()> onUpdate;

private:
    std::vector<std::string>* m_log;
};

class NetObjectManagerTest : public NetAvatarTest {
protected:
    // The objects log their deletion into m_log, which goes before the fixture's registry.
    ~NetObjectManagerTest() override { m_objects.Clear(); }

    // The registry takes ownership. The returned pointer is only a handle for the test and dangles
    // once the object is swept or the registry is cleared.
    LoggingObject* Add(int32_t netID) { return m_objects.AddObject(std::make_unique<LoggingObject>(netID, &m_log)); }

    std::vector<std::string> m_log;
};

TEST_F(NetObjectManagerTest, MarkedObjectIsFoundUntilTheSweepButSkippedByWalksAndPasses)
{
    auto* first = Add(1);
    auto* second = Add(2);
    second->MarkForRemoval();
    // The second mark is deliberate: the log below must still hold a single "delete 2".
    second->MarkForRemoval();

    size_t cursor = 0;
    EXPECT_EQ(m_objects.GetFirstObject(&cursor), first);
    EXPECT_EQ(m_objects.GetNextObject(&cursor), nullptr);
    m_objects.RenderPass();
    EXPECT_EQ(m_log, (std::vector<std::string>{"render 1"}));

    m_log.clear();
    m_objects.UpdatePass();
    // Object 2 gets no update line, and its deletion comes after the update of object 1 because
    // the sweep follows the updates.
    EXPECT_EQ(m_log, (std::vector<std::string>{"update 1", "delete 2"}));
    EXPECT_EQ(m_objects.GetObjectCount(), 1u);
}

TEST_F(NetObjectManagerTest, ObjectMarkedByAnEarlierUpdateIsNotUpdatedAndIsSweptInTheSamePass)
{
    auto* first = Add(1);
    auto* second = Add(2);
    // The mark lands while object 2 is still waiting for its turn, so the pass has to check it on
    // reaching each object. The pass also deletes object 2, so this hook must not run a second
    // time.
    first->onUpdate = [second] { second->MarkForRemoval(); };
    m_objects.UpdatePass();
    EXPECT_EQ(m_log, (std::vector<std::string>{"update 1", "delete 2"}));
}

TEST_F(NetObjectManagerTest, SweepOfTheOlderOfTwoObjectsWithOneNetIdKeepsTheNewerFound)
{
    auto* older = Add(5);
    auto* newer = Add(5);
    EXPECT_EQ(m_objects.GetObjectByNetID(5), nullptr) << "only avatars are returned";
    m_objects.UpdatePass();
    // A shared net id does not replace the earlier object: both stay listed and both are updated.
    EXPECT_EQ(m_log, (std::vector<std::string>{"update 5", "update 5"}));

    older->MarkForRemoval();
    m_objects.UpdatePass();
    ASSERT_EQ(m_objects.GetObjectCount(), 1u);
    // The ids are equal, so only the pointer tells which of the two survived.
    EXPECT_EQ(m_objects.GetObjectAt(0), newer);

    // With avatars the lookup names the newer one, before and after the older one goes.
    NetAvatar* oldAvatar = AddRemote(9, {0, 0});
    NetAvatar* newAvatar = AddRemote(9, {0, 0});
    EXPECT_EQ(m_objects.GetObjectByNetID(9), newAvatar);
    oldAvatar->MarkForRemoval();
    m_objects.UpdatePass();
    // Sweeping the older avatar must not drop the lookup entry for id 9, which belongs to the
    // newer one by now. Removal by id alone would make this return null.
    EXPECT_EQ(m_objects.GetObjectByNetID(9), newAvatar);
}

TEST_F(NetObjectManagerTest, NestedWalkLeavesTheOuterWalkAndObjectsAddedDuringAWalkAreReached)
{
    Add(1);
    Add(2);
    Add(3);
    std::vector<int32_t> outer;
    size_t cursor = 0;
    // The position lives in the caller's cursor, not in the registry, which is why the inner walk
    // with its own cursor cannot move this one.
    for (NetBase* object = m_objects.GetFirstObject(&cursor); object; object = m_objects.GetNextObject(&cursor)) {
        outer.push_back(object->m_netID);
        size_t inner = 0;
        int count = 0;
        for (NetBase* other = m_objects.GetFirstObject(&inner); other; other = m_objects.GetNextObject(&inner))
            ++count;
        // Nothing is marked in this test, so a full walk matches the object count: 3 while the
        // outer walk is at objects 1 and 2, then 4.
        EXPECT_EQ(count, static_cast<int>(m_objects.GetObjectCount()));
        // The object is added while the outer walk stands on object 2. It goes to the end of the
        // list, so the same walk still reaches it.
        if (object->m_netID == 2 && outer.size() == 2)
            Add(4);
    }
    EXPECT_EQ(outer, (std::vector<int32_t>{1, 2, 3, 4}));

    m_objects.Clear();
    EXPECT_EQ(m_objects.GetFirstObject(&cursor), nullptr);
    Add(7);
    // Object 7 is listed, yet the used cursor does not reach it.
    EXPECT_EQ(m_objects.GetNextObject(&cursor), nullptr) << "a cursor past a cleared list finds nothing";
}

TEST_F(NetObjectManagerTest, PointAndTileQueriesCountEdgesAndSkipAsThePartsSay)
{
    NetAvatar* avatar = AddRemote(3, {100, 64});
    EXPECT_EQ(avatar->GetRect(), CL_Rect<float>(100, 64, 120, 94));
    // The right and bottom edges belong to the rectangle: x 120 hits and x 121 misses.
    EXPECT_EQ(m_objects.FindObjectAtPoint({120, 94}), avatar);
    EXPECT_EQ(m_objects.FindObjectAtPoint({121, 94}), nullptr);

    UseWorld({"......", "......", "......", "......"});
    Tile* tile = m_world->GetTileMap()->GetTile(3, 2);
    // Tile (3, 2) spans x 96 to 128 and y 64 to 96 at 32 pixels a tile, so the avatar's rectangle
    // lies within it. The second argument names an avatar to leave out.
    EXPECT_EQ(m_objects.FindAvatarOverlappingTile(tile, nullptr), avatar);
    EXPECT_EQ(m_objects.FindAvatarOverlappingTile(tile, avatar), nullptr);
    EXPECT_EQ(m_objects.FindAvatarOverlappingTile(nullptr, nullptr), nullptr);
    avatar->MarkForRemoval();
    EXPECT_EQ(m_objects.FindObjectAtPoint({110, 70}), nullptr);
    EXPECT_EQ(m_objects.FindAvatarOverlappingTile(tile, nullptr), avatar) << "marked objects still overlap";

    // Only avatars showing their sale billboard count for the visible query, marked ones included.
    NetAvatar* seller = AddRemote(4, {96, 60});
    // Both avatars overlap the tile, but neither shows a billboard yet.
    EXPECT_EQ(m_objects.FindVisibleAvatarOverlappingTile(tile, nullptr), nullptr);
    seller->m_renderData.m_billboardVisible = 1;
    avatar->m_renderData.m_billboardVisible = 1;
    // Both qualify now and the one added first is returned. Leaving it out in the next call
    // uncovers the seller.
    EXPECT_EQ(m_objects.FindVisibleAvatarOverlappingTile(tile, nullptr), avatar);
    EXPECT_EQ(m_objects.FindVisibleAvatarOverlappingTile(tile, avatar), seller);
    EXPECT_EQ(m_objects.FindVisibleAvatarOverlappingTile(nullptr, nullptr), nullptr);
}

// An object that tints its own drawing leaves the next object's drawing untinted.
bool ColorMatrixIsIdentity()
{
    Matrix4 identity;
    identity.SetIdentity();
    // The comparison is exact, with no tolerance, which works because an identity matrix is set
    // rather than computed.
    return std::equal(std::begin(identity.m), std::end(identity.m), std::begin(GetColorMatrixHSL().m));
}

class TintingObject : public NetBase {
public:
    explicit TintingObject(std::vector<bool>* seen) : m_seen(seen) {}
    void Render() override
    {
        // The matrix is recorded before this object changes it, so the second entry shows whether
        // the first object's tint leaked. Without the restore the result would be true, false.
        m_seen->push_back(ColorMatrixIsIdentity());
        Matrix4 tint;
        tint.SetIdentity();
        tint.m[0] = 0.5f;
        SetColorMatrixHSL(tint);
    }

private:
    std::vector<bool>* m_seen;
};

TEST_F(NetObjectManagerTest, BodyPassPutsTheColourMatrixBackAfterEachObject)
{
    std::vector<bool> sawIdentity;
    m_objects.AddObject(std::make_unique<TintingObject>(&sawIdentity));
    m_objects.AddObject(std::make_unique<TintingObject>(&sawIdentity));
    Matrix4 identity;
    identity.SetIdentity();
    // The colour matrix is global state, so it is set here to keep the first entry independent of
    // whatever ran earlier.
    SetColorMatrixHSL(identity);
    m_objects.RenderPass();
    EXPECT_EQ(sawIdentity, (std::vector<bool>{true, true}));
    // No object follows the last one to record its tint, so the restore after it is checked
    // directly.
    EXPECT_TRUE(ColorMatrixIsIdentity());
}

// The spawn text builds another player's avatar or the local player's, with its render state set up
// from the avatar before its first update; without a required key nothing is made.
TEST_F(NetObjectManagerTest, SpawnTextBuildsAWiredAvatarWithItsRenderStateOrNothing)
{
    const std::string base = "spawn|avatar\nnetID|5\nuserID|42\nname|Bob\ninvis|0\nmstate|1\nsmstate|0\n";
    const std::string place = "colrect|0|0|20|30\nposXY|100|64\n";
    NetAvatar* other = SpawnNetAvatar(base + place, m_objects);
    ASSERT_NE(other, nullptr);
    // The colrect of 20 by 30 is moved by posXY: 100 + 20 gives 120 and 64 + 30 gives 94.
    EXPECT_EQ(other->GetRect(), CL_Rect<float>(100, 64, 120, 94));
    EXPECT_NE(other->GetPacketReceiver(), nullptr);
    EXPECT_EQ(other->GetController(), nullptr);
    // The text has no key for the country or the battle values, so these are the defaults.
    EXPECT_EQ(other->m_country, "us");
    EXPECT_EQ(other->m_battleTeam, 255);
    EXPECT_EQ(other->m_battleFlag, 255);
    EXPECT_TRUE(other->m_bSeeInvisible);
    // No update pass has run, so the spawn itself filled this in: x is the middle, 100 + 10, and y
    // the bottom edge, 64 + 30.
    EXPECT_EQ(other->m_renderData.m_pos, CL_Vec2<float>(110, 94)) << "the foot of the spawned rectangle";
    EXPECT_EQ(m_objects.GetObjectByNetID(5), other);

    // The count is compared with this baseline, so updates caused by the first spawn do not
    // matter.
    const int leadersBefore = m_host.leaderUpdates;
    NetAvatar* local =
        SpawnNetAvatar("spawn|avatar\nnetID|6\ninvis|1\nmstate|0\nsmstate|1\ntype|local\nbattle|2\nbscore|9\n" + place, m_objects);
    ASSERT_NE(local, nullptr);
    EXPECT_NE(local->GetController(), nullptr);
    EXPECT_NE(local->GetPacketSender(), nullptr);
    EXPECT_EQ(local->GetPacketReceiver(), nullptr);
    EXPECT_TRUE(local->IsInvisible());
    EXPECT_TRUE(local->m_bSeeAllInvisible);
    EXPECT_EQ(local->m_battleTeam, 2);
    EXPECT_EQ(local->m_battleFlag, 255);
    EXPECT_EQ(local->m_battleScore, 9);
    EXPECT_EQ(m_host.leaderUpdates, leadersBefore + 1) << "the score picks the leaders again";

    EXPECT_EQ(SpawnNetAvatar(base + "posXY|100|64\n", m_objects), nullptr) << "no colrect";
    EXPECT_EQ(SpawnNetAvatar("spawn|npc\nnetID|7\ninvis|0\nmstate|0\nsmstate|0\n" + place, m_objects), nullptr);
    // The two failed spawns also left nothing behind in the registry.
    EXPECT_EQ(m_objects.GetObjectCount(), 2u);
}

TEST(AvatarDataTest, FreshLookWearsNothingAndSlotsOutsideTheNineAreIgnored)
{
    AvatarData data;
    EXPECT_EQ(data.GetSkinColor(), -1);
    EXPECT_EQ(data.GetDeathAnim(), 0.0f);
    EXPECT_EQ(data.GetRespawnAnim(), 0.0f);
    EXPECT_EQ(data.GetRoleSkin(), 6u);
    // Item 0 stands for an empty slot, so this is true as long as at least one slot is empty.
    EXPECT_TRUE(data.IsWearing(0));
    EXPECT_FALSE(data.IsWearing(48));

    // Valid slots run from 0 to 8, so 9 is the first one past the end.
    for (const int32_t slot : {9, -1, 100})
        data.SetClothing(slot, 48);
    EXPECT_FALSE(data.IsWearing(48));
    EXPECT_EQ(data.GetClothing(-1), 0);
    EXPECT_EQ(data.GetClothing(9), 0);

    const uint16_t all[kClothingSlotCount] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    data.SetClothes(all);
    EXPECT_FALSE(data.IsWearing(0)) << "no slot is empty any more";
    data.SetClothing(8, 48);
    // The array starts zeroed, so the 48 read below can only come from GetClothes.
    uint16_t out[kClothingSlotCount] = {};
    data.GetClothes(out);
    EXPECT_EQ(out[8], 48);
    EXPECT_TRUE(data.IsWearing(48));
}

}  // namespace
