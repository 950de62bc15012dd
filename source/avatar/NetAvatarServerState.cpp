// Emotes the server relays and the values it sets for worn item visuals, factions, guilds, billboards
// and sounds. Most handlers only store what the item drawing and the overhead label read later.
#include "avatar/NetAvatar.h"

#include "avatar/NetObjectManager.h"
#include "avatar/AvatarHost.h"
#include "avatar/ServerLogThrottle.h"
#include "session/KeyValueGetters.h"
#include "world/WorldRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"
#include "engine/util/FileNameUtils.h"

#include <string_view>

namespace {

// Actions that show a face expression for a while instead of an animation.
struct FaceAction {
    std::string_view text;
    uint32_t expression;
};
constexpr FaceAction kFaceActions[] = {
    {":P", 3}, {"/love", 14}, {"/lol", 8}, {"/troll", 15}, {"/shy", 27}, {"/grumpy", 28},
};
constexpr float kFaceActionSeconds = 3.0f;

// The rift cape's flag word: bits 0-7 and 12 are switches; bits 8-9 and 10-11 three-way values.
constexpr int kRiftCapeSwitchBits[] = {0, 1, 2, 3, 4, 5, 6, 7, 12};
int32_t RiftCapeMode(uint32_t flags, int lowBit)
{
    const bool low = (flags >> lowBit) & 1u;
    const bool high = (flags >> (lowBit + 1)) & 1u;
    if (low)
        return high ? 2 : 0;
    return high ? 1 : -1;
}

// The cape's alternation period (whole seconds, its fifth value) is at least its portal's length:
// a shorter one, such as the 0 of a call with only the flag word, starts the portal again before
// the look flips. Only a cape that alternates (its ninth switch) reads the period, so only then is
// the raise worth a line; a server that keeps sending one writes one line a second.
constexpr size_t kRiftCapePeriodValue = 4;
constexpr size_t kRiftCapeAlternateSwitch = 8;
constexpr uint32_t kRiftCapeShortestPeriodSeconds = 1;
constexpr uint32_t kRiftCapeLogIntervalMs = 1000;

// The mask's two settings are indices 0..4 of its variant tables.
constexpr uint32_t kCernuousMaskVariants = 5;
// A server that keeps sending bad mask settings writes one line a second.
constexpr uint32_t kCernuousMaskLogIntervalMs = 1000;

// An argument the server left out reads as 0; one of another kind than a number is malformed.
bool ReadMaskSetting(VariantList* args, int index, uint32_t& value)
{
    Variant& arg = GetListItemOrUnset(args, index);
    const uint32_t type = arg.GetType();
    if (type != kVariantUnset && type != kVariantUint32 && type != kVariantInt32)
        return false;
    value = arg.GetUint32();
    return value < kCernuousMaskVariants;
}

bool IsSafeSoundName(const std::string& file, const char* what)
{
    if (IsSafeRelativePath(file))
        return true;
    LogMessage("%s sound name refused: not a safe relative path", what);
    return false;
}

}  // namespace

void NetAvatar::OnAction(const std::string& text)
{
    for (const FaceAction& face : kFaceActions) {
        if (face.text == text) {
            SetFaceExpression(face.expression, kFaceActionSeconds);
            return;
        }
    }
    if (text == "/wave") {
        m_renderData.StartWaveEmote();
        return;
    }
    // The animation rows; an unknown text is logged there.
    m_renderData.RunEmoteCommand(text);
}

void NetAvatar::OnFactionDataChanged(VariantList* args)
{
    m_faction = GetListItemOrUnset(args, 0).GetInt32();
    m_factionSide = GetListItemOrUnset(args, 1).GetInt32();
    m_serverValues.factionSide = m_factionSide;
    const bool knownSide = m_factionSide >= 1 && m_factionSide <= 3;
    m_serverValues.currentFactionItem =
        knownSide ? m_serverValues.factionItems[static_cast<size_t>(m_factionSide - 1)] : -1;
    m_factionAura = GetListItemOrUnset(args, 2).GetInt32();
    m_serverValues.factionAura = m_factionAura;
    const std::string& values = GetListItemOrUnset(args, 3).GetString();
    m_bountyLevel = 0;
    m_bountyScore = 0;
    GetKeyValueInt(values, "bountyLevel|", &m_bountyLevel);
    GetKeyValueInt(values, "bountyScore|", &m_bountyScore);
    m_bFactionFlag = GetListItemOrUnset(args, 4).GetInt32() != 0;
}

void NetAvatar::OnGuildDataChanged(VariantList* args)
{
    for (int i = 0; i < 4; ++i)
        m_guildData[static_cast<size_t>(i)] = GetListItemOrUnset(args, i).GetUint32();
    // The local player's guild decides the world lock's mascot, which the background shows.
    AvatarHost& host = GetAvatarHost();
    const NetAvatar* local = host.GetLocalPlayer();
    if (!local || local->m_userID != m_userID)
        return;
    if (WorldRenderer* renderer = host.GetWorldRenderer())
        renderer->RefreshMascotBackground();
}

