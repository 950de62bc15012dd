// The functions the server calls on an avatar, called by name as the session delivers them: the
// look (clothes through transmutation links, tint, animations the player owns, name and country),
// emotes, the values stored for item visuals, billboards, paintball hits, the respawn checkpoint
// and the sound names the server may send.
#include "NetAvatarTest.h"

#include "engine/core/FunctionObject.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/session/ServerProtocolVersion.h"
#include "world/Tile.h"

#include <initializer_list>
#include <vector>

namespace {

// Packs the arguments from index 0 on and calls the function straight on the avatar. A call sent
// through the session carries the function's name at index 0 and its arguments from 1, so
// positions here are one lower. With no arguments the handler gets an untouched list, which is how
// the tests leave arguments out.
void CallOn(NetAvatar* avatar, const char* name, std::initializer_list<Variant> args = {})
{
    VariantList list;
    int index = 0;
    for (const Variant& arg : args)
        list.Get(index++) = arg;
    avatar->GetFunction(name)->Call(&list);
}

// The clothing call carries its slots three to a vector: the first vector holds slots 0 to 2, the
// second 3 to 5, the third 6 to 8. Vec(0, 0, x) as the first vector therefore dresses slot 2, the
// pants.
Variant Vec(float x, float y, float z) { return VariantFromVector3({x, y, z}); }
Variant Text(const std::string& text) { return VariantFromString(text); }
// The variant keeps the type it was made with, so the choice between this and U32 is part of what
// a test sends. Negative values need this one.
Variant I32(int32_t value) { return VariantFromInt32(value); }
Variant U32(uint32_t value) { return VariantFromUint32(value); }

// Walks all emitter slots and counts those that are running with this effect type. A slot may have
// no emitter, so the pointer is tested before it is read; the comparison adds 0 or 1.
int CountActiveEmitters(ParticleManager& particles, int32_t type)
{
    int count = 0;
    for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
        const ParticleEmitter* emitter = particles.GetEmitter(slot);
        count += emitter && emitter->m_bActive && emitter->m_vars.m_effectType == type;
    }
    return count;
}

class NetAvatarServerCallsTest : public NetAvatarTest {};

TEST_F(NetAvatarServerCallsTest, TransmutationLinksChangeTheDisplayedClothesAtTheNextClothingCall)
{
    NetAvatar* a = AddRemote(5, {40, 40});
    // First section: links; second: links that are also displayed. A link to 0 hides the item.
    CallOn(a, "OnTransmutateLinkDataModified", {Text("40:0,42:"), Text("44;"), Text(""), Text("46:48"), Text("")});
    // The five texts are one list cut at arbitrary places: joined they read "40:0,42:44;46:48",
    // and the link from 42 to 44 even spans two arguments. The semicolon ends the first section,
    // so only 46 is also a displayed link.
    EXPECT_EQ(a->GetTransmuteLink(40), 0);
    EXPECT_EQ(a->GetTransmuteLink(42), 44);
    EXPECT_EQ(a->GetTransmuteLink(46), 48);
    EXPECT_EQ(a->GetDisplayedTransmuteLink(46), 48);
    EXPECT_EQ(a->GetDisplayedTransmuteLink(42), 0);
    // A lookup of an item without a link answers 0 and adds nothing.
    EXPECT_EQ(a->GetTransmuteLink(999), 0);
    // A link to 0 and a missing link both read as 0, so only the size tells them apart: 40, 42 and
    // 46 are stored, and the lookup of 999 left no entry.
    EXPECT_EQ(a->m_transmuteLinks.size(), 3u);
    EXPECT_EQ(a->GetDisplayedClothes()[0], 0);

    // The last vector carries more than clothes: x is the clothing score, and y asks for the
    // change sound. With y at 0 the call stays silent, as checked below.
    CallOn(a, "OnSetClothing", {Vec(40, 42, 46), Vec(0, 0, 0), Vec(0, 0, 0), U32(0xAABBCCFF), Vec(120, 0, 0)});
    const uint16_t worn[] = {40, 42, 46};
    // What each worn item turns into: 40 is linked to 0 and vanishes, 42 shows as 44, 46 as 48.
    // Item 42 changes although its displayed link reads 0, so the links of the first section are
    // enough to change the look.
    const uint16_t shown[] = {0, 44, 48};
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(a->GetWornClothes()[slot], worn[slot]) << slot;
        EXPECT_EQ(a->GetDisplayedClothes()[slot], shown[slot]) << slot;
    }
    // The avatar data keeps the item really worn, 40, not the 0 that is displayed for it.
    EXPECT_EQ(a->m_avatarData.GetClothing(0), 40);
    EXPECT_EQ(a->m_clothingScore, 120);
    EXPECT_TRUE(m_host.sounds.empty());

    // A malformed list is refused whole: the links stay.
    CallOn(a, "OnTransmutateLinkDataModified", {Text("40:x")});
    EXPECT_EQ(a->GetTransmuteLink(42), 44);
}

