// The battles' answers from the game logic; see GameBattleHost.h.
#include "source/session/GameBattleHost.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Message.h"
#include "engine/core/MessageManager.h"
#include "engine/audio/AudioManager.h"
#include "source/avatar/NetAvatar.h"
#include "source/backgrounds/Background.h"
#include "source/backgrounds/Background_Pineapple.h"
#include "source/hud/TouchControls.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/WorldRenderer.h"

// Passes a battle's requests on to the avatars, the world renderer, the audio and the message
// queue, keeping no state of its own but the reference to the game logic. Avatar calls share one
// lookup by net id. Picture calls fetch the world renderer again each time, because it is replaced
// with every world, and do nothing while there is none. A caller learns of an absent avatar only
// from the false of GetAvatarRect, and of an absent local player from the id -1; the setters and
// effects simply drop out.
NetAvatar* GameBattleHost::FindAvatar(int32_t netId) const
{
    return m_gameLogic.GetNetObjectManager()->GetObjectByNetID(netId);
}

// On false the caller's rect is left untouched, so it must not be read then; rect itself must not
// be null.
bool GameBattleHost::GetAvatarRect(int32_t netId, CL_Rect<float>* rect) const
{
    const NetAvatar* avatar = FindAvatar(netId);
    if (!avatar)
        return false;
    *rect = avatar->GetRect();
    return true;
}

void GameBattleHost::SetAvatarPetBattle(int32_t netId, int32_t battleId)
{
    if (NetAvatar* avatar = FindAvatar(netId))
        avatar->m_petBattleID = battleId;
}

void GameBattleHost::SetAvatarCardBattle(int32_t netId, int32_t battleId)
{
    if (NetAvatar* avatar = FindAvatar(netId))
        avatar->m_cardBattleID = battleId;
}

void GameBattleHost::SetAvatarBattlePet(int32_t netId, int32_t item)
{
    NetAvatar* avatar = FindAvatar(netId);
    if (!avatar)
        return;
    // Stored before the clothes are taken, since SetClothes is handed the avatar and can see the
    // new pet only once the field holds it.
    avatar->m_battlePetItem = item;
    // The battle pet is worn like a clothing item: the render state takes the clothes again.
    avatar->m_renderData.SetClothes(*avatar);
}

int32_t GameBattleHost::GetLocalPlayerNetId() const
{
    const NetAvatar* player = m_gameLogic.GetLocalPlayer();
    return player ? player->m_netID : -1;
}

// The leading :: reaches the global timer function; without it the name would find this method,
// which takes no timer.
uint32_t GameBattleHost::GetTick() const { return ::GetTick(TIMER_GAME); }

void GameBattleHost::SpawnEffect(int32_t id, float x, float y, float a, float b)
{
    if (WorldRenderer* renderer = m_gameLogic.GetWorldRenderer())
        renderer->SpawnEffect(id, {x, y}, a, b, 0, 0);
}

void GameBattleHost::SpawnEffectToward(int32_t id, CL_Vec2<float> at, CL_Vec2<float> toward)
{
    if (WorldRenderer* renderer = m_gameLogic.GetWorldRenderer())
        renderer->GetParticleManager()->SpawnEffectToward(id, at, toward);
}

void GameBattleHost::StartEmitter(int32_t type, CL_Vec2<float> at, const CL_Vec2<int32_t>* cell)
{
    WorldRenderer* renderer = m_gameLogic.GetWorldRenderer();
    if (!renderer)
        return;
    ParticleManager* particles = renderer->GetParticleManager();
    // StartEmitter's result only names the emitter, so it is looked up again before its variables
    // can be set. With a null cell the emitter runs with the m_cell it already has.
    ParticleEmitter* emitter = particles->GetEmitter(particles->StartEmitter(type, at, 0.0f, false));
    if (emitter && cell)
        emitter->GetVars()->m_cell = *cell;
}

void GameBattleHost::PlaySoundAtLocalPlayer(const std::string& file)
{
    // The volume still depends on the camera: a player far from the middle of the view is heard
    // faintly or not at all.
    if (const NetAvatar* player = m_gameLogic.GetLocalPlayer())
        m_gameLogic.PlayPositionedSound(player->GetRect().GetCenter(), file);
}

void GameBattleHost::PlaySoundAt(const std::string& file, CL_Vec2<float> point)
{
    m_gameLogic.PlayPositionedSound(point, file);
}

void GameBattleHost::SetBackgroundLock(bool locked)
{
    if (WorldRenderer* renderer = m_gameLogic.GetWorldRenderer())
        renderer->SetBackgroundLock(locked);
}

void GameBattleHost::RestoreWorldBackground()
{
    if (WorldRenderer* renderer = m_gameLogic.GetWorldRenderer())
        renderer->SelectBackgroundForWeather();
}

void GameBattleHost::SetBackground(int32_t weather)
{
    if (WorldRenderer* renderer = m_gameLogic.GetWorldRenderer())
        renderer->SelectBackground(weather);
}

void GameBattleHost::SetupPineappleBackground(int32_t item, int32_t a, int32_t b, float speed)
{
    WorldRenderer* renderer = m_gameLogic.GetWorldRenderer();
    // Any other background makes the cast null and the call a no-op, so the pineapple background
    // has to be selected first. a and b count as switches: every value but 0 is on.
    if (auto* pineapple = renderer ? dynamic_cast<Background_Pineapple*>(renderer->GetBackground()) : nullptr)
        pineapple->SetItem(item, a != 0, b != 0, speed);
}

void GameBattleHost::FadeInBackground()
{
    WorldRenderer* renderer = m_gameLogic.GetWorldRenderer();
    if (auto* background = renderer ? dynamic_cast<Background*>(renderer->GetBackground()) : nullptr)
        background->m_fadeAlpha = 1.0f;
}

void GameBattleHost::RequestMusic(const std::string& file)
{
    GetMessageManager()->SendGUIString(MESSAGE_TYPE_PLAY_MUSIC_STREAMED, file, 0, TIMER_GAME);
}

void GameBattleHost::EndMusicOverride() { m_gameLogic.SetMusicOverride(false); }

void GameBattleHost::StopMusic()
{
    if (AudioManager* audio = GetAudioManager())
        audio->StopMusic();
}

void GameBattleHost::SetTouchControlsVisible(bool visible) { ::SetTouchControlsVisible(visible); }
