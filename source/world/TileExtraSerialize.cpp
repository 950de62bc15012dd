// The stored form of tile extras: a type byte, the body of the type, then a trailer chosen by the
// tile's item, in the full form or the client form. One function per direction pair: the same code
// reads, writes and (without a buffer) measures, and every count and length is checked against
// the bytes left before anything is read.
#include "world/TileExtra.h"

#include "world/IWorldSession.h"
#include "world/ItemTypes.h"
#include "world/PveNpc.h"
#include "world/Tile.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"

#include "avatar/AvatarData.h"
#include "items/ItemInfo.h"

#include "engine/core/Log.h"
#include "engine/core/ServerLogLimiter.h"
#include "engine/util/FieldMover.h"

#include <algorithm>
#include <array>

namespace {

// Block B carries no skin colour, so ClothingBlockB puts this one into the avatar data on writes
// as well as reads.
constexpr uint32_t kHiddenSkinColor = 0xB4B4B4FF;
// The longest sign text kept. A sign shows its text in a label over the player who stands at it,
// filtered and laid out every frame; 1,024 bytes fill the screen with wrapped lines, and the
// 65,535 a stored text may hold would cost that label seconds. The rest is cut on reading.
constexpr size_t kMaxSignTextBytes = 1024;

// Cuts a sign text read from a world to kMaxSignTextBytes, with a rate-limited log line.
void BoundSignText(std::string& text)
{
    // A text of exactly 1,024 bytes stays whole; one of 1,025 loses its last byte.
    if (text.size() <= kMaxSignTextBytes)
        return;
    // Static, so all signs share one limiter, and a world full of long signs cannot flood the log.
    static ServerLogLimiter limiter("Sign text cut");
    // Logged before the resize, while size() still gives the length that was read.
    if (limiter.Allow(uint64_t{0}, GetWorldTick()))
        LogMessage("Sign text of %zu bytes cut to %zu", text.size(), kMaxSignTextBytes);
    text.resize(kMaxSignTextBytes);
}

// Items whose clothing slots carry two extra special-clothing words.
bool IsSpecialClothingItem(uint16_t id) { return id == 5712 || id == 10044; }

// Moves the fields of one extra in the direction and form of the call.
class ExtraMover {
public:
    // Keeps references only, so the field mover, the extra and the tile must outlive it. The form
    // and direction are fixed here for the whole record.
    ExtraMover(FieldMover& f, TileExtra& e, Tile& tile, uint8_t form, uint16_t version)
        : f(f), e(e), tile(tile), full(form == kFormFull), version(version), write(f.IsWriting())
    {
    }

    // u32 count and that many i32 values.
    void List(std::vector<int32_t>& values)
    {
        // When reading, this size is only a starting value that the stored count replaces.
        uint32_t count = static_cast<uint32_t>(values.size());
        f.Value(count);
        ListValues(values, count);
    }

    // `count` i32 values into (or from) `values`; a count the bytes left cannot hold refuses the
    // record.
    void ListValues(std::vector<int32_t>& values, uint32_t count)
    {
        // Must come before the assign: a damaged count of 1,000,000 would otherwise allocate
        // 4,000,000 bytes for a record that cannot hold them. A refused read leaves the old list
        // as it was.
        if (!f.CountFits(count, 4))
            return;
        // Replaces whatever an earlier read left, so the loop below moves exactly `count` values
        // in either direction.
        if (!write)
            values.assign(count, 0);
        for (int32_t& value : values)
            f.Value(value);
    }

    // The text of a door as the client sees it: its label, or its destination without the part
    // after the colon.
    std::string ClientDoorText() const
    {
        // These three shown items send the destination text whole, colon part included, and ignore
        // the label.
        const uint16_t shown = tile.GetVisibleForeground();
        if (shown == 1682 || shown == 4718 || shown == 11136)
            return e.m_text;
        if (!e.m_name.empty())
            return e.m_name;
        // "CAVE:7" is sent as "CAVE...", which tells the client that something was left out;
        // "CAVE" has no colon and goes unchanged.
        const size_t colon = e.m_text.find(':');
        if (colon == std::string::npos)
            return e.m_text;
        return e.m_text.substr(0, colon) + "...";
    }

