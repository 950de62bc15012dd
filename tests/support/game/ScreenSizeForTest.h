// While it lives, the screen has the size a test gives it; the previous size and orientation come
// back after, so later tests of the binary see the screen they had.
#pragma once

#include "engine/util/ScreenUtils.h"

#include <cstdint>

namespace testsupport {

class ScreenSizeForTest {
public:
    ScreenSizeForTest(int32_t width, int32_t height)
        : m_width(GetScreenWidth()), m_height(GetScreenHeight()), m_orientation(GetOrientation())
    {
        SetupScreenInfo(width, height, 0);
    }
    ~ScreenSizeForTest() { SetupScreenInfo(m_width, m_height, m_orientation); }
    ScreenSizeForTest(const ScreenSizeForTest&) = delete;
    ScreenSizeForTest& operator=(const ScreenSizeForTest&) = delete;

private:
    int32_t m_width;
    int32_t m_height;
    int32_t m_orientation;
};

}  // namespace testsupport
