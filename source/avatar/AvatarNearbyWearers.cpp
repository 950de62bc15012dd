// How an avatar reacts to the worn items of the avatars around it: it joins the dance of a dancing
// wearer of the dance hat or dance shoes after three idle seconds (the local player also hears the
// hat's music), and it makes the "/omg" emote once per approach to a wearer of hat 7102 or, with a
// scream, hat 8516. Local presentation only: nothing goes to the server.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/NetAvatar.h"
#include "avatar/NetObjectManager.h"
#include "avatar/WearerCells.h"
#include "items/ItemInfo.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int32_t kDanceHat = 6300;
// The wearers whose dancing others join: the hat and three pairs of dance shoes.
struct DanceJoinWearer {
    ClothingSlot slot;
    int32_t item;
};
constexpr std::array<DanceJoinWearer, 4> kDanceJoinWearers{{
    {kSlotHat, kDanceHat},
    {kSlotFeet, 10492},
    {kSlotFeet, 10878},
    {kSlotFeet, 11382},
}};
// Seconds of standing idle near a dancer before joining; of standing near a hat before reacting.
constexpr float kDanceJoinSeconds = 3.0f;
constexpr float kHatReactionSeconds = 0.1f;
// How near the local player must be to a dancing wearer of the hat to hear its music, in pixels.
constexpr float kDanceMusicRadius = 320.0f;
constexpr const char* kDefaultDanceMusic = "audio/mp3/battle_theme_loop.mp3";
constexpr const char* kDefaultHat8516Scream = "audio/wscream.wav";

// The reach of an item's effect in pixels: its range in tiles; 0 for an item the database lacks.
float ItemReachPixels(int32_t id)
{
    const ItemInfo* item = FindAvatarItem(id);
    return item ? static_cast<float>(item->effectRange) * 32.0f : 0.0f;
}

// The item's sound name, or `fallback` for an item the database lacks (or one without a sound).
std::string ItemSoundOr(int32_t id, const char* fallback)
{
    const std::string sound = FindAvatarItem(id) ? GetAvatarHost().GetItemSound(id) : std::string();
    return sound.empty() ? fallback : sound;
}

}  // namespace

bool IsNearbyAvatarWearing(const NetAvatar* self, int32_t slot, int32_t itemId, bool requireState, uint8_t state,
                           float radius)
{
    const NetObjectManager* objects = self ? GetAvatarHost().GetNetObjects() : nullptr;
    if (!objects || slot < 0 || slot >= static_cast<int32_t>(kClothingSlots) || itemId < 0 || itemId > 0xFFFF ||
        !(radius > 0.0f))
        return false;
    // Looked up by cell: when every avatar wears the item, looking at every wearer for every avatar
    // would cost each frame the square of the crowd.
    const WearerCells& cells = objects->GetWearerCells(slot, static_cast<uint16_t>(itemId),
                                                       requireState ? std::optional<uint8_t>(state) : std::nullopt, radius);
    size_t visits = 0;
    const bool near = cells.AnyNear(self, self->GetRect().GetCenter(), &visits);
    objects->CountWearerVisits(visits);
    return near;
}

void AvatarRenderData::UpdateDanceJoin(bool standingStill, bool seated, bool onGround)
{
    const uint8_t state0 = m_animState;
    if (!standingStill || seated || !onGround) {
        if (m_danceJoinTime > 0) {
            m_danceJoinTime = 0;
            if (state0 == kAnimDance)
                m_animState = kAnimStand;
        }
        return;
    }
    bool found = false;
    if (state0 == kAnimStand || m_danceJoinTime != 0) {
        for (const DanceJoinWearer& wearer : kDanceJoinWearers) {
            if (IsNearbyAvatarWearing(m_pNetAvatar, wearer.slot, wearer.item, true, kAnimDance,
                                      ItemReachPixels(wearer.item))) {
                found = true;
                break;
            }
        }
        if (!found)
            m_danceJoinStarted = 0;
        AdvanceDanceJoin(found, state0 == kAnimStand);
    }
    if (m_danceJoinTime > 0 && !found) {
        m_danceJoinTime = 0;
        if (state0 == kAnimDance)
            m_animState = kAnimStand;
    }
    UpdateDanceMusic();
}

void AvatarRenderData::AdvanceDanceJoin(bool found, bool idle)
{
    if (!found)
        return;
    m_danceJoinTime += m_frameDelta;
    if (idle && m_danceJoinTime > kDanceJoinSeconds && m_danceJoinStarted == 0) {
        m_danceJoinStarted = 1;
        StartDanceEmote();
    }
}

void AvatarRenderData::UpdateDanceMusic()
{
    const NetAvatar* local = GetAvatarHost().GetLocalPlayer();
    if (!local || local != m_pNetAvatar)
        return;
    const bool dancesWithHat = local->GetClothing(true)[kSlotHat] == kDanceHat && m_animState == kAnimDance;
    const bool want =
        dancesWithHat || IsNearbyAvatarWearing(local, kSlotHat, kDanceHat, true, kAnimDance, kDanceMusicRadius);
    if (!m_danceMusicOn && want)
        SetDanceMusic(true);
    else if (m_danceMusicOn && !want)
        SetDanceMusic(false);
}

void AvatarRenderData::SetDanceMusic(bool on)
{
    if (on && !m_danceMusicOn) {
        m_danceMusicOn = 1;
        GetAvatarHost().PlayMusic(ItemSoundOr(kDanceHat, kDefaultDanceMusic));
    } else if (!on && m_danceMusicOn) {
        m_danceMusicOn = 0;
        GetAvatarHost().StopMusic();
    }
}

void AvatarRenderData::UpdateHat7102Reaction(bool standingStill, bool seated, bool onGround)
{
    RunHatReaction(7102, m_hat7102Time, m_hat7102Done, standingStill && !seated && onGround);
}

void AvatarRenderData::UpdateHat8516Reaction(bool standingStill, bool seated, bool onGround)
{
    RunHatReaction(8516, m_hat8516Time, m_hat8516Done, standingStill && !seated && onGround);
}

void AvatarRenderData::RunHatReaction(int32_t hat, float& clock, uint8_t& done, bool settled)
{
    const uint8_t state0 = m_animState;
    if (!settled || (state0 != kAnimStand && !(clock > 0)))
        return;
    const bool found = IsNearbyAvatarWearing(m_pNetAvatar, kSlotHat, hat, false, 0, ItemReachPixels(hat));
    if (!found) {
        clock = 0;
        done = 0;
        return;
    }
    clock += m_frameDelta;
    if (state0 != kAnimStand || !(clock > kHatReactionSeconds) || done)
        return;
    done = 1;
    if (hat == 8516 && m_pNetAvatar)
        m_pNetAvatar->PlayPositionedSound(ItemSoundOr(hat, kDefaultHat8516Scream));
    StartOmgEmote();
}

void AvatarRenderData::UpdateNearbyWearerReactions()
{
    const bool standingStill = m_velocity.x == 0 && m_velocity.y == 0;
    UpdateDanceJoin(standingStill, m_isSeated != 0, m_onGround != 0);
    UpdateHat7102Reaction(standingStill, m_isSeated != 0, m_onGround != 0);
    UpdateHat8516Reaction(standingStill, m_isSeated != 0, m_onGround != 0);
}
