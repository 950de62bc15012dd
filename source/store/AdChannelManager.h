// The manager of the in-world ad channels, the one object that talks to the ad kit: it starts and
// stops the kit, registers the game's callbacks, creates the nine channels (texture surfaces that
// show a placeholder picture until the kit's frames arrive) on first use, turns the kit's frame
// notices into texture uploads on the game thread, handles the kit's JSON messages, passes play,
// pause and visibility reports to the kit, tells it the player's consent and counts the impressions
// the kit reports. Only on this build's platform (id 0); without consent (players of 12 and under)
// the channels show their placeholders and no traffic reaches the kit.
//
// Threads: the kit calls back on its own threads. The manager's lock guards the channel table
// while a channel is made, the texture pass and shutdown; each channel's own lock guards its
// content token and its texture flags. Channels are published to the kit's threads through atomic
// pointers, and the texture work the kit's messages ask for (a new size, the placeholder again)
// waits for the game thread's texture pass. So does the request for a ready frame: it hands the
// kit the channel's texture as it is at that moment, since a device reset makes every texture anew
// and a handle kept from before would name another surface's.
#pragma once

#include "engine/renderer/SurfaceAnzuChannel.h"
#include "platform/ads/AdKit.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// In-world advertising runs only on this build's own platform (id 0).
bool IsWindowsPlatform();

class AdChannelManager {
public:
    // The deployment's settings read at Init: the application's package identifier and the kit's
    // application key (24 lowercase hexadecimal digits), saved variables of the application.
    static constexpr const char* kPackageIdSetting = "ad_kit_package_id";
    static constexpr const char* kAppKeySetting = "ad_kit_app_key";
    static constexpr const char* kDefaultPackageId = "org.bramblia.client";

    AdChannelManager() = default;
    ~AdChannelManager();
    AdChannelManager(const AdChannelManager&) = delete;
    AdChannelManager& operator=(const AdChannelManager&) = delete;

    void Init();
    void Shutdown();
    // The channel of placement 1 to 9, made on first use; null for another id, before Init, after
    // Shutdown and on another platform.
    SurfaceAnzuChannel* GetChannel(int32_t placementId);
    // A random placement of the band whose ratio (16:9; 4:3 or 3:2; 7:1) lies nearest `aspect`.
    SurfaceAnzuChannel* GetChannelForAspect(float aspect);
    SurfaceAnzuChannel* CreateChannel(const std::string& name, const std::string& tags, int32_t type, float aspect,
                                      uint8_t shrinkToFit, const std::string& placeholder, int32_t placementId);
    SurfaceAnzuChannel* FindChannelByKitId(int32_t kitChannelId) const;
    void SetActive(bool active);
    void SetChannelPlaying(int32_t kitChannelId, bool playing);
    void PauseAllChannels();
    void ReportVisibility(int32_t kitChannelId, float visibility, float viewability);
    // The game thread's texture pass, once a frame in a world: the texture work the kit's messages
    // asked for, then every queued frame uploaded.
    void UpdateTextures();
    // The impressions counted since the last call; 0 without consent.
    int32_t TakeEventCount();
    bool IsInitialised() const { return m_initialised; }
    bool HasConsent() const { return m_consent; }
    bool IsKitActive() const { return m_kitActive; }

    // The kit's callbacks (static forms registered with the kit; the user data is unused).
    void OnKitMessage(const char* json);
    void OnKitTextureInit(int32_t kitChannelId, int32_t token);
    void OnKitFrameReady(int32_t kitChannelId, int32_t token);
    void OnKitImpression(int32_t kitChannelId, int32_t token);
    void OnKitPlaybackComplete(int32_t kitChannelId);
    void OnKitTextureData(uint64_t nativeTexture, int32_t width, int32_t height, const uint8_t* pixels,
                          int32_t byteCount);

private:
    // What a kit message asked of a channel's texture, kept for the game thread.
    struct PendingTexture {
        bool resize = false;
        int32_t width = 0;
        int32_t height = 0;
        float visibleWidth = 1.0f;
        float swap = 0.0f;
        bool placeholder = false;
    };
    // One placement: its channel, published once; the rest guarded by the channel's lock.
    struct Slot {
        std::atomic<SurfaceAnzuChannel*> channel{nullptr};
        std::unique_ptr<SurfaceAnzuChannel> owned;
        PendingTexture pending;
    };

    Slot* FindSlotByKitId(int32_t kitChannelId) const;
    Slot* FindSlot(int32_t placementId) const;
    void HandleTextureInfo(const std::string& data);
    void HandleTextureError(const std::string& data);
    void HandlePlacementEmpty(const std::string& data);
    // The texture work a message asked for, on the game thread; true when the channel should play.
    bool ApplyPendingTexture(Slot& slot, SurfaceAnzuChannel& channel);
    void LoadPlaceholder(SurfaceAnzuChannel& channel);

    std::mutex m_mutex;
    std::map<int32_t, std::unique_ptr<Slot>> m_table;
    std::atomic<int32_t> m_impressions{0};
    std::atomic<bool> m_kitActive{false};
    std::atomic<bool> m_consent{false};
    bool m_initialised = false;
    int32_t m_currentPlacement = 0;
    platform::ads::RenderEventFunction m_renderEvent = nullptr;
};

// The application's manager, made on first use; null while there is no application.
AdChannelManager* GetAdChannels();
