// A named window size the game can run at: a desktop size, or an emulated device with its platform
// id and forced screen orientation. Its effective size is limited by what fits on the desktop.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

// A client size in pixels; sizes compare equal when both components are.
struct VideoSize {
    uint32_t width = 0;
    uint32_t height = 0;

    bool operator==(const VideoSize&) const = default;
};

struct VideoMode {
    VideoMode(std::string modeName, int32_t platform, int32_t forcedOrientation, float aspect, uint32_t w, uint32_t h)
        : name(std::move(modeName)), platformID(platform), orientation(forcedOrientation), aspectRatio(aspect), width(w),
          height(h)
    {
    }
    virtual ~VideoMode() = default;

    // The nominal size, each side limited to the usable size of the full-screen mode.
    virtual VideoSize GetSize() const;
    VideoSize GetNominalSize() const { return {width, height}; }

    std::string name;
    int32_t platformID = 0;
    int32_t orientation = 0;
    float aspectRatio = 0.0f;
    uint32_t width = 0;
    uint32_t height = 0;
};