    // The full form keeps label, destination and third text apart. The client form has a single
    // text, which a client read stores in m_text, so m_name and m_text2 are not filled from it.
    // The flags end both forms.
    void Door()
    {
        if (full) {
            // The reset comes before the moves: a write stores "EXIT" with two empty texts, while
            // a read ends with the texts the record holds.
            const ItemInfo* item = GetTileItem(tile.m_foreground);
            if (item != nullptr && item->type == kItemTypeMainDoor) {
                e.m_text = "EXIT";
                e.m_name.clear();
                e.m_text2.clear();
            }
            f.Text(e.m_name);
            f.Text(e.m_text);
            f.Text(e.m_text2);
        } else if (write) {
            std::string shown = ClientDoorText();
            f.Text(shown);
        } else {
            f.Text(e.m_text);
        }
        f.Value(e.m_flags);
    }

    // One text and the owner. HasAltSignText picks which member the text belongs to, so the tile's
    // state must be settled before its extra is read.
    void Sign()
    {
        const bool clientWrite = !full && write;
        if (tile.HasAltSignText()) {
            // The client gets an empty text in place of m_text2; the field itself must still be
            // there, or the owner after it would be read from the wrong place.
            if (clientWrite) {
                std::string empty;
                f.Text(empty);
            } else {
                f.Text(e.m_text2);
                // The cut follows the read of the whole text, so the offset already stands at the
                // owner field whatever length was stored.
                if (!write)
                    BoundSignText(e.m_text2);
            }
        } else if (clientWrite) {
            // The filter's result goes into a copy; m_text keeps the unfiltered words for the full
            // form.
            std::string filtered = GetWorldSession().ApplySwearFilter(e.m_text, true);
            f.Text(filtered);
        } else {
            f.Text(e.m_text);
            if (!write)
                BoundSignText(e.m_text);
        }
        f.Value(e.m_owner);
    }

    // The nine clothing slots of a display: read into `slots`, or written from the extra's avatar
    // data (zeros without one).
    void ClothingSlots(std::array<uint16_t, kClothingSlotCount>& slots)
    {
        // All nine slots move with or without avatar data, so the block's length does not vary.
        // After a read the caller must store `slots` itself.
        if (write && e.m_avatarData)
            slots = e.m_avatarData->m_clothing;
        for (uint16_t& slot : slots)
            f.Value(slot);
    }

    // The two special-clothing words: OR-ed into the avatar data when read, taken from it when
    // written; read and dropped without avatar data.
    void SpecialWords()
    {
        std::array<uint32_t, 2> words{};
        if (write && e.m_avatarData)
            words = e.m_avatarData->m_specialClothing;
        f.Value(words[0]);
        f.Value(words[1]);
        // A failed read leaves the avatar data alone. Bits already set survive a good one: 0x1
        // read over 0x2 gives 0x3.
        if (!write && f.Ok() && e.m_avatarData) {
            e.m_avatarData->m_specialClothing[0] |= words[0];
            e.m_avatarData->m_specialClothing[1] |= words[1];
        }
    }

    // Clothing block B: slots 0 to 8, and the special words at the first slot holding a special
    // item. The slots decide whether the words follow even without avatar data, so the bytes after
    // the block are always found.
    void ClothingBlockB()
    {
        std::array<uint16_t, kClothingSlotCount> slots{};
        ClothingSlots(slots);
        // Stops before slots from a failed read can reach the avatar data or decide about the
        // special words.
        if (!f.Ok())
            return;
        if (e.m_avatarData) {
            e.m_avatarData->m_skinColor = kHiddenSkinColor;
            if (!write)
                e.m_avatarData->m_clothing = slots;
        }
        // Records before version 4 have no special words, even where a slot holds one of the
        // special items.
        if (version >= 4 && std::any_of(slots.begin(), slots.end(), IsSpecialClothingItem))
            SpecialWords();
    }