TEST_F(NetAvatarServerCallsTest, TintComesFromTheDisplayedPantsColourElseTheSkin)
{
    NetAvatar* a = AddRemote(5, {40, 40});
    // No pants are displayed here, so the tint falls back to the skin colour in the fourth
    // argument. The y of 1 in the last vector is what plays the sound.
    CallOn(a, "OnSetClothing", {Vec(0, 0, 0), Vec(0, 0, 0), Vec(0, 0, 0), U32(0x11223344), Vec(0, 1, 0)});
    EXPECT_EQ(a->m_tintColor, 0x11223344u);
    EXPECT_EQ(static_cast<uint32_t>(a->m_avatarData.GetSkinColor()), 0x11223344u);
    ASSERT_EQ(m_host.sounds.size(), 1u);
    EXPECT_EQ(m_host.sounds[0].file, "audio/change_clothes.wav");

    // The pants' own colour now wins over the same skin colour. The fifth vector is left out.
    CallOn(a, "OnSetClothing", {Vec(0, 0, Items::kDyedPants), Vec(0, 0, 0), Vec(0, 0, 0), U32(0x11223344)});
    EXPECT_EQ(a->m_tintColor, Items::kDyedPantsColor);
    // A new skin keeps the pants' tint.
    CallOn(a, "OnChangeSkin", {U32(0x55667788)});
    EXPECT_EQ(a->m_tintColor, Items::kDyedPantsColor);
    EXPECT_EQ(static_cast<uint32_t>(a->m_avatarData.GetSkinColor()), 0x55667788u);
}

// Animation n is owned when bit (n - 1) mod 32 of the mask is set. For animation 3 that is bit 2:
// mask 4 keeps it, while mask 2 has only bit 1 and resets it to 0. Animations 1 and 33 share bit
// 0.
TEST_F(NetAvatarServerCallsTest, OwnedAnimationMasksResetOnlyAnimationsThePlayerLacks)
{
    NetAvatar* a = AddRemote(5, {40, 40});
    struct Case {
        float current;
        int32_t mask;
        int32_t kept;
    };
    const Case cases[] = {
        {3.0f, 4, 3},       // bit 2 owns animation 3
        {3.0f, 2, 0},
        {1.0f, 0, 0},
        {0.0f, -1, 0},      // the default animation stays the default
        {33.0f, 1, 33},     // bit (33 - 1) mod 32
    };
    for (const Case& c : cases) {
        // Each case sets its animation again before sending the mask, because the avatar is shared
        // and the case before may have reset it.
        CallOn(a, "OnChangeDeathAnim", {VariantFromFloat(c.current)});
        CallOn(a, "UpdateOwnedDeathAnim", {I32(c.mask)});
        EXPECT_EQ(a->m_renderData.m_deathAnimId, c.kept) << c.current << " " << c.mask;
        // The avatar data holds the animation as a float, the render data as an id; the reset has
        // to reach both.
        EXPECT_EQ(a->m_avatarData.GetDeathAnim(), static_cast<float>(c.kept));
        CallOn(a, "OnChangeRespawnAnim", {VariantFromFloat(c.current)});
        CallOn(a, "UpdateOwnedRespawnAnim", {I32(c.mask)});
        EXPECT_EQ(a->m_renderData.m_respawnAnimId, c.kept) << c.current << " " << c.mask;
    }
}

