// The team and score game events of the world (ZEZU_GAME_MODE_EVENT): the game's start and end,
// scores of players and teams, flags and eggs taken, carried, captured, dropped and returned, a
// player leaving the game and the local player's personal count, each with its console text and
// sound.
#include "source/session/GameLogicComponent.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "source/avatar/NetAvatar.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/Tile.h"
#include "source/world/WorldRenderer.h"
#include "source/world/WorldTileMap.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// The event number arrives in the packet's tileX. HandleGameModePacket refuses anything outside
// kGameStart to kPersonalCount before it switches, so those two must stay the lowest and highest
// values.
enum GameModeEventKind : int32_t {
    kGameStart = 0,
    kGameEnd = 1,
    kAvatarScore = 2,
    kTeamScore = 3,
    kTakenAtTile = 4,
    kCarriedKindChange = 5,
    kAvatarLeaves = 6,
    kPersonalCount = 7,
};

// Carried kinds besides the four teams' flags.
constexpr int32_t kCarriedFlag = 4;
constexpr int32_t kCarriedEgg = 5;
// Stands for no flag in m_battleFlag and for no team in m_battleTeam. It lies above kLastTeamFlag,
// which is how CarriedKindText sees that a player gave something up.
constexpr uint8_t kCarriesNothing = 255;
constexpr int32_t kLastTeamFlag = 3;

constexpr uint16_t kFlagItem = 1622;
constexpr uint16_t kTakenFlagItem = 1624;
constexpr uint16_t kEggItem = 5992;
constexpr uint16_t kTakenEggItem = 5994;

// Bits of +48 in the start event.
constexpr int32_t kStartWithoutMusic = 0x40;
// Independent of the music bit: a start with 0xC0 in tileY skips the battle music and also mutes
// the console texts of the game.
constexpr int32_t kStartQuiet = 0x80;

constexpr const char* kBattleMusic = "audio/mp3/battle_theme_loop.mp3";
constexpr const char* kPointSound = "audio/getpoint.wav";
constexpr const char* kFailSound = "audio/bleep_fail.wav";
constexpr const char* kBalloonSound = "audio/balloon.wav";
constexpr const char* kEndCode = "``";

// A score moved by a delta from the server, held at the ends of the range instead of wrapping.
int32_t MovedScore(int32_t score, int32_t delta)
{
    // The sum is taken in 64 bits because overflow of a signed 32-bit sum is undefined. 2147483647
    // + 1 becomes 2147483648 here and is clamped back to 2147483647.
    const int64_t moved = static_cast<int64_t>(score) + delta;
    return static_cast<int32_t>(std::clamp<int64_t>(moved, INT32_MIN, INT32_MAX));
}

std::string TeamCode(int32_t value) { return GetTeamColorCode(static_cast<uint8_t>(value)); }
std::string ColouredTeamName(int32_t team) { return GetTeamName(team, true); }

// The avatar's name in its team's colour, without the end code.
std::string ColouredName(const NetAvatar& avatar) { return TeamCode(avatar.m_battleTeam) + avatar.GetName(); }

// `subject` scored or lost `delta` points; empty for a delta of 0.
std::string ScoreText(const std::string& subject, int32_t delta)
{
    if (delta == 1)
        return subject + " scored a point!" + kEndCode;
    if (delta == -1)
        return subject + " lost a point!" + kEndCode;
    // Negated in 64 bits, since the lowest int32_t has no positive counterpart in 32 bits. A delta
    // of -3 reads "lost 3 points!".
    if (delta < -1)
        return subject + " lost " + std::to_string(-static_cast<int64_t>(delta)) + " points!" + kEndCode;
    if (delta > 1)
        return subject + " scored " + std::to_string(delta) + " points!" + kEndCode;
    return {};
}

// What the server says when a carried thing went back to its place without a player.
std::string ReturnedWithoutPlayerText(int32_t kind)
{
    if (kind == kCarriedFlag)
        return std::string("The flag was returned!") + kEndCode;
    if (kind == kCarriedEgg)
        return std::string("An egg was returned!") + kEndCode;
    // Kinds 0 to 3 are the team numbers themselves, so the kind doubles as the team whose name is
    // shown. Any other value yields an empty text, which `say` drops.
    if (kind >= 0 && kind <= kLastTeamFlag)
        return "The " + ColouredTeamName(kind) + " Flag was returned!";
    return {};
}

