// The stored form of tile extras: every type round-trips in both forms with the measured size equal
// to the written and the read size; hand-made bytes pin the layouts the server relies on; records
// that run past their buffer or claim more than it holds are refused.
#include "tests/source/world/WorldTest.h"

#include "world/PveNpc.h"
#include "world/Tile.h"
#include "world/TileExtra.h"

#include "avatar/AvatarData.h"

#include <string>

namespace {

using testsupport::RecordBytes;

constexpr int32_t kPlainItem = 30;       // no trailer
constexpr int32_t kTrailerItem = 31;     // item flag 0x200: flags byte and four words follow
constexpr int32_t kItem5814 = 5814;      // the same without the flags byte
constexpr int32_t kItem6546 = 6546;      // six words, a stamp and a word follow

class TileExtraFormTest : public WorldTest {
protected:
    TileExtraFormTest()
    {
        m_items.Place(kPlainItem, 30);
        m_items.Place(kTrailerItem, 30).flags2 = 0x200;
        m_items.Place(kItem5814, 30).flags2 = 0x200;
        m_items.Place(kItem6546, 15);
        m_items.Place(4718, 2);
        m_items.Place(5318, 38);
        LoadItems();
    }

    // An extra of `type` with every field it may carry set to a value of its own.
    std::unique_ptr<TileExtra> FullExtra(uint8_t type)
    {
        auto e = std::make_unique<TileExtra>();
        e->m_type = type;
        e->m_flags = 0x12;
        e->m_owner = 4242;
        e->m_name = "name";
        e->m_text = "text";
        e->m_text2 = "text2";
        e->m_lastTick = m_gameTick;
        e->m_seconds = 77;
        e->m_byteValue = 9;
        e->m_value = 123;
        e->m_byteValue2 = 3;
        e->m_list = {5, -6, 7, 8};
        e->m_avatarData = std::make_unique<AvatarData>();
        for (int slot = 0; slot < kClothingSlotCount; ++slot)
            e->m_avatarData->m_clothing[static_cast<size_t>(slot)] = static_cast<uint16_t>(100 + slot);
        e->m_avatarData->m_clothing[4] = 5712;
        e->m_avatarData->m_specialClothing = {0x11, 0x22};
        e->m_avatarData->m_skinColor = 0x12345678;
        e->m_avatarData->m_roleSkin = 4;
        e->m_silkworm = std::make_unique<SilkwormRecord>(SilkwormRecord{1000, 2000, 0xAABBCCFF, 0});
        e->m_producer = std::make_unique<ProducerRecord>();
        e->m_producer->m_rate = 2;
        e->m_producer->m_countdown = 9;
        e->m_producer->m_capacity = 50;
        e->m_producer->m_batchID = 4;
        e->m_slot = std::make_unique<SlotRecord>(SlotRecord{6954, 3, 1, 2});
        e->m_entries = {{"one", 1, 2, 3, 4}, {"", 5, 6, 7, 8}};
        e->m_npcRecord = std::make_unique<PveNpc>();
        e->m_npcRecord->params[1].m_maxSpeed = 64.0f;
        e->m_npcRecord->params[2].m_waypoints = {{1, 2}, {3, 4}};
        e->m_npcRecord->params[0].m_solid = true;
        for (uint32_t* word : {&e->m_word1, &e->m_word2, &e->m_word3, &e->m_word4, &e->m_word5, &e->m_word6,
                               &e->m_word7, &e->m_word8, &e->m_word9, &e->m_word10, &e->m_word13, &e->m_word14,
                               &e->m_word15, &e->m_word16, &e->m_word17, &e->m_word18, &e->m_word19, &e->m_word20,
                               &e->m_word21, &e->m_word22})
            *word = static_cast<uint32_t>(word - &e->m_word1) + 1000;
        e->m_startTime = 1600000000;
        return e;
    }

