// The software renderer the render tests draw with, for fixtures that are not RenderTests (a game
// session against its servers that also saves frames): the program folder gets the kit's shader
// files, the screen and the projection are the picture's size and the colour matrix the identity;
// destroying it shuts the renderer down. The application object links itself to the renderer.
#pragma once

#include "platform/render/Framebuffer.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace testsupport {

// Writes the kit's shader files ("<Program>.vs.bin", "<Program>.fs.bin" of the five programs) into
// "shaders/windows/<folder>/" of `programFolder`.
void WriteTestShaderFiles(const std::filesystem::path& programFolder, const std::string& folder);
// The renderer started at `width` x `height` over the shader files of "dx9", and shut down again
// (the batchers' pending draws dropped); RenderTest and TestRenderer both use these.
void StartTestRenderer(const std::filesystem::path& programFolder, uint32_t width, uint32_t height);
void StopTestRenderer();

class TestRenderer {
public:
    TestRenderer(const std::filesystem::path& programFolder, uint32_t width, uint32_t height)
    {
        StartTestRenderer(programFolder, width, height);
    }
    ~TestRenderer() { StopTestRenderer(); }
    TestRenderer(const TestRenderer&) = delete;
    TestRenderer& operator=(const TestRenderer&) = delete;

    // Ends the frame drawn so far; its picture.
    const platform::render::Framebuffer& FinishFrame();
};

}  // namespace testsupport
