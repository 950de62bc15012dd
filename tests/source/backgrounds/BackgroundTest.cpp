/*
 * Gives the background tests flat-coloured pictures and frames run in one fixed order.
 */
#include "tests/source/backgrounds/BackgroundTest.h"

#include "tests/support/engine/TextureFileImage.h"

namespace {

// Doubles from 1, so 512 stays 512, 700 becomes 1024, and zero or less gives 1.
int32_t PowerOfTwoAtLeast(int32_t value)
{
    int32_t size = 1;
    while (size < value)
        size *= 2;
    return size;
}

}  // namespace

void BackgroundTest::WritePicture(const std::string& name, int32_t width, int32_t height)
{
    WriteProgramFile(name, testsupport::MakePictureTextureFile(PowerOfTwoAtLeast(width), PowerOfTwoAtLeast(height),
                                                               width, height, true, [](int32_t, int32_t) {
                                                                   return testsupport::PictureColor{200, 120, 40, 255};
                                                               }));
}

void BackgroundTest::RunFrames(IWorldBackground& background, int32_t count, float detail)
{
    for (int32_t i = 0; i < count; ++i) {
        // The clock moves first, so the update and both draws belong to the same moment. The zoom
        // is set before the draws that follow it.
        m_host.Step();
        background.SetScreenSize(m_host.m_screen);
        background.Update();
        background.SetZoom(m_host.m_cameraZoom);
        background.Render(m_host.m_cameraPos, detail);
        background.RenderForeground(m_host.m_cameraPos, detail);
    }
}