// A player whose carried kind becomes `kind`, other than its own team; `before` is what it carried.
std::string CarriedKindText(const NetAvatar& avatar, int32_t kind, int32_t before, bool captured)
{
    const std::string name = avatar.GetName();
    if (kind == kCarriedFlag)
        return TeamCode(kCarriedFlag) + name + " got the flag!" + kEndCode;
    if (kind == kCarriedEgg)
        return TeamCode(kCarriedEgg) + name + " got an egg!" + kEndCode;
    // The single flag (4) and the egg (5) are also above kLastTeamFlag, so they must be tested
    // before this line. What is left, such as 255, means the player no longer carries anything,
    // and the text is then built from `before`.
    if (kind > kLastTeamFlag) {
        const std::string verb = captured ? "captured" : "dropped";
        if (before == kCarriedFlag)
            return TeamCode(kCarriedFlag) + name + " " + verb + " the flag!" + kEndCode;
        if (before == kCarriedEgg)
            return TeamCode(kCarriedEgg) + name + " " + verb + " an egg!" + kEndCode;
        return ColouredName(avatar) + kEndCode + " " + verb + " the " + ColouredTeamName(before) + " Flag!";
    }
    return ColouredName(avatar) + kEndCode + " got the " + ColouredTeamName(kind) + " Flag!";
}

// A player bringing back what belongs to its own team.
std::string ReturnedByPlayerText(const NetAvatar& avatar, int32_t kind)
{
    const std::string name = avatar.GetName();
    if (kind == kCarriedFlag)
        return TeamCode(kCarriedFlag) + name + " returned the flag!" + kEndCode;
    if (kind == kCarriedEgg)
        return TeamCode(kCarriedEgg) + name + " returned an egg!" + kEndCode;
    if (kind >= 0 && kind <= kLastTeamFlag)
        return ColouredName(avatar) + kEndCode + " returned the " + ColouredTeamName(kind) + " Flag!";
    return {};
}

}  // namespace

