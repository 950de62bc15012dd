// One server-callable function sent 1,100 times in a row through the loopback game server, then its
// opposite, for the tests that flood every name the dispatcher knows. A row names the function, the
// arguments that make it do real work, the call that puts the opposite state (the same function with
// another value, or a close for an open; none for one-shot effects) and what the player's state is,
// read as text once the client has settled. The flood must refuse nothing, grow no entity list, and
// end on the state one call leaves; the opposite after it must end where it ends after one call.
// Every row runs so in the optimised build. Under the address sanitizer, whose checks matter where
// something is built and destroyed while a pointer may still keep it, only the rows whose calls do
// so run: those that rebuild (menus, dialogs, windows, texts on screen, avatars, effects) and those
// that move the session (a new connection builds the world anew), with a shorter flood.
#pragma once

#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"
#include "tests/support/avatar/SharedGameSheets.h"
#include "tests/support/game/HostileServerTest.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class Entity;
class NetAvatar;

namespace testsupport {

class ServerFunctionFloodTest;

// Whom the calls go to: the game logic, or an avatar by its net id.
enum class FloodReceiver { kGameLogic, kOtherAvatar, kLocalPlayer };

// What a call does to the session: nothing, a connection made again (the client logs on anew and is
// sent its world again), or the way back to the online menu, from which the player connects.
enum class FloodSession { kKept, kConnectsAgain, kLeavesForOnlineMenu };

struct FloodCall {
    std::string function;
    VariantList arguments{};
};

struct FloodRow {
    std::string function;
    VariantList value{};
    std::optional<FloodCall> opposite{};
    // The state the calls change, as the player meets it; null for a function with none.
    std::string (*observe)(ServerFunctionFloodTest&) = nullptr;
    // What must be there first (a trade, a menu, the server's protocol); null for nothing.
    void (*prepare)(ServerFunctionFloodTest&) = nullptr;
    // What the player does to take a one-shot call's state back before the flood (closes the dialog
    // it opened); null for nothing.
    void (*undo)(ServerFunctionFloodTest&) = nullptr;
    FloodReceiver receiver = FloodReceiver::kGameLogic;
    FloodSession session = FloodSession::kKept;
    std::string serverVariables = "proto=150";
    // The argument (of the value and the opposite) that names a game port: the fixture's server's,
    // known only once it listens; -1 for none.
    int portArgument = -1;
};

// gtest's names and printouts of a row.
std::string FloodRowName(const ::testing::TestParamInfo<FloodRow>& info);
void PrintTo(const FloodRow& row, std::ostream* out);

VariantList FloodArguments(std::initializer_list<Variant> values);

// The table's rows against a dispatcher's names: one row a function, and no row for a name it lacks.
void ExpectOneRowPerFunction(const std::vector<FloodRow>& rows, const std::vector<std::string>& functions);
// The rows this build runs: all of them, or under the address sanitizer those of the functions
// `rebuilding` names (whose calls build or destroy what a pointer may keep) and those that move the
// session.
std::vector<FloodRow> RowsOfThisBuild(std::vector<FloodRow> rows, const std::set<std::string>& rebuilding);
// Each name of `rebuilding` is a row's function.
void ExpectRowsFor(const std::set<std::string>& rebuilding, const std::vector<FloodRow>& rows);

// Short names for the rows' argument values.
namespace flood {
inline Variant S(const std::string& text) { return VariantFromString(text); }
inline Variant I(int32_t value) { return VariantFromInt32(value); }
inline Variant U(uint32_t value) { return VariantFromUint32(value); }
inline Variant F(float value) { return VariantFromFloat(value); }
inline Variant V2(float x, float y) { return VariantFromVector2({x, y}); }
inline Variant V3(float x, float y, float z) { return VariantFromVector3({x, y, z}); }
}  // namespace flood

// The parts of a state joined by blanks, for the rows' observers.
template <typename... Parts>
std::string FloodState(const Parts&... parts)
{
    std::ostringstream out;
    ((out << parts << ' '), ...);
    return out.str();
}
FloodCall FloodCallOf(const std::string& function, std::initializer_list<Variant> values);

// The entity (and its live children) as the player meets them: names, alpha, visibility, position,
// texts and whether buttons take input; "none" for no entity.
std::string DescribeEntity(Entity* entity, bool withChildren = true);
// The first live entity of that name under the root, described.
std::string DescribeNamed(const std::string& name, bool withChildren = true);
// How many live entities of that name the tree holds.
size_t CountNamed(const std::string& name);

class ServerFunctionFloodTest : public HostileServerTest, public ::testing::WithParamInterface<FloodRow> {
public:
    // Past the bound of every entity list, where a list that grew would refuse entries.
    static constexpr int kFloodCount = 1100;
    static constexpr int32_t kOtherNetID = 2;
    // Every fade, slide and zoom the functions start (half a second at most) has ended after this.
    static constexpr uint32_t kSettleMs = 700;
    // A row reads the state only once it has settled, so the frames until then need not be a
    // player's: they are run in steps of this.
    static constexpr uint32_t kSettleFrameMs = 100;
    // Entities or components the flood may leave beyond what one call left (menus fading out).
    static constexpr size_t kGrowthSlack = 64;
    static_assert(kSanitizedFloodLength > static_cast<int>(kGrowthSlack));

    ServerFunctionFloodTest();

    // The row's whole run: one value and its opposite, whose states the flood must end on, and the
    // value again; then the flood of values with the opposite right after it in the same stream,
    // where a full list would refuse it. A call that moves the session drops what its old connection
    // still brings, so its opposite comes on the new connection.
    void Flood(const FloodRow& row);

    void Send(const FloodCall& call, FloodReceiver receiver, int times, int portArgument = -1);
    // Frames until every change the calls started has ended (kSettleMs, in steps of kSettleFrameMs).
    void Settle();
    NetAvatar* OtherAvatar();
    // Accepts the logon of a client that has logged on again and sends it its world, with the other
    // player, once it enters the game; a failure says where it stopped.
    ::testing::AssertionResult EnterTheWorldAgain();
    // Connections the server has seen since the last call was sent.
    size_t ConnectsSinceCall() const;

    using GameSessionTest::ConsoleLines;
    using GameSessionTest::GameLogic;
    using HostileServerTest::FixtureItems;
    using HostileServerTest::kBlock;
    using HostileServerTest::m_app;
    using HostileServerTest::m_program;
    using HostileServerTest::m_server;
    using HostileServerTest::RunFor;

private:
    // The calls in a row, the rejoin when they moved the session, and the frames after them.
    void SendAndSettle(const FloodRow& row, std::initializer_list<std::pair<const FloodCall*, int>> calls);
    // Logs on again after the call moved the session, and is sent its world.
    void Rejoin(FloodSession session);
    std::string Observe(const FloodRow& row);

    // The generated folder's sheets (the avatars', the menus'), which every row's client loads again, decoded
    // once in the program.
    SharedGameSheets m_sheets;
    size_t m_connectsBeforeCall = 0;
};

}  // namespace testsupport