void NetAvatar::OnBillboardChange(VariantList* args)
{
    const int32_t netID = static_cast<int32_t>(GetListItemOrUnset(args, 0).GetUint32());
    NetObjectManager* objects = GetAvatarHost().GetNetObjects();
    NetAvatar* target = objects ? objects->FindNamedObject(netID) : nullptr;
    if (!target)
        return;
    AvatarRenderData& billboard = target->m_renderData;
    const int32_t item = GetListItemOrUnset(args, 1).GetInt32();
    if (item > 0)
        billboard.m_billboardItemId = item;
    billboard.m_billboardVisible = GetListItemOrUnset(args, 2).GetInt32() != 0;
    billboard.m_billboardPrice = GetListItemOrUnset(args, 3).GetInt32();
    billboard.m_billboardPriceIsEach = GetListItemOrUnset(args, 4).GetInt32() != 0;
}

void NetAvatar::OnDaylightDragon(VariantList* args)
{
    const int32_t mode = GetListItemOrUnset(args, 0).GetInt32();
    const int32_t a = GetListItemOrUnset(args, 1).GetInt32();
    const int32_t b = GetListItemOrUnset(args, 2).GetInt32();
    uint32_t c = 0;
    uint32_t d = 0;
    int32_t e = -1;
    if (b == 1) {
        c = GetListItemOrUnset(args, 3).GetUint32();
        d = GetListItemOrUnset(args, 4).GetUint32();
        e = GetListItemOrUnset(args, 5).GetInt32();
    }
    if (mode == m_renderData.m_dragonMode)
        return;
    m_renderData.SetDragonMode(mode, a == 1, b == 1, static_cast<float>(c), static_cast<float>(d), e);
}

void NetAvatar::OnPlasmaGlobeHeartStyle(int32_t style, int32_t mode)
{
    if (mode == 0)
        m_renderData.SetPlasmaGlobeStyle(style);
    else
        m_renderData.m_plasmaGlobeStyle = style;
}

void NetAvatar::OnRiftCape(VariantList* args)
{
    const uint32_t flags = GetListItemOrUnset(args, 0).GetUint32();
    RiftCapeSettings& cape = m_serverValues.riftCape;
    for (size_t i = 0; i < cape.switches.size(); ++i)
        cape.switches[i] = ((flags >> kRiftCapeSwitchBits[i]) & 1u) != 0;
    cape.modeA = RiftCapeMode(flags, 8);
    cape.modeB = RiftCapeMode(flags, 10);
    for (size_t i = 0; i < cape.values.size(); ++i)
        cape.values[i] = GetListItemOrUnset(args, static_cast<int>(i) + 1).GetUint32();
    uint32_t& period = cape.values[kRiftCapePeriodValue];
    if (period < kRiftCapeShortestPeriodSeconds) {
        static ServerLogThrottle throttle(kRiftCapeLogIntervalMs);
        if (cape.switches[kRiftCapeAlternateSwitch] && throttle.Allow(GetAvatarHost().GetSystemTick()))
            LogMessage("OnRiftCape: alternation period %u s raised to %u s", period, kRiftCapeShortestPeriodSeconds);
        period = kRiftCapeShortestPeriodSeconds;
    }
}

void NetAvatar::OnCernuousMask(VariantList* args)
{
    uint32_t first = 0;
    uint32_t second = 0;
    // Both settings or neither: the mask keeps what it had.
    if (!ReadMaskSetting(args, 0, first) || !ReadMaskSetting(args, 1, second)) {
        static ServerLogThrottle throttle(kCernuousMaskLogIntervalMs);
        if (throttle.Allow(GetAvatarHost().GetSystemTick()))
            LogMessage("OnCernuousMask: settings refused (two numbers below %u expected)", kCernuousMaskVariants);
        return;
    }
    m_serverValues.cernuousMaskA = first;
    m_serverValues.cernuousMaskB = second;
}

void NetAvatar::OnPlayPositioned(const std::string& file)
{
    if (IsSafeSoundName(file, "Positioned"))
        PlayPositionedSound(file);
}

void NetAvatar::OnWepSfx(VariantList* args)
{
    // The first two are played as files (an empty one puts back the default sound); the third is
    // never played, it only silences the scream when set.
    for (int i = 0; i < 2; ++i) {
        const std::string& file = GetListItemOrUnset(args, i).GetString();
        m_weaponSounds[static_cast<size_t>(i)] = file.empty() || IsSafeSoundName(file, "Weapon") ? file : "";
    }
    m_weaponSounds[2] = GetListItemOrUnset(args, 2).GetString();
}
