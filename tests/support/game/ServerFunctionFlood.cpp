// The flood of one server-callable function; see ServerFunctionFlood.h.
#include "tests/support/game/ServerFunctionFlood.h"

#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/VariantDB.h"
#include "source/avatar/NetAvatar.h"
#include "source/menus/OnlineMenu.h"
#include "source/session/GameLogicComponent.h"
#include "tests/support/SanitizedTurn.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/EntityTreeCheck.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>

namespace testsupport {

namespace {

// Of a component's variables only these two go into a description; a change to any other leaves
// the text the same.
constexpr const char* kComponentStates[] = {"text", "disabled"};

// Describe leaves these components out, so a tree described while one still runs equals the tree
// described after it has gone.
bool IsAnimation(const EntityComponent* component)
{
    const std::string name = component->GetName();
    return name == "Interpolate" || name.rfind("ic_", 0) == 0;
}

// A variable's value as the player meets it, without making it: a probe must not change the tree.
void DescribeVariable(VariantDB* variables, const char* name, std::ostream& out)
{
    Variant* value = variables->GetVarIfExists(name);
    // An unset variable reads the same as a missing one, so a variable that was merely created
    // does not make two states differ.
    if (!value || value->GetType() == kVariantUnset)
        return;
    out << ' ' << name << '=';
    switch (value->GetType()) {
    // Rounded to hundredths, and positions below to whole units, so that tiny float differences do
    // not count as another state: 0.9996 becomes lround(99.96) / 100, which prints as 1.
    case kVariantFloat: out << std::lround(value->GetFloat() * 100.0f) / 100.0; break;
    case kVariantVector2: out << std::lround(value->GetVector2().x) << ',' << std::lround(value->GetVector2().y); break;
    default: out << value->Print(); break;
    }
}

// Writes one line for the entity, indented two spaces per level, then its children in list order.
// The order is part of the text: the same children in another order describe another state.
void Describe(Entity* entity, int depth, bool withChildren, std::ostream& out)
{
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << entity->GetName();
    for (const char* name : {"alpha", "visible", "pos2d", "scale2d"})
        DescribeVariable(entity->GetShared(), name, out);
    for (EntityComponent* component : entity->GetComponents()) {
        if (IsAnimation(component))
            continue;
        out << " [" << component->GetName();
        for (const char* name : kComponentStates)
            DescribeVariable(component->GetShared(), name, out);
        out << ']';
    }
    out << '\n';
    if (!withChildren)
        return;
    for (Entity* child : entity->GetChildren()) {
        // An entity tagged for deletion may still be in its parent's list; it is left out together
        // with all below it.
        if (!child->IsTaggedForDeletion())
            Describe(child, depth + 1, true, out);
    }
}

// Depth first, the entity itself before its children, and the first match wins. A tagged entity
// hides its whole subtree, so a live child under a dying parent is not found.
Entity* FindLiveNamed(Entity* entity, const std::string& name)
{
    if (!entity || entity->IsTaggedForDeletion())
        return nullptr;
    if (entity->GetName() == name)
        return entity;
    for (Entity* child : entity->GetChildren()) {
        if (Entity* found = FindLiveNamed(child, name))
            return found;
    }
    return nullptr;
}

// Skips tagged subtrees as FindLiveNamed does, but goes on below a match: an entity inside another
// of the same name makes two.
size_t CountLiveNamed(Entity* entity, const std::string& name)
{
    if (!entity || entity->IsTaggedForDeletion())
        return 0;
    size_t count = entity->GetName() == name ? 1 : 0;
    for (Entity* child : entity->GetChildren())
        count += CountLiveNamed(child, name);
    return count;
}

}  // namespace

void ExpectOneRowPerFunction(const std::vector<FloodRow>& rows, const std::vector<std::string>& functions)
{
    // A multiset, so that a function with two rows counts 2 and fails the check, where a set would
    // hide the second.
    std::multiset<std::string> named;
    for (const FloodRow& row : rows)
        named.insert(row.function);
    for (const std::string& function : functions)
        EXPECT_EQ(named.count(function), 1u) << function;
    for (const std::string& name : named)
        EXPECT_NE(std::find(functions.begin(), functions.end(), name), functions.end()) << name << " is no function";
}

// A sanitized build keeps the rows of the functions named in rebuilding and those whose call ends
// the session; other builds run every row.
std::vector<FloodRow> RowsOfThisBuild(std::vector<FloodRow> rows, const std::set<std::string>& rebuilding)
{
    if (SanitizedBuild()) {
        std::erase_if(rows, [&](const FloodRow& row) {
            return rebuilding.count(row.function) == 0 && row.session == FloodSession::kKept;
        });
    }
    return rows;
}

// RowsOfThisBuild would pass over a misspelt name in the set without a word, and drop the row it
// was meant to keep; this check makes that a failure.
void ExpectRowsFor(const std::set<std::string>& rebuilding, const std::vector<FloodRow>& rows)
{
    for (const std::string& function : rebuilding) {
        const bool found =
            std::any_of(rows.begin(), rows.end(), [&](const FloodRow& row) { return row.function == function; });
        EXPECT_TRUE(found) << function << " is marked as rebuilding but has no row";
    }
}

std::string FloodRowName(const ::testing::TestParamInfo<FloodRow>& info)
{
    std::string name = info.param.function;
    for (char& c : name) {
        // googletest takes only letters, digits and underscores in a parameter's name. The names
        // must also stay distinct after this: "a.b" and "a_b" would both become "a_b".
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

// googletest finds this overload by its argument's type and prints the function's name for a row,
// instead of the bytes of the struct.
void PrintTo(const FloodRow& row, std::ostream* out) { *out << row.function; }

// The values fill the list from slot 0; Send moves each one slot up to make room for the
// function's name.
VariantList FloodArguments(std::initializer_list<Variant> values)
{
    VariantList list;
    int index = 0;
    for (const Variant& value : values)
        list.Get(index++) = value;
    return list;
}

FloodCall FloodCallOf(const std::string& function, std::initializer_list<Variant> values)
{
    return {function, FloodArguments(values)};
}

std::string DescribeEntity(Entity* entity, bool withChildren)
{
    if (!entity)
        return "none\n";
    std::ostringstream out;
    Describe(entity, 0, withChildren, out);
    return out.str();
}

std::string DescribeNamed(const std::string& name, bool withChildren)
{
    return DescribeEntity(FindLiveNamed(GetEntityRoot(), name), withChildren);
}

size_t CountNamed(const std::string& name) { return CountLiveNamed(GetEntityRoot(), name); }

ServerFunctionFloodTest::ServerFunctionFloodTest()
{
    // The menus' pictures, so that what the server asks for is built as a player sees it.
    EXPECT_TRUE(LinkGeneratedGameData(m_program.Path()));
    // Drawing a thousand calls' frames would take most of the run: the screen is drawn once, at the end.
    DrawEveryFrame(false);
}

// One call, and its opposite if the row has one, give the states to expect; the flood must then
// end in the same state as a single call did, with the entity tree no larger than the slack
// allows.
void ServerFunctionFloodTest::Flood(const FloodRow& row)
{
    SCOPED_TRACE("the function " + row.function);
    LogOn(row.serverVariables);
    EnterWorld();
    SendDemoSpawn(m_server, kOtherNetID, "Other", 96.0f, 64.0f, false);
    ASSERT_TRUE(AnswersPing()) << "the world before the calls";
    if (row.prepare)
        row.prepare(*this);
    ASSERT_TRUE(AnswersPing()) << "what the row prepared";
    Settle();

    const FloodCall value{row.function, row.value};
    const FloodCall* opposite = row.opposite ? &*row.opposite : nullptr;
    SendAndSettle(row, {{&value, 1}});
    const std::string afterValue = Observe(row);
    std::string afterOpposite;
    if (opposite) {
        SendAndSettle(row, {{opposite, 1}});
        afterOpposite = Observe(row);
        // This shows that the row's observation can see the call at all. A row with an opposite
        // therefore needs an observe function: without one both texts are empty and this fails.
        EXPECT_NE(afterValue, afterOpposite) << "a call and its opposite leave one state:\n" << afterValue;
    }
    // The flood starts where a handler that did nothing would end elsewhere than it must.
    if (opposite && row.session == FloodSession::kKept)
        SendAndSettle(row, {{&value, 1}});
    else if (row.undo)
        row.undo(*this);

    const int count = FloodLength(kFloodCount);
    // Surveyed after the single calls, so what the first call builds once and keeps is part of the
    // baseline and not taken for growth.
    const EntityTreeSurvey before = SurveyTree();
    const uint64_t refusedBefore = Entity::GetRefusedCount();
    if (opposite && row.session == FloodSession::kKept) {
        // The state is now the value's, and the calls and their opposite go out in one batch with
        // one ping after them: the single opposite must undo all of them.
        SendAndSettle(row, {{&value, count}, {opposite, 1}});
        EXPECT_EQ(Observe(row), afterOpposite) << count << " calls and their opposite end elsewhere than one";
    } else {
        SendAndSettle(row, {{&value, count}});
        EXPECT_EQ(Observe(row), afterValue) << count << " calls in a row end elsewhere than one";
        // Only a row whose call ends the session gets here with an opposite; it is sent apart,
        // once the client is back in the world.
        if (opposite) {
            SendAndSettle(row, {{opposite, 1}});
            EXPECT_EQ(Observe(row), afterOpposite) << "the opposite after " << count << " calls";
        }
    }
    // The counter is static and may hold refusals from before, so only the difference belongs to
    // the flood.
    EXPECT_EQ(Entity::GetRefusedCount() - refusedBefore, 0u) << "entries refused by full entity lists";
    const EntityTreeSurvey after = SurveyTree();
    EXPECT_LE(after.entities, before.entities + kGrowthSlack) << "entities left by the flood";
    EXPECT_LE(after.components, before.components + kGrowthSlack) << "components left by the flood";
    // What the flood left is drawn.
    DrawEveryFrame(true);
    Frame();
}

void ServerFunctionFloodTest::Send(const FloodCall& call, FloodReceiver receiver, int times, int portArgument)
{
    // The name first, the arguments after it.
    VariantList list;
    list.Get(0).SetString(call.function);
    // Argument 0 goes to slot 1 and so on, so the last slot of the row's own list has no place and
    // is not sent.
    for (int i = 1; i < VariantList::kSize; ++i)
        list.Get(i) = call.arguments.Get(i - 1);
    // The row counts the port's place among its arguments, hence the one added for the name; a
    // negative place means no port. It is set after the copy, which would overwrite it.
    if (portArgument >= 0)
        list.Get(portArgument + 1).SetInt32(m_server.GetPort());
    const int32_t netID = receiver == FloodReceiver::kOtherAvatar   ? kOtherNetID
                          : receiver == FloodReceiver::kLocalPlayer ? kLocalNetID
                                                                    : -1;
    for (int i = 0; i < times; ++i)
        m_server.SendCall(list, netID);
}

void ServerFunctionFloodTest::Settle()
{
    for (uint32_t passed = 0; passed < kSettleMs; passed += kSettleFrameMs)
        Frame(kSettleFrameMs);
}

NetAvatar* ServerFunctionFloodTest::OtherAvatar()
{
    GameLogicComponent* logic = GameLogic();
    return logic ? logic->GetNetObjectManager()->GetObjectByNetID(kOtherNetID) : nullptr;
}

size_t ServerFunctionFloodTest::ConnectsSinceCall() const { return m_server.GetConnectCount() - m_connectsBeforeCall; }

void ServerFunctionFloodTest::SendAndSettle(const FloodRow& row,
                                            std::initializer_list<std::pair<const FloodCall*, int>> calls)
{
    // Read before anything is sent and stored before a frame runs, so that ConnectsSinceCall,
    // asked from a row's observe function, counts each connection the calls brought about.
    const size_t connects = m_server.GetConnectCount();
    for (const auto& [call, times] : calls)
        Send(*call, row.receiver, times, row.portArgument);
    m_connectsBeforeCall = connects;
    // A frame for the calls, so that what they leave for the next delivery of messages (the HUD bar
    // a closed menu gives back) is there by the time the ping after them is answered.
    Frame();
    if (row.session == FloodSession::kKept)
        ASSERT_TRUE(AnswersPing()) << "after the calls of " << row.function;
    else
        Rejoin(row.session);
    Settle();
}

void ServerFunctionFloodTest::Rejoin(FloodSession session)
{
    // Earlier logins have left such texts already, so the wait below is for one more than there
    // were: with 1 here, it ends at 2.
    const size_t logins = CountTexts("requestedName|");
    if (session == FloodSession::kLeavesForOnlineMenu) {
        ASSERT_TRUE(RunUntil([] { return CountNamed("OnlineMenu") == 1; }, kPingFrameLimit)) << "the online menu";
        // The player presses Connect on that menu.
        OnlineMenuOnConnect(FindLiveNamed(GetEntityRoot(), "OnlineMenu"));
    }
    ASSERT_TRUE(RunUntil([&] { return CountTexts("requestedName|") > logins; }, kPingFrameLimit))
        << "the login text of the new connection";
    ASSERT_TRUE(EnterTheWorldAgain());
}

::testing::AssertionResult ServerFunctionFloodTest::EnterTheWorldAgain()
{
    // Counted before the logon is accepted, for the same reason as the logins in Rejoin: an
    // earlier entry must not end the wait.
    const size_t entries = CountTexts("action|enter_game");
    m_server.SendLogonAccept("proto=150");
    if (!RunUntil([&] { return CountTexts("action|enter_game") > entries; }, kPingFrameLimit))
        return ::testing::AssertionFailure() << "the client logged on again but never entered the game";
    WorldBlobBuilder blob(kWorldWidth, kWorldHeight);
    blob.Name("HOSTILE");
    m_server.SendWorld(blob.Build());
    SendDemoSpawn(m_server, kLocalNetID, "Local", 64.0f, 64.0f, true);
    // The same net IDs as before the calls, so that OtherAvatar and the receivers in Send still
    // find their avatars in the new world.
    SendDemoSpawn(m_server, kOtherNetID, "Other", 96.0f, 64.0f, false);
    if (!AnswersPing())
        return ::testing::AssertionFailure() << "the world entered again never answered the ping";
    return ::testing::AssertionSuccess();
}

// A row without an observe function gives an empty text each time: its state comparisons hold
// trivially, and the pings, the refusals and the tree's growth are what it tests.
std::string ServerFunctionFloodTest::Observe(const FloodRow& row) { return row.observe ? row.observe(*this) : ""; }

}  // namespace testsupport
