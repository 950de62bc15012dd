// The functions the server calls on an avatar by name: one table, in the server's order, each name
// bound to its handler on this avatar. Arguments are read by position as the handler's type; one the
// server left out reads as 0 (an empty text).
#include "avatar/NetAvatar.h"

#include "avatar/AvatarHost.h"
#include "session/GameLogicComponent.h"
#include "world/WorldTileMap.h"

#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"

namespace {

// Connects calls that arrive by name to code on one avatar. Each table row pairs a name with a
// small function that unpacks the argument list through the Arg helpers, then either forwards to a
// NetAvatar method or sets fields directly when no more is needed. RegisterServerFunctions walks
// the table and connects each row to the avatar's function object of that name, and
// GetServerFunctionNames reads the same table, so a new row reaches both. What the handlers store
// is read later, for instance by the drawing code.
Variant& Arg(VariantList* list, int index) { return GetListItemOrUnset(list, index); }
int32_t ArgI(VariantList* list, int index) { return Arg(list, index).GetInt32(); }
uint32_t ArgU(VariantList* list, int index) { return Arg(list, index).GetUint32(); }
// Gives a reference into the argument, not a copy; a handler that keeps the text must store its
// own.
const std::string& ArgText(VariantList* list, int index) { return Arg(list, index).GetString(); }

// The piano wings play two characters a note; a song is kept to this many characters, so a server's
// text of any size costs the avatar no more than that.
constexpr size_t kMaxPianoWingsSong = 1024;

// Returns the song unchanged up to the limit, otherwise its beginning. A text of 1500 characters
// keeps 1024 and loses the last 476. At two characters a note the limit is 512 whole notes, so the
// cut does not split one; an odd limit would.
std::string BoundedPianoWingsSong(const std::string& text)
{
    if (text.size() <= kMaxPianoWingsSong)
        return text;
    // Logs the lengths only, so a huge text does not end up in the log as well.
    LogMessage("OnPianoWingsUpdate: a song of %zu characters keeps its first %zu", text.size(), kMaxPianoWingsSong);
    return text.substr(0, kMaxPianoWingsSong);
}

// One row of the table. The handler is a plain function pointer, which lets the table be a
// compile-time constant; its lambdas therefore capture nothing and receive the avatar as an
// argument.
struct ServerFunction {
    const char* name;
    void (*call)(NetAvatar&, VariantList*);
};

// clang-format off
constexpr ServerFunction kServerFunctions[] = {
    {"OnSetPos", [](NetAvatar& a, VariantList* l) { a.OnSetPos(Arg(l, 0).GetVector2()); }},
    {"OnSetFreezeState", [](NetAvatar& a, VariantList* l) { a.OnSetFreezeState(static_cast<int32_t>(ArgU(l, 0))); }},
    {"OnPlayPositioned", [](NetAvatar& a, VariantList* l) { a.OnPlayPositioned(ArgText(l, 0)); }},
    {"OnKilled", [](NetAvatar& a, VariantList*) { a.OnKilled(); }},
    {"OnSetClothing", [](NetAvatar& a, VariantList* l) { a.OnSetClothing(l); }},
    {"OnSetRoleSkinsAndIcons", [](NetAvatar& a, VariantList* l) { a.OnSetRoleSkinsAndIcons(ArgU(l, 0), ArgU(l, 1), ArgI(l, 2)); }},
    {"OnNameChanged", [](NetAvatar& a, VariantList* l) { a.OnNameChanged(ArgText(l, 0)); }},
    {"OnChangeSkin", [](NetAvatar& a, VariantList* l) { a.OnChangeSkin(ArgU(l, 0)); }},
    {"OnChangeDeathAnim", [](NetAvatar& a, VariantList* l) { a.OnChangeDeathAnim(Arg(l, 0).GetFloat()); }},
    {"OnChangeRespawnAnim", [](NetAvatar& a, VariantList* l) { a.OnChangeRespawnAnim(Arg(l, 0).GetFloat()); }},
    {"UpdateOwnedDeathAnim", [](NetAvatar& a, VariantList* l) { a.UpdateOwnedDeathAnim(ArgI(l, 0)); }},
    {"UpdateOwnedRespawnAnim", [](NetAvatar& a, VariantList* l) { a.UpdateOwnedRespawnAnim(ArgI(l, 0)); }},
    {"OnEquipNewItem", [](NetAvatar& a, VariantList* l) { a.OnEquipNewItem(ArgI(l, 0)); }},
    {"OnChangePlasmaGlobeHeartStyle", [](NetAvatar& a, VariantList* l) { a.OnPlasmaGlobeHeartStyle(ArgI(l, 0), ArgI(l, 1)); }},
    {"OnRequestPlasmaGlobeHeartLocalHour", [](NetAvatar&, VariantList*) { SendPlasmaGlobeLocalHour(); }},
    {"OnChangeAirBalloonStyle", [](NetAvatar& a, VariantList* l) { a.m_serverValues.airBalloonStyle = ArgI(l, 0); }},
    {"OnChangePureBeingMode", [](NetAvatar& a, VariantList* l) { a.m_serverValues.pureBeingMode = static_cast<uint8_t>(ArgU(l, 0) & 0xFF); }},
    {"OnChangeRoleSkin", [](NetAvatar& a, VariantList* l) { a.OnChangeRoleSkin(ArgU(l, 0)); }},
    {"OnChangeRoleIcon", [](NetAvatar& a, VariantList* l) { a.OnChangeRoleIcon(ArgU(l, 0)); }},
    {"OnAction", [](NetAvatar& a, VariantList* l) { a.OnAction(ArgText(l, 0)); }},
    {"OnInvis", [](NetAvatar& a, VariantList* l) { a.m_bInvisible = ArgU(l, 0) != 0; }},
    {"OnDataConfig", [](NetAvatar& a, VariantList* l) {
        // Any value but 0 switches these on, and a missing argument switches them off.
        a.m_bSeeInvisible = ArgU(l, 0) != 0;
        a.m_bSeeAllInvisible = ArgU(l, 1) != 0;
    }},
    {"OnCountryState", [](NetAvatar& a, VariantList* l) { a.OnCountryState(ArgText(l, 0)); }},
    {"OnSuperSupportState", [](NetAvatar& a, VariantList* l) {
        constexpr uint32_t kSuperSupportBit = 0x1000000;
        // Changes this one bit and keeps the rest of the word, which other code reads too:
        // RenderNetAvatar tests 0x2000000 in it for the glow. With that bit set, an argument of 1
        // gives 0x3000000 and 0 gives 0x2000000 again.
        a.m_stateFlags = ArgI(l, 0) != 0 ? a.m_stateFlags | kSuperSupportBit : a.m_stateFlags & ~kSuperSupportBit;
    }},
    {"OnWepSfx", [](NetAvatar& a, VariantList* l) { a.OnWepSfx(l); }},
    {"OnRaceStart", [](NetAvatar& a, VariantList*) { a.m_raceStartTick = GetAvatarHost().GetRunningClockMs(); }},
    {"OnRaceEnd", [](NetAvatar& a, VariantList*) { a.m_raceStartTick = 0; }},
    {"OnCountdownStart", [](NetAvatar& a, VariantList* l) {
        // Widened to 64 bits before multiplying: 5000000 * 1000 is 5000000000, which would wrap
        // around in 32 bits.
        a.m_countdownMs = uint64_t{ArgU(l, 0)} * 1000;
        // Taken from the same running clock as the race start, so the time passed must be measured
        // against that clock, not the system tick.
        a.m_countdownClockMs = GetAvatarHost().GetRunningClockMs();
        a.m_countdownValue = ArgI(l, 1);
    }},
    {"OnCountdownEnd", [](NetAvatar& a, VariantList*) {
        // Clears the length and also the two tiles that OnChallengeFlags set. The clock reading
        // and the countdown's value keep what they had.
        a.m_countdownMs = 0;
        a.m_challengeTileA = nullptr;
        a.m_challengeTileB = nullptr;
    }},
    {"SetRespawnPos", [](NetAvatar& a, VariantList* l) { a.SetRespawnPos(ArgU(l, 0)); }},
    {"OnChallengeFlags", [](NetAvatar& a, VariantList* l) {
        // Without a map both tiles become null, which also drops those of an earlier call. The
        // pointers are not owned by the avatar. An argument left out asks the map for index 0, not
        // for no tile.
        WorldTileMap* map = GetAvatarHost().GetTileMap();
        a.m_challengeTileA = map ? map->GetTileByIndex(ArgI(l, 0)) : nullptr;
        a.m_challengeTileB = map ? map->GetTileByIndex(ArgI(l, 1)) : nullptr;
    }},
    {"OnSetFriendOfWorldOwner", [](NetAvatar& a, VariantList* l) { a.m_bFriendOfWorldOwner = ArgU(l, 0) == 1; }},
    {"OnFactionDataChanged", [](NetAvatar& a, VariantList* l) { a.OnFactionDataChanged(l); }},
    {"OnGuildDataChanged", [](NetAvatar& a, VariantList* l) { a.OnGuildDataChanged(l); }},
    {"OnMadHatterUpdate", [](NetAvatar& a, VariantList* l) { a.m_serverValues.madHatterItem = ArgI(l, 0); }},
    {"OnTeaSoakedUpdate", [](NetAvatar& a, VariantList*) { a.m_renderData.m_teaSoaked = 1; }},
    {"OnBalloonBunnyUpdate", [](NetAvatar& a, VariantList* l) { a.m_serverValues.balloonBunnyItem = ArgI(l, 0); }},
    {"OnDisguiseChanged", [](NetAvatar& a, VariantList* l) { a.OnDisguiseChanged(ArgI(l, 0)); }},
    {"OnAvatarBePaintBalled", [](NetAvatar& a, VariantList* l) { a.OnAvatarBePaintBalled(ArgI(l, 0), ArgI(l, 1)); }},
    {"OnTileBePaintballed", [](NetAvatar& a, VariantList* l) { a.OnTileBePaintballed(ArgI(l, 0), ArgI(l, 1)); }},
    {"OnBillboardChange", [](NetAvatar& a, VariantList* l) { a.OnBillboardChange(l); }},
    {"OnTransmutateLinkDataModified", [](NetAvatar& a, VariantList* l) { a.OnTransmutateLinkDataModified(l); }},
    {"OnFlagMay2019", [](NetAvatar& a, VariantList* l) { a.m_flagMay2019 = ArgU(l, 0); }},
    {"BombDetonated", [](NetAvatar& a, VariantList* l) { a.OnBombDetonated(ArgI(l, 0), ArgI(l, 1)); }},
    {"OnPianoWingsUpdate", [](NetAvatar& a, VariantList* l) {
        // Shortened before it is stored, so the code that plays the song never holds more than the
        // limit.
        a.m_serverValues.pianoWingsText = BoundedPianoWingsSong(ArgText(l, 0));
        a.m_serverValues.pianoWingsValue = ArgI(l, 1);
        // Goes back to 0 with each update, so nothing counted for the previous song carries over
        // to the new one.
        a.m_serverValues.pianoWingsRunningValue = 0;
        // Only exactly 1 sets the flag; 2 or a missing argument clears it.
        a.m_serverValues.pianoWingsFlag = ArgI(l, 2) == 1;
    }},
    {"OnDaylightDragon", [](NetAvatar& a, VariantList* l) { a.OnDaylightDragon(l); }},
    {"OnRiftCape", [](NetAvatar& a, VariantList* l) { a.OnRiftCape(l); }},
    {"OnCernuousMask", [](NetAvatar& a, VariantList* l) { a.OnCernuousMask(l); }},
    {"OnHitVFX", [](NetAvatar& a, VariantList* l) { a.OnHitVFX(ArgI(l, 0)); }},
    {"OnPineapplePizzaPaddleUpdate", [](NetAvatar& a, VariantList* l) {
        const int32_t index = ArgI(l, 0);
        LogMessage("pineappleindex %d", index);
        a.m_serverValues.pineapplePaddleIndex = index;
    }},
};
// clang-format on

}  // namespace

// Copies the names in table order. Since they come from the rows that RegisterServerFunctions
// connects, the list cannot differ from what is bound.
std::vector<std::string> NetAvatar::GetServerFunctionNames()
{
    std::vector<std::string> names;
    for (const ServerFunction& entry : kServerFunctions)
        names.emplace_back(entry.name);
    return names;
}

// Meant to run once for an avatar: each connect adds a handler, so a second run would make one
// server call run its handler twice.
void NetAvatar::RegisterServerFunctions()
{
    for (const ServerFunction& entry : kServerFunctions) {
        // The pointer is copied out of the row, so the connected lambda holds the handler itself
        // and needs no lookup by name when called.
        const auto call = entry.call;
        // The lambda keeps a bare pointer to this avatar and does not extend its life, so the
        // avatar must still exist whenever the function is called.
        GetFunction(entry.name)->sig_function.connect([this, call](VariantList* list) { call(*this, list); });
    }
    // Ties the render data to the same avatar, after the table's handlers are connected.
    m_renderData.AttachToNetAvatar(*this);
}