    // Clothing block A: skin colour, slots 4, 0 and 7, the special words when one of those holds a
    // special item, and the role skin.
    void ClothingBlockA()
    {
        // Takes the place of missing avatar data: a write then stores default values, and a read
        // still consumes every byte of the block and drops the result.
        AvatarData none;
        AvatarData& data = e.m_avatarData ? *e.m_avatarData : none;
        uint32_t skin = data.m_skinColor;
        // The stored order is slot 4, then 0, then 7, and the assignments after the read must
        // match it. The values go through locals so that a failed read changes nothing.
        std::array<uint16_t, 3> slots{data.m_clothing[4], data.m_clothing[0], data.m_clothing[7]};
        f.Value(skin);
        for (uint16_t& slot : slots)
            f.Value(slot);
        if (!f.Ok())
            return;
        if (!write) {
            data.m_skinColor = skin;
            data.m_clothing[4] = slots[0];
            data.m_clothing[0] = slots[1];
            data.m_clothing[7] = slots[2];
        }
        // Only the three slots of this block count here; a special item in slot 3, say, brings no
        // words, whereas block B looks at all nine.
        if (version >= 4 && std::any_of(slots.begin(), slots.end(), IsSpecialClothingItem))
            SpecialWords();
        if (version > 8) {
            uint32_t roleSkin = data.m_roleSkin;
            f.Value(roleSkin);
            if (!write && f.Ok())
                data.m_roleSkin = roleSkin;
        }
    }

    // Last tick and owner in both forms, seconds and value in the full form only. A full read also
    // sets two tile flags from what it read, so the tile is changed along with its extra.
    void Type24()
    {
        uint32_t first = e.m_lastTick;
        // The client is sent 0 while the seconds are below the negated owner: with owner -5, 3
        // seconds send 0 and 5 seconds send the real tick. The 64-bit sums keep the negation of
        // the lowest int from overflowing. m_lastTick itself is untouched by a write.
        if (write && !full && e.m_owner < 0 && int64_t{e.m_seconds} < -int64_t{e.m_owner})
            first = 0;
        f.Value(first);
        if (!write && f.Ok())
            e.m_lastTick = first;
        f.Value(e.m_owner);
        if (!full)
            return;
        f.Value(e.m_seconds);
        f.Value(e.m_value);
        if (write || !f.Ok())
            return;
        // Each flag is cleared as well as set, so that a flag left from the tile's earlier state
        // cannot contradict the fields just read.
        if (e.m_seconds != 0)
            tile.SetFlags(TILEFLAG_ON);
        else
            tile.ClearFlags(TILEFLAG_ON);
        if (e.m_value > 0)
            tile.SetFlags(TILEFLAG_BIT512);
        else
            tile.ClearFlags(TILEFLAG_BIT512);
    }

    // The record is made on demand in both directions, so an extra without one is written with
    // four zeros and owns a record afterwards.
    void Silkworm()
    {
        f.Value(e.m_flags);
        f.Text(e.m_name);
        f.Value(e.m_seconds);
        f.Value(e.m_value);
        f.Value(e.m_owner);
        f.Value(e.m_byteValue);
        if (!e.m_silkworm)
            e.m_silkworm = std::make_unique<SilkwormRecord>();
        f.Value(e.m_silkworm->m_food);
        f.Value(e.m_silkworm->m_water);
        f.Value(e.m_silkworm->m_colour);
        f.Value(e.m_silkworm->m_illness);
    }

    // The count stands before m_seconds and the values after it, which is why this calls
    // ListValues and not List.
    void BattlePet()
    {
        f.Text(e.m_name);
        uint32_t count = static_cast<uint32_t>(e.m_list.size());
        f.Value(count);
        f.Value(e.m_seconds);
        ListValues(e.m_list, count);
    }

