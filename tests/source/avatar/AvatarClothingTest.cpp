// The clothing change: which render objects draw an avatar (combined and extra items, the two
// costume sets, owner-state items), in which order they hear of it, and the per-avatar logics.
#include "avatar/AvatarData.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/avatar/RecordingRenderObject.h"
#include "tests/support/game/ItemsDatBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using testsupport::RecordingLogicsRenderObject;
using testsupport::RecordingRenderObject;

namespace {

// Dresses an avatar record against a lab host that hands out recording render objects by item id,
// then checks what the record holds. A test registers its objects with Object, dresses the owner
// through Wear, and reads the result from WornItems, the record's flags and the calls in
// m_journal. Objects have to be registered before the clothes go on, since the record picks from
// what the host holds at that moment. Stored avatars take another path: SetFromAvatarData fills a
// record that has no owner.
class AvatarClothingTest : public ::testing::Test {
protected:
    AvatarClothingTest() { m_record.m_pNetAvatar = &m_owner; }

    // The host gets a plain pointer under the item id while m_objects owns the object, so the
    // returned reference stays good even as the vector grows. T has to derive from
    // RecordingRenderObject to be kept there.
    template <typename T = RecordingRenderObject>
    T& Object(int32_t itemId, uint32_t wornFlags = 0)
    {
        auto object = std::make_unique<T>(itemId, m_journal, wornFlags);
        T& result = *object;
        m_host.renderObjects[itemId] = object.get();
        m_objects.push_back(std::move(object));
        return result;
    }
    // Wears `clothes` (hat first) as both the worn and the displayed set.
    void Wear(std::array<uint16_t, 9> clothes, uint32_t extraItem = 0)
    {
        // SetClothes takes its input from the owner, so all three fields are set before the call.
        m_owner.m_wornClothes = clothes;
        m_owner.m_clothes = clothes;
        m_owner.m_extraItemId = extraItem;
        m_record.SetClothes(m_owner);
    }
    // Ids come from the objects in list order, not from the slots, so a combined object shows the
    // id it draws and not the one it was registered under.
    std::vector<int32_t> WornItems() const
    {
        std::vector<int32_t> items;
        for (const AvatarRenderObject* object : m_record.m_renderObjects)
            items.push_back(object->m_itemId);
        return items;
    }

