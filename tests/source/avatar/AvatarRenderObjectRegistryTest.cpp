// The render-object registry: its fixed entries (one object per item, built with the arguments of
// its row), the default objects made on demand by render flags, clones of prototypes, combined items
// and the registry's destroy and rebuild.
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObjectRegistry.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/DefaultVehicleRenderObject.h"
#include "itemrender/ArtifactOfTime.h"
#include "itemrender/AttackFrameHatRenderObject.h"
#include "itemrender/BowRenderObject.h"
#include "itemrender/ClamCruiserRenderObject.h"
#include "itemrender/CloudCapeRenderObject.h"
#include "itemrender/EvilRoboticAuraRenderObject.h"
#include "itemrender/GauntletElementsRenderObject.h"
#include "itemrender/HShakingWeaponRenderObject.h"
#include "itemrender/HatWithPunchAnimationRenderObject.h"
#include "itemrender/LauncherRenderObject.h"
#include "itemrender/LensOfRichesRenderObject.h"
#include "itemrender/MiningMechRenderObject.h"
#include "itemrender/ProximityTileHairRenderObject.h"
#include "itemrender/SeedOfLifeRenderObject.h"
#include "itemrender/SupgonRenderObject.h"
#include "itemrender/TesseractOfDimensionsRenderObject.h"
#include "itemrender/TotemOfWisdomRenderObject.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "session/ServerProtocolVersion.h"
#include "tests/support/game/ItemsDatBuilder.h"

#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

namespace {

// Asks the process-wide registry for objects by item id and checks the exact class and constructor
// arguments of what comes back. Tests that need item records describe them in m_items and call
// LoadItems before their first Get, because the registry picks a class from the loaded record and
// then keeps the object. Tests that load nothing see the fixed entries alone. The registry, the
// item manager and the protocol version outlive a test, so the destructor resets all three.
class AvatarRenderObjectRegistryTest : public ::testing::Test {
protected:
    // The orbit sets' pieces name their items only above protocol 32.
    AvatarRenderObjectRegistryTest() { SetServerProtocolVersion(33); }
    ~AvatarRenderObjectRegistryTest() override
    {
        SetServerProtocolVersion(0);
        // Objects made on demand stay in the registry, so one left over from an earlier test would
        // break the exact counts of 346 and 347 entries.
        DestroyAvatarRenderObjectRegistry();
        testsupport::ItemsDatBuilder empty;
        // Loading a builder with no items takes the place of this test's records, so that their
        // render flags do not answer a later test's Get.
        empty.LoadInto(*GetItemInfoManager());
    }

    // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this helper:
    // the calling test goes on.
    void LoadItems() { ASSERT_TRUE(m_items.LoadInto(*GetItemInfoManager())); }