TEST_F(NetAvatarServerCallsTest, NamesOfLegendShowTheLegendFlagAndOtherNamesLoseIt)
{
    NetAvatar* a = AddRemote(5, {40, 40});
    CallOn(a, "OnCountryState", {Text("de|showGuild")});
    CallOn(a, "OnNameChanged", {Text("Bob")});
    // The country text is split at the bar: "de" is the country and "showGuild" a switch. A plain
    // name leaves a country that is not the legend's alone.
    EXPECT_EQ(a->m_country, "de");
    EXPECT_EQ(a->GetName(), "Bob");
    CallOn(a, "OnNameChanged", {Text("Bob of Legend``")});
    EXPECT_EQ(a->m_country, "lg");
    EXPECT_TRUE(a->m_bShowGuild);
    CallOn(a, "OnNameChanged", {Text("Bob")});
    // Losing the legend name gives the default "us", not the earlier "de": the country that "lg"
    // replaced is not remembered.
    EXPECT_EQ(a->m_country, "us");
}

TEST_F(NetAvatarServerCallsTest, RoleSkinIconAndDisguise)
{
    NetAvatar* a = AddRemote(5, {40, 40});
    CallOn(a, "OnSetRoleSkinsAndIcons", {U32(2), U32(4), I32(1)});
    // The role skin is kept twice, in the avatar data and in the render data, and both the
    // combined call and the single one have to change the two together.
    EXPECT_EQ(a->m_avatarData.GetRoleSkin(), 2u);
    EXPECT_EQ(a->m_renderData.m_roleSkin.m_role, 2u);
    EXPECT_EQ(a->m_roleIcon, 4u);
    // The single calls change one value each: the icon goes from 4 to 1 and the skin from 2 to 5.
    CallOn(a, "OnChangeRoleIcon", {U32(1)});
    CallOn(a, "OnChangeRoleSkin", {U32(5)});
    EXPECT_EQ(a->m_roleIcon, 1u);
    EXPECT_EQ(a->m_avatarData.GetRoleSkin(), 5u);
    EXPECT_EQ(a->m_renderData.m_roleSkin.m_role, 5u);

    // Any item id other than 0 would be a poor test of the end of a disguise, so the call is made
    // twice: an item sets both the id and the render flag, and 0 clears both.
    CallOn(a, "OnDisguiseChanged", {I32(Items::kBlock)});
    EXPECT_EQ(a->m_disguise, Items::kBlock);
    EXPECT_TRUE(a->m_renderData.m_isDisguised);
    CallOn(a, "OnDisguiseChanged", {I32(0)});
    EXPECT_EQ(a->m_disguise, 0);
    EXPECT_FALSE(a->m_renderData.m_isDisguised);
}

TEST_F(NetAvatarServerCallsTest, ActionsStartEmotesOrFacesAndUnknownTextsAreOnlyLogged)
{
    // The emote rows answer only a server that spoke its protocol number.
    SetServerProtocolVersion(kDefaultServerProtocolVersion);
    NetAvatar* a = AddRemote(5, {40, 40});
    struct Case {
        const char* text;
        uint8_t animState;
        uint32_t face;
    };
    // An emote sets the animation state and leaves the face at 0; a face does the reverse. Slash
    // texts occur in both groups, so the leading slash does not decide which one a text starts.
    const Case cases[] = {
        {"/dance", 8, 0}, {"/sleep", 9, 0}, {"/wave", 7, 0}, {"/furious", 23, 0}, {"/cheer", 12, 0},
        {":P", 0, 3},     {"/love", 0, 14}, {"/lol", 0, 8},  {"/shy", 0, 27},     {"/grumpy", 0, 28},
    };
    for (const Case& c : cases) {
        // All three values are cleared first, otherwise the state left by the case before could
        // satisfy the checks or make an emote seem to set a face.
        a->m_renderData.m_animState = 0;
        a->m_faceExpression = 0;
        a->m_faceExpressionTime = 0.0f;
        CallOn(a, "OnAction", {Text(c.text)});
        EXPECT_EQ(a->m_renderData.m_animState, c.animState) << c.text;
        EXPECT_EQ(a->m_faceExpression, c.face) << c.text;
        // A face is shown for 3 seconds; an emote must not start that timer.
        EXPECT_EQ(a->m_faceExpressionTime, c.face != 0 ? 3.0f : 0.0f) << c.text;
    }
    // The match is exact: a trailing space, a capital letter or an empty text starts nothing.
    for (const char* text : {"/dance ", "/Dance", ""}) {
        a->m_renderData.m_animState = 0;
        CallOn(a, "OnAction", {Text(text)});
        EXPECT_EQ(a->m_renderData.m_animState, 0) << text;
        EXPECT_TRUE(Logged(std::string("Unknown action: ") + text)) << text;
    }
    // The protocol version is set outside the avatar, so it is put back for the tests that follow.
    // The checks above are EXPECTs, which do not leave the test when they fail.
    SetServerProtocolVersion(0);
}

