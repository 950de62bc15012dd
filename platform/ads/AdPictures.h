// The pictures the headless ad kit serves: a small animated poster per content, drawn from the
// channel's name, the content token and the frame number with integer arithmetic only, so the
// same frame has the same pixels on every machine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::ads {

// The size of a channel's content for its shape (width over height): wide channels get a banner.
void AdContentSize(float aspect, int32_t* width, int32_t* height);
// RGBA pixels, rows from the top, width x height x 4 bytes.
std::vector<uint8_t> DrawAdFrame(const std::string& channelName, int32_t token, int32_t frame, int32_t width,
                                 int32_t height);

}  // namespace platform::ads