    // Writes `extra` on `tile`; checks that measuring gives the written size.
    static std::vector<uint8_t> Write(TileExtra& extra, Tile& tile, uint8_t form, uint16_t version)
    {
        int measured = 0;
        EXPECT_TRUE(extra.Serialize(nullptr, 0, &measured, true, nullptr, form, tile, version));
        std::vector<uint8_t> bytes(static_cast<size_t>(measured));
        int written = 0;
        EXPECT_TRUE(extra.Serialize(bytes.data(), measured, &written, true, nullptr, form, tile, version));
        EXPECT_EQ(written, measured);
        return bytes;
    }

    // Reads `bytes` into a new extra (with avatar data when `clothed`, as the clothed displays' items
    // make it); checks that the read consumed all of them.
    static std::unique_ptr<TileExtra> Read(std::vector<uint8_t> bytes, Tile& tile, uint8_t form, uint16_t version,
                                           bool clothed = false)
    {
        auto extra = std::make_unique<TileExtra>();
        if (clothed)
            extra->m_avatarData = std::make_unique<AvatarData>();
        int offset = 0;
        EXPECT_TRUE(extra->Serialize(bytes.data(), static_cast<int>(bytes.size()), &offset, false, nullptr, form, tile,
                                     version));
        EXPECT_EQ(offset, static_cast<int>(bytes.size()));
        return extra;
    }