TEST_F(NetAvatarServerCallsTest, StoredStateAndMissingArgumentsReadAsZero)
{
    NetAvatar* a = AddRemote(5, {40, 40});
    CallOn(a, "OnInvis", {U32(1)});
    // The two arguments are separate switches: 0 leaves seeing the invisible off, and 7 turns
    // seeing all of them on, as a value other than 0 does here.
    CallOn(a, "OnDataConfig", {U32(0), U32(7)});
    CallOn(a, "OnSuperSupportState", {I32(3)});
    CallOn(a, "OnSetFriendOfWorldOwner", {U32(2)});
    CallOn(a, "OnCountdownStart");
    CallOn(a, "OnCernuousMask", {U32(5), U32(1)});
    // 0x1381 has bits 0, 7, 8, 9 and 12 set. Bits 0 and 7 are the switches of the same index, bit
    // 12 is switch 8, and bits 8 to 11 choose the two modes.
    CallOn(a, "OnRiftCape", {U32(0x1381), U32(9), U32(8)});
    CallOn(a, "OnFactionDataChanged", {I32(4), I32(2), I32(1), Text("bountyLevel|7\n"), I32(1)});
    CallOn(a, "OnPineapplePizzaPaddleUpdate", {I32(6)});
    EXPECT_TRUE(a->m_bInvisible);
    EXPECT_FALSE(a->m_bSeeInvisible);
    EXPECT_TRUE(a->m_bSeeAllInvisible);
    EXPECT_EQ(a->m_stateFlags & 0x1000000u, 0x1000000u);
    // The server sent 2 for this flag and it still reads false, unlike the 7 of OnDataConfig
    // above.
    EXPECT_FALSE(a->m_bFriendOfWorldOwner);
    // OnCountdownStart was called without arguments, so both its length and its value read as 0.
    EXPECT_EQ(a->m_countdownMs, 0u);
    EXPECT_EQ(a->m_countdownValue, 0);
    // (5, 1) is not a pair of mask settings: refused whole, the defaults stay.
    EXPECT_EQ(a->m_serverValues.cernuousMaskA, 2u);
    EXPECT_EQ(a->m_serverValues.cernuousMaskB, 2u);
    const RiftCapeSettings& cape = a->m_serverValues.riftCape;
    EXPECT_TRUE(cape.switches[0]);
    EXPECT_TRUE(cape.switches[7]);
    EXPECT_TRUE(cape.switches[8]);  // bit 12
    EXPECT_FALSE(cape.switches[1]);
    EXPECT_EQ(cape.modeA, 2);   // bits 8 and 9
    EXPECT_EQ(cape.modeB, -1);  // neither bit 10 nor 11
    EXPECT_EQ(cape.values[0], 9u);
    EXPECT_EQ(cape.values[1], 8u);
    EXPECT_EQ(a->m_faction, 4);
    EXPECT_EQ(a->m_serverValues.factionSide, 2);
    EXPECT_EQ(a->m_serverValues.factionAura, 1);
    EXPECT_EQ(a->m_bountyLevel, 7);
    // The faction text named only bountyLevel, so the score reads 0.
    EXPECT_EQ(a->m_bountyScore, 0);
    EXPECT_TRUE(a->m_bFactionFlag);
    EXPECT_TRUE(Logged("pineappleindex 6"));

    CallOn(a, "OnSuperSupportState", {I32(0)});
    EXPECT_EQ(a->m_stateFlags & 0x1000000u, 0u);

    // The dragon's mode changes only to another mode.
    CallOn(a, "OnDaylightDragon", {I32(3), I32(1)});
    EXPECT_EQ(a->m_renderData.m_dragonMode, 3);
    // A marker that differs from the target of the next call. That call repeats mode 3, so a
    // target taken from it would overwrite the marker.
    a->m_renderData.m_dragonTarget = {5, 5};
    CallOn(a, "OnDaylightDragon", {I32(3), I32(1), I32(1), U32(1), U32(2)});
    EXPECT_EQ(a->m_renderData.m_dragonTarget, CL_Vec2<float>(5, 5));
}