    testsupport::ItemsDatBuilder m_items;
};

TEST_F(AvatarRenderObjectRegistryTest, EveryFixedRowBuildsAnObjectOfItsOwn)
{
    AvatarRenderObjectRegistry* registry = GetAvatarRenderObjectRegistry();
    // Counted before the first Get and with no items loaded, so the number is that of the fixed
    // rows alone.
    EXPECT_EQ(registry->GetEntryCount(), 346u);
    std::set<int32_t> ids;
    std::set<const AvatarRenderObject*> objects;
    for (const AvatarRenderObjectRow& row : GetAvatarRenderObjectRows()) {
        // insert reports false in second when the id is already in the set, which catches two rows
        // for one item.
        EXPECT_TRUE(ids.insert(row.itemId).second) << "row twice: " << row.itemId;
        AvatarRenderObject* object = registry->Get(row.itemId);
        ASSERT_NE(object, nullptr) << row.itemId;
        // The set holds addresses, so two ids answered by one object fail here even if its class
        // suits both.
        EXPECT_TRUE(objects.insert(object).second) << "object shared by " << row.itemId;
    }
    // As many different ids as entries: no row was dropped or merged when the registry was filled.
    EXPECT_EQ(ids.size(), 346u);
}

// Rows whose constructors fix or are given something other than the entry's own id and slot.
TEST_F(AvatarRenderObjectRegistryTest, TellingRowsCarryTheirConstructorArguments)
{
    // entry is the key passed to Get, itemId the id the object must carry. They differ where an
    // entry draws another item: entry 5134 carries 5132, and entry 5126 carries 3236. Holding type
    // by reference is fine because type_info objects live as long as the program.
    struct Probe {
        int32_t entry;
        int32_t itemId;
        int32_t slot;  // -1: whatever the item record gives
        const std::type_info& type;
    };
    const Probe probes[] = {
        {5132, 5132, -1, typeid(TotemOfWisdomMoon)},
        {5134, 5132, -1, typeid(TotemOfWisdomMoon)},
        {5152, 5150, -1, typeid(TesseractOfDimensionsOrbitTechStone)},
        {5188, 5186, -1, typeid(LensOfRichesOrbitGem)},
        {5126, 3236, 8, typeid(TotemOfWisdomWinterRobe_1)},
        {5130, 3236, 8, typeid(TotemOfWisdomWinterRobe_2)},
        {5148, 3790, 4, typeid(TesseractOfDimensionsTechnoVisor_2)},
        {5166, 4778, 5, typeid(SeedOfLifeWhipOfTruth_2)},
        {5184, 310, 8, typeid(LensOfRichesMonocle_2)},
        {9212, 7174, -1, typeid(ArtifactOfTime)},
        {8372, 8372, 0, typeid(AttackFrameHatRenderObject)},
        {8810, 8810, 0, typeid(AttackFrameHatRenderObject)},
        {8910, 8910, 5, typeid(HShakingWeaponRenderObject)},
        {9450, 9450, 5, typeid(HShakingWeaponRenderObject)},
        {7748, 7748, 4, typeid(SupgonRenderObject)},
        {9322, 9322, 6, typeid(CloudCapeRenderObject)},
        {10800, 10800, 5, typeid(LauncherRenderObject)},
        {7104, 7104, -1, typeid(EvilRoboticAuraRenderObject)},
        {7908, 7908, 3, typeid(DefaultVehicleRenderObject)},
        {6874, 6874, -1, typeid(GauntletElementsRenderObject_WithoutSpawn)},
    };
    AvatarRenderObjectRegistry* registry = GetAvatarRenderObjectRegistry();
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.entry);
        AvatarRenderObject* object = registry->Get(probe.entry);
        // Must end the test on null, since typeid of a dereferenced null pointer throws
        // std::bad_typeid.
        ASSERT_NE(object, nullptr);
        // typeid compares the exact class, so an object of a derived class would not pass, as it
        // would with dynamic_cast.
        EXPECT_EQ(typeid(*object), probe.type);
        EXPECT_EQ(object->m_itemId, probe.itemId);
        if (probe.slot >= 0) {
            EXPECT_EQ(object->m_clothingSlot, probe.slot);
        }
    }
    // Objects of one class are told apart by their arguments: 9320 and 10184 are both cloud capes,
    // with effects 314 and 518. The reference form of dynamic_cast throws std::bad_cast when the
    // class is wrong.
    EXPECT_EQ(dynamic_cast<CloudCapeRenderObject&>(*registry->Get(9320)).m_cloudEffect, 314);
    EXPECT_EQ(dynamic_cast<CloudCapeRenderObject&>(*registry->Get(10184)).m_cloudEffect, 518);
    EXPECT_EQ(dynamic_cast<BowRenderObject*>(registry->Get(10670))->m_shotEffect, 648);
    EXPECT_EQ(dynamic_cast<HatWithPunchAnimationRenderObject&>(*registry->Get(9348)).m_punchEffectId, 119);
    EXPECT_EQ(dynamic_cast<LauncherRenderObject&>(*registry->Get(10800)).m_variant, 1);
    EXPECT_EQ(dynamic_cast<LauncherRenderObject&>(*registry->Get(10442)).m_variant, 0);
    EXPECT_EQ(dynamic_cast<DefaultOverlayRenderObject&>(*registry->Get(9006)).m_textureFile, "ld_bisuna.hxtex");
    EXPECT_EQ(dynamic_cast<MiningMechRenderObject&>(*registry->Get(9376)).m_secondTextureFile, "mi_minbot.hxtex");
    const auto& hair = dynamic_cast<ProximityTileHairRenderObject&>(*registry->Get(5266));
    EXPECT_EQ(hair.m_triggerTile1, 5204);
    EXPECT_EQ(hair.m_triggerRadius, 3);
    EXPECT_EQ(hair.m_triggerTile2, 410);
    // Called directly, the factory answers null for 10444 instead of falling back to one of the
    // variants.
    EXPECT_EQ(CreateLauncherRenderObject(10444), nullptr);
}

