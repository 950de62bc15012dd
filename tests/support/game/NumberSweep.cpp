// The sweeps' shared parts; see NumberSweep.h.
#include "tests/support/game/NumberSweep.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantDB.h"
#include "engine/input/HotkeyWrapper.h"
#include "engine/input/KeyBindingTable.h"
#include "engine/input/KeyTranslation.h"
#include "source/avatar/NetAvatar.h"
#include "source/avatar/NetAvatarRules.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/items/PetBattle.h"
#include "source/items/PetBattleList.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/WorldCamera.h"
#include "source/world/PveNpc.h"
#include "source/world/PveNpcManager.h"
#include "source/world/World.h"
#include "source/world/WorldNpcList.h"
#include "source/world/WorldRenderer.h"
#include "tests/support/SanitizedTurn.h"
#include "tests/support/game/NumberSweepFigures.h"
#include "tests/support/game/OutsideNumberReaders.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
// Defined only when the compiler reports the address sanitizer. The two tests are nested because a
// preprocessor without __has_feature could not parse the inner condition, even behind a failed
// defined().
#define BRAMBLIA_SWEEP_DEATH_CALLBACK 1
#endif
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <sstream>
#include <utility>

namespace testsupport {

namespace {

// Keeps a copy of each visited field in the order of the visits, so the list outlives the
// measuring that produced it.
class ListingVisitor : public FieldVisitor {
public:
    void Visit(const VisitedField& field) override { fields.push_back(field); }