// The mask's settings are two indices below 5: a call with both in range stores them; a call with
// either out of range, negative or not a number is refused whole and the mask keeps the last good
// pair. Left-out arguments read as 0.
TEST_F(NetAvatarServerCallsTest, MaskSettingsAreBoundedAndAMalformedCallIsRefusedWhole)
{
    NetAvatar* a = AddRemote(5, {40, 40});
    struct Case {
        const char* name;
        std::vector<Variant> args;
        uint32_t a;
        uint32_t b;
    };
    // The cases share one avatar and run in order: each refused call expects the pair the last
    // good call stored, (3, 4) at first and (1, 0) after "signed in range". Moving a row changes
    // what its neighbours must expect. The float row holds a value that would be in range, so it
    // is refused for its type alone.
    const Case cases[] = {
        {"in range", {U32(3), U32(4)}, 3, 4},
        {"second out of range", {U32(3), U32(7)}, 3, 4},
        {"first out of range", {U32(5), U32(1)}, 3, 4},
        {"negative", {I32(-1), U32(1)}, 3, 4},
        {"signed in range", {I32(1), I32(0)}, 1, 0},
        {"text", {Text("2"), U32(1)}, 1, 0},
        {"float", {U32(1), VariantFromFloat(0.0f)}, 1, 0},
        {"left out", {}, 0, 0},
    };
    for (const Case& c : cases) {
        // The list is filled by hand because CallOn takes an initializer list, which cannot be
        // made from the vector of a case.
        VariantList list;
        for (size_t i = 0; i < c.args.size(); ++i)
            list.Get(static_cast<int>(i)) = c.args[i];
        a->GetFunction("OnCernuousMask")->Call(&list);
        EXPECT_EQ(a->m_serverValues.cernuousMaskA, c.a) << c.name;
        EXPECT_EQ(a->m_serverValues.cernuousMaskB, c.b) << c.name;
    }
}

TEST_F(NetAvatarServerCallsTest, BillboardsGoToTheNamedAvatarAndKeepTheirItemForNoItem)
{
    NetAvatar* caller = AddRemote(5, {40, 40});
    NetAvatar* seller = AddRemote(6, {80, 40});
    // The first argument picks the avatar that changes, so the call made on avatar 5 alters avatar
    // 6. The others are the item, whether the board shows, the price, which may be negative, and
    // whether the price is for each.
    CallOn(caller, "OnBillboardChange", {U32(6), I32(42), I32(1), I32(-12), I32(0)});
    EXPECT_EQ(seller->m_renderData.m_billboardItemId, 42);
    EXPECT_TRUE(seller->m_renderData.m_billboardVisible);
    EXPECT_EQ(seller->m_renderData.m_billboardPrice, -12);
    EXPECT_EQ(caller->m_renderData.m_billboardItemId, 0);
    // Item 0 keeps item 42 on the board, but the rest of the call still applies: the board is
    // hidden and the price becomes 3 each.
    CallOn(caller, "OnBillboardChange", {U32(6), I32(0), I32(0), I32(3), I32(1)});
    EXPECT_EQ(seller->m_renderData.m_billboardItemId, 42);
    EXPECT_FALSE(seller->m_renderData.m_billboardVisible);
    EXPECT_EQ(seller->m_renderData.m_billboardPrice, 3);
    EXPECT_TRUE(seller->m_renderData.m_billboardPriceIsEach);

    CallOn(caller, "OnBillboardChange", {U32(77), I32(50), I32(1)});
    EXPECT_TRUE(Logged("Unable to find netObj 77"));
    EXPECT_EQ(seller->m_renderData.m_billboardItemId, 42);
}

