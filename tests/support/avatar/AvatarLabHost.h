// The avatar lab's stand-in for the world around an avatar's render state: clocks that move only
// when the test moves them (the active, system and game ticks independently, and the frame time),
// application settings the test fills, the tile map the test hands in, and a log of the client
// actions that would have been sent. Installed for as long as it lives.
#pragma once

#include "avatar/AvatarHost.h"

#include <map>
#include <string>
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
};

}  // namespace testsupport
