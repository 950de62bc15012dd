// What the sweeps of the numbers from outside share: the ends of each type's range that every numeric
// field is put to in turn (TypeEnds.h), a binary record's fields as its own serialise function lists
// them while it measures the record (FieldMover's visitor), those bytes put into a record, and the
// client's state that no value from outside may make unusable.
#pragma once

#include "engine/util/FieldMover.h"
#include "tests/support/game/OutsideNumberReaders.h"
#include "tests/support/game/ShownFigures.h"
#include "tests/support/game/TypeEnds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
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

// What the player had before a value was sent, which no value from outside may take away: the game
// logic, the local player in a world (with the HUD over it), and the game clock's tick then; the
// longest time a timer kept then (NumberSweepFigures.h) and the figures the player read
// (ShownFigures.h).
struct ClientBaseline {
    bool logic = false;
    bool localPlayer = false;
    uint32_t gameTick = 0;
    double longestTimeKept = 0.0;
    ShownFigures figures;
};
ClientBaseline TakeClientBaseline(GameLogicComponent* logic);

// What a sweep checks after each value, beside the ping, the whole tree and the figures
// (NumberSweepFigures.h): the game logic and the local player are there where they were before, the
// game clock has moved on since, the local player, the world's NPCs and the camera stand at finite
// places, a PvE NPC goes for a place inside its world, and the zoom is a finite number above 0.
::testing::AssertionResult ClientStateIsUsable(GameLogicComponent* logic, const ClientBaseline& before);

// The player's walk to one side, pressed on the keys it is bound to before a frame and let go after
// it, in `first` and, unless the first took it, in `second` (the sweep walks right and left by turns,
// so the player stays about where it stood): whether the local player then holds the walk, or the
// game gave the press what it gives instead while the player stands (a modal screen over the world,
// the pet battle the player fights, the server's freeze). Both frames run; nothing to take without a
// player or a bound key.
::testing::AssertionResult WalkKeyTaken(const std::function<GameLogicComponent*()>& logicNow,
                                        const std::function<void()>& first, const std::function<void()>& second,
                                        bool right);

// The note a sanitizer's report of a stopped process prints: the field and value a sweep sends now,
// empty between a sweep's values (so a crash elsewhere names no earlier test's input).
const std::string& SweptInputNow();

// A value as a sweep puts it into a text: the image's integer in decimal, or its float as the
// stream writes it ("nan", "inf", "1e+30", "-0").
std::string SweptText(FieldKind kind, const std::vector<uint8_t>& image);
int64_t SweptInteger(FieldKind kind, const std::vector<uint8_t>& image);
float SweptFloat(const std::vector<uint8_t>& image);

// One sweep through a client fixture: each field at each image of its kind, sent by the caller and
// followed by two frames with the walk key pressed, the second, where the value has reached its
// function, drawn; after each value the client is usable where it
// was before (ClientStateIsUsable), its tree is whole with the HUD of a world where one stood, every
// figure the value reaches lies in its kind's range (NumberSweepFigures.h), the figures the player
// reads are as seen (ShownFigures.h) and the walk key was taken. Then the value's later frames run,
// long enough for what breaks a few frames on (a timer that stands, an angle that drifts, a size
// that grows from frame to frame) to show: over them the game clock moves on, a countdown moves with
// it, and the checks hold again, so a value that breaks later is named itself, not the one after it. After every value in
// the optimised build, and every few under the address sanitizer (where a frame costs many times as
// much), the ping is answered. Counts the fields it swept.
class FieldSweep {
public:
    // Values between pings: the optimised build asks after each one.
    static constexpr size_t kValuesPerPing = 1;
    static constexpr size_t kSanitizedValuesPerPing = 6;
    // The frames each value is followed by beyond the two of the walk: some 100 ms of the game, half
    // as many under the address sanitizer, where each costs several times as much.
    static constexpr int kLaterFrames = 6;
    static constexpr int kSanitizedLaterFrames = 3;
    // The frames within which what the server or the player ended (a freeze, a modal screen) must
    // give the walk back: a screen's closing fade and a second.
    static constexpr int kExcuseEndFrames = 90;