TEST_F(NetAvatarServerCallsTest, PaintballHitsShowEveryShotButOneSoundPer150Ms)
{
    // The hits are not handed this manager, yet their emitters are counted in it, so it is made
    // before the first call.
    ParticleManager particles;
    UseWorld({"....", "....", "####"});
    NetAvatar* shooter = AddRemote(5, {0, 20});
    NetAvatar* target = AddRemote(6, {60, 20});
    constexpr int32_t kPaint = 3478;
    CallOn(target, "OnAvatarBePaintBalled", {I32(kPaint), I32(5)});
    m_host.Advance(100);
    CallOn(target, "OnAvatarBePaintBalled", {I32(kPaint), I32(5)});
    // The second hit came 100 ms after the first: it gets its own emitter, but falls within the
    // 150 ms in which no second sound plays.
    EXPECT_EQ(CountActiveEmitters(particles, 209), 2);
    ASSERT_EQ(m_host.sounds.size(), 1u);
    EXPECT_EQ(m_host.sounds[0].file, "audio/thwoop.wav");
    EXPECT_EQ(target->m_serverValues.paintColor, ParticleEmitter::GetPaintballColor(kPaint, false));
    // The paint lasts 60 seconds from the latest hit; the clock has not moved since that one.
    EXPECT_EQ(target->m_serverValues.paintEndTick, m_host.nowTick + 60000);

    // A gun's shot at a tile cools the shooter's punch; a hit named by an unknown shooter is dropped.
    shooter->m_renderData.m_punchEffectId = 115;
    // 200 ms is past the sound's pause, so the next shot is heard again and the count rises to 2.
    m_host.Advance(200);
    CallOn(shooter, "OnTileBePaintballed", {I32(kPaint), I32(9)});
    EXPECT_EQ(m_host.sounds.size(), 2u);
    EXPECT_EQ(shooter->m_punchCooldown, 0.2f);
    // Tile 9 of a map 4 wide is column 1, row 2, and its centre is (1 * 32 + 16, 2 * 32 + 16) =
    // (48, 80).
    EXPECT_EQ(shooter->m_serverValues.paintShotTo, CL_Vec2<float>(48, 80));
    CallOn(target, "OnAvatarBePaintBalled", {I32(kPaint), I32(99)});
    EXPECT_TRUE(Logged("NetAvatar::OnAvatarBePaintBalled sourceNetID is invalid=99"));
    // Two hits and the tile shot make three; the shot of the unknown net id 99 added none.
    EXPECT_EQ(CountActiveEmitters(particles, 209), 3);
}

// "OnHitVFX" names the item whose timed effect plays at the avatar: a second item reuses the slot
// with its own effect and length, an item without one only clears the effect type.
TEST_F(NetAvatarServerCallsTest, HitEffectsRunTheNamedItemsTimedEmitterAtTheAvatar)
{
    ParticleManager particles;
    NetAvatar* a = AddRemote(5, {40, 40});
    const AvatarRenderData& d = a->m_renderData;
    CallOn(a, "OnHitVFX", {I32(10442)});
    ASSERT_EQ(CountActiveEmitters(particles, 599), 1);
    // Kept to prove that the second item takes over this very slot instead of starting another
    // emitter beside it.
    const int32_t slot = d.m_timedEmitterSlot.m_slot;
    EXPECT_EQ(particles.GetEmitter(slot)->m_vars.m_pos, d.m_pos);
    EXPECT_EQ(d.m_timedEmitterDuration, 3000u);

    CallOn(a, "OnHitVFX", {I32(10578)});
    EXPECT_EQ(d.m_timedEmitterSlot.m_slot, slot);
    EXPECT_EQ(particles.GetEmitter(slot)->m_vars.m_effectType, 619);
    EXPECT_EQ(d.m_timedEmitterDuration, 8000u);

    CallOn(a, "OnHitVFX", {I32(2)});
    EXPECT_EQ(d.m_timedEmitterType, 0u);
    // The length does not stay at the 8000 of the item before, but returns to 3000.
    EXPECT_EQ(d.m_timedEmitterDuration, 3000u);
}

