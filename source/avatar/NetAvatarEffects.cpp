// Small avatar reactions: the push away from a bounce tile, faces for chat smileys, the sound
// cooldown and action sound, the packs that some hand items need to punch, the label icon's touch
// test and the server's bomb call.
#include "avatar/NetAvatar.h"

#include "App.h"
#include "avatar/AvatarHost.h"
#include "items/ItemPredicates.h"
#include "session/GameLogicComponent.h"
#include "session/ServerProtocolVersion.h"
#include "world/IWorldView.h"
#include "world/TextManager.h"
#include "world/Tile.h"
#include "world/WorldLinks.h"
#include "world/WorldTileMap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace {

// Holds short reactions that change an avatar's speed, face, sounds or punch effect. The rules for
// chat smileys and backpacks are tables, searched from the top until the first match.
// BounceOffTile hands over to OnBouncePadHit for the sound, the tile timer and the sliding state.
// CheckEffectCooldown is the shared gate for pad and action sounds, so either kind can silence the
// other for a moment.
constexpr int32_t kEffectCooldownMs = 150;
constexpr float kBounceAwaySpeed = 500.0f;
constexpr float kLabelIconReach = 20.0f;
constexpr int32_t kSmileyProtocol = 140;

// A hand item that punches only with a pack on the back: a fuel pack, or the neutron pack 3714; the
// message when it is missing, and the punch effect each pack gives (none listed: unchanged).
struct BackpackRule {
    std::initializer_list<int32_t> hands;
    bool fuelPack;
    const char* missing;
    std::initializer_list<std::pair<int32_t, int32_t>> effects;
};

constexpr int32_t kNeutronPack = 3714;
constexpr const char* kNoFuelPack = "`!(Equip a Fuel Pack!)``";

// Each effect pair is a pack and its punch effect: hand 1748 with pack 1960 punches with effect
// 28. A row without pairs only demands the pack.
const BackpackRule kBackpackRules[] = {
    {{1748}, true, kNoFuelPack, {{1746, 19}, {1960, 28}, {2758, 48}, {8518, 125}}},
    {{3274}, true, kNoFuelPack, {{1746, 62}, {2758, 62}, {1960, 63}}},
    {{3716, 6086}, false, "`!(Equip a Neutron Pack!)``", {}},
    {{8056}, true, kNoFuelPack, {{1746, 117}, {1960, 117}, {2758, 117}}},
};

// One smiley rule: any of its texts anywhere in the chat line sets the face for the seconds.
struct SmileyRule {
    std::initializer_list<std::string_view> texts;
    uint32_t expression;
    float seconds;
    // Such a rule is skipped while the server's protocol version is below kSmileyProtocol.
    bool needsProtocol;
};

// In order: the first rule with a match wins.
const SmileyRule kSmileyRules[] = {
    {{":)", "=)"}, 1, 3.0f, false},
    {{":-)"}, 1, 3.0f, false},
    {{";)", ";-)"}, 13, 1.0f, false},
    {{">:("}, 5, 3.0f, false},
    {{":D"}, 8, 3.0f, false},
    {{"lol", "LOL"}, 8, 3.0f, false},
    {{":*"}, 14, 3.0f, false},
    {{":("}, 2, 3.0f, false},
    {{":P", ":p"}, 3, 3.0f, false},
    {{":O.O"}, 21, 3.0f, false},
    {{":O", ":o"}, 4, 3.0f, false},
    {{":~(", ":'(", ":,("}, 9, 3.0f, false},
    {{":|"}, 0, 3.0f, false},
    {{":/", ":,"}, 10, 3.0f, false},
    {{"0-0"}, 25, 3.0f, true},
    {{"-_-"}, 26, 3.0f, true},
};
constexpr uint32_t kSilentFace = 6;

}  // namespace

void NetAvatar::BounceOffTile(Tile* tile, float* speedX, float* speedY)
{
    const CL_Vec2<float> centre = tile->GetPixelPos() + CL_Vec2<float>(16.0f, 16.0f);
    const CL_Vec2<float> a = GetRect().GetCenter();
    // The old speed plays no part: the avatar leaves at 500 along the line from the tile's centre
    // to its own. Straight above the tile that is about (0, -500).
    const float angle = std::atan2(a.y - centre.y, a.x - centre.x);
    *speedX = std::cos(angle) * kBounceAwaySpeed;
    *speedY = std::sin(angle) * kBounceAwaySpeed;
    // Besides sound and timer, this puts the local player into the sliding state when the tile's
    // item is of type 24.
    OnBouncePadHit(tile->GetVisibleForeground(), tile->m_x, tile->m_y);
    m_bOnGround = false;
    if (m_renderData.m_animState == kAnimHurt)
        m_renderData.m_animState = kAnimStand;
}

void NetAvatar::SetFaceFromChat(const std::string& text)
{
    const bool newProtocol = GetServerProtocolVersion() >= kSmileyProtocol;
    // Order matters because the search finds a text anywhere in the line: ">:(" also contains
    // ":(", and ":O.O" contains ":O", so the longer ones must stand first.
    for (const SmileyRule& rule : kSmileyRules) {
        if (rule.needsProtocol && !newProtocol)
            continue;
        for (const std::string_view smiley : rule.texts) {
            if (text.find(smiley) != std::string::npos) {
                m_faceExpression = rule.expression;
                m_faceExpressionTime = rule.seconds;
                return;
            }
        }
    }
    // Only a neutral face changes for a line without a smiley; an expression already showing is
    // kept.
    if (m_faceExpression == 0) {
        m_faceExpression = kSilentFace;
        m_faceExpressionTime = 3.0f;
    }
}