// Applies one game event to the avatars, the team state and the map. The packet's fields change
// meaning with the event: tileY is a bit set at the start, a score delta, a tile index, a carried
// kind or a count, and value is a team number or the captured mark.
void GameLogicComponent::HandleGameModePacket(ZezuUpdatePacket* packet)
{
    if (!m_pWorld)
        return;
    const int32_t kind = packet->tileX;
    if (kind < kGameStart || kind > kPersonalCount)
        return;
    // Only the start and the personal count act while no game runs.
    if (kind != kGameStart && kind != kPersonalCount && !m_teamGameState.active)
        return;

    // Set by the start event's kStartQuiet bit. It holds back console texts only; the sounds of
    // the same events still play.
    const bool quiet = m_teamGameState.silent;
    auto say = [this, quiet](const std::string& text) {
        if (!quiet && !text.empty())
            PostConsoleMessage(text, 0);
    };
    // Heard when the local player belongs to a team and the delta is positive, whichever avatar or
    // team scored. It plays at the local player's position, not the scorer's.
    auto pointSoundForLocalPlayer = [this](int32_t delta) {
        if (m_pLocalPlayer && m_pLocalPlayer->m_battleTeam != kCarriesNothing && delta > 0)
            PlayPositionedSound(m_pLocalPlayer->GetCenter(), kPointSound);
    };
    // May be null. The start, the end, a team's score and a return without a player work without
    // an avatar, so each case that needs one checks for itself.
    NetAvatar* avatar = m_netObjectManager.GetObjectByNetID(packet->netID);

    switch (kind) {
    case kGameStart: {
        const uint8_t* extra = GetExtraData(packet);
        if (!extra || packet->extraDataLength == 0)
            return;
        int offset = 0;
        // The state is read from the packet here; the const_cast is there because Serialize takes
        // a writable pointer. A failed read returns before the lines below set the game active,
        // start music or change the silent flag.
        if (!m_teamGameState.Serialize(const_cast<uint8_t*>(extra), static_cast<int>(packet->extraDataLength), &offset,
                                       false)) {
            LogMessage("Team game start with a state that does not fit its %u bytes, ignored",
                       packet->extraDataLength);
            return;
        }
        // From here on the gate above the switch lets score, carry and leave events through.
        m_teamGameState.active = true;
        m_teamGameState.UpdateLeaders(m_netObjectManager);
        if ((packet->tileY & kStartWithoutMusic) == 0)
            GetMessageManager()->SendGUIString(MESSAGE_TYPE_PLAY_MUSIC_STREAMED, kBattleMusic, 0, TIMER_GAME);
        m_teamGameState.silent = (packet->tileY & kStartQuiet) != 0;
        return;
    }
    case kGameEnd: {
        size_t cursor = 0;
        for (NetBase* object = m_netObjectManager.GetFirstObject(&cursor); object;
             object = m_netObjectManager.GetNextObject(&cursor)) {
            // The manager walks NetBase objects, so the cast picks out the avatars. Team and
            // carried kind are both cleared for each of them, which also stops the point sound for
            // the local player.
            if (auto* player = dynamic_cast<NetAvatar*>(object)) {
                player->m_battleTeam = kCarriesNothing;
                player->m_battleFlag = kCarriesNothing;
            }
        }
        // Later score, carry, leave and end events are dropped at the gate until another start
        // arrives.
        m_teamGameState.active = false;
        m_musicOverride = 0;
        if (AudioManager* audio = GetAudioManager())
            audio->StopMusic();
        if (m_pWorldRenderer)
            m_pWorldRenderer->ClearMusicTrack();
        return;
    }
    case kAvatarScore: {
        if (!avatar)
            return;
        const int32_t delta = packet->tileY;
        // The new score must be stored before UpdateLeaders runs, because the leaders are worked
        // out from the avatars in the manager.
        avatar->m_battleScore = MovedScore(avatar->m_battleScore, delta);
        m_teamGameState.UpdateLeaders(m_netObjectManager);
        say(ScoreText(ColouredName(*avatar), delta));
        pointSoundForLocalPlayer(delta);
        return;
    }
    case kTeamScore: {
        const int32_t team = packet->value;
        // The team comes from the packet and indexes teamScores below, so it has to be checked
        // first.
        if (team < 0 || team >= TeamGameState::kMaxTeams)
            return;
        const int32_t delta = packet->tileY;
        int32_t& score = m_teamGameState.teamScores[static_cast<size_t>(team)];
        score = MovedScore(score, delta);
        say(ScoreText(ColouredTeamName(team), delta));
        pointSoundForLocalPlayer(delta);
        return;
    }
    case kTakenAtTile: {
        // Here tileY is an index into the map, not a row. The tile's extra is required because its
        // byte value tells which kind was taken.
        Tile* tile = GetTileMap() ? GetTileMap()->GetTileByIndex(packet->tileY) : nullptr;
        if (!tile || !tile->m_extra)
            return;
        const uint16_t shown = tile->GetVisibleForeground();
        // A tile that shows anything else, including the taken forms 1624 and 5994, is left alone,
        // and the avatar's carried kind stays unchanged.
        if (shown != kFlagItem && shown != kEggItem)
            return;
        if (!avatar)
            return;
        // For a flag tile with byte value 2, the avatar carries kind 2, the tile becomes 1624 and
        // the text names team 2's flag. With byte value 4 the text is the plain "got the flag!".
        const int32_t taken = tile->m_extra->m_byteValue;
        avatar->m_battleFlag = static_cast<uint8_t>(taken);
        if (shown == kFlagItem) {
            tile->SetForegroundRaw(kTakenFlagItem);
            if (taken == kCarriedFlag)
                say(TeamCode(kCarriedFlag) + avatar->GetName() + " got the flag!" + kEndCode);
            else
                say(ColouredName(*avatar) + kEndCode + " got the " + ColouredTeamName(taken) + " Flag!");
        } else {
            tile->SetForegroundRaw(kTakenEggItem);
            say(TeamCode(taken) + avatar->GetName() + " got an egg!" + kEndCode);
        }
        PlayPositionedSound(tile->GetCenterPos(), kBalloonSound);
        return;
    }
    case kCarriedKindChange: {
        const int32_t carried = packet->tileY;
        // No player took part, so there is a text but no sound and no change to any avatar.
        if (packet->netID == -1) {
            say(ReturnedWithoutPlayerText(carried));
            return;
        }
        if (!avatar)
            return;
        // A kind equal to the avatar's own team number means it brought its own flag back; its
        // m_battleFlag is then left as it was. Any other kind is something picked up or given up.
        if (carried != avatar->m_battleTeam) {
            // The text needs the old m_battleFlag, so it is built before the next line overwrites
            // it. A team 1 player carrying 2 who gets kind 255 with value 1 "captured" team 2's
            // flag; with any other value it "dropped" it.
            say(CarriedKindText(*avatar, carried, avatar->m_battleFlag, packet->value == 1));
            avatar->m_battleFlag = static_cast<uint8_t>(carried);
        } else {
            say(ReturnedByPlayerText(*avatar, carried));
        }
        if (carried != kCarriesNothing)
            PlayPositionedSound(avatar->GetCenter(), kBalloonSound);
        return;
    }
    case kAvatarLeaves:
        if (!avatar)
            return;
        avatar->m_battleTeam = kCarriesNothing;
        avatar->m_battleFlag = kCarriesNothing;
        // Runs after the team is cleared, so the leaders are worked out with the avatar already
        // out of its team.
        m_teamGameState.UpdateLeaders(m_netObjectManager);
        return;
    case kPersonalCount: {
        // The count is kept for the local player alone; the event is ignored for other avatars.
        if (!avatar || avatar != m_pLocalPlayer)
            return;
        // The old count is read before it is replaced, to choose the sound. Going from 5 to 5 or 6
        // plays the point sound, from 5 to 4 the fail sound.
        const int32_t before = avatar->m_personalCount;
        avatar->m_personalCount = packet->tileY;
        PlayPositionedSound(avatar->GetCenter(), packet->tileY >= before ? kPointSound : kFailSound);
        return;
    }
    default:
        return;
    }
}
