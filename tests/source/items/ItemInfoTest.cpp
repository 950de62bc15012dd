// Item records in the item database file: the byte layout of every version, the scrambled names,
// measuring, records cut short (the loader's record reader and skipper agreeing with the
// serialiser on each), and the battle-pet texts a database gives the pet table.
#include "items/ItemInfo.h"
#include "items/PetAbilityTable.h"
#include "session/SessionConstants.h"

#include "engine/util/LittleEndian.h"
#include "tests/source/items/ItemsTest.h"
#include "tests/support/game/ItemsDatImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Appends fields in the file's byte order, independently of the record writer under test.
struct RecordBytes {
    Bytes bytes;

    void U8(uint8_t v) { bytes.push_back(v); }
    void U16(uint16_t v) { AppendU16LE(bytes, v); }
    void U32(uint32_t v) { AppendU32LE(bytes, v); }
    // The low half goes first, so 0x0102030405060708 lands in the file as 08 07 06 05 04 03 02 01.
    void U64(uint64_t v)
    {
        U32(static_cast<uint32_t>(v));
        U32(static_cast<uint32_t>(v >> 32));
    }
    // A text is a 16-bit byte count followed by its bytes, with no terminator. An empty text
    // therefore still takes two bytes.
    void Text(const std::string& text)
    {
        U16(static_cast<uint16_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    // The length stays plain and only the characters are XORed. The key is 16 bytes long and
    // wraps, so a text starting at position 9 uses 9 to 15 and then 0. The position must not be
    // negative here.
    void Scrambled(const std::string& text, int firstKeyPosition)
    {
        U16(static_cast<uint16_t>(text.size()));
        for (size_t i = 0; i < text.size(); ++i)
            bytes.push_back(static_cast<uint8_t>(text[i] ^ kItemNameScrambleKey[(firstKeyPosition + i) % 16]));
    }
};

// Runs the serialiser twice: with no buffer to learn the size, then into a buffer of exactly that
// size. The offset must end on the measured size, so any disagreement between the two passes fails
// every test that writes a record. The item is taken by value because Serialize also reads into
// its object and is not const.
Bytes Write(ItemInfo item, int version)
{
    int size = 0;
    item.Serialize(nullptr, 0, &size, true, version);
    Bytes bytes(static_cast<size_t>(size));
    int offset = 0;
    EXPECT_TRUE(item.Serialize(bytes.data(), size, &offset, true, version));
    EXPECT_EQ(offset, size);
    return bytes;
}

// Reads a record with the bounded serialiser, and checks that the loader's record reader and
// skipper come to the same result: the same refusal, the same end and, where it fits, the same
// record (compared in the newest form, which holds every field).
bool Read(ItemInfo& item, Bytes bytes, int version, int* end = nullptr)
{
    const int size = static_cast<int>(bytes.size());
    // Copied before the first read, so both readers start from the same old contents. Anything one
    // of them leaves behind or clears differently then shows up in the comparison below.
    ItemInfo fast = item;
    int offset = 0;
    const bool ok = item.Serialize(bytes.data(), size, &offset, false, version);
    int fastOffset = 0;
    EXPECT_EQ(fast.Read(bytes.data(), size, &fastOffset, version), ok) << size << " bytes";
    // The offsets must agree after a refusal too, not just after a whole record.
    EXPECT_EQ(fastOffset, offset) << size << " bytes";
    int skipped = 0;
    EXPECT_EQ(ItemInfo::Skip(bytes.data(), size, &skipped, version), ok) << size << " bytes";
    // The skipper moves its offset only when the whole record fits. After a refusal it must still
    // stand at 0, wherever the two readers stopped.
    EXPECT_EQ(skipped, ok ? offset : 0) << size << " bytes";
    if (ok) {
        // Writing both records in the newest version also compares fields that the version just
        // read does not carry. Records from a refused read are not compared.
        EXPECT_EQ(Write(fast, kLatestItemsDatVersion), Write(item, kLatestItemsDatVersion));
    }
    if (end != nullptr)
        *end = offset;
    return ok;
}

// A record whose every field differs from its default.
ItemInfo FullRecord()
{
    ItemInfo item;
    item.id = 4761;
    item.flags = 0xA801;
    item.type = 20;
    item.material = 3;
    item.name = "Ice Calf";
    item.textureFile = "pets.hxtex";
    // A negative value checks that the sign survives the trip: -123456 is stored as 0xFFFE1DC0,
    // bytes C0 1D FE FF.
    item.textureHash = -123456;
    item.visualEffect = 38;
    item.cookingTime = 900;
    item.textureX = 7;
    item.textureY = 11;
    item.spreadType = 5;
    item.reservedByte = 0xEE;
    item.collisionType = 4;
    item.breakHits = 12;
    item.healTime = 30;
    item.bodyPart = 6;
    item.rarity = 999;
    item.maxAmount = 0;
    item.extraFile = "audio/moo.wav";
    item.extraFileHash = 0x11223344;
    item.animInterval = 250;
    item.petName = "Calf";
    item.petNamePrefix = "moo";
    item.petNameSuffix = "calf";
    item.petAbilityName = "Trample";
    // Four neighbouring one-byte fields get four different values, so a swapped pair changes the
    // bytes.
    item.seedBase = 1;
    item.seedOverlay = 2;
    item.treeBase = 3;
    item.treeLeaves = 4;
    item.baseColor = 0x0000FCFF;
    item.overlayColor = 0x00000096;
    item.matureTime = 3600;
    item.renderFlags = 0x100004;
    item.frameList = "1,2|3,4";
    item.overlayTexture = "game/over.hxtex";
    item.secondaryFrameList = "5,6";
    // All eight bytes differ, so swapped halves or a wrong byte order cannot go unnoticed.
    item.reservedWide = 0x0102030405060708;
    item.flags2 = 0x80610;
    for (int i = 0; i < kItemCommandValueCount; ++i)
        item.commandValues[static_cast<size_t>(i)] = 100 + i;
    item.effectRange = 3;
    item.reservedValue = -9;
    item.visualOptions = "ONPUNCHSTART;op_particle1:12";
    item.reservedValue2 = 77;
    for (int i = 0; i < kBodyPartCount; ++i)
        item.bodyPartValues[static_cast<size_t>(i)] = 20 + i;
    item.lightRadius = 5;
    item.prototypeItemId = 2;
    return item;
}

TEST(ItemInfo, Version14RecordHasTheFileLayoutFieldByField)
{
    const ItemInfo full = FullRecord();
    RecordBytes r;
    r.U32(4761);
    r.U16(0xA801);
    r.U8(20);
    r.U8(3);
    // 4761 % 16 is 9, so the eight letters use key positions 9 to 15 and then 0.
    r.Scrambled("Ice Calf", 4761 % 16);
    r.Text("pets.hxtex");
    r.U32(static_cast<uint32_t>(-123456));
    r.U8(38);
    r.U32(900);
    // In file order these are textureX, textureY, spreadType, reservedByte, collisionType and
    // breakHits.
    for (uint8_t v : {7, 11, 5, 0xEE, 4, 12})
        r.U8(v);
    r.U32(30);
    r.U8(6);
    r.U16(999);
    r.U8(0);
    r.Text("audio/moo.wav");
    r.U32(0x11223344);
    r.U32(250);
    for (const char* text : {"Calf", "moo", "calf", "Trample"})
        r.Text(text);
    for (uint8_t v : {1, 2, 3, 4})
        r.U8(v);
    r.U32(0x0000FCFF);
    r.U32(0x00000096);
    // Two 16-bit zeros follow the colours. FullRecord sets no field for them, yet they take four
    // bytes in every version's record.
    r.U16(0);
    r.U16(0);
    r.U32(3600);
    r.U32(0x100004);
    r.Text("1,2|3,4");
    r.Text("game/over.hxtex");  // the overlay texture comes before the second frame list
    r.Text("5,6");
    r.U64(0x0102030405060708);
    r.U32(0x80610);
    for (int i = 0; i < kItemCommandValueCount; ++i)
        r.U32(static_cast<uint32_t>(100 + i));
    r.U32(3);
    r.U32(static_cast<uint32_t>(-9));
    r.Text("ONPUNCHSTART;op_particle1:12");
    r.U32(77);
    for (int i = 0; i < kBodyPartCount; ++i)
        r.U8(static_cast<uint8_t>(20 + i));
    r.U32(5);
    r.U32(2);

    EXPECT_EQ(Write(full, 14), r.bytes);
    ItemInfo read;
    int end = 0;
    ASSERT_TRUE(Read(read, r.bytes, 14, &end));
    EXPECT_EQ(end, static_cast<int>(r.bytes.size()));
    // Writing the record just read must give the same bytes again, which covers the fields not
    // checked by name below.
    EXPECT_EQ(Write(read, 14), r.bytes);
    EXPECT_EQ(read.name, "Ice Calf");
    EXPECT_EQ(read.overlayTexture, "game/over.hxtex");
    EXPECT_EQ(read.secondaryFrameList, "5,6");
    // Index 8 is the last of the nine body part values, 20 + 8. The command value below is
    // likewise the last of fifteen, 100 + 14.
    EXPECT_EQ(read.bodyPartValues[8], 28);
    EXPECT_EQ(read.commandValues[14], 114);
    EXPECT_EQ(read.textureHash, -123456);
}

TEST(ItemInfo, EachVersionCarriesItsFieldsAndLeavesTheRestAtTheirDefaults)
{
    // One row stands for fields that enter the format together: since is the first version that
    // stores them, and same compares them in two records.
    struct Field {
        const char* name;
        int since;
        std::function<bool(const ItemInfo&, const ItemInfo&)> same;
    };
    const std::vector<Field> fields = {
        {"name", 1, [](auto& a, auto& b) { return a.name == b.name; }},
        {"animInterval", 1, [](auto& a, auto& b) { return a.animInterval == b.animInterval; }},
        {"matureTime", 1, [](auto& a, auto& b) { return a.matureTime == b.matureTime; }},
        {"petName", 4, [](auto& a, auto& b) { return a.petName == b.petName && a.petNameSuffix == b.petNameSuffix; }},
        {"petAbilityName", 5, [](auto& a, auto& b) { return a.petAbilityName == b.petAbilityName; }},
        {"renderFlags", 7, [](auto& a, auto& b) { return a.renderFlags == b.renderFlags && a.frameList == b.frameList; }},
        {"overlayTexture", 8,
         [](auto& a, auto& b) { return a.overlayTexture == b.overlayTexture && a.reservedWide == b.reservedWide; }},
        {"flags2", 9, [](auto& a, auto& b) { return a.flags2 == b.flags2 && a.commandValues == b.commandValues; }},
        {"effectRange", 10, [](auto& a, auto& b) { return a.effectRange == b.effectRange; }},
        {"visualOptions", 11, [](auto& a, auto& b) { return a.visualOptions == b.visualOptions; }},
        {"bodyPartValues", 12, [](auto& a, auto& b) { return a.bodyPartValues == b.bodyPartValues; }},
        {"lightRadius", 13, [](auto& a, auto& b) { return a.lightRadius == b.lightRadius; }},
        {"prototypeItemId", 14, [](auto& a, auto& b) { return a.prototypeItemId == b.prototypeItemId; }},
    };
    const ItemInfo full = FullRecord();
    const ItemInfo defaults;
    // Bytes in the file per record with every text empty, and the number of texts.
    const int emptyRecordSizes[] = {65, 65, 65, 71, 73, 73, 79, 91, 155, 163, 165, 178, 182, 186, 186};
    for (int version = 1; version <= 15; ++version) {
        ItemInfo read;
        // The record starts from its defaults, so a field the version lacks has to come out
        // untouched.
        ASSERT_TRUE(Read(read, Write(full, version), version)) << "version " << version;
        for (const Field& field : fields) {
            // For example petAbilityName has since 5: version 4 must leave the default, version 5
            // must give "Trample".
            const ItemInfo& expected = field.since <= version ? full : defaults;
            EXPECT_TRUE(field.same(read, expected)) << field.name << " in version " << version;
        }
        ItemInfo empty;
        int size = 0;
        empty.Serialize(nullptr, 0, &size, true, version);
        // Each step in the sizes is the fields that version adds, an empty text counting two
        // bytes. Version 4 adds three texts, 65 to 71. Version 9 adds flags2 and fifteen command
        // values, 4 + 60, so 91 becomes 155. Version 12 adds a number and nine body part bytes,
        // 165 to 178. Version 15 adds nothing to the 186 of version 14.
        EXPECT_EQ(size, emptyRecordSizes[version - 1]) << "version " << version;
    }
}

TEST(ItemInfo, MeasuringGivesExactlyTheBytesWritingProduces)
{
    for (int version = 1; version <= 14; ++version) {
        // Unlike the empty records above, this one has a text in each string field, so the
        // measuring pass has to count the characters as well as the length prefixes.
        ItemInfo full = FullRecord();
        int measured = 0;
        full.Serialize(nullptr, 0, &measured, true, version);
        EXPECT_EQ(Write(full, version).size(), static_cast<size_t>(measured)) << "version " << version;
    }
}

TEST(ItemInfo, NamesAreScrambledFromVersion3WithTheKeyStartingAtTheIdsPosition)
{
    // Cuts the name field out of a written record: two length bytes and then the characters as
    // stored. The start at 8 is 4 + 2 + 1 + 1 bytes of the fields before it.
    const auto nameBytes = [](int32_t id, const std::string& name, int version) {
        ItemInfo item;
        item.id = id;
        item.name = name;
        const Bytes record = Write(item, version);
        // The name follows the id, the flags, the type and the material.
        return Bytes(record.begin() + 8, record.begin() + 8 + 2 + static_cast<long>(name.size()));
    };
    const auto key = [](int position) { return static_cast<uint8_t>(kItemNameScrambleKey[position]); };

    // 17 % 16 is 1, so the two letters use key positions 1 and 2. The same name in version 2 below
    // is stored as plain letters.
    EXPECT_EQ(nameBytes(17, "AB", 3), (Bytes{2, 0, static_cast<uint8_t>('A' ^ key(1)), static_cast<uint8_t>('B' ^ key(2))}));
    EXPECT_EQ(nameBytes(17, "AB", 2), (Bytes{2, 0, 'A', 'B'}));
    EXPECT_EQ(nameBytes(0, "Z", 3), (Bytes{1, 0, static_cast<uint8_t>('Z' ^ key(0))}));
    EXPECT_EQ(nameBytes(31, "Z", 3), (Bytes{1, 0, static_cast<uint8_t>('Z' ^ key(15))}));
    // An empty name is just its zero length; no key byte is used.
    EXPECT_EQ(nameBytes(5, "", 14), (Bytes{0, 0}));

    // A 20-byte name of item 15 uses key positions 15, 0, 1, ..., 15, 0, 1, 2.
    const std::string twenty(20, 'x');
    const Bytes scrambled = nameBytes(15, twenty, 3);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(scrambled[static_cast<size_t>(2 + i)], 'x' ^ key((15 + i) % 16)) << "byte " << i;

    // A negative id counts back from the key's end instead of reaching before it.
    EXPECT_EQ(nameBytes(-1, "Z", 3), (Bytes{1, 0, static_cast<uint8_t>('Z' ^ key(15))}));

    // Names held in the record and on the heap, read over names shorter, longer or none.
    const std::string names[] = {"Scrambled back", "A name too long to be held inside the record"};
    // The old name is empty, shorter than both new names or longer than both, so characters left
    // over from it would show at the end of the result.
    const std::string before[] = {"", "x", "A name longer than either of the names it is read over"};
    // These ids start at both ends of the key and in between. In C++ -1 % 16 is -1, so a plain
    // remainder would index in front of the key for the negative ids.
    for (const int32_t id : {0, 15, 17, 31, -1, -17}) {
        for (const std::string& name : names) {
            ItemInfo item;
            item.id = id;
            item.name = name;
            // Version 2 stores names plain, 3 is the first to scramble them, and 14 has many more
            // fields after the name.
            for (const int version : {2, 3, 14}) {
                for (const std::string& previous : before) {
                    ItemInfo read;
                    read.name = previous;
                    ASSERT_TRUE(Read(read, Write(item, version), version));
                    EXPECT_EQ(read.name, name) << "id " << id << ", version " << version << ", over " << previous;
                }
            }
        }
    }
}

TEST(ItemInfo, ByteFieldsKeepTheirLowByteAndReadBackZeroExtended)
{
    ItemInfo item;
    item.type = 0x1F4;  // 500: the file has one byte for it
    item.bodyPart = 255;
    ItemInfo read;
    ASSERT_TRUE(Read(read, Write(item, 14), 14));
    // 0x1F4 keeps only its low byte, 0xF4 or 244. The 255 below must not come back as -1, which a
    // signed byte would give.
    EXPECT_EQ(read.type, 0xF4);
    EXPECT_EQ(read.bodyPart, 255);
}

TEST(ItemInfo, ARecordCutShortAnywhereIsRefusedWithoutReadingPastIt)
{
    for (int version = 1; version <= 15; ++version) {
        const Bytes whole = Write(FullRecord(), version);
        // Tries every proper prefix, so the cut falls inside each number, each length and each
        // text. Each prefix is a vector of its own, and at length 0 its data() may be null. Read
        // also holds the loader's reader and skipper to the same refusal.
        for (size_t length = 0; length < whole.size(); ++length) {
            ItemInfo read;
            EXPECT_FALSE(Read(read, Bytes(whole.begin(), whole.begin() + static_cast<long>(length)), version))
                << length << " bytes of version " << version;
        }
    }
    // A text length that reaches past the end, at the first text and at the last.
    Bytes lying = Write(ItemInfo(), 14);
    // Byte 8 is the low byte of the name's length. The name would now run from byte 10 to 265 in a
    // record of 186 bytes.
    lying[8] = 0xFF;
    ItemInfo read;
    EXPECT_FALSE(Read(read, lying, 14));
    ItemInfo withOptions;
    withOptions.visualOptions = "op_particle1:5";
    lying = Write(withOptions, 14);
    // The 21 bytes are reservedValue2, nine body part values, lightRadius and prototypeItemId: 4 +
    // 9 + 4 + 4. The option text has 14 characters and its length two bytes. Raising the length
    // from 14 to 15 makes the record need 201 bytes where 200 are there.
    lying[lying.size() - 21 - 14 - 2] = 15;  // the options' length, before the last 21 bytes of numbers
    EXPECT_FALSE(Read(read, lying, 14));
    // One byte more and the text takes the first byte of the numbers after it.
    lying.push_back(0);
    EXPECT_TRUE(Read(read, lying, 14));
    // The byte taken over is a zero, and std::string compares it like any other character, so the
    // expected text must contain it.
    EXPECT_EQ(read.visualOptions, std::string("op_particle1:5") + '\0');
}

class PetTextsTest : public ItemsTest {
protected:
    // Starts each test from two placeholder rows: 4760 may take texts from a database and 5002 is
    // disabled. The rows must be in place before LoadItems, because loading is what fills them.
    PetTextsTest()
    {
        GetPetAbilityTable() = PetAbilityTable();
        GetPetAbilityTable().Add(PlaceholderRow(4760, true));
        GetPetAbilityTable().Add(PlaceholderRow(5002, false));
    }
    ~PetTextsTest() override { GetPetAbilityTable() = m_saved; }

    static PetAbility PlaceholderRow(int32_t id, bool enabled)
    {
        PetAbility row;
        row.itemId = id;
        // Every text starts as "a", so a text that loading replaced can be told from one it left
        // alone.
        row.petName = row.namePrefix = row.nameSuffix = row.abilityName = "a";
        row.enabled = enabled;
        return row;
    }

    // Holds one pet for each case: 4760 has an enabled row, 5002 a disabled one and 5004 none. The
    // ability name is set for any version but reaches the file only from version 5.
    static testsupport::ItemsDatBuilder PetDatabase(int version)
    {
        testsupport::ItemsDatBuilder builder(version);
        for (const int32_t id : {4760, 5002, 5004}) {
            ItemInfo& pet = builder.Item(id);
            pet.petName = "Pet " + std::to_string(id);
            pet.petNamePrefix = "pre";
            pet.petNameSuffix = "suf";
            pet.petAbilityName = "Zap";
        }
        return builder;
    }

    // Returns a copy, so a row taken before another load keeps its old texts. A missing row fails
    // the test and gives a default row instead of a null dereference.
    static PetAbility Row(int32_t id)
    {
        const PetAbility* row = GetPetAbilityTable().Find(id);
        EXPECT_NE(row, nullptr);
        return row != nullptr ? *row : PetAbility();
    }

private:
    // This initialiser runs before the constructor's body, so it copies the table before the body
    // empties it. The destructor's body runs before members are destroyed, so the copy is still
    // there to put back.
    PetAbilityTable m_saved = GetPetAbilityTable();
};

TEST_F(PetTextsTest, AnEnabledRowTakesTheTextsOfItsVersion)
{
    LoadItems(PetDatabase(4));
    PetAbility row = Row(4760);
    EXPECT_EQ(row.petName, "Pet 4760");
    EXPECT_EQ(row.namePrefix, "pre");
    EXPECT_EQ(row.nameSuffix, "suf");
    // A version 4 file has no ability name, and the row must keep its old one instead of being
    // emptied.
    EXPECT_EQ(row.abilityName, "a");

    LoadItems(PetDatabase(5));
    EXPECT_EQ(Row(4760).abilityName, "Zap");
}

TEST_F(PetTextsTest, DisabledRowsUnknownIdsAndRefusedDatabasesChangeNothing)
{
    LoadItems(PetDatabase(5));
    EXPECT_EQ(Row(5002).petName, "a");
    // Loading updates rows that exist and adds none for a pet the table does not know.
    EXPECT_EQ(GetPetAbilityTable().Find(5004), nullptr);

    Bytes cut = PetDatabase(5).Build();
    cut.pop_back();
    // The earlier load has already set "Pet 4760". This mark shows whether the refused load wrote
    // the row again: the record of 4760 is whole in the cut file, and only the last byte is gone.
    GetPetAbilityTable().Find(4760)->petName = "kept";
    EXPECT_FALSE(GetItemInfoManager()->LoadFromMem(cut.data(), cut.size()));
    EXPECT_EQ(Row(4760).petName, "kept");
}

// The test databases copy the bytes of one default record for every record a test never touched; each version's
// image is the one the record writer gives record by record, names scrambled by their own ids, and a record
// changed through a reference kept from before an earlier image shows its change in the next.
TEST(ItemsDatBuilderImage, EveryVersionMatchesTheWriterRecordByRecord)
{
    for (int version = 1; version <= kLatestItemsDatVersion; ++version) {
        SCOPED_TRACE("version " + std::to_string(version));
        testsupport::ItemsDatBuilder builder(version);
        builder.SetCount(40);
        std::vector<ItemInfo> records(40);
        // The ids must be set even for untouched records, since they are stored and choose where
        // each name's key starts.
        for (size_t id = 0; id < records.size(); ++id)
            records[id].id = static_cast<int32_t>(id);
        // The reference is used again after Place and Build, so the builder must not move its
        // records in between.
        ItemInfo& named = builder.Item(17);
        named.name = "Seventeen";
        records[17].name = "Seventeen";
        builder.Place(23, 4, 0x20).textureFile = "tiles.hxtex";
        records[23].type = 4;
        records[23].flags = 0x20;
        records[23].textureFile = "tiles.hxtex";
        EXPECT_EQ(builder.Build(), testsupport::ItemsDatImage(records, version));

        // Changes the record without calling the builder, so the second Build has to look at the
        // record again instead of reusing its earlier bytes.
        named.rarity = 77;
        records[17].rarity = 77;
        EXPECT_EQ(builder.Build(), testsupport::ItemsDatImage(records, version));
    }
}

}  // namespace