    // The version decides which words follow. In full form, version 18 has m_byteValue and
    // m_word22; version 19 puts words 4, 14 and 17 before m_word22 and words 1 to 3 after it;
    // version 20 adds words 16 and 15. The client form lacks the first group.
    void Type42()
    {
        // Written as 0; on reading, the byte is consumed and its value dropped.
        uint8_t skipped = 0;
        f.Value(skipped);
        if (full) {
            f.Value(e.m_byteValue);
            if (version > 18) {
                f.Value(e.m_word4);
                f.Value(e.m_word14);
                f.Value(e.m_word17);
            }
            if (version > 17)
                f.Value(e.m_word22);
        }
        if (version > 18) {
            f.Value(e.m_word1);
            f.Value(e.m_word2);
            f.Value(e.m_word3);
        }
        if (version > 19) {
            f.Value(e.m_word16);
            f.Value(e.m_word15);
        }
    }

    // The full form has no body at all, so nothing of the oven's state comes back from a full
    // record. The client form gains m_startTime from version 14.
    void Oven()
    {
        if (full)
            return;
        f.Value(e.m_value);
        List(e.m_list);
        f.Value(e.m_seconds);
        if (version >= 14)
            f.Value(e.m_startTime);
    }

    // The stored order differs from the order of the struct's members. The calls here define the
    // format: moving one breaks every record already written.
    void Producer()
    {
        if (!e.m_producer)
            e.m_producer = std::make_unique<ProducerRecord>();
        ProducerRecord& p = *e.m_producer;
        f.Value(p.m_valueC);
        f.Value(p.m_flagA);
        f.Value(p.m_full);
        f.Value(p.m_valueB);
        f.Value(p.m_valueA);
        f.Value(p.m_countdown);
        f.Value(p.m_produced);
        f.Value(p.m_batchID);
        f.Value(p.m_rate);
        f.Value(p.m_capacity);
        f.Value(p.m_paused);
    }

    // Shared by types 62 and 71. The record is made when absent, so a write without one stores
    // SlotRecord's defaults, in which m_byteA is 1.
    void SlotFields()
    {
        if (!e.m_slot)
            e.m_slot = std::make_unique<SlotRecord>();
        f.Value(e.m_slot->m_itemID);
        f.Value(e.m_slot->m_amount);
        f.Value(e.m_slot->m_byteA);
        f.Value(e.m_slot->m_byteB);
    }

    void Slot()
    {
        SlotFields();
        if (full)
            return;
        // The client's value is derived from the stored item and also kept in the extra: item 6946
        // gives 1500, 6954 gives 3000, an empty slot 0 and an item not listed 5000. A client read
        // takes the value as sent.
        if (write) {
            switch (e.m_slot->m_itemID) {
            case 0: e.m_value = 0; break;
            case 6946: case 6948: e.m_value = 1500; break;
            case 6954: e.m_value = 3000; break;
            default: e.m_value = 5000; break;
            }
        }
        f.Value(e.m_value);
    }

    // Each entry takes at least 15 bytes: a count beyond what is left refuses the record.
    void RobotEntries()
    {
        // Three 4-byte words and the flag byte make 13; an empty text adds its 2-byte length. With
        // 30 bytes left, a count of 3 is therefore refused.
        constexpr int64_t kMinEntryBytes = 15;
        uint32_t count = static_cast<uint32_t>(e.m_entries.size());
        f.Value(count);
        if (!f.CountFits(count, kMinEntryBytes))
            return;
        // Fresh entries replace the old list, so no text or value of an earlier command remains.
        if (!write)
            e.m_entries.assign(count, TileExtraEntry{});
        for (TileExtraEntry& entry : e.m_entries) {
            f.Value(entry.m_valueC);
            f.Value(entry.m_flag);
            f.Value(entry.m_valueA);
            f.Value(entry.m_valueB);
            f.Text(entry.m_text);
        }
        f.Value(e.m_lastTick);
        f.Value(e.m_value);
    }

    // Also the opening part of type 71, so a field added here shifts that type's bytes too.
    void Type69()
    {
        f.Value(e.m_word14);
        f.Value(e.m_word15);
        f.Value(e.m_value);
        if (version >= 8)
            f.Value(e.m_word17);
    }

