// Dropped objects: their section (ids kept or renumbered, item 1626 never written, limits), the
// object-change records and the fade the renderer draws them with.
#include "tests/source/world/WorldTest.h"

#include "engine/util/FieldMover.h"

#include <cmath>

namespace {

using testsupport::RecordBytes;

// Item 1626 is placed in the database because the save test needs it to be known there. Each test
// builds its own maps, so ids start from 1 in each of them.
class WorldObjectMapTest : public WorldTest {
protected:
    WorldObjectMapTest()
    {
        m_items.Place(1626, 17);
        LoadItems();
    }

    // Builds a section of an 8-byte header, count and last id, and 16 bytes per object: item, x,
    // y, count, flags and id. The last id is passed separately so that it can differ from the
    // highest id listed.
    static RecordBytes Section(const std::vector<uint32_t>& ids, uint32_t lastID, uint16_t item = 10)
    {
        RecordBytes bytes;
        bytes.U32(static_cast<uint32_t>(ids.size())).U32(lastID);
        for (const uint32_t id : ids)
            bytes.U16(item).F32(1.0f).F32(2.0f).U8(3).U8(0).U32(id);
        return bytes;
    }

    // The bytes are copied because Serialize takes a writable buffer for both directions; the
    // false argument selects reading.
    static bool Read(WorldObjectMap& map, const RecordBytes& bytes, bool keepIds)
    {
        std::vector<uint8_t> data = bytes.Get();
        int offset = 0;
        return map.Serialize(data.data(), static_cast<int>(data.size()), &offset, false, keepIds);
    }