    std::vector<VisitedField> fields;
};

const char* KindName(FieldKind kind)
{
    // There is no default label, so a compiler that warns of unhandled enumerators can point here
    // when a kind is added. A value outside the enumeration falls through to the "?" below.
    switch (kind) {
    case FieldKind::kI8: return "i8";
    case FieldKind::kU8: return "u8";
    case FieldKind::kI16: return "i16";
    case FieldKind::kU16: return "u16";
    case FieldKind::kI32: return "i32";
    case FieldKind::kU32: return "u32";
    case FieldKind::kI64: return "i64";
    case FieldKind::kU64: return "u64";
    case FieldKind::kF32: return "f32";
    case FieldKind::kF64: return "f64";
    case FieldKind::kTextLength: return "text length";
    }
    return "?";
}

// The field and value a sweep sends now, for the report of a sanitizer that stops the process.
std::string& SweptNow()
{
    // The death callback takes no arguments, so the note has to live where a plain function can
    // reach it. An empty string means that no value is being sent.
    static std::string now;
    return now;
}

#ifdef BRAMBLIA_SWEEP_DEATH_CALLBACK
void ReportSweptNow()
{
    if (!SweptNow().empty())
        std::fprintf(stderr, "The sweep was sending: %s\n", SweptNow().c_str());
}
#endif

void NoteSweptNow(const std::string& note)
{
#ifdef BRAMBLIA_SWEEP_DEATH_CALLBACK
    // The static's initialiser registers the callback once, on the first note; later calls only
    // replace the text.
    static const bool installed = [] {
        __sanitizer_set_death_callback(&ReportSweptNow);
        return true;
    }();
    (void)installed;
#endif
    SweptNow() = note;
}

// The note of the value being sent, for as long as it is sent and checked.
class SweptNowNote {
public:
    explicit SweptNowNote(const std::string& note) { NoteSweptNow(note); }
    // Clearing in the destructor covers the early returns of a failed check too. It empties the
    // note instead of restoring an earlier one, so notes must not be nested.
    ~SweptNowNote() { SweptNow().clear(); }
    // A copy's destructor would clear the shared note while the original's value was still being
    // checked.
    SweptNowNote(const SweptNowNote&) = delete;
    SweptNowNote& operator=(const SweptNowNote&) = delete;
};

double SentNumber(FieldKind kind, const std::vector<uint8_t>& image)
{
    // A text's length moves every number after it onto other bytes: any of them may come.
    if (kind == FieldKind::kTextLength)
        return std::numeric_limits<double>::infinity();
    if (kind == FieldKind::kF32 || kind == FieldKind::kF64)
        return SweptFloat(image);
    // A double holds integers exactly only up to 2^53, so the largest i64, 9223372036854775807, is
    // handed to the checks as 9223372036854775808.
    return static_cast<double>(SweptInteger(kind, image));
}

uint32_t GameTickNow()
{
    // Without an app each reading is 0, and ClientStateIsUsable takes two equal readings for a
    // clock that stands.
    BaseApp* app = GetBaseApp();
    return app ? app->GetTick(TIMER_GAME) : 0;
}

// The key table's ids of the walks to the left and to the right.
constexpr int32_t kMoveLeftHotkey = 2;
constexpr int32_t kMoveRightHotkey = 3;

// The keys the player's walk to one side is bound to now (a saved binding may have moved either),
// as the keyboard delivers them; a key the input event's number cannot carry is left out.
std::vector<uint32_t> WalkKeys(bool right)
{
    std::vector<uint32_t> keys;
    const std::shared_ptr<HotkeyWrapper> hotkey = GetHotkey(right ? kMoveRightHotkey : kMoveLeftHotkey);
    if (!hotkey)
        return keys;
    for (const uint32_t bound : {hotkey->GetPrimaryKey(), hotkey->GetSecondaryKey()}) {
        // A translated key of 0 is dropped below, so an unused second binding adds no press.
        const uint32_t key = TranslateVirtualKey(bound);
        // The input event carries its key as a float, which holds every whole number only up to
        // 2^24: 16777217 becomes 16777216 and fails the comparison after the round trip.
        const float carried = static_cast<float>(key);
        // The bound has to be tested before the cast back. A key of 4294967295 rounds up to
        // 4294967296.0f, and converting that to uint32_t is undefined.
        if (key != 0 && carried < 4294967296.0f && static_cast<uint32_t>(carried) == key)
            keys.push_back(key);
    }
    return keys;
}

void SendWalkKeys(const std::vector<uint32_t>& keys, bool down)
{
    MessageManager* messages = GetMessageManager();
    if (!messages)
        return;
    for (const uint32_t key : keys)
        messages->SendInputEvent(MESSAGE_TYPE_GUI_CHAR_RAW, static_cast<float>(key), down ? 1.0f : 0.0f, 0, TIMER_SYSTEM);
}

// What the game gives a walk press instead of the walk while the local player stands: a modal screen
// over the world, the pet battle the player fights, the server's freeze; empty when the walk is due.
std::string WalkExcuse(GameLogicComponent* logic, bool keyBound)
{
    // The order of the tests decides which excuse is reported, and each later test relies on the
    // local player found here.
    NetAvatar* local = logic ? logic->GetLocalPlayer() : nullptr;
    if (!local)
        return "no local player";
    if (!keyBound)
        return "no key bound";
    if (GetScreensOverWorld().IsModalOpen()) {
        std::string standing;
        for (const std::string& name : GetScreensOverWorld().StandingNames())
            standing += (standing.empty() ? "" : ", ") + name;
        return "a modal screen: " + standing;
    }
    // This branch returns whether or not the battle runs, so a player tied to a battle that is
    // missing or inactive gets no excuse even when also frozen. WalkKeyTaken relies on that empty
    // answer to report the battle by its number.
    if (local->m_petBattleID >= 0) {
        const PetBattle* battle = FindPetBattle(local->m_petBattleID);
        return battle && battle->IsActive() ? "a pet battle" : "";
    }
    // Either sign of a freeze is enough: the state's own field or the input bit among the state
    // flags.
    if (local->m_freezeState != 0 || (local->m_stateFlags & NetAvatarRules::kStateFrozenInput) != 0)
        return "frozen";
    return "";
}

}  // namespace

std::vector<VisitedField> VisitFields(const std::function<void()>& measure)
{
    ListingVisitor visitor;
    // Declared after the visitor, so it is destroyed first and the visitor is still alive for as
    // long as it is installed.
    ScopedFieldVisitor installed(&visitor);
    measure();
    return visitor.fields;
}

WrittenRecord WriteRecord(const std::function<bool(uint8_t*, int, int*)>& serialize)
{
    WrittenRecord written;
    int size = 0;
    // The first pass has a null buffer: it yields the size and, with the visitor installed, the
    // fields. The visitor is gone again before the second pass, so no field is listed twice.
    written.fields = VisitFields([&] { EXPECT_TRUE(serialize(nullptr, 0, &size)) << "the record measured"; });
    written.bytes.resize(static_cast<size_t>(size));
    int offset = 0;
    EXPECT_TRUE(serialize(written.bytes.data(), size, &offset)) << "the record written";
    // The expectations do not stop the function; a record that measures and writes differently is
    // still returned, with the test marked as failed.
    EXPECT_EQ(offset, size) << "the record written in as many bytes as it measured";
    return written;
}

void CarryExtra(ZezuUpdatePacket& record, const std::vector<uint8_t>& extra)
{
    // Only the flag and the length are set here, and the other flags stay. The bytes themselves
    // are not stored, so the caller has to place them behind the record.
    record.flags |= kZezuFlagExtraData;
    record.extraDataLength = static_cast<uint32_t>(extra.size());
}

std::vector<VisitedField> FirstOfEachPlace(const std::vector<VisitedField>& fields, size_t perPlace)
{
    // The key holds the file as a string, so places are compared by the file's text and the line.
    // Fields moved by one source line share one count.
    std::map<std::pair<std::string, int>, size_t> seen;
    std::vector<VisitedField> kept;
    for (const VisitedField& field : fields) {
        // A new key starts at 0 and the count is compared before it grows: with perPlace 2 the
        // first and second visits are kept and the third is dropped. The order of the visits is
        // preserved.
        if (seen[{field.where.file, field.where.line}]++ < perPlace)
            kept.push_back(field);
    }
    return kept;
}

std::string DescribeSweptBytes(FieldKind kind, const std::vector<uint8_t>& bytes)
{
    std::ostringstream out;
    if (kind == FieldKind::kF32) {
        float value = 0.0f;
        std::memcpy(&value, bytes.data(), sizeof(value));
        out << value;
    } else if (kind == FieldKind::kF64) {
        double value = 0.0;
        std::memcpy(&value, bytes.data(), sizeof(value));
        out << value;
    } else {
        uint64_t value = 0;
        // The bytes fill the low end of a zeroed number on a little-endian machine, so an i16 of
        // -1 reads 0xffff, without its sign extended. The minimum keeps a longer image from
        // overrunning the number.
        std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof(value)));
        out << "0x" << std::hex << value;
    }
    return out.str();
}