    struct Client {
        std::function<void()> frame;
        std::function<bool()> answersPing;
        // The whole tree, with the HUD of a world in it when `inWorld`.
        std::function<::testing::AssertionResult(bool inWorld)> treeIsWhole;
        std::function<GameLogicComponent*()> logic;
        // Values between pings; 0 for the build's own (above).
        size_t valuesPerPing = 0;
        // A frame the game runs but does not draw, for a value's first frame (its message reaches its
        // function in the second, which is drawn) and its later frames: a drawing costs twice the
        // rest of a value's checks; null for `frame`.
        std::function<void()> undrawnFrame;
    };

    explicit FieldSweep(Client client) : m_client(std::move(client)) {}

    ::testing::AssertionResult Sweep(const std::string& what, FieldKind kind,
                                     const std::function<void(const std::vector<uint8_t>&)>& send);
    // One value that is no number of its field's kind (a text where a number belongs), sent once.
    ::testing::AssertionResult SweepOther(const std::string& what, const std::function<void()>& send);
    // The last ping; false when the client no longer answers.
    ::testing::AssertionResult Finish();
    // What the server or the player ended (`what`: the server's freeze taken back, a dialog closed)
    // gives the walk back within kExcuseEndFrames: the walk pressed until the local player holds it
    // with nothing to excuse a refusal. Nothing to ask without a local player.
    ::testing::AssertionResult WalkComesBack(const std::string& what);
    size_t Count() const { return m_count; }
    // Whether the values sent next take the player out of the world by design (a call that opens the
    // world select menu): then neither the local player nor the HUD of a world is asked after them.
    void SetWorldMayBeLeft(bool mayBeLeft) { m_worldMayBeLeft = mayBeLeft; }
    // A figure of the values sent next that only their sweep knows (what a reader keeps of a
    // number, as the sender meant it), checked after each of them with the number sent; none for
    // null.
    void SetValueCheck(std::function<::testing::AssertionResult(double sent)> check) { m_valueCheck = std::move(check); }
    // The figures the values sent next may change (ShownFigures.h); none for null.
    void SetConcerned(FigureConcerned concerned) { m_concerned = std::move(concerned); }
    // Values sent so far, and pings answered after them.
    size_t Values() const { return m_values; }
    size_t Pings() const { return m_pings; }
    // Whether the sweep heard `reader` read numbers (OutsideNumberReaders.h) and every key it heard it
    // read is among those `swept`: the fields the sweep put at the ends of their types, taken from the
    // texts it sent. Fails naming the keys never swept.
    ::testing::AssertionResult EveryKeyHeardSwept(const std::string& reader, const std::set<std::string>& swept) const;

private:
    // Sends one value (`sent` its number) and checks what the player then has, and that every
    // reader heard reading a number has its row.
    ::testing::AssertionResult SendAndCheck(const std::function<void()>& send, double sent);
    ::testing::AssertionResult SendAndCheckWhatTheValueLeft(const std::function<void()>& send, double sent);
    // What holds after a value's frames, from `before` the value.
    ::testing::AssertionResult ValueChecks(const ClientBaseline& before, double sent);
    // The value's later frames and the checks over them.
    ::testing::AssertionResult LaterFramesChecks(const ClientBaseline& before, double sent);
    size_t ValuesPerPing() const;
    const std::function<void()>& UndrawnFrame() const;

    Client m_client;
    size_t m_count = 0;
    size_t m_values = 0;
    size_t m_pings = 0;
    size_t m_sincePing = 0;
    bool m_walkRight = true;
    bool m_worldMayBeLeft = false;
    std::function<::testing::AssertionResult(double sent)> m_valueCheck;
    FigureConcerned m_concerned;
    // The keys each reader was heard to read over the sweep (OutsideNumberReaders.h).
    KeysHeard m_keysHeard;
};

}  // namespace testsupport