    testsupport::AvatarLabHost m_host;
    testsupport::RenderObjectJournal m_journal;
    std::vector<std::unique_ptr<RecordingRenderObject>> m_objects;
    NetAvatar m_owner;
    // Declared last and so destroyed first, while the owner and the objects it points to are still
    // alive.
    AvatarRenderData m_record;
};


TEST_F(AvatarClothingTest, WornObjectsFollowTheDisplayedSlotsWithTheExtraItemLast)
{
    Object(10, 0x1);
    Object(5480, 0x4);
    Object(5128, 0x200);
    RecordingRenderObject& combined = Object(5126, 0x8);
    combined.m_itemId = 3236;  // the combined object draws the worn item
    m_host.combinedObjects[{3236, 5128}] = &combined;

    // Wear would make both sets equal. Here 5480 and 3236 are displayed but not worn, which shows
    // which set feeds what.
    m_owner.m_wornClothes = {10, 0, 0, 0, 0, 0, 0, 0, 0};
    m_owner.m_clothes = {10, 0, 0, 0, 0, 5480, 3236, 0, 0};
    m_owner.m_extraItemId = 5128;
    m_record.SetClothes(m_owner);

    EXPECT_EQ(WornItems(), (std::vector<int32_t>{10, 5480, 3236, 5128}));
    // The id 3236 alone does not tell which object was taken, so the pointer is compared too.
    EXPECT_EQ(m_record.m_renderObjects[2], &combined);
    EXPECT_EQ(m_record.m_wornObjectFlags, 0x1u | 0x4 | 0x8 | 0x200);
    // The record's own slots follow the worn set, which holds only the hat, though the objects
    // came from the displayed one.
    EXPECT_EQ(m_record.m_clothes[kSlotHand], 0);
    EXPECT_EQ(m_record.m_extraItemId, 5128u);

    // Without an owner the record's own clothes choose the objects.
    AvatarRenderData stored;
    AvatarData data;
    data.m_clothing = {10, 0, 0, 0, 0, 5480, 0, 0, 0};
    // The first word ends up in m_ownerStateFlags, the second in m_stateFlags.
    data.m_specialClothing = {0x10000, 0x2};
    data.SetRoleSkin(4);
    // Position and facing are set before the data is applied because the arm pivot is worked out
    // from them: facing left, 100 + 7 and 200 - 12 give (107, 188).
    stored.m_pos = {100, 200};
    stored.m_facingLeft = 1;
    stored.SetFromAvatarData(data);
    EXPECT_EQ(stored.m_renderObjects.size(), 2u);
    EXPECT_EQ(stored.m_faceFrame, 25);
    EXPECT_EQ(stored.m_ownerStateFlags, 0x10000u);
    EXPECT_EQ(stored.m_stateFlags, 0x2u);
    EXPECT_EQ(stored.m_armPivot, CL_Vec2<float>(107, 188));
    // The pants slot is empty, so the body keeps the skin colour.
    EXPECT_EQ(stored.m_bodyColor, stored.m_skinColor);
    EXPECT_EQ(stored.m_roleSkin.m_role, 4u);
}

TEST_F(AvatarClothingTest, CostumeSetKeepsThePetObjectsAndAddsItsOwnObject)
{
    struct Case {
        std::array<uint16_t, 9> clothes;
        int32_t costumeObject;
    };
    const Case cases[] = {
        {{0, 5484, 0, 5486, 5488, 5480, 0, 5482, 0}, 5481},
        {{0, 9178, 9180, 9174, 0, 9176, 9172, 0, 0}, 9173},
    };
    // Only 100 has a pet, so it outlives the change to a costume though its slot is then empty,
    // while 200 goes. The costume pieces have no objects registered here, which leaves the set's
    // own object as the one addition.
    Object(100).hasPet = true;
    Object(200);
    Object(5481, 0x80);
    Object(9173, 0x100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.costumeObject);
        Wear({100, 200, 0, 0, 0, 0, 0, 0, 0});
        // Drops the calls of the first dressing, so that the journal holds the costume change
        // alone.
        m_journal.calls.clear();
        Wear(c.clothes);
        EXPECT_EQ(WornItems(), (std::vector<int32_t>{100, c.costumeObject}));
        EXPECT_EQ(m_record.m_wornObjectFlags, static_cast<uint32_t>(c.costumeObject == 5481 ? 0x80 : 0x100));
        // Both old objects hear OnUnequip and then OnEquipped, even 200, which is leaving.
        // OnLogicsRebuilt goes to the new list, and it is the one call the costume object hears.
        const std::vector<std::string> expected = {"OnUnequip 100", "OnUnequip 200", "OnEquipped 100",
                                                   "OnEquipped 200", "OnLogicsRebuilt 100",
                                                   "OnLogicsRebuilt " + std::to_string(c.costumeObject)};
        EXPECT_EQ(m_journal.calls, expected);
    }
    EXPECT_TRUE(AvatarRenderData::IsCostumeSetB(cases[1].clothes.data()));
    EXPECT_FALSE(AvatarRenderData::IsCostumeSetB(cases[0].clothes.data()));
    EXPECT_FALSE(AvatarRenderData::IsCostumeSetB(nullptr));

    // With the pet suppressed, 100 has no reason to stay and the costume object is left alone.
    m_record.m_suppressPet = 1;
    Wear({100, 0, 0, 0, 0, 0, 0, 0, 0});
    Wear(cases[0].clothes);
    EXPECT_EQ(WornItems(), (std::vector<int32_t>{5481}));
}

