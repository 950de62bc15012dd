// The callbacks a game registered with an ad kit, with their user data, kept together so a kit
// backend can copy them out under its lock and call them without it.
#pragma once

#include "platform/ads/AdKit.h"

namespace platform::ads {

struct AdKitCallbacks {
    LogCallback log = nullptr;
    void* logUser = nullptr;
    MessageListener message = nullptr;
    void* messageUser = nullptr;
    ChannelTokenCallback frameReady = nullptr;
    void* frameReadyUser = nullptr;
    ChannelTokenCallback textureInit = nullptr;
    void* textureInitUser = nullptr;
    ProgressCallback placementProgress = nullptr;
    void* placementProgressUser = nullptr;
    ProgressCallback textureProgress = nullptr;
    void* textureProgressUser = nullptr;
    ChannelTokenCallback impression = nullptr;
    void* impressionUser = nullptr;
    PlaybackCompleteCallback playbackComplete = nullptr;
    void* playbackCompleteUser = nullptr;
    TextureDataCallback textureData = nullptr;
    void* textureDataUser = nullptr;
};

}  // namespace platform::ads
