// What the sweeps of the numbers from outside share: the ends of each type's range that every numeric
// field is put to in turn (TypeEnds.h), a binary record's fields as its own serialise function lists
// them while it measures the record (FieldMover's visitor), those bytes put into a record, and the
// client's state that no value from outside may make unusable.
#pragma once

#include "engine/util/FieldMover.h"
#include "tests/support/game/TypeEnds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class GameLogicComponent;
struct ZezuUpdatePacket;

namespace testsupport {

// The fields `measure` visits: it measures one or more records (a serialise function writing without
// a buffer), and each numeric field each record moves is listed, with its offset as the record counts.
std::vector<VisitedField> VisitFields(const std::function<void()>& measure);
// A record as its serialise function writes it, and the numeric fields it lists as it measures it.
struct WrittenRecord {
    std::vector<VisitedField> fields;
    std::vector<uint8_t> bytes;
};
// `serialize(buffer, size, offset)` writes the record at the offset (with a null buffer it measures).
WrittenRecord WriteRecord(const std::function<bool(uint8_t*, int, int*)>& serialize);
// A message with the usual serialise function (buffer, size, offset, write), written.
template <typename Message>
WrittenRecord WriteMessage(Message message)
{
    return WriteRecord([&](uint8_t* buffer, int size, int* offset) { return message.Serialize(buffer, size, offset, true); });
}
// `record` announces `extra` as its extra data.
void CarryExtra(ZezuUpdatePacket& record, const std::vector<uint8_t>& extra);
// The fields with at most `perPlace` of each statement: a list of records (a world's tiles) visits
// every record's fields by the same statements.
std::vector<VisitedField> FirstOfEachPlace(const std::vector<VisitedField>& fields, size_t perPlace);
// The distinct byte images a field of `kind` takes in a sweep (TypeEnds.h).
inline std::vector<std::vector<uint8_t>> SweptBytes(FieldKind kind) { return TypeEndImages(kind); }
// The bytes of a sweep's value as text, for a failure's message.
std::string DescribeSweptBytes(FieldKind kind, const std::vector<uint8_t>& bytes);
// "PetBattleStart.cpp:23 i32 at +14".
std::string DescribeField(const VisitedField& field);
// `value` written over `bytes` from `offset`.
void PutBytes(std::vector<uint8_t>& bytes, size_t offset, const std::vector<uint8_t>& value);

// What a sweep checks after each field, beside the ping and the whole tree: the local player (when
// there is one), the world's NPCs and the camera stand at finite places, and the zoom is a finite
// number above 0.
::testing::AssertionResult ClientStateIsUsable(GameLogicComponent* logic);

// A value as a sweep puts it into a text: the image's integer in decimal, or its float as the
// stream writes it ("nan", "inf", "1e+30", "-0").
std::string SweptText(FieldKind kind, const std::vector<uint8_t>& image);
int64_t SweptInteger(FieldKind kind, const std::vector<uint8_t>& image);
float SweptFloat(const std::vector<uint8_t>& image);

// One sweep through a client fixture: each field at each image of its kind, sent by the caller, with
// a drawn frame and the check of a usable client after each, then the checks of the field: the ping
// answered (after every field in the optimised build; under the address sanitizer, where a frame
// costs many times as much, after the last field only) and the entity tree whole. Counts the fields
// it swept.
class FieldSweep {
public:
    struct Client {
        std::function<void()> frame;
        std::function<bool()> answersPing;
        std::function<::testing::AssertionResult()> treeIsWhole;
        std::function<GameLogicComponent*()> logic;
    };

    explicit FieldSweep(Client client) : m_client(std::move(client)) {}

    ::testing::AssertionResult Sweep(const std::string& what, FieldKind kind,
                                     const std::function<void(const std::vector<uint8_t>&)>& send);
    // One value that is no number of its field's kind (a text where a number belongs), sent once.
    ::testing::AssertionResult SweepOther(const std::string& what, const std::function<void()>& send);
    // The last ping; false when the client no longer answers.
    ::testing::AssertionResult Finish();
    size_t Count() const { return m_count; }

private:
    ::testing::AssertionResult CheckAfter(const std::string& what);

    Client m_client;
    size_t m_count = 0;
};

}  // namespace testsupport