TEST_F(AvatarRenderObjectRegistryTest, BuiltInVehiclesCarryTheirCarsAndLeash)
{
    AvatarRenderObjectRegistry* registry = GetAvatarRenderObjectRegistry();
    const auto& train = dynamic_cast<DefaultVehicleRenderObject&>(*registry->Get(5422));
    // The cars are drawn from an item id of their own, 2224, not from the vehicle's id 5422.
    EXPECT_EQ(train.m_carItemId, 2224);
    EXPECT_EQ(train.m_carCount, 6);
    EXPECT_EQ(train.m_carSpacing, 24.0f);
    EXPECT_EQ(train.m_leashColor, 0x400AB4FFu);
    EXPECT_EQ(train.m_feetEffectType, 45);
    EXPECT_EQ(train.m_leashAnchor, (CL_Vec2<float>{8.0f, -14.0f}));
    const auto& cart = dynamic_cast<DefaultVehicleRenderObject&>(*registry->Get(7908));
    EXPECT_FALSE(cart.m_effectOnlyWhenMoving);
    EXPECT_EQ(cart.m_bodyOffset, (CL_Vec2<float>{10.0f, 9.0f}));
    EXPECT_EQ(cart.m_leashAnchor, (CL_Vec2<float>{3.0f, -8.0f}));
    EXPECT_TRUE(cart.m_drawLegs);
    // Exact comparison of floats works here because the value is expected to be stored as given,
    // not calculated.
    EXPECT_EQ(cart.m_fixedLegOffset, -0.3f);
}