bool NetAvatar::CheckEffectCooldown()
{
    const int32_t now = static_cast<int32_t>(GetAvatarHost().GetNowTick());
    // The end tick itself still refuses: a pass at 1000 blocks up to and including 1150, and 1151
    // passes.
    if (m_effectCooldownEnd - now >= 0)
        return false;
    // Passing starts the next cooldown, so a caller must ask once per sound; a second call
    // straight after returns false.
    m_effectCooldownEnd = now + kEffectCooldownMs;
    return true;
}

void NetAvatar::PlayActionSound(const std::string& defaultFile)
{
    if (!CheckEffectCooldown())
        return;
    // The first weapon sound takes precedence over the caller's default. If both are empty nothing
    // plays, though the cooldown has been used.
    const std::string& file = m_weaponSounds[0].empty() ? defaultFile : m_weaponSounds[0];
    if (!file.empty())
        PlayPositionedSound(file);
}

bool NetAvatar::IsNearLabelIcon(CL_Vec2<float> point) const
{
    // An x of exactly 0 means that no point is marked.
    return m_markedPoint.x != 0.0f && point.Distance(m_markedPoint) < kLabelIconReach;
}

void NetAvatar::ShowRespawnTileEffect()
{
    constexpr uint16_t kRespawnEffectTile = 6392;
    constexpr int32_t kRespawnEffect = 254;
    IWorldView* view = GetWorldView();
    WorldTileMap* map = GetTileMap();
    // The effect appears only while the respawn tile still shows item 6392; a missing map, tile or
    // view means none.
    const Tile* tile = map ? map->GetTileByIndex(m_respawnTileIndex) : nullptr;
    if (view && tile && tile->GetVisibleForeground() == kRespawnEffectTile)
        view->SpawnEffect(kRespawnEffect, tile->GetCenterPos() + CL_Vec2<float>(0.0f, 16.0f), 0.0f, 0.0f, 0, 0);
}

void ApplyTransmuteLinks(const uint16_t* worn, const std::map<int32_t, int32_t>& links, uint16_t* displayed)
{
    for (int slot = 0; slot < kClothingSlotCount; ++slot) {
        displayed[slot] = worn[slot];
        // Both arrays must hold kClothingSlotCount entries. An empty slot is copied as 0 and never
        // looked up, so a link from 0 has no effect.
        const auto link = worn[slot] != 0 ? links.find(worn[slot]) : links.end();
        if (link != links.end())
            displayed[slot] = static_cast<uint16_t>(link->second);
    }
}

void NetAvatar::OnBombDetonated(int32_t tileX, int32_t tileY)
{
    if (!IsLocal())
        return;
    // The bomb kills within one tile, diagonals included: an avatar on (10, 5) dies from a bomb at
    // (11, 6) but not from one at (12, 5).
    Tile* under = GetTileUnderAvatar(*this);
    // The server's tile numbers can be any int: the distances are made wide.
    if (under && std::abs(int64_t{under->m_x} - tileX) <= 1 && std::abs(int64_t{under->m_y} - tileY) <= 1)
        DieOnSpikes(under);
    if (const Tile* bomb = GetTileAt(tileX, tileY))
        GetAvatarHost().PlayPositionedSound(bomb->GetCenterPos(), "audio/explode.wav");
}

void NetAvatar::ReactWithFace(uint32_t face)
{
    constexpr uint16_t kShieldingFace = 3050;
    constexpr uint16_t kShieldingHat = 4652;
    constexpr float kReactionSeconds = 0.5f;
    // Either item suppresses the reaction, and the current face stays.
    if (m_clothes[kSlotFace] == kShieldingFace || m_clothes[kSlotHat] == kShieldingHat)
        return;
    SetFaceExpression(face, kReactionSeconds);
}

void NetAvatar::ReactNod()
{
    // A nod already running is not started again, so repeated calls do not restart it.
    if (m_renderData.m_animState != kAnimYes)
        m_renderData.StartYesEmote();
}

bool NetAvatar::CheckBackpackRequirement()
{
    const int32_t hand = m_wornClothes[kSlotHand];
    const int32_t back = m_wornClothes[kSlotBack];
    for (const BackpackRule& rule : kBackpackRules) {
        if (std::find(rule.hands.begin(), rule.hands.end(), hand) == rule.hands.end())
            continue;
        // The kind of rule picks the test: any item that IsFuelPackItem accepts, or exactly the
        // neutron pack.
        if (rule.fuelPack ? !IsFuelPackItem(back) : back != kNeutronPack) {
            // Without a game logic the message is dropped, but the punch is still refused.
            if (GameLogicComponent* game = GetGameLogic())
                game->GetTextManager()->AddTalkBubble(static_cast<uint32_t>(m_netID), rule.missing, 0, true);
            return false;
        }
        // A pack that passed the test but has no pair here leaves m_punchEffect as it was.
        for (const auto& [pack, effect] : rule.effects) {
            if (pack == back)
                m_punchEffect = effect;
        }
        // Copied even when no pair matched, so that the drawn effect agrees with m_punchEffect.
        m_renderData.m_punchEffectId = static_cast<uint32_t>(m_punchEffect);
        return true;
    }
    // A hand item without a rule needs no pack and keeps its punch effect.
    return true;
}