    // Each parameter block moves its own fields through the same mover, in array order. The record
    // is made first because a read needs somewhere to put them.
    void NpcSpawner()
    {
        if (!e.m_npcRecord)
            e.m_npcRecord = std::make_unique<PveNpc>();
        for (PveNpcParams& block : e.m_npcRecord->params)
            block.Serialize(f);
    }

    // The body of the type, one case per row of the format's table.
    void Body()
    {
        // The order of calls within a case is the order of the bytes, for both directions. Version
        // tests keep old records readable: a field the version lacks is not moved and keeps the
        // value it had.
        switch (e.m_type) {
        case 0: case 5: case 17: case 46: case 65: case 82:
            break;
        case 1: Door(); break;
        case 2: Sign(); break;
        case 3:
            f.Value(e.m_flags);
            f.Value(e.m_owner);
            List(e.m_list);
            if (version >= 12)
                f.Value(e.m_word21);
            if (version >= 13)
                f.Value(e.m_word22);
            break;
        case 4:
            f.Value(e.m_seconds);
            f.Value(e.m_byteValue);
            break;
        // Client writes of these types do not get here, as WriteClientSubstitute has already sent
        // them as signs. The last tick is not stored and is zeroed in both directions.
        case 6: case 7: case 12: case 13:
            f.Text(e.m_name);
            f.Text(e.m_text);
            f.Text(e.m_text2);
            f.Value(e.m_flags);
            e.m_lastTick = 0;
            break;
        case 8: case 16:
            f.Value(e.m_byteValue);
            break;
        case 9: {
            f.Value(e.m_seconds);
            // The shown item decides whether m_value exists: 5318 has it in every version, 10656
            // from version 17. The tile's items must therefore be in place before its extra is
            // read.
            const uint16_t shown = tile.GetVisibleForeground();
            if (shown == 5318 || (shown == 10656 && version > 16))
                f.Value(e.m_value);
            break;
        }
        case 10:
            f.Value(e.m_owner);
            f.Value(e.m_byteValue);
            break;
        case 11:
            f.Value(e.m_owner);
            f.Text(e.m_text);
            break;
        case 14:
            f.Text(e.m_text);
            f.Value(e.m_flags);
            f.Value(e.m_lastTick);
            ClothingBlockB();
            break;
        case 15: case 27: case 38: case 39: case 50: case 57:
            f.Value(e.m_seconds);
            break;
        case 18: case 26:
            f.Value(e.m_flags);
            f.Value(e.m_seconds);
            break;
        case 19: {
            std::array<uint16_t, kClothingSlotCount> slots{};
            ClothingSlots(slots);
            // The slots are read even without avatar data to keep the offset right. The tick is
            // not in the record, so a good read starts it at the present one.
            if (!write && f.Ok()) {
                if (e.m_avatarData)
                    e.m_avatarData->m_clothing = slots;
                e.m_lastTick = GetWorldTick();
            }
            break;
        }
        case 20:
            f.Text(e.m_name);
            if (full)
                List(e.m_list);
            break;
        case 21:
            f.Text(e.m_name);
            // The owner is not part of this record; zeroing it keeps a value from earlier use out
            // of the extra.
            if (!write)
                e.m_owner = 0;
            f.Value(e.m_seconds);
            f.Value(e.m_byteValue);
            break;
        case 22:
            if (!write)
                e.m_owner = 0;
            break;
        case 23:
            f.Value(e.m_owner);
            e.m_lastTick = 0;
            break;
        case 24: Type24(); break;
        case 25:
            f.Value(e.m_flags);
            List(e.m_list);
            break;
        case 28:
            f.Value(e.m_flags);
            f.Value(e.m_seconds);
            f.Value(e.m_byteValue);
            break;
        case 29:
            // Nothing is stored for this type: each read starts it again at the present tick with
            // m_seconds at 600.
            if (!write) {
                e.m_lastTick = GetWorldTick();
                e.m_seconds = 600;
            }
            break;
        case 30:
            f.Value(e.m_byteValue);
            f.Value(e.m_owner);
            break;
        case 31: Silkworm(); break;
        case 32: List(e.m_list); break;
        case 33:
            // The client form has the name only under item 3394, so reader and writer must agree
            // on the shown item or the following bytes are misread.
            if (full || tile.GetVisibleForeground() == 3394)
                f.Text(e.m_name);
            break;
        case 34:
            if (full) {
                f.Value(e.m_seconds);
                f.Value(e.m_value);
            }
            break;
        case 35:
            f.Value(e.m_value);
            f.Text(e.m_name);
            break;
        case 36:
            f.Text(e.m_name);
            f.Value(e.m_value);
            f.Value(e.m_lastTick);
            f.Value(e.m_seconds);
            break;
        case 37: BattlePet(); break;
        case 40: case 41: case 73: case 78: case 79:
            f.Value(e.m_value);
            break;
        case 42: Type42(); break;
        case 43:
            f.Value(e.m_value);
            f.Value(e.m_owner);
            f.Value(e.m_lastTick);
            f.Value(e.m_seconds);
            break;
        case 44:
            f.Value(e.m_flags);
            f.Value(e.m_owner);
            List(e.m_list);
            break;
        case 45:
            if (full) {
                f.Text(e.m_name);
                f.Value(e.m_lastTick);
                f.Value(e.m_value);
                f.Value(e.m_seconds);
                f.Value(e.m_owner);
                f.Value(e.m_flags);
            }
            if (!write)
                e.m_byteValue = 0;
            break;
        case 47:
            f.Text(e.m_name);
            f.Value(e.m_value);
            f.Value(e.m_byteValue);
            break;
        case 48:
            f.Text(e.m_name);
            f.Value(e.m_value);
            f.Value(e.m_seconds);
            f.Value(e.m_lastTick);
            ClothingBlockA();
            break;
        case 49:
            f.Value(e.m_value);
            f.Value(e.m_owner);
            f.Value(e.m_flags);
            break;
        case 51:
            if (full)
                List(e.m_list);
            break;
        case 52:
            if (full) {
                f.Value(e.m_flags);
                f.Value(e.m_byteValue);
                f.Value(e.m_value);
            }
            // The bounds hold after every call, even in the client form, which moves none of these
            // fields: a byte of 0 becomes 2, a value of 300 becomes 250.
            e.m_byteValue = std::clamp<uint8_t>(e.m_byteValue, 2, 20);
            e.m_value = std::clamp(e.m_value, 10, 250);
            break;
        case 53:
            if (!full) {
                f.Value(e.m_value);
                f.Value(e.m_owner);
            }
            break;
        case 54:
            f.Text(e.m_name);
            e.m_lastTick = 0;
            break;
        case 55: Oven(); break;
        case 56:
            f.Text(e.m_text);
            f.Value(e.m_value);
            break;
        case 58:
            if (full) {
                f.Value(e.m_byteValue);
                f.Value(e.m_value);
                f.Text(e.m_name);
            }
            break;
        case 59:
            if (full) {
                f.Text(e.m_text);
                f.Text(e.m_name);
                f.Value(e.m_flags);
            }
            break;
        case 60:
            f.Value(e.m_value);
            f.Value(e.m_byteValue2);
            break;
        case 61: Producer(); break;
        case 62: Slot(); break;
        case 63: RobotEntries(); break;
        case 64: f.Text(e.m_text); break;
        case 66: f.Value(e.m_flags); break;
        case 67:
            f.Value(e.m_value);
            List(e.m_list);
            break;
        case 68:
            f.Value(e.m_value);
            f.Text(e.m_text2);
            f.Text(e.m_name);
            List(e.m_list);
            break;
        case 69: case 70: Type69(); break;
        // The type 69 fields come first, then the slot, then two fields of its own; the SlotRecord
        // is the same one type 62 uses.
        case 71:
            Type69();
            SlotFields();
            f.Value(e.m_owner);
            f.Value(e.m_word16);
            break;
        case 72:
            f.Value(e.m_word18);
            f.Value(e.m_word19);
            f.Value(e.m_word20);
            break;
        case 74:
            if (full) {
                f.Text(e.m_name);
                f.Text(e.m_text);
                f.Text(e.m_text2);
            }
            e.m_lastTick = 0;
            break;
        case 75:
            f.Value(e.m_value);
            f.Text(e.m_text2);
            break;
        case 76: NpcSpawner(); break;
        case 77:
            f.Value(e.m_owner);
            List(e.m_list);
            break;
        case 80:
            f.Value(e.m_value);
            f.Value(e.m_word15);
            break;
        case 81:
            f.Value(e.m_owner);
            f.Value(e.m_value);
            break;
        default:
            // Above the known types: logged by the caller, no body.
            break;
        }
    }