TEST_F(AvatarRenderObjectRegistryTest, DefaultObjectsFollowTheRenderFlagsAndAreKept)
{
    struct Case {
        int32_t item;
        uint32_t flags;
        const std::type_info& type;
    };
    // The first three rows share 0x80000 and so fix the precedence: with 0x4 the item becomes an
    // overlay, with 0x20000 a replacement sprite, and only without either a cape. Flag 0x2 alone
    // gives the generic object.
    const Case cases[] = {
        {20, 0x4 | 0x80000, typeid(DefaultOverlayRenderObject)},
        {21, 0x20000 | 0x80000, typeid(DefaultReplacementSpriteRenderObject)},
        {22, 0x80000, typeid(FrontBackCapeRenderObject)},
        {23, 0x2, typeid(GenericAvatarRenderObject)},
    };
    for (const Case& c : cases) {
        ItemInfo& item = m_items.Item(c.item);
        item.renderFlags = c.flags;
        item.bodyPart = 7;
        item.textureX = 3;
        item.textureY = 4;
    }
    // Two cells between bars, read as {2, 3} and {4, 5}. The item also has the cell (3, 4) from
    // the loop above, so the check on m_frames shows which source wins.
    m_items.Item(23).frameList = "|2,3||4,5|";
    // Item 30 has a record but no flags, which makes it a different miss from an id that was never
    // described.
    m_items.Item(30).renderFlags = 0;
    LoadItems();
    AvatarRenderObjectRegistry* registry = GetAvatarRenderObjectRegistry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        AvatarRenderObject* object = registry->Get(c.item);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(typeid(*object), c.type);
        auto& generic = dynamic_cast<GenericAvatarRenderObject&>(*object);
        // Masked, because the object may hold further flags of its own besides the item's.
        EXPECT_EQ(generic.m_flags & c.flags, c.flags);
        EXPECT_EQ(object->m_itemId, c.item);
        EXPECT_EQ(object->m_clothingSlot, 7);
        // The second Get must return the same address: the object is built once and then kept.
        EXPECT_EQ(registry->Get(c.item), object);
    }
    // A frame list of its own replaces the item's own cell.
    const auto& listed = dynamic_cast<GenericAvatarRenderObject&>(*registry->Get(23));
    EXPECT_EQ(listed.m_frames, (std::vector<CL_Vec2<int32_t>>{{2, 3}, {4, 5}}));
    const auto& plain = dynamic_cast<GenericAvatarRenderObject&>(*registry->Get(22));
    EXPECT_EQ(plain.m_frames, (std::vector<CL_Vec2<int32_t>>{{3, 4}}));

    // The four objects made above are already counted. The number must then stay put, so a miss
    // leaves no null entry behind, whether the id is zero, without flags, negative or far out of
    // range.
    const size_t entries = registry->GetEntryCount();
    for (int32_t nothing : {0, 30, -5, 100000}) {
        EXPECT_EQ(registry->Get(nothing), nullptr) << nothing;
        EXPECT_EQ(registry->GetEntryCount(), entries) << nothing;
    }
    // A fixed entry wins over the item's (absent) render flags.
    EXPECT_NE(registry->Get(5266), nullptr);
}

TEST_F(AvatarRenderObjectRegistryTest, ClonesComeFromPrototypesThatMakeThem)
{
    // Item adds the record although nothing is set on it. The prototype needs no render flags,
    // since 11306 has a fixed entry.
    m_items.Item(11306);
    m_items.Item(40).renderFlags = 0x2;
    ItemInfo& clone = m_items.Item(41);
    // 0x100000 asks for a clone of prototypeItemId. The 0x2 beside it would give a generic object
    // by itself, so getting the cruiser class shows that the prototype is tried first.
    clone.renderFlags = 0x100000 | 0x2;
    clone.prototypeItemId = 11306;
    ItemInfo& defaultProto = m_items.Item(42);
    defaultProto.renderFlags = 0x100000 | 0x4;
    defaultProto.prototypeItemId = 40;
    ItemInfo& missingProto = m_items.Item(43);
    missingProto.renderFlags = 0x100000;
    // Item 44 is never described, so 43 has no prototype to clone and no other flag to choose by.
    // It still gets an object, the generic one.
    missingProto.prototypeItemId = 44;
    LoadItems();
    AvatarRenderObjectRegistry* registry = GetAvatarRenderObjectRegistry();

    AvatarRenderObject* cloned = registry->Get(41);
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(typeid(*cloned), typeid(ClamCruiserRenderObject));
    EXPECT_NE(cloned, registry->Get(11306));
    // The clone carries its own item id, not the 11306 of its prototype.
    EXPECT_EQ(cloned->m_itemId, 41);

    // A prototype that is a default object cannot make clones: the item's other flags choose.
    registry->Get(40);
    // Item 40 was asked for just before, so its default object exists by now and the refusal is
    // not due to a missing entry. Item 42 then falls back on its 0x4 and becomes an overlay.
    AvatarRenderObject* overlay = registry->Get(42);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(typeid(*overlay), typeid(DefaultOverlayRenderObject));
    EXPECT_TRUE(dynamic_cast<GenericAvatarRenderObject&>(*overlay).m_flags & 0x100000);
    AvatarRenderObject* generic = registry->Get(43);
    ASSERT_NE(generic, nullptr);
    EXPECT_EQ(typeid(*generic), typeid(GenericAvatarRenderObject));
}