std::string DescribeField(const VisitedField& field)
{
    std::string file = field.where.file;
    if (const size_t slash = file.rfind('/'); slash != std::string::npos)
        file = file.substr(slash + 1);
    return file + ":" + std::to_string(field.where.line) + " " + KindName(field.kind) + " at +" +
           std::to_string(field.offset);
}

void PutBytes(std::vector<uint8_t>& bytes, size_t offset, const std::vector<uint8_t>& value)
{
    // A value that does not fit whole is not written at all, and the caller is not told: four
    // bytes at offset 6 of an 8-byte record would end at 10, so the record stays as it was.
    if (offset + value.size() <= bytes.size())
        std::copy(value.begin(), value.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

ClientBaseline TakeClientBaseline(GameLogicComponent* logic)
{
    // The values are matched to the members of ClientBaseline by position, so their order has to
    // follow the declaration.
    return {logic != nullptr, logic && logic->GetLocalPlayer(), GameTickNow(), LongestTimeKept(), ReadShownFigures(logic)};
}

::testing::AssertionResult ClientStateIsUsable(GameLogicComponent* logic, const ClientBaseline& before)
{
    // Past this test the logic is known to be there. Its absence is a failure only if it was there
    // before; otherwise nothing is left to check.
    if (!logic)
        return before.logic ? ::testing::AssertionFailure() << "the game logic has gone" : ::testing::AssertionSuccess();
    if (before.localPlayer && !logic->GetLocalPlayer())
        return ::testing::AssertionFailure() << "the local player has gone from the world";
    // Only an equal tick fails, so a counter that wraps still counts as moving. At least one frame
    // has to run between the baseline and this check.
    if (const uint32_t now = GameTickNow(); now == before.gameTick)
        return ::testing::AssertionFailure() << "the game clock stands at " << now;
    const auto finite = [](CL_Vec2<float> v) { return std::isfinite(v.x) && std::isfinite(v.y); };
    if (NetAvatar* local = logic->GetLocalPlayer(); local && !finite(local->m_pos))
        return ::testing::AssertionFailure() << "the local player stands at " << local->m_pos.x << ", "
                                             << local->m_pos.y;
    if (PveNpcManager* pve = logic->GetPveNpcManager()) {
        for (const PveNpc& npc : pve->GetNpcs()) {
            // An NPC may have no world or no map. Then its target has no bounds to be held
            // against, only the test for finite numbers applies, and the size in the message is 0
            // by 0.
            const WorldTileMap* map = npc.m_world ? npc.m_world->GetTileMap() : nullptr;
            const CL_Vec2<float> world = map ? CL_Vec2<float>(static_cast<float>(map->GetWidth() * 32),
                                                              static_cast<float>(map->GetHeight() * 32))
                                             : CL_Vec2<float>(0.0f, 0.0f);
            // Both edges count as inside: a map of 100 by 60 tiles gives 3200 by 1920, and a
            // target at x 3200 passes. Only the target is held to the bounds; the position merely
            // has to be finite.
            const bool inWorld = !map || (npc.m_target.x >= 0.0f && npc.m_target.x <= world.x && npc.m_target.y >= 0.0f &&
                                          npc.m_target.y <= world.y);
            if (!finite(npc.m_pos) || !finite(npc.m_target) || !inWorld)
                return ::testing::AssertionFailure() << "PvE NPC " << npc.m_npcID << " stands at " << npc.m_pos.x << ", "
                                                     << npc.m_pos.y << " for " << npc.m_target.x << ", " << npc.m_target.y
                                                     << " in a world of " << world.x << " by " << world.y;
        }
    }
    for (const WorldNpc& npc : GetWorldNpcList()->GetRecords()) {
        if (!finite(npc.pos) || !finite(npc.target) || !std::isfinite(npc.speed))
            return ::testing::AssertionFailure() << "world NPC " << int{npc.npcID} << " stands at " << npc.pos.x << ", "
                                                 << npc.pos.y << " for " << npc.target.x << ", " << npc.target.y
                                                 << " at the speed " << npc.speed;
    }
    if (WorldRenderer* renderer = logic->GetWorldRenderer()) {
        const WorldCamera& camera = *renderer->GetCamera();
        if (!finite(camera.GetPos()))
            return ::testing::AssertionFailure() << "the camera stands at " << camera.GetPos().x << ", "
                                                 << camera.GetPos().y;
        const CL_Vec2<float> zoom = camera.GetZoom();
        // The test for finite numbers is needed beside the comparisons, since a NaN zoom is not <=
        // 0 and would pass them.
        if (!finite(zoom) || zoom.x <= 0.0f || zoom.y <= 0.0f)
            return ::testing::AssertionFailure() << "the camera's zoom is " << zoom.x << ", " << zoom.y;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult WalkKeyTaken(const std::function<GameLogicComponent*()>& logicNow,
                                        const std::function<void()>& first, const std::function<void()>& second,
                                        bool right)
{
    // A frame reads its input before the server's records, so a press may meet what the value
    // ended in that frame (a battle, a world left); a second press meets what the value left. Both
    // frames run whatever the first press met: a server's message reaches its function in the
    // second frame after it was sent, and the checks after the value must see it handled.
    // Without a local player nothing would take a press, and its messages would wait in the queue for
    // whatever runs frames next: the frames run without one.
    GameLogicComponent* before = logicNow();
    if (!before || !before->GetLocalPlayer()) {
        first();
        second();
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult taken = ::testing::AssertionFailure();
    // The result starts as a failure, so the first round always presses; a failed first press is
    // overwritten by the verdict on the second.
    for (int press = 0; press < 2; ++press) {
        const std::function<void()>& frame = press == 0 ? first : second;
        if (taken) {
            frame();
            continue;
        }
        // The keys are read once for each press and used for the release too, so what goes down
        // comes up again even if the frame changes a binding.
        const std::vector<uint32_t> keys = WalkKeys(right);
        SendWalkKeys(keys, true);
        frame();
        // The release is sent after the frame and waits for a later one, so the held flag read
        // below still shows what the press did.
        SendWalkKeys(keys, false);
        // The logic and the player are fetched anew, because the frame may have replaced or
        // removed them.
        GameLogicComponent* logic = logicNow();
        NetAvatar* local = logic ? logic->GetLocalPlayer() : nullptr;
        const std::string excuse = WalkExcuse(logic, !keys.empty());
        const bool held = local && (right ? local->m_bRightHeld : local->m_bLeftHeld);
        // An excuse counts as a taken walk, and that includes a player who left during the frame
        // and a side with no key bound.
        if (held || !excuse.empty())
            taken = ::testing::AssertionSuccess();
        else if (local && local->m_petBattleID >= 0)
            taken = ::testing::AssertionFailure() << "the player's walk is refused for pet battle "
                                                  << local->m_petBattleID << ", which does not run";
        else
            taken = ::testing::AssertionFailure() << "the player's walk to the " << (right ? "right" : "left")
                                                  << " was not taken";
    }
    return taken;
}

const std::string& SweptInputNow() { return SweptNow(); }

std::string SweptText(FieldKind kind, const std::vector<uint8_t>& image)
{
    if (kind == FieldKind::kF32 || kind == FieldKind::kF64) {
        // The stream's default precision is six digits, so the text may be rounder than the image:
        // 16777216 is written as 1.67772e+07.
        std::ostringstream out;
        out << SweptFloat(image);
        return out.str();
    }
    return std::to_string(SweptInteger(kind, image));
}

int64_t SweptInteger(FieldKind kind, const std::vector<uint8_t>& image)
{
    // Starting from zero leaves the bytes above a short image clear, so on a little-endian machine
    // the low bytes alone decide the number.
    uint64_t bits = 0;
    std::memcpy(&bits, image.data(), std::min(image.size(), sizeof(bits)));
    // The narrowing casts bring the sign back: the bytes ff ff give 65535, which becomes -1 as an
    // i16, while a u16 takes the default and stays 65535.
    switch (kind) {
    case FieldKind::kI8: return static_cast<int8_t>(bits);
    case FieldKind::kI16: return static_cast<int16_t>(bits);
    case FieldKind::kI32: return static_cast<int32_t>(bits);
    case FieldKind::kI64: return static_cast<int64_t>(bits);
    default: return static_cast<int64_t>(bits);
    }
}

float SweptFloat(const std::vector<uint8_t>& image)
{
    // The image's size tells a double from a float, so no kind is needed. The double is narrowed,
    // and callers see it only to a float's precision.
    if (image.size() == sizeof(double)) {
        double value = 0.0;
        std::memcpy(&value, image.data(), sizeof(value));
        return static_cast<float>(value);
    }
    float value = 0.0f;
    std::memcpy(&value, image.data(), std::min(image.size(), sizeof(value)));
    return value;
}

::testing::AssertionResult FieldSweep::Sweep(const std::string& what, FieldKind kind,
                                             const std::function<void(const std::vector<uint8_t>&)>& send)
{
    // Counts the field once, however many images its kind has.
    ++m_count;
    for (const std::vector<uint8_t>& image : SweptBytes(kind)) {
        const std::string value = what + " = " + DescribeSweptBytes(kind, image);
        // The note lives to the end of this round, so a process stopped in the frames or the
        // checks after the send still names this value.
        const SweptNowNote note(value);
        // The first failing image ends the field's sweep; the images after it are not sent.
        if (::testing::AssertionResult checked = SendAndCheck([&] { send(image); }, SentNumber(kind, image)); !checked)
            return ::testing::AssertionFailure() << value << ": " << checked.message();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult FieldSweep::SweepOther(const std::string& what, const std::function<void()>& send)
{
    ++m_count;
    const SweptNowNote note(what);
    // NaN stands for having no number: it compares equal to nothing, so no check can take a figure
    // for the value sent.
    if (::testing::AssertionResult checked = SendAndCheck(send, std::numeric_limits<double>::quiet_NaN()); !checked)
        return ::testing::AssertionFailure() << what << ": " << checked.message();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult FieldSweep::SendAndCheck(const std::function<void()>& send, double sent)
{
    // Has to exist before the send and until the keys are read, since the reads happen in the
    // frames that run in between.
    const OutsideNumberReadsHeard heard;
    const ::testing::AssertionResult checked = SendAndCheckWhatTheValueLeft(send, sent);
    const KeysHeard keys = heard.Keys();
    // The keys are merged before a failed check returns, so the sweep's record also holds what a
    // failing value caused to be read.
    for (const auto& [reader, read] : keys)
        m_keysHeard[reader].insert(read.begin(), read.end());
    // A broken client is reported ahead of a reader without a row.
    if (!checked)
        return checked;
    return EveryReaderHeardHasARow(keys);
}

::testing::AssertionResult FieldSweep::EveryKeyHeardSwept(const std::string& reader, const std::set<std::string>& swept) const
{
    // The namespace is spelled out because the member of the same name hides the free function.
    return testsupport::EveryKeyHeardSwept(m_keysHeard, reader, swept);
}

::testing::AssertionResult FieldSweep::SendAndCheckWhatTheValueLeft(const std::function<void()>& send, double sent)
{
    ClientBaseline before = TakeClientBaseline(m_client.logic());
    // When the world may be left, the requirement is dropped from the baseline itself, so each
    // later check, the one of the tree included, follows it.
    before.localPlayer = before.localPlayer && !m_worldMayBeLeft;
    send();
    const bool right = m_walkRight;
    // Turned before any check can return, so the next value walks the other way even after a
    // failure.
    m_walkRight = !m_walkRight;
    // The value reaches its function in the second frame: that one is drawn.
    const ::testing::AssertionResult walked = WalkKeyTaken(m_client.logic, UndrawnFrame(), m_client.frame, right);
    // Counted before the checks, so a value that fails them is included.
    ++m_values;
    // The client's state is reported ahead of a refused walk, since a lost player or a stopped
    // clock says more than the missing walk does.
    if (::testing::AssertionResult usable = ClientStateIsUsable(m_client.logic(), before); !usable)
        return usable;
    if (!walked)
        return walked;
    if (::testing::AssertionResult checked = ValueChecks(before, sent); !checked)
        return checked;
    if (::testing::AssertionResult later = LaterFramesChecks(before, sent); !later)
        return later;
    // With six values to a ping, five return here and the sixth goes on to ask. A value that
    // failed earlier never reaches this count.
    if (++m_sincePing < ValuesPerPing())
        return ::testing::AssertionSuccess();
    m_sincePing = 0;
    // The clock again from here: a value that stops it in its own frame shows over the ping's.
    ClientBaseline afterValue = TakeClientBaseline(m_client.logic());
    // The requirement is carried over and not read again, so a player allowed to leave is not
    // asked for after the ping either.
    afterValue.localPlayer = before.localPlayer;
    if (!m_client.answersPing())
        return ::testing::AssertionFailure() << "the ping after it was never answered";
    ++m_pings;
    // The baseline was taken just before the ping, so this passes only if the clock moved while
    // the ping was being answered.
    return ClientStateIsUsable(m_client.logic(), afterValue);
}

::testing::AssertionResult FieldSweep::ValueChecks(const ClientBaseline& before, double sent)
{
    GameLogicComponent* logic = m_client.logic();
    if (::testing::AssertionResult figures = FiguresAreInRange(logic, sent, before.longestTimeKept); !figures)
        return figures;
    // Runs twice for each value, after its own frames and after the later ones, both times against
    // the figures from before the send. A value check set by the caller is therefore called twice
    // as well.
    if (::testing::AssertionResult seen = FiguresAsSeen(before.figures, ReadShownFigures(logic), m_concerned); !seen)
        return seen;
    // Calling an empty std::function throws, so one that was not set is skipped.
    if (m_valueCheck) {
        if (::testing::AssertionResult kept = m_valueCheck(sent); !kept)
            return kept;
    }
    return m_client.treeIsWhole(before.localPlayer);
}

::testing::AssertionResult FieldSweep::LaterFramesChecks(const ClientBaseline& before, double sent)
{
    // A second baseline, used for the clock here and for the timers at the end; the figures'
    // ranges and looks are still held against the one from before the value.
    ClientBaseline afterValue = TakeClientBaseline(m_client.logic());
    afterValue.localPlayer = before.localPlayer;
    const int laterFrames = SanitizedBuild() ? kSanitizedLaterFrames : kLaterFrames;
    for (int frame = 0; frame < laterFrames; ++frame)
        UndrawnFrame()();
    // The clock from the value's own frames: one it stopped there stands now, before the next value.
    if (::testing::AssertionResult usable = ClientStateIsUsable(m_client.logic(), afterValue); !usable)
        return usable << " over the " << laterFrames << " frames after the value's";
    if (::testing::AssertionResult checked = ValueChecks(before, sent); !checked)
        return checked << " (" << laterFrames << " frames after the value's)";
    return TimersMovedOn(afterValue.figures, ReadShownFigures(m_client.logic()));
}

const std::function<void()>& FieldSweep::UndrawnFrame() const
{
    // Both choices are members of one type, so the reference returned is to a member and no copy
    // is made.
    return m_client.undrawnFrame ? m_client.undrawnFrame : m_client.frame;
}

size_t FieldSweep::ValuesPerPing() const
{
    if (m_client.valuesPerPing != 0)
        return m_client.valuesPerPing;
    return SanitizedBuild() ? kSanitizedValuesPerPing : kValuesPerPing;
}

::testing::AssertionResult FieldSweep::WalkComesBack(const std::string& what)
{
    // Declared outside the loop so that the failure below can name the excuse of the last frame
    // tried.
    std::string excuse;
    for (int frame = 0; frame < kExcuseEndFrames; ++frame) {
        GameLogicComponent* logic = m_client.logic();
        if (!logic || !logic->GetLocalPlayer())
            return ::testing::AssertionSuccess();
        const bool right = m_walkRight;
        m_walkRight = !m_walkRight;
        const std::vector<uint32_t> keys = WalkKeys(right);
        // With no key bound to this side there is nothing to press, which ends the wait as a
        // success.
        if (keys.empty())
            return ::testing::AssertionSuccess();
        SendWalkKeys(keys, true);
        m_client.frame();
        SendWalkKeys(keys, false);
        // The frame may have taken the player out of the world, so both are looked up again; a
        // player gone by now also ends the wait without a failure.
        logic = m_client.logic();
        NetAvatar* local = logic ? logic->GetLocalPlayer() : nullptr;
        excuse = WalkExcuse(logic, true);
        // A frozen player holds the key as well, and goes nowhere.
        if (!local || ((right ? local->m_bRightHeld : local->m_bLeftHeld) && excuse.empty()))
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << what << ": the player's walk is still refused " << kExcuseEndFrames
                                         << " frames on (" << (excuse.empty() ? "nothing excuses it" : excuse) << ")";
}

::testing::AssertionResult FieldSweep::Finish()
{
    // Covers the values since the last full group: with six to a ping and twenty values, pings
    // follow the 6th, 12th and 18th, and only this one comes after the last two.
    if (!m_client.answersPing())
        return ::testing::AssertionFailure() << "the ping after the last field was never answered";
    ++m_pings;
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
