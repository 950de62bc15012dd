// What other players see of an avatar besides its movement: what its player is doing, its country
// flag with the options of its name label, and the disguise that turns it into a block of the world.
#include "avatar/NetAvatar.h"

#include "avatar/AvatarHost.h"
#include "session/GameLogicComponent.h"
#include "session/ZezuUpdatePacket.h"
#include "world/Tile.h"
#include "world/WorldRenderer.h"
#include "world/WorldTileMap.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/gui/GuiGameLink.h"
#include "engine/renderer/ResourceManager.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/TextUtils.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// Keeps the parts of an avatar that identify it to others. SetCountry splits the received text
// into a code and options, SetCountryCode settles which flag applies, and LoadCountryFlag fetches
// its image. UpdateDisguise needs repeated calls: each checks that the disguise still holds and
// moves the block override to the tile now under the avatar. EndDisguise restores the last tile
// and clears the state.
constexpr const char* kLegendNameEnding = " of Legend``";
constexpr size_t kLegendNameMinLength = 14;

// A country code names a flag file, so only letters may reach the file name.
bool IsLettersOnly(const std::string& code)
{
    // The unsigned char parameter matters, since isalpha is undefined for negative values. An
    // empty code passes and later means no flag.
    return std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

}  // namespace

void NetAvatar::SendActivityState(int32_t state)
{
    // Only a change is sent, so callers may repeat the same state without extra packets.
    if (state == m_activityState)
        return;
    m_activityState = state;
    ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_ACTIVITY_STATE);
    packet.netID = m_netID;
    packet.tileX = state;
    GetAvatarHost().SendRecord(packet);
}

void NetAvatar::SetCountry(const std::string& text)
{
    std::vector<std::string> parts;
    SplitStringByChar(text, &parts, '|');
    std::string code = parts.empty() ? std::string() : parts[0];
    // Cleared first, so an option missing from the new text is turned off: "us|showGuild" leaves
    // only m_bShowGuild set.
    m_bMaxLevel = m_bShowGuild = m_bCountryMaster = m_bDoctor = false;
    for (size_t i = 1; i < parts.size(); ++i) {
        m_bMaxLevel = m_bMaxLevel || parts[i] == "maxLevel";
        m_bShowGuild = m_bShowGuild || parts[i] == "showGuild";
        m_bCountryMaster = m_bCountryMaster || parts[i] == "master";
        m_bDoctor = m_bDoctor || parts[i] == "doctor";
    }
    // Cuts the code at its first underscore. This comes after the options because SetCountryCode
    // reads m_bCountryMaster.
    SetCountryCode(code.substr(0, code.find('_')));
}

void NetAvatar::SetCountryCode(std::string code)
{
    if (!IsLettersOnly(code)) {
        LogMessage("Country code of %s refused: not letters only", GetName().c_str());
        code.clear();
    }
    // A received "lg" becomes "us"; that flag is given only by the name ending below.
    if (code == "lg")
        code = "us";
    const std::string& name = GetName();
    // The ending has 12 characters, so at least two must precede it.
    if (name.size() >= kLegendNameMinLength && name.ends_with(kLegendNameEnding))
        code = "lg";
    // Set last, so it overrides the other choices; its underscore would not pass the letters test
    // above.
    if (m_bCountryMaster)
        code = "master_icon";
    m_country = code;
    LoadCountryFlag();
}

void NetAvatar::LoadCountryFlag()
{
    // Cleared before the early return so that an empty code does not keep the previous flag.
    m_pCountryFlagSurface = nullptr;
    BaseApp* app = GetBaseApp();
    if (!app || m_country.empty())
        return;
    m_pCountryFlagSurface = app->GetResourceManager()->GetSurfaceAnim(
        ResolveFilePathForGui("interface/flags/" + m_country + ".hxtex"), false);
    if (m_pCountryFlagSurface && m_pCountryFlagSurface->IsLoaded())
        m_pCountryFlagSurface->SetSmoothing(false);
}

void NetAvatar::UpdateDisguise()
{
    // Any animation state other than 0 ends the disguise.
    if (m_disguise == 0 || m_renderData.m_animState != 0) {
        EndDisguise();
        return;
    }
    WorldTileMap* map = GetAvatarHost().GetTileMap();
    const Tile* shown = map ? map->GetTileAtPixel(m_renderData.m_pos) : nullptr;
    // The disguise lasts only while the tile at the avatar's position still shows that same block.
    if (!shown || shown->GetVisibleForeground() != m_disguise) {
        EndDisguise();
        return;
    }
    Tile* under = GetTileUnderAvatar(*this);
    if (!under)
        return;
    WorldRenderer* renderer = GetWorldRenderer();
    // The tile left behind gets its background back before m_disguiseSavedBg is reused for the new
    // one; the other order would lose its value.
    if (under != m_pDisguiseTile && m_pDisguiseTile) {
        m_pDisguiseTile->m_background = m_disguiseSavedBg;
        if (renderer)
            renderer->RemoveOverrideTile(m_pDisguiseTile);
    }
    // Saved once per tile, before its override is added; later calls on the same tile keep that
    // first value.
    if (under != m_pDisguiseTile)
        m_disguiseSavedBg = under->m_background;
    m_pDisguiseTile = under;
    if (renderer)
        renderer->AddOverrideTile(under, m_disguise);
}

void NetAvatar::EndDisguise()
{
    WorldRenderer* renderer = GetWorldRenderer();
    // UpdateDisguise also comes here when no disguise is on, so there may be no tile to restore.
    if (m_pDisguiseTile) {
        m_pDisguiseTile->m_background = m_disguiseSavedBg;
        if (renderer)
            renderer->RemoveOverrideTile(m_pDisguiseTile);
    }
    m_disguise = 0;
    m_pDisguiseTile = nullptr;
    m_renderData.m_isDisguised = 0;
    m_renderData.m_disguiseActive = 0;
}

void NetAvatar::SetBattleScore(int32_t score)
{
    m_battleScore = score;
    // Called after the score is stored, so the leaders can be worked out from the new value.
    GetAvatarHost().UpdateTeamLeaders();
}