TEST_F(AvatarRenderObjectRegistryTest, CombinedItemsDrawTheirWornBaseItem)
{
    struct Pair {
        int32_t worn;
        int32_t extra;
        int32_t combined;
    };
    // Both ids decide: 3236 gives 5126 with 5128 but 5130 with 5134, and 5128 gives nothing with
    // 3790. A result of 0 means that the two do not combine, as when either id is 0.
    const Pair pairs[] = {
        {3236, 5128, 5126}, {3236, 5134, 5130}, {3790, 5146, 5144}, {4778, 5170, 5166},
        {310, 5182, 5180},  {3124, 9212, 7172}, {3236, 5131, 0},    {3790, 5128, 0},
        {3236, 0, 0},       {0, 5128, 0},
    };
    for (const Pair& pair : pairs)
        EXPECT_EQ(GetCombinedItemId(pair.worn, pair.extra), pair.combined) << pair.worn << " + " << pair.extra;

    AvatarRenderObjectRegistry* registry = GetAvatarRenderObjectRegistry();
    // GetCombined hands out the registry's own entry, not a new object, so the addresses are
    // equal.
    EXPECT_EQ(registry->GetCombined(3236, 5128), registry->Get(5126));
    EXPECT_EQ(registry->GetCombined(3236, 5131), nullptr);
    // 5128, 7168 and 7172 have no fixed entry and no render flags here.
    for (int32_t unlisted : {5128, 7168, 7172})
        EXPECT_EQ(registry->Get(unlisted), nullptr) << unlisted;
}

TEST_F(AvatarRenderObjectRegistryTest, DestroyEndsTheGenerationAndTheNextUseRebuilds)
{
    m_items.Item(23).renderFlags = 0x2;
    LoadItems();
    GetAvatarRenderObjectRegistry()->Get(23);
    // 346 fixed entries and the one just made for item 23.
    EXPECT_EQ(GetAvatarRenderObjectRegistry()->GetEntryCount(), 347u);
    const uint32_t generation = GetAvatarRenderObjectRegistryGeneration();
    DestroyAvatarRenderObjectRegistry();
    // Destroying twice is deliberate: with no registry left the second call does nothing, so the
    // generation rises by one, not two.
    DestroyAvatarRenderObjectRegistry();
    EXPECT_EQ(GetAvatarRenderObjectRegistryGeneration(), generation + 1);
    // Asking for the registry builds a new one with the fixed entries only; the object of item 23
    // went with the old one.
    EXPECT_EQ(GetAvatarRenderObjectRegistry()->GetEntryCount(), 346u);
    // The item records are untouched by the destroy, so the object can be made again from its
    // flags.
    EXPECT_NE(GetAvatarRenderObjectRegistry()->Get(23), nullptr);
}

// A record that goes leaves no object that last served it pointing at it: a query another avatar
// asks without serving itself first finds no avatar rather than freed memory. Objects serving
// another record keep it.
TEST_F(AvatarRenderObjectRegistryTest, ARecordThatGoesIsForgottenByTheObjectsItWasServedBy)
{
    m_items.Item(23).renderFlags = 0x2;
    m_items.Item(25).renderFlags = 0x2;
    LoadItems();
    AvatarRenderObject* first = GetAvatarRenderObjectRegistry()->Get(23);
    AvatarRenderObject* second = GetAvatarRenderObjectRegistry()->Get(25);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Declared outside the inner block so that it is still alive when second is checked.
    AvatarRenderData staying;
    {
        AvatarRenderData going;
        // The pointer is simply assigned, with no call that tells the record about it. The
        // record's destructor, run at the end of this block, therefore has to find the objects
        // that point at it.
        first->m_pAvatarRenderData = &going;
        second->m_pAvatarRenderData = &staying;
    }
    EXPECT_EQ(first->m_pAvatarRenderData, nullptr);
    EXPECT_EQ(second->m_pAvatarRenderData, &staying);
}

}  // namespace
