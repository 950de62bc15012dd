// A small screen of the software renderer for the fuzz targets that take server input through a
// whole frame: the program folder is a temporary one holding the renderer's shader files (and
// removed at exit), the picture 320 x 240 pixels in memory. RunFuzzFrame is one frame of the
// program: the update, then the drawing.
#pragma once

#include "engine/core/BaseApp.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/renderer/RenderUtils.h"
#include "engine/util/ScreenUtils.h"
#include "platform/render/BuiltinProgram.h"
#include "platform/system/FixedFolders.h"
#include "platform/system/SystemServices.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

inline void StartFuzzScreen()
{
    constexpr uint32_t kWidth = 96;
    constexpr uint32_t kHeight = 64;
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bramblia-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "shaders/windows/dx9");
    if (!platform::render::WriteBuiltinShaderFiles((folder / "shaders/windows/dx9").string()))
        std::abort();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    static platform::FixedFolders folders((folder / "save").string(), folder.string());
    platform::SystemServices services = platform::GetSystemServices();
    services.folders = &folders;
    platform::InstallSystemServices(services);
    SetupScreenInfo(static_cast<int32_t>(kWidth), static_cast<int32_t>(kHeight), 0);
    InitBgfxRenderer(kWidth, kHeight, platform::render::RendererType::Direct3D9);
    SetupOrthoProjection();
    Matrix4 identity;
    identity.SetIdentity();
    SetColorMatrixHSL(identity);
}

inline void RunFuzzFrame(BaseApp& app)
{
    app.Update();
    app.Draw();
    GetRenderKit().Frame();
}
