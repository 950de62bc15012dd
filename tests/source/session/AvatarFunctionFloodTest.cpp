// Every function the server calls on an avatar, sent 1,100 times in a row to the other player's
// avatar through the loopback game server and then its opposite (ServerFunctionFlood.h): a row per
// function, and a check that the table names every function of the avatars' own table.
#include "engine/core/VariantList.h"
#include "source/avatar/NetAvatar.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/Tile.h"
#include "tests/source/session/ServerFunctionRows.h"
#include "tests/support/game/ServerFunctionFlood.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::FloodArguments;
using testsupport::FloodCallOf;
using testsupport::FloodReceiver;
using testsupport::FloodRow;
using testsupport::ServerFunctionFloodTest;
using FT = ServerFunctionFloodTest;
using namespace testsupport::flood;
using testsupport::FloodState;

// Builds a table of flood rows for the functions a server may call on an avatar and runs one
// parameterised test on each row picked for the build. A row holds a call, usually a second call
// that undoes or replaces it, and an observer that turns the touched state into text. The
// observers capture nothing and reach the avatar through the fixture they are handed, so the table
// can be built before a game exists. A separate test holds the table against the avatars' own list
// of function names. Observers need the other avatar to be present, because its pointer is
// dereferenced unchecked.
NetAvatar& Other(FT& test) { return *test.OtherAvatar(); }

// A function of the other avatar with a value and its opposite.
FloodRow Switch(const char* function, std::initializer_list<Variant> value, std::initializer_list<Variant> opposite,
                std::string (*observe)(FT&))
{
    // Both calls use the same function name and differ only in their arguments, so the last call
    // sent decides what the observer should read. The value and its opposite must therefore give
    // different observed texts, or the row could not tell which of them won.
    return {.function = function,
            .value = FloodArguments(value),
            .opposite = FloodCallOf(function, opposite),
            .observe = observe,
            .receiver = FloodReceiver::kOtherAvatar};
}

// A one-shot effect on the other avatar: nothing to take back, nothing to pile up.
FloodRow Effect(const char* function, std::initializer_list<Variant> value)
{
    // The opposite call and the observer stay at their defaults, so such a row has no end state of
    // its own to compare.
    return {.function = function, .value = FloodArguments(value), .receiver = FloodReceiver::kOtherAvatar};
}

// Two functions that undo each other.
FloodRow Pair(const char* function, std::initializer_list<Variant> value, const char* undo,
              std::initializer_list<Variant> undoValue, std::string (*observe)(FT&))
{
    // Starts as a one-function row whose opposite carries the undo arguments, then renames only
    // that opposite call. For example, UpdateOwnedDeathAnim with 0 is followed by
    // OnChangeDeathAnim with 2.0, and both are read through the same death animation field.
    FloodRow row = Switch(function, value, undoValue, observe);
    // The opposite can be dereferenced here because Switch fills it for each row it makes.
    row.opposite->function = undo;
    return row;
}

// Gives an unset tile a text of its own, so an observer can report a missing tile instead of
// reading through a null pointer.
std::string TileIndex(const Tile* tile) { return tile ? std::to_string(tile->m_index) : "none"; }

