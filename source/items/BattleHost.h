// What pet battles and PvP card battles ask of the running game: avatars by net id, the local
// player, particles, sounds, the world's background and music, and the touch controls. Sides name
// their avatars by net id and look them up here on every use, so an avatar that leaves the world is
// never touched.
// The game logic installs its host; without one the battles run with no world around them.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class BattleHost {
public:
    virtual ~BattleHost() = default;

    // The avatar's rectangle in world pixels; false when no avatar of that net id is in the world.
    virtual bool GetAvatarRect(int32_t /*netId*/, CL_Rect<float>* /*rect*/) const { return false; }
    // The avatar's pet battle id (-1 for none).
    virtual void SetAvatarPetBattle(int32_t /*netId*/, int32_t /*battleId*/) {}
    // The avatar's card battle id (-1 for none).
    virtual void SetAvatarCardBattle(int32_t /*netId*/, int32_t /*battleId*/) {}
    // The avatar's battle pet item, its clothes applied again.
    virtual void SetAvatarBattlePet(int32_t /*netId*/, int32_t /*item*/) {}
    // The local player's net id; -1 without a local player.
    virtual int32_t GetLocalPlayerNetId() const { return -1; }
    // The game timer's tick in milliseconds.
    virtual uint32_t GetTick() const { return 0; }

    virtual void SpawnEffect(int32_t /*id*/, float /*x*/, float /*y*/, float /*a*/, float /*b*/) {}
    virtual void SpawnEffectToward(int32_t /*id*/, CL_Vec2<float> /*at*/, CL_Vec2<float> /*toward*/) {}
    // Starts a particle emitter of the type at the point; `cell`, when given, becomes the texture
    // cell of the emitter if it started.
    virtual void StartEmitter(int32_t /*type*/, CL_Vec2<float> /*at*/, const CL_Vec2<int32_t>* /*cell*/) {}
    // Plays at the centre of the local player's rectangle; nothing without a local player.
    virtual void PlaySoundAtLocalPlayer(const std::string& /*file*/) {}
    virtual void PlaySoundAt(const std::string& /*file*/, CL_Vec2<float> /*point*/) {}

    // The world renderer's background: its lock, the world's own background, a numbered one, the
    // pineapple background's set-up, the fade level of the current one and the overlay text.
    virtual void SetBackgroundLock(bool /*locked*/) {}
    virtual void RestoreWorldBackground() {}
    virtual void SetBackground(int32_t /*weather*/) {}
    virtual void SetupPineappleBackground(int32_t /*item*/, int32_t /*a*/, int32_t /*b*/, float /*speed*/) {}
    virtual void FadeInBackground() {}
    virtual void ClearOverlayText() {}
    // Music and touch controls.
    virtual void RequestMusic(const std::string& /*file*/) {}
    virtual void EndMusicOverride() {}
    virtual void StopMusic() {}
    virtual void SetTouchControlsVisible(bool /*visible*/) {}
};

// The installed host, or one with the defaults above. `host` must outlive its installation; null
// restores the defaults.
void SetBattleHost(BattleHost* host);
BattleHost& GetBattleHost();