    // Chosen by the shown item before the type, and the first match wins: an item with the 0x200
    // flag gets that trailer even if the extra is of type 42. Without item data there is no
    // trailer.
    void Trailer()
    {
        const ItemInfo* item = GetTileItem(tile.GetVisibleForeground());
        if (item == nullptr)
            return;
        if ((item->flags2 & 0x200) != 0) {
            // Item 5814 goes without the flags; its trailer is the four words alone.
            if (item->id != 5814)
                f.Value(e.m_flags);
            f.Value(e.m_word1);
            f.Value(e.m_word2);
            f.Value(e.m_word3);
            f.Value(e.m_word4);
        } else if (item->id == 6546 && version > 4) {
            // The words are not in numeric order: 7 comes before 6, and 10 before 8. A full record
            // of version 12 adds m_startTime; one of version 15 adds m_word13 as well.
            f.Value(e.m_word5);
            f.Value(e.m_word7);
            f.Value(e.m_word6);
            f.Value(e.m_word10);
            f.Value(e.m_word8);
            f.Value(e.m_word9);
            if (full && version > 10)
                f.Value(e.m_startTime);
            if (version > 14)
                f.Value(e.m_word13);
        } else if (e.m_type == 42 && version > 10) {
            if (full)
                f.Value(e.m_startTime);
        }
    }

