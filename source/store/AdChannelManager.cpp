// Channel lookup and play state of the in-world ad channels; see AdChannelManager.h.
#include "source/store/AdChannelManager.h"

#include "engine/util/RandomUtils.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"

#include <cmath>

namespace {

constexpr int32_t kFirstPlacement = 1;
constexpr int32_t kLastPlacement = 9;

struct AspectBand {
    float ratio;
    int32_t low;
    int32_t high;  // exclusive
};

// In this order: a ratio exactly between two bands keeps the one listed first.
constexpr AspectBand kAspectBands[] = {
    {16.0f / 9.0f, 1, 4},
    {4.0f / 3.0f, 4, 7},
    {1.5f, 4, 7},
    {7.0f, 7, 10},
};

}  // namespace

bool IsWindowsPlatform() { return GetEmulatedPlatformID() == 0; }

AdChannelManager* GetAdChannels()
{
    App* app = GetExistingApp();
    return app ? app->GetAdChannelManager() : nullptr;
}

AdChannel* AdChannelManager::GetChannel(int32_t placementId)
{
    if (!IsWindowsPlatform() || placementId < kFirstPlacement || placementId > kLastPlacement)
        return nullptr;
    std::unique_ptr<AdChannel>& channel = m_channels[placementId];
    if (!channel) {
        channel = std::make_unique<AdChannel>();
        channel->placementId = placementId;
    }
    return channel.get();
}

AdChannel* AdChannelManager::GetChannelForAspect(float aspect)
{
    const AspectBand* best = &kAspectBands[0];
    for (const AspectBand& band : kAspectBands) {
        if (std::fabs(aspect - band.ratio) < std::fabs(aspect - best->ratio))
            best = &band;
    }
    return GetChannel(RandomRangeInt(best->low, best->high));
}

void AdChannelManager::SetChannelPlaying(AdChannel* channel, bool playing)
{
    if (IsWindowsPlatform() && channel)
        channel->playing = playing;
}

void AdChannelManager::PauseAllChannels()
{
    if (!IsWindowsPlatform())
        return;
    for (auto& [placementId, channel] : m_channels) {
        if (channel)
            channel->playing = false;
    }
}