TEST_F(AvatarClothingTest, OwnerStateBitsAddAndRemoveTheirObjects)
{
    Object(10);
    Object(5408);
    Object(700);
    Wear({10, 0, 0, 0, 0, 0, 0, 0, 0});

    m_record.m_stateFlags = 0x2;
    m_record.UpdateStateRenderObjects();
    EXPECT_EQ(WornItems(), (std::vector<int32_t>{10, 5408}));
    // A second update with the same bit adds no duplicate.
    m_record.UpdateStateRenderObjects();
    EXPECT_EQ(WornItems(), (std::vector<int32_t>{10, 5408}));
    // The bit outlives a clothing change, so 5408 is still listed after it.
    Wear({10, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(WornItems(), (std::vector<int32_t>{10, 5408}));
    m_record.m_stateFlags = 0;
    m_record.UpdateStateRenderObjects();
    EXPECT_EQ(WornItems(), (std::vector<int32_t>{10}));

    // A server-given item shows only while its bit is set, and goes with it.
    m_record.m_stateItemA = 700;
    // Updating with the bit clear keeps an item not yet shown: 700 appears below without being set
    // again. Once shown, clearing the bit also resets m_stateItemA to 0.
    m_record.UpdateStateRenderObjects();
    EXPECT_EQ(WornItems(), (std::vector<int32_t>{10}));
    m_record.m_stateFlags = 0x20000;
    m_record.UpdateStateRenderObjects();
    EXPECT_EQ(WornItems(), (std::vector<int32_t>{10, 700}));
    m_record.m_stateFlags = 0;
    m_record.UpdateStateRenderObjects();
    EXPECT_EQ(WornItems(), (std::vector<int32_t>{10}));
    EXPECT_EQ(m_record.m_stateItemA, 0);

    // A clothing change forgets the server-given item until the server sends it again.
    m_record.m_stateItemA = 700;
    m_record.m_stateFlags = 0x20000;
    // Bit 0x20000 is still set here, so 700 is missing because its id was forgotten, not because
    // of the flag.
    Wear({10, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(WornItems(), (std::vector<int32_t>{10}));
    EXPECT_EQ(m_record.m_stateItemA, 0);
}

TEST_F(AvatarClothingTest, LogicsLiveWhileTheirItemIsWorn)
{
    Object<RecordingLogicsRenderObject>(300);
    Object(10);
    Wear({300, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_NE(m_record.FindLogics(300), nullptr);
    EXPECT_EQ(m_record.FindLogics(300)->m_pAvatarRenderData, &m_record);
    EXPECT_EQ(m_record.FindLogics(10), nullptr);
    EXPECT_EQ(m_journal.createdLogics, 1);
    EXPECT_EQ(std::count(m_journal.calls.begin(), m_journal.calls.end(), "OnLogicsCreated 300"), 1);

    // Worn twice (hat and hair), still one logics object.
    Wear({300, 0, 0, 0, 0, 0, 0, 300, 0});
    EXPECT_EQ(m_journal.createdLogics, 1);
    EXPECT_EQ(m_record.m_logics.size(), 1u);

    Wear({10, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(m_record.FindLogics(300), nullptr);
    EXPECT_EQ(m_journal.aliveLogics, 0);
    // The old logics object was destroyed with the change to 10, so wearing 300 again makes a
    // second one: two created, one alive.
    Wear({300, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(m_journal.createdLogics, 2);
    EXPECT_EQ(m_journal.aliveLogics, 1);
}

TEST_F(AvatarClothingTest, LauncherFeetArmTheirEquipStepAndOtherFeetEndTheLauncherPunch)
{
    // Set by hand beforehand, so that feet 7384 leaving it alone and feet 250 clearing it can be
    // told apart.
    m_record.m_launcherPunchActive = 1;
    m_host.nowTick = 777;
    Wear({0, 0, 0, 7384, 0, 0, 0, 0, 0});
    EXPECT_GT(m_record.m_feetEquipPending, 0.0f);
    EXPECT_EQ(m_record.m_launcherPunchActive, 1);
    EXPECT_EQ(m_record.m_instrumentLastTick, 777u);
    Wear({0, 0, 0, 250, 0, 0, 0, 0, 0});
    EXPECT_EQ(m_record.m_launcherPunchActive, 0);
}

TEST_F(AvatarClothingTest, StoredAvatarTakesItsBodyColourFromThePantsColourItem)
{
    testsupport::ItemsDatBuilder items;
    // The colour is read from the item after the worn one: pants 600 take the base colour of 601.
    items.Item(601).baseColor = 0x11223344;
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    AvatarData data;
    data.m_clothing = {0, 0, 600, 0, 0, 0, 0, 0, 0};
    AvatarRenderData stored;
    stored.SetFromAvatarData(data);
    EXPECT_EQ(stored.m_bodyColor, 0x11223344u);

    data.m_clothing[kSlotPants] = 5000;  // no such item: the skin colour stays
    // The same record is filled again, so the skin colour has to replace the 0x11223344 left from
    // the first fill.
    stored.SetFromAvatarData(data);
    EXPECT_EQ(stored.m_bodyColor, stored.m_skinColor);
    // The item manager is shared beyond this test, so an empty item set is loaded at the end to
    // keep 601 from later tests.
    testsupport::ItemsDatBuilder empty;
    ASSERT_TRUE(empty.LoadInto(*GetItemInfoManager()));
}

}  // namespace