    // The client form carries some kinds as others; those records end with no trailer.
    bool WriteClientSubstitute()
    {
        switch (e.m_type) {
        case 6: case 7: case 12: case 13: {
            // Laid out like Sign: type byte, text, owner. m_name and m_text2 are not sent, and
            // m_type keeps its real value because only a local is written.
            uint8_t type = kExtraSign;
            f.Value(type);
            f.Text(e.m_text);
            f.Value(e.m_owner);
            e.m_lastTick = 0;
            return true;
        }
        case 64: {
            // Sent as type 56, whose body in Body() is the same text and value.
            uint8_t type = 56;
            f.Value(type);
            f.Text(e.m_text);
            f.Value(e.m_value);
            return true;
        }
        default:
            return false;
        }
    }

    FieldMover& f;
    TileExtra& e;
    Tile& tile;
    const bool full;
    const uint16_t version;
    const bool write;
};

}  // namespace

// Moves one whole record: type, body, trailer. False means some move failed; fields moved before
// the failure keep what was read, so the caller should not use a refused extra.
bool TileExtra::Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write, const World* world, uint8_t form,
                          Tile& tile, uint16_t version)
{
    UpdateTime(0);
    FieldMover f(buffer, bufferSize, offset, write);
    ExtraMover mover(f, *this, tile, form, version);
    // Only client writes are substituted. The replacement brings its own type byte, so it must be
    // tried before m_type is written.
    if (write && form == kFormClient && mover.WriteClientSubstitute())
        return f.Ok();

    f.Value(m_type);
    // Without a type byte there is nothing to choose a body by.
    if (!f.Ok())
        return false;
    // An unknown type is only logged: it gets no body, the trailer is still moved, and the call
    // can succeed.
    if (m_type > kMaxExtraType)
        LogMessage("Bad type of %d detected in tileextra. WorldName: %s", m_type,
                   world != nullptr ? ServerTextForLog(world->m_name).c_str() : "");
    // The trailer has no marker of its own; its place is wherever the body ends, so the body must
    // go first.
    mover.Body();
    mover.Trailer();
    return f.Ok();
}