    static std::vector<uint32_t> Ids(WorldObjectMap& map)
    {
        std::vector<uint32_t> ids;
        for (const WorldObject& object : map.GetObjects())
            ids.push_back(object.objectID);
        return ids;
    }
};

TEST_F(WorldObjectMapTest, IdsAreKeptOrRenumbered)
{
    WorldObjectMap renumbered;
    // Without kept ids the objects are numbered 1 to 3 in the order read, and the last id becomes
    // 3 in place of the stored 40.
    ASSERT_TRUE(Read(renumbered, Section({7, 9, 12}, 40), false));
    EXPECT_EQ(Ids(renumbered), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(renumbered.GetLastObjectID(), 3u);

    WorldObjectMap kept;
    ASSERT_TRUE(Read(kept, Section({7, 9, 12}, 40), true));
    EXPECT_EQ(Ids(kept), (std::vector<uint32_t>{7, 9, 12}));
    EXPECT_EQ(kept.GetLastObjectID(), 40u);

    // Items outside the database become item 2.
    WorldObjectMap unknown;
    ASSERT_TRUE(Read(unknown, Section({1}, 1, 60000), true));
    EXPECT_EQ(unknown.GetObjects().front().itemID, 2);
}

TEST_F(WorldObjectMapTest, LimitsAndMalformedSections)
{
    WorldObjectMap map;
    // Only a header is given, yet the log names the count, so the count is judged before any
    // record is read.
    EXPECT_FALSE(Read(map, RecordBytes().U32(300001).U32(0), true));
    EXPECT_TRUE(Logged("PERFNOTE: World is trying to load 300001 objects.  Rejecting load"));
    EXPECT_EQ(map.GetObjectCount(), 0u);

    // Beyond the bound nothing is read; at the bound every object is.
    EXPECT_FALSE(Read(map, Section(std::vector<uint32_t>(kObjectRefuseCount + 1, 1), 0), true));
    EXPECT_TRUE(Logged("PERFNOTE: World is trying to load 100001 objects.  Rejecting load"));
    EXPECT_EQ(map.GetObjectCount(), 0u);
    // All these objects share id 1 and all are loaded, so reading does not refuse or merge
    // duplicate ids.
    EXPECT_TRUE(Read(map, Section(std::vector<uint32_t>(kObjectRefuseCount, 1), 0), true));
    EXPECT_EQ(map.GetObjectCount(), kObjectRefuseCount);

    WorldObjectMap cut;
    // The header promises two objects but the data ends inside the first, and the map must stay
    // empty.
    EXPECT_FALSE(Read(cut, RecordBytes().U32(2).U32(0).U16(1), true));
    EXPECT_EQ(cut.GetObjectCount(), 0u);

    WorldObjectMap noNumber;
    EXPECT_FALSE(Read(noNumber, RecordBytes().U32(1).U32(0).U16(1).F32(NAN).F32(0.0f).U8(1).U8(0).U32(1), true));
    EXPECT_EQ(noNumber.GetObjectCount(), 0u);
}

TEST_F(WorldObjectMapTest, ItemsNeverSavedAreLeftOutOfTheCountAndRecords)
{
    WorldObjectMap map;
    // Objects get ids 1, 2 and 3 in the order added, so the one that is saved holds id 2.
    map.AddObject(1626, 0, 0, 1, 0);
    map.AddObject(10, 5, 6, 2, 1);
    map.AddObject(1626, 0, 0, 1, 0);
    int measured = 0;
    // A null buffer makes this a measuring pass that only advances the offset; the result sizes
    // the buffer for the real write. Both passes have to skip the same items.
    ASSERT_TRUE(map.Serialize(nullptr, 0, &measured, true, true));
    EXPECT_EQ(measured, 8 + 16);
    std::vector<uint8_t> bytes(static_cast<size_t>(measured));
    int offset = 0;
    ASSERT_TRUE(map.Serialize(bytes.data(), measured, &offset, true, true));
    // The count is 1 but the last id stays 3, so ids used by the unsaved objects are not handed
    // out again after a load that keeps ids.
    EXPECT_EQ(bytes, RecordBytes().U32(1).U32(3).U16(10).F32(5).F32(6).U8(2).U8(1).U32(2).Get());
}

TEST_F(WorldObjectMapTest, ChangeRecords)
{
    WorldObjectMap map;
    ZezuUpdatePacket add{};
    add.packetType = ZEZU_OBJECT_CHANGE;
    // netID selects the action: -1 adds an object and -3 changes the one named by targetNetID. The
    // packet with 5 further down removes the one named by value.
    add.netID = -1;
    add.value = 10;
    // The count travels as a float and is cut to a whole number, so 2.9 becomes 2.
    add.valueF = 2.9f;
    add.posX = 64.0f;
    add.posY = 32.0f;
    add.byte1 = 4;
    ASSERT_TRUE(map.ApplyObjectChange(add));
    ASSERT_NE(map.LastAddedWorldObject, nullptr);
    EXPECT_EQ(map.LastAddedWorldObject->count, 2);
    EXPECT_EQ(map.LastAddedWorldObject->objectID, 1u);
    EXPECT_EQ(map.LastAddedWorldObject->flags, 4);
    EXPECT_EQ(map.LastAddedWorldObject->dropTime, m_gameTick);

    ZezuUpdatePacket modify = add;
    modify.netID = -3;
    modify.targetNetID = 1;
    modify.value = 11;
    modify.valueF = 7.0f;
    ASSERT_TRUE(map.ApplyObjectChange(modify));
    // Any change other than an add clears this pointer, as the modify does here, so it must be
    // read right after the add.
    EXPECT_EQ(map.LastAddedWorldObject, nullptr);
    EXPECT_EQ(map.FindObject(1)->itemID, 11);
    EXPECT_EQ(map.FindObject(1)->count, 7);
    modify.targetNetID = 99;
    // Changing an unknown id counts as success, while removing an unknown one below is reported as
    // a failure.
    EXPECT_TRUE(map.ApplyObjectChange(modify));

    ZezuUpdatePacket remove = add;
    remove.netID = 5;
    remove.value = 99;
    EXPECT_FALSE(map.ApplyObjectChange(remove));
    remove.value = 1;
    EXPECT_TRUE(map.ApplyObjectChange(remove));
    EXPECT_EQ(map.GetObjectCount(), 0u);

    // Positions and counts that are no finite number are refused.
    for (float bad : {NAN, INFINITY, -INFINITY}) {
        ZezuUpdatePacket broken = add;
        broken.posY = bad;
        EXPECT_FALSE(map.ApplyObjectChange(broken));
        // Starts again from the good packet so that the count is the only bad field.
        broken = add;
        broken.valueF = bad;
        EXPECT_FALSE(map.ApplyObjectChange(broken));
    }
    EXPECT_EQ(map.GetObjectCount(), 0u);
}

TEST_F(WorldObjectMapTest, RectangleQueryWidensTheCallersRectangle)
{
    WorldObjectMap map;
    map.AddObject(10, 0.0f, 0.0f, 1, 0);
    map.AddObject(10, 40.0f, 40.0f, 1, 0);
    CL_Rect<float> rect(10.0f, 10.0f, 50.0f, 50.0f);
    std::vector<WorldObject*> found;
    map.GetObjectsInRect(&rect, &found);
    // The left and top edges move out by 16, from 10 to -6, which brings in the object at (0, 0).
    // The change is written to the caller's rectangle, so passing the same one again would widen
    // it further.
    EXPECT_EQ(rect, CL_Rect<float>(-6.0f, -6.0f, 50.0f, 50.0f));
    EXPECT_EQ(found.size(), 2u);
}

TEST_F(WorldObjectMapTest, FadeFactor)
{
    WorldObjectMap map;
    WorldObject* object = map.AddObject(10, 0.0f, 0.0f, 1, 0);
    AdvanceMs(315);
    // At 315 ms the factor is 0.25 and at 630 ms it is 1, so it does not rise in a straight line
    // from the drop.
    EXPECT_FLOAT_EQ(object->GetFadeFactor(), 0.25f);
    AdvanceMs(315);
    EXPECT_FLOAT_EQ(object->GetFadeFactor(), 1.0f);

    object->pickupTime = m_gameTick;
    EXPECT_FLOAT_EQ(object->GetFadeFactor(), 0.995f);
    object->flags |= 1;
    // At the same tick, flag bit 1 lifts the factor from 0.995 to 1.
    EXPECT_FLOAT_EQ(object->GetFadeFactor(), 1.0f);
    AdvanceMs(1001);
    EXPECT_FLOAT_EQ(object->GetFadeFactor(), 0.0f);
    // Together with the 1001 ms before, this makes 3000 ms since the pickup, the last moment at
    // which the object stays hidden.
    AdvanceMs(1999);
    EXPECT_FLOAT_EQ(object->GetFadeFactor(), 0.0f);
    AdvanceMs(1);
    // At 3001 ms the pickup is given up. The call itself clears the flag and the pickup time, so
    // it has to come before the two checks below.
    EXPECT_FLOAT_EQ(object->GetFadeFactor(), 1.0f);
    EXPECT_EQ(object->flags & 1, 0);
    EXPECT_EQ(object->pickupTime, 0u);

    // Moving an object starts its fade again from 0.
    object->SetPosition(5.0f, 6.0f);
    EXPECT_FLOAT_EQ(object->GetFadeFactor(), 0.0f);
}

}  // namespace
