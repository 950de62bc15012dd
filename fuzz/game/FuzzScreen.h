// A small screen of the software renderer for the fuzz targets that take server input through a
// whole frame: the program folder is a temporary one holding the renderer's shader files and any game
// files a target writes (removed at exit), the save folder is the quiet log's, and the picture is
// 96 x 64 pixels in memory, drawn on the calling thread (fuzz/engine/OneThreadDrawing.h); worker threads
// would only wait on each other for so few pixels besides. RunFuzzFrame is one frame of the
// program: the update, then the drawing.
#pragma once

#include "engine/core/BaseApp.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/renderer/RenderUtils.h"
#include "engine/util/ScreenUtils.h"
#include "fuzz/engine/OneThreadDrawing.h"
#include "fuzz/engine/QuietLog.h"
#include "platform/render/BuiltinProgram.h"
#include "platform/system/FixedFolders.h"
#include "platform/system/SystemServices.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// The program folder, where a target may add the game files its inputs make the client load: the one
// BRAMBLIA_FUZZ_PROGRAM_FOLDER names (the test command gives each run the same), else one of this process's own. Its
// name reaches the comparisons the client makes, whose operands guide the mutations, so a name that changed from run
// to run would change which inputs a run of a fixed seed tries.
inline const std::filesystem::path& FuzzProgramFolder()
{
    static const std::filesystem::path folder = [] {
        if (const char* given = std::getenv("BRAMBLIA_FUZZ_PROGRAM_FOLDER"); given && *given)
            return std::filesystem::path(given);
        return std::filesystem::temp_directory_path() / ("bramblia-fuzz-" + std::to_string(getpid()));
    }();
    return folder;
}

inline void StartFuzzScreen()
{
    constexpr uint32_t kWidth = 96;
    constexpr uint32_t kHeight = 64;
    const std::filesystem::path& folder = FuzzProgramFolder();
    std::filesystem::create_directories(folder / "shaders/windows/dx9");
    if (!platform::render::WriteBuiltinShaderFiles((folder / "shaders/windows/dx9").string()))
        std::abort();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(FuzzProgramFolder(), ignored);
    });
    // The quiet log's services go first: installed later, their empty program folder would replace
    // this one and the client would look for its files in the working folder.
    InstallQuietLog();
    static platform::FixedFolders folders("/dev/null", folder.string());
    platform::SystemServices services = platform::GetSystemServices();
    services.folders = &folders;
    platform::InstallSystemServices(services);
    SetupScreenInfo(static_cast<int32_t>(kWidth), static_cast<int32_t>(kHeight), 0);
    SelectOneThreadDrawing();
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
