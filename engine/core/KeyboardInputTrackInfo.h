// Keyboard state kept between events; the window layer clears it when Tab is released.
#pragma once

#include <cstdint>

struct KeyboardInputTrackInfo {
    uint32_t m_value = 0;
};
