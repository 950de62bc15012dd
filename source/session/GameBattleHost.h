// What the pet and card battles ask of the running game, answered by the game logic: avatars by net
// id through its registry, the local player, the game timer, the world renderer's particles,
// background and its lock, positioned sounds, the music and the HUD's touch controls. The overlay
// text keeps the default (nothing happens) until the world renderer offers one.
#pragma once

#include "source/items/BattleHost.h"

class GameLogicComponent;
class NetAvatar;

class GameBattleHost final : public BattleHost {
public:
    explicit GameBattleHost(GameLogicComponent& gameLogic) : m_gameLogic(gameLogic) {}

    bool GetAvatarRect(int32_t netId, CL_Rect<float>* rect) const override;
    void SetAvatarPetBattle(int32_t netId, int32_t battleId) override;
    void SetAvatarCardBattle(int32_t netId, int32_t battleId) override;
    void SetAvatarBattlePet(int32_t netId, int32_t item) override;
    int32_t GetLocalPlayerNetId() const override;
    uint32_t GetTick() const override;

    void SpawnEffect(int32_t id, float x, float y, float a, float b) override;
    void SpawnEffectToward(int32_t id, CL_Vec2<float> at, CL_Vec2<float> toward) override;
    void StartEmitter(int32_t type, CL_Vec2<float> at, const CL_Vec2<int32_t>* cell) override;
    void PlaySoundAtLocalPlayer(const std::string& file) override;
    void PlaySoundAt(const std::string& file, CL_Vec2<float> point) override;

    void SetBackgroundLock(bool locked) override;
    void RestoreWorldBackground() override;
    void SetBackground(int32_t weather) override;
    void SetupPineappleBackground(int32_t item, int32_t a, int32_t b, float speed) override;
    void FadeInBackground() override;
    void RequestMusic(const std::string& file) override;
    void EndMusicOverride() override;
    void StopMusic() override;
    void SetTouchControlsVisible(bool visible) override;

private:
    NetAvatar* FindAvatar(int32_t netId) const;

    GameLogicComponent& m_gameLogic;
};