    static Tile TileShowing(int32_t foreground)
    {
        Tile tile;
        tile.SetForegroundRaw(static_cast<uint16_t>(foreground));
        return tile;
    }
};

TEST_F(TileExtraFormTest, EveryTypeRoundTripsInBothFormsWithMeasuredEqualToWrittenAndRead)
{
    for (const int32_t item : {kPlainItem, kTrailerItem, kItem5814, kItem6546}) {
        for (const uint8_t form : {kFormFull, kFormClient}) {
            for (int type = 0; type <= kMaxExtraType + 1; ++type) {
                const bool substituted = form == kFormClient && (type == 6 || type == 7 || type == 12 || type == 13 ||
                                                                 type == 64 || type == 2);
                if (substituted)
                    continue;
                SCOPED_TRACE("item " + std::to_string(item) + " form " + std::to_string(form) + " type " +
                             std::to_string(type));
                Tile tile = TileShowing(item);
                std::unique_ptr<TileExtra> original = FullExtra(static_cast<uint8_t>(type));
                const std::vector<uint8_t> first = Write(*original, tile, form, LATEST_TILE_FORMAT_VERSION);
                const bool clothed = type == 14 || type == 19 || type == 48;
                std::unique_ptr<TileExtra> read = Read(first, tile, form, LATEST_TILE_FORMAT_VERSION, clothed);
                EXPECT_EQ(read->m_type, type);
                EXPECT_EQ(Write(*read, tile, form, LATEST_TILE_FORMAT_VERSION), first);
            }
        }
    }
}

TEST_F(TileExtraFormTest, OlderVersionsDropTheirGatedFieldsBothWays)
{
    struct Case {
        uint8_t type;
        uint16_t version;
        size_t size;  // client form on a plain item
    };
    const Case cases[] = {
        {3, 11, 1 + 1 + 4 + 4 + 16},          // lock without the two words
        {3, 12, 1 + 1 + 4 + 4 + 16 + 4},
        {3, 13, 1 + 1 + 4 + 4 + 16 + 8},
        {55, 13, 1 + 4 + 4 + 16 + 4},         // oven without its start time
        {55, 14, 1 + 4 + 4 + 16 + 4 + 8},
        {69, 7, 1 + 12},
        {69, 8, 1 + 16},
        {42, 18, 1 + 1},
        {42, 19, 1 + 1 + 12},
        {42, 20, 1 + 1 + 20},
        {48, 3, 1 + 6 + 4 + 4 + 4 + 4 + 6},   // no special words before version 4
        {48, 8, 1 + 6 + 4 + 4 + 4 + 4 + 6 + 8},
        {48, 9, 1 + 6 + 4 + 4 + 4 + 4 + 6 + 8 + 4},
    };
    for (const Case& c : cases) {
        Tile tile = TileShowing(kPlainItem);
        std::unique_ptr<TileExtra> extra = FullExtra(c.type);
        const std::vector<uint8_t> bytes = Write(*extra, tile, kFormClient, c.version);
        EXPECT_EQ(bytes.size(), c.size) << int{c.type} << " v" << c.version;
        Read(bytes, tile, kFormClient, c.version);
    }
}

TEST_F(TileExtraFormTest, DoorTextsInTheClientForm)
{
    struct Case {
        int32_t foreground;
        std::string name;
        std::string text;
        std::string sent;
    };
    const Case cases[] = {
        {kDoor, "", "WORLD:door", "WORLD..."},
        {kDoor, "", "WORLD", "WORLD"},
        {kDoor, "Label", "WORLD:door", "Label"},
        {4718, "Label", "WORLD:door", "WORLD:door"},
    };
    for (const Case& c : cases) {
        Tile tile = TileShowing(c.foreground);
        TileExtra extra;
        extra.m_type = kExtraDoor;
        extra.m_name = c.name;
        extra.m_text = c.text;
        extra.m_flags = 5;
        EXPECT_EQ(Write(extra, tile, kFormClient, 20), RecordBytes().U8(1).Str(c.sent).U8(5).Get()) << c.sent;
        EXPECT_EQ(Read(Write(extra, tile, kFormClient, 20), tile, kFormClient, 20)->m_text, c.sent);
    }

    // A main door always carries the same texts in the full form.
    Tile mainDoor = TileShowing(kMainDoor);
    TileExtra door;
    door.m_type = kExtraDoor;
    door.m_name = "name";
    door.m_text = "text";
    door.m_text2 = "id";
    EXPECT_EQ(Write(door, mainDoor, kFormFull, 20), RecordBytes().U8(1).Str("").Str("EXIT").Str("").U8(0).Get());
}

TEST_F(TileExtraFormTest, ClientFormSubstitutesSignsAndEndsTheRecordWithoutTrailer)
{
    Tile tile = TileShowing(kTrailerItem);
    TileExtra label;
    label.m_type = 6;
    label.m_text = "hello";
    label.m_owner = 77;
    label.m_lastTick = 5;
    const std::vector<uint8_t> bytes = Write(label, tile, kFormClient, 20);
    EXPECT_EQ(bytes, RecordBytes().U8(2).Str("hello").I32(77).Get());
    EXPECT_EQ(label.m_lastTick, 0u);

    TileExtra sixtyFour;
    sixtyFour.m_type = 64;
    sixtyFour.m_text = "t";
    sixtyFour.m_value = 9;
    EXPECT_EQ(Write(sixtyFour, tile, kFormClient, 20), RecordBytes().U8(56).Str("t").I32(9).Get());

    // Signs: the text passes the chat filter; signs keeping their text in the second text send none.
    Tile plain = TileShowing(kSign);
    TileExtra sign;
    sign.m_type = kExtraSign;
    sign.m_text = "bad";
    sign.m_owner = 3;
    EXPECT_EQ(Write(sign, plain, kFormClient, 20), RecordBytes().U8(2).Str("filtered:bad").I32(3).Get());
    EXPECT_EQ(Write(sign, plain, kFormFull, 20), RecordBytes().U8(2).Str("bad").I32(3).Get());
    m_items.Place(1684, 10);
    LoadItems();
    Tile alt = TileShowing(1684);
    alt.m_extra = std::make_unique<TileExtra>();
    sign.m_text2 = "alt";
    EXPECT_EQ(Write(sign, alt, kFormClient, 20), RecordBytes().U8(2).Str("").I32(3).Get());
    EXPECT_EQ(Read(RecordBytes().U8(2).Str("shown").I32(3).Get(), alt, kFormClient, 20)->m_text2, "shown");
}

TEST_F(TileExtraFormTest, TrailersByItem)
{
    TileExtra extra;
    extra.m_type = 5;
    extra.m_flags = 0x7;
    extra.m_word1 = 11;
    extra.m_word4 = 44;
    Tile trailer = TileShowing(kTrailerItem);
    EXPECT_EQ(Write(extra, trailer, kFormClient, 20), RecordBytes().U8(5).U8(7).U32(11).U32(0).U32(0).U32(44).Get());
    Tile noFlags = TileShowing(kItem5814);
    EXPECT_EQ(Write(extra, noFlags, kFormClient, 20), RecordBytes().U8(5).U32(11).U32(0).U32(0).U32(44).Get());

    // Item 6546: six words; the full form adds the stamp from version 11, both forms a word from 15.
    Tile settings = TileShowing(kItem6546);
    extra.m_type = 17;
    EXPECT_EQ(Write(extra, settings, kFormClient, 4).size(), 1u);
    EXPECT_EQ(Write(extra, settings, kFormClient, 14).size(), 1u + 24);
    EXPECT_EQ(Write(extra, settings, kFormFull, 14).size(), 1u + 24 + 8);
    EXPECT_EQ(Write(extra, settings, kFormFull, 15).size(), 1u + 24 + 8 + 4);
    EXPECT_EQ(Write(extra, settings, kFormClient, 15).size(), 1u + 24 + 4);

    // An extra of type 42 on another item carries the stamp in the full form only.
    extra.m_type = 42;
    Tile plain = TileShowing(kPlainItem);
    EXPECT_EQ(Write(extra, plain, kFormFull, 20).size(), 1u + 1 + 1 + 12 + 4 + 12 + 8 + 8);
    EXPECT_EQ(Write(extra, plain, kFormClient, 20).size(), 1u + 1 + 12 + 8);

    // No trailer for an item the database does not hold.
    Tile unknown = TileShowing(60000);
    extra.m_type = 5;
    EXPECT_EQ(Write(extra, unknown, kFormClient, 20).size(), 1u);
}

TEST_F(TileExtraFormTest, FieldRulesOnReading)
{
    Tile tile = TileShowing(kPlainItem);
    // Type 52 is clamped to 2..20 and 10..250.
    std::unique_ptr<TileExtra> clamped = Read(RecordBytes().U8(52).U8(0).U8(1).I32(300).Get(), tile, kFormFull, 20);
    EXPECT_EQ(clamped->m_byteValue, 2);
    EXPECT_EQ(clamped->m_value, 250);

    // Type 24 in the full form sets the tile's flags from its seconds and value.
    Tile stateTile = TileShowing(kPlainItem);
    Read(RecordBytes().U8(24).U32(1).I32(-1).U32(5).I32(1).Get(), stateTile, kFormFull, 20);
    EXPECT_EQ(stateTile.m_flags & (TILEFLAG_ON | TILEFLAG_BIT512), TILEFLAG_ON | TILEFLAG_BIT512);
    Read(RecordBytes().U8(24).U32(1).I32(-1).U32(0).I32(0).Get(), stateTile, kFormFull, 20);
    EXPECT_EQ(stateTile.m_flags & (TILEFLAG_ON | TILEFLAG_BIT512), 0);

    // Type 29 restarts its ten minutes; 21 and 22 drop their owner.
    std::unique_ptr<TileExtra> timer = Read(RecordBytes().U8(29).Get(), tile, kFormClient, 20);
    EXPECT_EQ(timer->m_seconds, 600u);
    EXPECT_EQ(timer->m_lastTick, m_gameTick);
    EXPECT_EQ(Read(RecordBytes().U8(22).Get(), tile, kFormClient, 20)->m_owner, 0);

    // Type 9 carries a value on foreground 5318.
    Tile provider = TileShowing(5318);
    EXPECT_EQ(Read(RecordBytes().U8(9).U32(60).I32(8).Get(), provider, kFormClient, 20)->m_value, 8);

    // A type-24 extra of a negative owner whose time has not passed sends 0 as its stamp.
    TileExtra pending;
    pending.m_type = 24;
    pending.m_lastTick = 999;
    pending.m_owner = -10;
    pending.m_seconds = 3;
    EXPECT_EQ(Write(pending, tile, kFormClient, 20), RecordBytes().U8(24).U32(0).I32(-10).Get());
}

TEST_F(TileExtraFormTest, ClothingBlockBCarriesOnePairOfWordsAtTheFirstSpecialSlot)
{
    Tile tile = TileShowing(kPlainItem);
    RecordBytes bytes;
    bytes.U8(14).Str("t").U8(0).U32(0);
    for (int slot = 0; slot < kClothingSlotCount; ++slot)
        bytes.U16(slot == 2 ? 10044 : slot == 5 ? 5712 : 0);
    bytes.U32(0x100).U32(0x200);
    TileExtra extra;
    extra.m_avatarData = std::make_unique<AvatarData>();
    int offset = 0;
    std::vector<uint8_t> data = bytes.Get();
    ASSERT_TRUE(extra.Serialize(data.data(), static_cast<int>(data.size()), &offset, false, nullptr, kFormClient, tile,
                                20));
    EXPECT_EQ(offset, static_cast<int>(data.size()));
    EXPECT_EQ(extra.m_avatarData->m_clothing[2], 10044);
    EXPECT_EQ(extra.m_avatarData->m_skinColor, 0xB4B4B4FFu);
    EXPECT_EQ(extra.m_avatarData->m_specialClothing, (std::array<uint32_t, 2>{0x100, 0x200}));

    // Without its avatar data the record is read just as far.
    TileExtra bare;
    offset = 0;
    ASSERT_TRUE(bare.Serialize(data.data(), static_cast<int>(data.size()), &offset, false, nullptr, kFormClient, tile, 20));
    EXPECT_EQ(offset, static_cast<int>(data.size()));
}

TEST_F(TileExtraFormTest, UnknownTypeIsLoggedAndReadsOnlyTheTrailer)
{
    Tile tile = TileShowing(kTrailerItem);
    std::unique_ptr<TileExtra> extra =
        Read(RecordBytes().U8(90).U8(3).U32(1).U32(2).U32(3).U32(4).Get(), tile, kFormClient, 20);
    EXPECT_EQ(extra->m_type, 90);
    EXPECT_EQ(extra->m_word4, 4u);
    EXPECT_TRUE(Logged("Bad type of 90 detected in tileextra. WorldName: "));
}

TEST_F(TileExtraFormTest, RecordsThatRunPastTheirBufferAreRefused)
{
    Tile tile = TileShowing(kPlainItem);
    const std::vector<std::vector<uint8_t>> bad = {
        {},
        RecordBytes().U8(3).U8(0).I32(1).U32(0x40000000).Get(),                  // a list longer than the data
        RecordBytes().U8(3).U8(0).I32(1).U32(2).I32(1).Get(),
        RecordBytes().U8(11).I32(1).U16(500).U8('a').Get(),                      // a string past the end
        RecordBytes().U8(63).U32(0x10000000).Get(),                              // robot entries
        RecordBytes().U8(37).Str("pet").U32(0xFFFFFFFF).U32(0).Get(),
        RecordBytes().U8(4).U32(1).Get(),                                        // a field missing
        RecordBytes().U8(61).U32(1).Get(),
    };
    for (std::vector<uint8_t> bytes : bad) {
        TileExtra extra;
        int offset = 0;
        EXPECT_FALSE(extra.Serialize(bytes.data(), static_cast<int>(bytes.size()), &offset, false, nullptr, kFormClient,
                                     tile, 20))
            << bytes.size();
        EXPECT_LE(offset, static_cast<int>(bytes.size()));
    }

    // A spawner's waypoint count beyond its bytes.
    RecordBytes spawner;
    spawner.U8(76);
    for (int field = 0; field < 25; ++field)
        spawner.U32(0);
    spawner.U32(0x20000000);
    std::vector<uint8_t> bytes = spawner.Get();
    TileExtra extra;
    int offset = 0;
    EXPECT_FALSE(extra.Serialize(bytes.data(), static_cast<int>(bytes.size()), &offset, false, nullptr, kFormClient, tile,
                                 20));
}

}  // namespace
