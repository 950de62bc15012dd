// A test fixture with the renderer running over the headless system services: the program folder
// holds the shader files the kit's built-in programs stand for, the screen and the projection are
// the picture's size, the stored colour matrix is the identity (as the game sets it each frame),
// the rendering code is linked to the fixture's own surface signals, memory counters and pixel-snap
// switch, and the kit keeps a log of submitted draws. Tests read pixels back from the picture.
#pragma once

#include "engine/renderer/RenderAppLink.h"
#include "platform/render/RenderKit.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/engine/PixelPrint.h"
#include "tests/support/engine/TextureFileImage.h"

#include <cstdint>
#include <string>
#include <vector>

class Surface;

namespace testsupport {

class RenderTest : public HeadlessTest {
protected:
    static constexpr uint32_t kDefaultSide = 64;
    // What every pixel of the picture holds until something is drawn over it.
    static constexpr platform::render::Pixel kNothing{};

    RenderTest() : RenderTest(kDefaultSide, kDefaultSide) {}
    RenderTest(uint32_t width, uint32_t height);
    ~RenderTest() override;

    // Writes the kit's shader files ("<Program>.vs.bin", "<Program>.fs.bin" of the five programs) into
    // "shaders/windows/<folder>/" of the program folder.
    void WriteShaderFiles(const std::string& folder);
    // Writes a file into the program folder (sub-folders are made).
    void WriteProgramFile(const std::string& name, const std::vector<uint8_t>& bytes);

    platform::render::RenderKit& Kit();
    platform::render::Pixel At(int32_t x, int32_t y) const;
    const std::vector<platform::render::DrawRecord>& Draws() const;
    // Loads a one-level texture file of the picture (see MakePictureTextureFile) from memory.
    static bool LoadPicture(Surface& surface, int32_t textureWidth, int32_t textureHeight, int32_t imageWidth,
                            int32_t imageHeight, bool usesAlpha, const PictureFunction& picture);
    // A side x side RGBA picture of one colour.
    static bool LoadSolid(Surface& surface, int32_t side, PictureColor color);

    // Covers the whole picture with a filled rectangle of `color`, alpha-blended over what is there.
    void FillBackground(uint32_t color);

    RenderAppLink::SurfaceSignal m_releaseSurfaces;
    RenderAppLink::SurfaceSignal m_reloadSurfaces;
    int32_t m_textureMemory = 0;
    int32_t m_softSurfaceMemory = 0;
    bool m_pixelSnap = false;
    uint16_t m_vendorId = 0;
    uint32_t m_width;
    uint32_t m_height;
};

}  // namespace testsupport