// Builds the whole table anew on each call. As each function needs its own row, the race and
// countdown functions appear twice with the roles swapped: once the start is flooded and the end
// undoes it, once the other way round. A new avatar function needs a row here, and also a place in
// kRebuildingAvatarFunctions if it creates or destroys objects that a pointer may keep.
std::vector<FloodRow> AvatarRows()
{
    std::vector<FloodRow> rows = {
        Switch("OnSetPos", {V2(100.0f, 64.0f)}, {V2(160.0f, 32.0f)},
               [](FT& t) { return FloodState(Other(t).m_pos.x, Other(t).m_pos.y); }),
        Switch("OnSetFreezeState", {U(1)}, {U(0)}, [](FT& t) { return FloodState(Other(t).m_freezeState); }),
        Effect("OnPlayPositioned", {S("audio/punch.wav")}),
        Effect("OnKilled", {}),
        Switch("OnSetClothing", {V3(2.0f, 18.0f, 0.0f), V3(0.0f, 0.0f, 0.0f), V3(0.0f, 0.0f, 0.0f), U(0xFFCC99FF)},
               {V3(0.0f, 0.0f, 0.0f), V3(0.0f, 0.0f, 20.0f), V3(0.0f, 0.0f, 0.0f), U(0x8899AAFF)},
               [](FT& t) {
                   // The call's three vectors carry nine numbers, and nine slots are read back.
                   // The comma after each keeps neighbours apart: without it, items 1 and 12 would
                   // read the same as 11 and 2.
                   std::string clothes;
                   for (int slot = 0; slot < 9; ++slot)
                       clothes += std::to_string(Other(t).GetClothing(false)[slot]) + ",";
                   return FloodState(clothes, Other(t).m_renderData.m_skinColor);
               }),
        Switch("OnSetRoleSkinsAndIcons", {U(1), U(2), I(1)}, {U(0), U(0), I(1)},
               [](FT& t) { return FloodState(Other(t).m_avatarData.GetRoleSkin(), Other(t).m_roleIcon); }),
        Switch("OnNameChanged", {S("`wNew``")}, {S("`4Other``")}, [](FT& t) { return Other(t).GetName(); }),
        Switch("OnChangeSkin", {U(0xFFCC99FF)}, {U(0x8899AAFF)},
               [](FT& t) { return FloodState(Other(t).m_renderData.m_skinColor); }),
        Switch("OnChangeDeathAnim", {F(2.0f)}, {F(0.0f)},
               [](FT& t) { return FloodState(Other(t).m_renderData.m_deathAnimId); }),
        Switch("OnChangeRespawnAnim", {F(2.0f)}, {F(0.0f)},
               [](FT& t) { return FloodState(Other(t).m_renderData.m_respawnAnimId); }),
        Pair("UpdateOwnedDeathAnim", {I(0)}, "OnChangeDeathAnim", {F(2.0f)},
             [](FT& t) { return FloodState(Other(t).m_renderData.m_deathAnimId); }),
        Pair("UpdateOwnedRespawnAnim", {I(0)}, "OnChangeRespawnAnim", {F(2.0f)},
             [](FT& t) { return FloodState(Other(t).m_renderData.m_respawnAnimId); }),
        Effect("OnEquipNewItem", {I(FT::kBlock)}),
        Switch("OnChangePlasmaGlobeHeartStyle", {I(1), I(1)}, {I(2), I(1)},
               [](FT& t) { return FloodState(Other(t).m_renderData.m_plasmaGlobeStyle); }),
        Effect("OnRequestPlasmaGlobeHeartLocalHour", {}),
        Switch("OnChangeAirBalloonStyle", {I(1)}, {I(2)},
               [](FT& t) { return FloodState(Other(t).m_serverValues.airBalloonStyle); }),
        Switch("OnChangePureBeingMode", {U(1)}, {U(0)},
               [](FT& t) { return FloodState(int{Other(t).m_serverValues.pureBeingMode}); }),
        Switch("OnChangeRoleSkin", {U(1)}, {U(0)},
               [](FT& t) { return FloodState(Other(t).m_avatarData.GetRoleSkin()); }),
        Switch("OnChangeRoleIcon", {U(1)}, {U(0)}, [](FT& t) { return FloodState(Other(t).m_roleIcon); }),
        Switch("OnAction", {S("/lol")}, {S("/love")}, [](FT& t) { return FloodState(Other(t).GetFaceExpression()); }),
        Switch("OnInvis", {U(1)}, {U(0)}, [](FT& t) { return FloodState(Other(t).IsInvisible()); }),
        Switch("OnDataConfig", {U(1), U(1)}, {U(0), U(0)},
               [](FT& t) { return FloodState(Other(t).m_bSeeInvisible, Other(t).m_bSeeAllInvisible); }),
        Switch("OnCountryState", {S("us")}, {S("de")}, [](FT& t) { return Other(t).m_country; }),
        Switch("OnSuperSupportState", {I(1)}, {I(0)}, [](FT& t) { return FloodState(Other(t).m_stateFlags); }),
        Switch("OnWepSfx", {S("audio/punch.wav"), S("audio/punch.wav"), S("")}, {S(""), S(""), S("quiet")}, [](FT& t) {
            // The opposite empties the first two sounds and fills the third, so each of the three
            // entries has to change for the row to end on the right text.
            const auto& sounds = Other(t).m_weaponSounds;
            return FloodState(sounds[0], sounds[1], sounds[2]);
        }),
        Pair("OnRaceStart", {}, "OnRaceEnd", {}, [](FT& t) { return FloodState(Other(t).m_raceStartTick != 0); }),
        Pair("OnRaceEnd", {}, "OnRaceStart", {}, [](FT& t) { return FloodState(Other(t).m_raceStartTick != 0); }),
        Pair("OnCountdownStart", {U(10), I(3)}, "OnCountdownEnd", {},
             [](FT& t) { return FloodState(Other(t).m_countdownMs > 0, Other(t).m_countdownValue); }),
        Pair("OnCountdownEnd", {}, "OnCountdownStart", {U(10), I(3)},
             [](FT& t) { return FloodState(Other(t).m_countdownMs > 0, Other(t).m_countdownValue); }),
        Switch("SetRespawnPos", {U(33)}, {U(34)}, [](FT& t) { return FloodState(Other(t).m_respawnTileIndex); }),
        Switch("OnChallengeFlags", {I(33), I(34)}, {I(40), I(41)}, [](FT& t) {
            // The tiles are compared by index, which makes the text independent of where the tiles
            // lie in memory and readable when the test fails.
            return FloodState(TileIndex(Other(t).m_challengeTileA), TileIndex(Other(t).m_challengeTileB));
        }),
        Switch("OnSetFriendOfWorldOwner", {U(1)}, {U(0)},
               [](FT& t) { return FloodState(Other(t).m_bFriendOfWorldOwner); }),
        Switch("OnFactionDataChanged", {I(1), I(1), I(1), S("bountyLevel|2\nbountyScore|3"), I(1)},
               {I(2), I(2), I(0), S(""), I(0)}, [](FT& t) {
                   NetAvatar& a = Other(t);
                   // Six fields are read for five arguments because the text argument carries two
                   // of them: "bountyLevel|2\nbountyScore|3" holds the level and the score. The
                   // opposite sends an empty text, so values left over from the first call would
                   // show here.
                   return FloodState(a.m_faction, a.m_factionSide, a.m_factionAura, a.m_bountyLevel,
                                     a.m_bountyScore, a.m_bFactionFlag);
               }),
        Switch("OnGuildDataChanged", {U(1), U(2), U(3), U(4)}, {U(0), U(0), U(0), U(0)}, [](FT& t) {
            // All four numbers go from non-zero to 0, so an entry that kept its old value would
            // show in the text.
            const auto& guild = Other(t).m_guildData;
            return FloodState(guild[0], guild[1], guild[2], guild[3]);
        }),
        Switch("OnMadHatterUpdate", {I(2)}, {I(0)},
               [](FT& t) { return FloodState(Other(t).m_serverValues.madHatterItem); }),
        Effect("OnTeaSoakedUpdate", {}),
        Switch("OnBalloonBunnyUpdate", {I(2)}, {I(0)},
               [](FT& t) { return FloodState(Other(t).m_serverValues.balloonBunnyItem); }),
        // A disguise lasts while the avatar stands in front of a tile of its item.
        {.function = "OnDisguiseChanged",
         .value = FloodArguments({I(FT::kBlock)}),
         .opposite = FloodCallOf("OnDisguiseChanged", {I(0)}),
         .observe = [](FT& t) { return FloodState(Other(t).m_disguise, int{Other(t).m_renderData.m_isDisguised}); },
         .prepare = [](FT& t) {
             // Runs against the live world, since the tiles to change depend on where the avatar
             // stands. The assertion leaves only this lambda when it fails, but it does so before
             // the pointer is used.
             const Tile* under = GetTileUnderAvatar(Other(t));
             ASSERT_NE(under, nullptr);
             // Covers the tile found and the two with the next lower y values: for a tile at y 10,
             // rows 8, 9 and 10 of that column become kBlock, the item the disguise uses.
             for (int32_t dy = -2; dy <= 0; ++dy)
                 t.m_server.SendTileChange(under->m_x, under->m_y + dy, FT::kBlock);
         },
         .receiver = FloodReceiver::kOtherAvatar},
        Effect("OnAvatarBePaintBalled", {I(FT::kBlock), I(1)}),
        Effect("OnTileBePaintballed", {I(FT::kBlock), I(33)}),
        Switch("OnBillboardChange", {U(FT::kOtherNetID), I(2), I(1), I(5), I(1)},
               {U(FT::kOtherNetID), I(2), I(0), I(7), I(0)}, [](FT& t) {
                   // The net ID and the 2 after it are the same in both calls. What the opposite
                   // changes is 1, 5, 1 into 0, 7, 0, read back as visibility, price and the price
                   // flag.
                   const AvatarRenderData& board = Other(t).m_renderData;
                   return FloodState(board.m_billboardItemId, board.m_billboardVisible, board.m_billboardPrice,
                               board.m_billboardPriceIsEach);
               }),
        Switch("OnTransmutateLinkDataModified", {S("2:20")}, {S("2:18")},
               [](FT& t) { return FloodState(Other(t).GetTransmuteLink(2)); }),
        Switch("OnFlagMay2019", {U(1)}, {U(0)}, [](FT& t) { return FloodState(Other(t).GetFlagMay2019()); }),
        {.function = "BombDetonated", .value = FloodArguments({I(3), I(3)}), .receiver = FloodReceiver::kLocalPlayer},
        Switch("OnPianoWingsUpdate", {S("a b c"), I(1), I(1)}, {S("d e"), I(2), I(0)}, [](FT& t) {
            // Text, number and flag all differ between the two calls, so a handler that updated
            // only some of them would be noticed.
            const AvatarServerValues& values = Other(t).m_serverValues;
            return FloodState(values.pianoWingsText, values.pianoWingsValue, values.pianoWingsFlag);
        }),
        Switch("OnDaylightDragon", {I(1), I(1), I(0)}, {I(2), I(1), I(0)},
               [](FT& t) { return FloodState(Other(t).m_renderData.m_dragonMode); }),
        Switch("OnRiftCape", {U(0xFF), U(1), U(2), U(3), U(30)}, {U(0), U(4), U(5), U(6), U(40)}, [](FT& t) {
            const RiftCapeSettings& cape = Other(t).m_serverValues.riftCape;
            // Switches are written as single digits without a gap, while each value gets a space
            // in front because its width varies. Switches on and off with values 1 and 23 give "10
            // 1 23", which cannot be confused with values 12 and 3.
            std::string text;
            for (const bool on : cape.switches)
                text += on ? "1" : "0";
            for (const uint32_t value : cape.values)
                text += " " + std::to_string(value);
            return text;
        }),
        Switch("OnCernuousMask", {U(1), U(1)}, {U(2), U(0)}, [](FT& t) {
            // Both numbers differ between the calls, so neither field can stay behind unnoticed.
            return FloodState(Other(t).m_serverValues.cernuousMaskA, Other(t).m_serverValues.cernuousMaskB);
        }),
        Effect("OnHitVFX", {I(1)}),
        Switch("OnPineapplePizzaPaddleUpdate", {I(1)}, {I(2)},
               [](FT& t) { return FloodState(Other(t).m_serverValues.pineapplePaddleIndex); }),
    };
    return rows;
}

