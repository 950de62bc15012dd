// The avatar lab's stand-in for the world around an avatar's render state: clocks that move only
// when the test moves them (the active, system and game ticks independently, and the frame time),
// application settings the test fills, the tile map the test hands in, and a log of the client
// actions that would have been sent and the sounds that would have played, the render objects the
// test hands out by item id and the render modes it switches on. Installed for as long as it lives.
#pragma once

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderTypes.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class AvatarLabHost : public AvatarHost {
public:
    AvatarLabHost() { SetAvatarHost(this); }
    ~AvatarLabHost() override { SetAvatarHost(nullptr); }
    AvatarLabHost(const AvatarLabHost&) = delete;
    AvatarLabHost& operator=(const AvatarLabHost&) = delete;

    uint32_t GetNowTick() const override { return nowTick; }
    uint32_t GetSystemTick() const override { return systemTick; }
    uint32_t GetGameTick() const override { return gameTick; }
    int32_t GetDeltaTickMs() const override { return deltaMs; }
    WorldTileMap* GetTileMap() const override { return tileMap; }
    bool ReadAppSetting(const std::string& name, float* value) const override;
    void SendAction(const std::string& text) override { sentActions.push_back(text); }
    AvatarRenderObject* GetRenderObject(int32_t itemId) override;
    AvatarRenderObject* GetCombinedRenderObject(int32_t wornItemId, int32_t extraItemId) override;
    void PlayPositionedSound(CL_Vec2<float> position, const std::string& file) override
    {
        sounds.push_back({position, file});
    }
    bool IsRenderModeActive(int32_t mode) const override { return renderModes.count(mode) != 0; }
    int32_t GetWeather() const override { return weather; }
    float GetParticleAmount() const override { return particleAmount; }
    std::string GetItemSound(int32_t itemId) const override;
    bool GetItemPunchParticle(int32_t itemId, ItemPunchParticle& particle) const override;
    bool IsLocalAvatar(const NetAvatar* avatar) const override { return avatar != nullptr && avatar == localAvatar; }

    // Moves all three ticks by `ms` and makes it the frame time.
    void Advance(uint32_t ms);

    uint32_t nowTick = 0;
    uint32_t systemTick = 0;
    uint32_t gameTick = 0;
    int32_t deltaMs = 16;
    WorldTileMap* tileMap = nullptr;
    // Without an application no setting can be read (and none is created).
    bool hasApp = false;
    // Settings read while `hasApp` is set; a missing one reads 0 and is created, as the
    // application's are.
    mutable std::map<std::string, float> settings;
    std::vector<std::string> sentActions;
    struct Sound {
        CL_Vec2<float> position;
        std::string file;
    };
    std::vector<Sound> sounds;
    std::set<int32_t> renderModes;
    int32_t weather = 0;
    float particleAmount = 1.0f;
    // The render objects by item id, and by (worn item, extra item) for combined ones; not owned.
    std::map<int32_t, AvatarRenderObject*> renderObjects;
    std::map<std::pair<int32_t, int32_t>, AvatarRenderObject*> combinedObjects;
    // The items' sound names and punch particles, by item id.
    std::map<int32_t, std::string> itemSounds;
    std::map<int32_t, ItemPunchParticle> punchParticles;
    const NetAvatar* localAvatar = nullptr;
};

}  // namespace testsupport
