// Fuzzes what the ad kit hands the ad-channel manager: the input up to its first zero byte is one of
// the kit's messages (texture size and colour order, errors, empty placements, for any channel id),
// the two bytes after it a frame's width and height in 16-pixel steps and the rest its pixels. The
// game thread's texture pass then runs. No message or frame may crash, read outside the pixels, or
// leave a channel with a negative or oversized texture.
#include "engine/core/BaseApp.h"
#include "engine/core/MessageManager.h"
#include "engine/renderer/SurfaceAnzuChannel.h"
#include "fuzz/game/FuzzApp.h"
#include "source/store/AdChannelManager.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int32_t kFuzzPlacements = 9;
constexpr int32_t kLargestFuzzSide = 4096;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    App* app = StartFuzzApp();
    app->SetConsentState(App::kConsentAccepted);
    AdChannelManager* channels = app->GetAdChannelManager();
    channels->Init();
    for (int32_t placement = 1; placement <= kFuzzPlacements; ++placement)
        channels->GetChannel(placement);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AdChannelManager* channels = GetExistingApp()->GetAdChannelManager();
    const uint8_t* end = data + size;
    const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const uint8_t* messageEnd = zero ? zero : end;
    channels->OnKitMessage(std::string(reinterpret_cast<const char*>(data), messageEnd - data).c_str());
    if (zero && end - zero >= 3) {
        const int32_t width = 16 * zero[1];
        const int32_t height = 16 * zero[2];
        const uint8_t* pixels = zero + 3;
        channels->OnKitTextureData(0, width, height, pixels, static_cast<int32_t>(end - pixels));
    }
    channels->UpdateTextures();
    for (int32_t placement = 1; placement <= kFuzzPlacements; ++placement) {
        const SurfaceAnzuChannel* channel = channels->GetChannel(placement);
        if (channel && (channel->GetWidth() < 0 || channel->GetHeight() < 0 || channel->GetWidth() > kLargestFuzzSide ||
                        channel->GetHeight() > kLargestFuzzSide))
            std::abort();
    }
    GetMessageManager()->RemoveAllMessages();
    return 0;
}
