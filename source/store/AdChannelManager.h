// The manager of in-world advertising channels, as far as the application object drives it: made
// on request, told when the program goes to the background and back, shut down at exit, and asked
// by the game logic to update its textures every frame in a world. The world's ad boards take their
// channels from it and pause and play them through it. No ad kit runs in this build, so a channel
// never receives a picture; it keeps only whether it plays.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

// In-world advertising runs only on this build's own platform (id 0).
bool IsWindowsPlatform();

struct AdChannel {
    int32_t placementId = 0;
    bool playing = false;
};

class AdChannelManager {
public:
    void Init() { m_initialised = true; }
    void SetActive(bool active) { m_active = active; }
    void Shutdown() { m_initialised = false; }
    void UpdateTextures() {}
    bool IsActive() const { return m_active; }
    bool IsInitialised() const { return m_initialised; }

    // The channel of placement 1 to 9, made on first use; null for another id or on another platform.
    AdChannel* GetChannel(int32_t placementId);
    // A random placement of the band whose ratio (16:9, 4:3 or 3:2, 7:1) lies nearest `aspect`.
    AdChannel* GetChannelForAspect(float aspect);
    void SetChannelPlaying(AdChannel* channel, bool playing);
    void PauseAllChannels();

private:
    bool m_initialised = false;
    bool m_active = true;
    std::map<int32_t, std::unique_ptr<AdChannel>> m_channels;
};

// The application's manager, made on first use; null while there is no application.
AdChannelManager* GetAdChannels();