TEST_F(NetAvatarServerCallsTest, RespawnCheckpointMovesItsLightOnceAndOnlyForTheLocalPlayer)
{
    // The map is 4 wide and its checkpoints stand in the top row, so tile indices 0 and 2 are also
    // their columns.
    UseWorld({"k.k.", "....", "####"});
    // The sound is given to the item here, so that the single sound counted below can come from
    // lighting the checkpoint.
    GetItemInfoManager()->EditItem(Items::kCheckpoint)->soundName = "audio/checkpoint.wav";
    NetAvatar* local = AddLocal({0, 20});
    WorldTileMap* map = m_world->GetTileMap();
    CallOn(local, "SetRespawnPos", {U32(0)});
    EXPECT_NE(map->GetTile(0, 0)->m_flags & TILEFLAG_ON, 0);
    EXPECT_EQ(local->m_respawnTileIndex, 0);
    CallOn(local, "SetRespawnPos", {U32(0)});
    // Naming the same checkpoint again is silent: the one sound is from the first call.
    EXPECT_EQ(m_host.sounds.size(), 1u);
    CallOn(local, "SetRespawnPos", {U32(2)});
    EXPECT_EQ(map->GetTile(0, 0)->m_flags & TILEFLAG_ON, 0);
    EXPECT_NE(map->GetTile(2, 0)->m_flags & TILEFLAG_ON, 0);
    // Beyond the map nothing is touched or kept.
    CallOn(local, "SetRespawnPos", {U32(400)});
    // The map has 12 tiles, so index 400 names none and the last valid index, 2, stays.
    EXPECT_EQ(local->m_respawnTileIndex, 2);

    // Another player's checkpoint is stored on that avatar, but tile 0 stays dark: the lights show
    // the local player's checkpoint alone.
    NetAvatar* remote = AddRemote(5, {40, 20});
    CallOn(remote, "SetRespawnPos", {U32(0)});
    EXPECT_EQ(remote->m_respawnTileIndex, 0);
    EXPECT_EQ(map->GetTile(0, 0)->m_flags & TILEFLAG_ON, 0);
}

TEST_F(NetAvatarServerCallsTest, SoundNamesFromTheServerMustBeSafeRelativePaths)
{
    NetAvatar* a = AddRemote(5, {40, 40});
    // One name for each refused form: a step to the parent folder, an absolute path, a backslash
    // and a drive colon.
    for (const char* refused : {"../secret.wav", "/etc/passwd", "audio\\x.wav", "c:x.wav"}) {
        CallOn(a, "OnPlayPositioned", {Text(refused)});
        CallOn(a, "OnWepSfx", {Text(refused), Text(refused), Text("scream")});
        // Only the first two weapon sounds are checked for being empty, since the third argument
        // is a plain word and not one of the refused names.
        EXPECT_TRUE(a->m_weaponSounds[0].empty()) << refused;
        EXPECT_TRUE(a->m_weaponSounds[1].empty()) << refused;
    }
    EXPECT_TRUE(m_host.sounds.empty());
    EXPECT_TRUE(Logged("sound name refused"));
    CallOn(a, "OnPlayPositioned", {Text("audio/bell.wav")});
    CallOn(a, "OnWepSfx", {Text("audio/zap.wav"), Text(""), Text("x")});
    // One sound, although two calls were made: OnPlayPositioned plays at once at the avatar's
    // position, while OnWepSfx only stores its names.
    ASSERT_EQ(m_host.sounds.size(), 1u);
    EXPECT_EQ(m_host.sounds[0].position, a->m_pos);
    EXPECT_EQ(a->m_weaponSounds[0], "audio/zap.wav");
    EXPECT_EQ(a->m_weaponSounds[2], "x");
}

}  // namespace