// The functions whose calls start or end what a pointer may keep: the worn items' and forms' objects,
// deaths and respawns, and effects.
const std::set<std::string> kRebuildingAvatarFunctions = {
    "OnSetFreezeState", "OnKilled", "OnSetClothing", "OnEquipNewItem", "OnChangePureBeingMode", "OnDisguiseChanged",
    "OnAvatarBePaintBalled", "OnTileBePaintballed", "BombDetonated", "OnDaylightDragon", "OnRiftCape", "OnHitVFX",
};

TEST(AvatarFunctionFloodTable, HasOneRowForEachFunctionOfTheAvatars)
{
    // Compares the table with the names NetAvatar itself reports, so the expected list is not kept
    // a second time in the test.
    ExpectOneRowPerFunction(AvatarRows(), NetAvatar::GetServerFunctionNames());
    // The names in the set are plain strings that the compiler cannot check, so they are held
    // against the table as well.
    testsupport::ExpectRowsFor(kRebuildingAvatarFunctions, AvatarRows());
}

// Adds nothing to the base fixture, but googletest ties parameters to a fixture's name, so the
// avatar rows need a class of their own.
class AvatarFunctionFloodTest : public ServerFunctionFloodTest {};

// Googletest constructs a new fixture for each row, so a flood does not start on the fixture
// object the previous row used.
TEST_P(AvatarFunctionFloodTest, RefusesNothingAndEndsOnTheLastValue) { Flood(GetParam()); }

// Googletest evaluates the rows while it registers the tests, before any fixture exists. The
// generated names must be unique within the suite, or registration aborts the run.
INSTANTIATE_TEST_SUITE_P(Avatar, AvatarFunctionFloodTest,
                         ::testing::ValuesIn(testsupport::RowsOfThisBuild(AvatarRows(), kRebuildingAvatarFunctions)),
                         testsupport::FloodRowName);

}  // namespace

// Stands outside the unnamed namespace so that other source files can link to it; the table itself
// stays private to this one.
std::vector<FloodRow> AvatarFunctionRows() { return AvatarRows(); }
