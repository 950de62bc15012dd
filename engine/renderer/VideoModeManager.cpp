// The video-mode table and the choice of the current mode.
#include "engine/renderer/VideoModeManager.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformInfo.h"
#include "engine/renderer/SavedVideoMode.h"
#include "engine/util/ScreenState.h"
#include "engine/util/ScreenUtils.h"

#include <algorithm>

namespace {

struct ModeRow {
    const char* name;
    uint32_t width;
    uint32_t height;
    int32_t platformID;
    int32_t orientation;
    float aspectRatio;
};

// The modes before the saved and native ones, then the emulated devices.
constexpr ModeRow kDesktopModes[] = {
    {"Windows", 1024, 768, 0, 0, 1.0f},  {"Windows0", 1920, 1080, 0, 0, 0.0f},
    {"Windows1", 1600, 900, 0, 0, 0.0f}, {"Windows2", 1440, 900, 0, 0, 0.0f},
    {"Windows3", 1366, 768, 0, 0, 0.0f}, {"Windows Wide", 1280, 800, 0, 0, 0.0f},
};

// Every row here has a platform id other than 0, so GetCustomVideoModes never offers these modes
// and OnWMSize never picks one by size; they are reached by name.
constexpr ModeRow kDeviceModes[] = {
    {"OSX", 1024, 768, 2, 0, 0.0f},
    {"OSX Wide", 1280, 800, 2, 0, 0.0f},
    {"iPhone", 320, 480, 1, 0, 0.0f},
    {"iPhone Landscape", 480, 320, 1, 1, 0.0f},
    {"iPad", 768, 1024, 1, 0, 0.0f},
    {"iPad Landscape", 1024, 768, 1, 1, 0.0f},
    {"iPhone4", 640, 960, 1, 0, 0.0f},
    {"iPhone4 Landscape", 960, 640, 1, 1, 0.0f},
    {"iPhone5", 640, 1136, 1, 0, 0.0f},
    {"iPhone5 Landscape", 1136, 640, 1, 1, 0.0f},
    {"iPad HD", 1536, 2048, 1, 0, 0.0f},
    {"iPad HD Landscape", 2048, 1536, 1, 1, 0.0f},
    {"Pre", 320, 480, 6, 0, 0.0f},
    {"Pre Landscape", 480, 320, 6, 0, 0.0f},
    {"Pixi", 320, 400, 6, 0, 0.0f},
    {"Pre 3", 480, 800, 6, 0, 0.0f},
    {"Pre 3 Landscape", 800, 480, 6, 0, 0.0f},
    {"Touchpad", 768, 1024, 6, 0, 0.0f},
    {"Touchpad Landscape", 1024, 768, 6, 0, 0.0f},
    {"G1", 320, 480, 4, 0, 0.0f},
    {"G1 Landscape", 480, 320, 4, 0, 0.0f},
    {"Nexus One", 480, 800, 4, 0, 0.0f},
    {"Nexus One Landscape", 800, 480, 4, 0, 0.0f},
    {"Droid Landscape", 854, 480, 4, 0, 0.0f},
    {"Xoom Landscape", 1280, 800, 4, 0, 0.0f},
    {"Xoom", 800, 1280, 4, 0, 0.0f},
    {"Galaxy Tab 7.7 Landscape", 1024, 600, 4, 0, 0.0f},
    {"Galaxy Tab 10.1 Landscape", 1280, 800, 4, 0, 0.0f},
    {"Xperia Play Landscape", 854, 480, 4, 0, 0.0f},
    {"LG Optimus G Landscape", 1280, 768, 4, 0, 0.0f},
    {"Cubot", 1280, 720, 4, 0, 0.0f},
    {"Nexus 4 Visible", 1200, 768, 4, 0, 0.0f},
    {"Nexus 7", 1200, 800, 4, 0, 0.0f},
    {"Nexus 7B Visible", 1200, 704, 4, 0, 0.0f},
    {"Nexus 7B", 1920, 1200, 4, 0, 0.0f},
    {"Nexus 5 Visible Landscape", 1794, 1080, 4, 0, 0.0f},
    {"Android HD", 1920, 1080, 4, 0, 0.0f},
    {"Galaxy Note 4", 2560, 1440, 4, 0, 0.0f},
    {"Galaxy Note 5", 3840, 2160, 4, 0, 0.0f},
    {"LG G4 Visible Landscape", 2392, 1440, 4, 0, 0.0f},
    {"Playbook", 600, 1024, 7, 0, 0.0f},
    {"Playbook Landscape", 1024, 600, 7, 0, 0.0f},
    {"Flash", 640, 480, 8, 0, 0.0f},
};

constexpr const char* kFullscreenModeName = "FullscreenMode";
constexpr const char* kDefaultModeName = "Windows";

// Line numbers the log lines have always carried.
constexpr int kConstructorLine = 698;
constexpr int kAddVideoModeLine = 333;
constexpr int kSetVideoModeLine = 582;
constexpr int kOnWMSizeLine = 656;

// Owned here: made by the first GetVideoModeManager call and deleted by ReleaseVideoModeManager.
VideoModeManager* g_manager = nullptr;

// Without an application the answer is false, so callers take the windowed path.
bool IsAppFullscreen()
{
    const BaseApp* app = GetBaseApp();
    return app && app->IsFullscreen();
}

// Installed as the screen state's hook. It reads g_manager directly, so asking for the size never
// creates a manager.
CL_Vec2<int> CurrentSizeForScreen()
{
    if (!g_manager)
        return {0, 0};
    return {static_cast<int>(g_manager->GetCurrentWidth()), static_cast<int>(g_manager->GetCurrentHeight())};
}

// Compares nominal sizes, not the ones GetSize limits to the usable area, and the first match in
// list order wins.
VideoMode* FindBySize(const std::vector<VideoMode*>& modes, VideoSize size)
{
    const auto found =
        std::find_if(modes.begin(), modes.end(), [size](const VideoMode* mode) { return mode->GetNominalSize() == size; });
    return found == modes.end() ? nullptr : *found;
}

}  // namespace

VideoModeManager::VideoModeManager()
{
    LogMsgWithLocation("LOG", "VideoModeManager::VideoModeManager", kConstructorLine, "VideoModeManager");
}

void VideoModeManager::Insert(std::unique_ptr<VideoMode> mode)
{
    // Copied out first, because the same emplace call moves from `mode`. If the name is already in
    // the table, emplace keeps the old entry and the mode passed in is destroyed.
    std::string name = mode->name;
    m_modes.emplace(std::move(name), std::move(mode));
}

void VideoModeManager::AddVideoMode(const std::string& name, uint32_t width, uint32_t height, int32_t platformID,
                                    int32_t orientation, float aspectRatio)
{
    // FindVideoMode also answers to "FullscreenMode", so that reserved name is refused as well,
    // though it is never in m_modes.
    if (FindVideoMode(name)) {
        LogMsgWithLocation("ERROR", "VideoModeManager::AddVideoMode", kAddVideoModeLine, "VideoMode '%s' already exists",
                           name.c_str());
        return;
    }
    Insert(std::make_unique<VideoMode>(name, platformID, orientation, aspectRatio, width, height));
}

VideoMode* VideoModeManager::FindVideoMode(const std::string& name)
{
    // The full-screen mode lives outside the table and is not owned by it; the cast only fits it
    // to the return type.
    if (name == kFullscreenModeName)
        return const_cast<FullscreenVideoMode*>(&GetFullscreenVideoMode());
    const auto found = m_modes.find(name);
    return found == m_modes.end() ? nullptr : found->second.get();
}

void VideoModeManager::ApplyVideoMode(VideoMode* mode)
{
    if (!mode)
        return;
    const FullscreenVideoMode& fullscreen = GetFullscreenVideoMode();
    // One side too large is enough. On a 1920x1080 desktop "iPad HD" (1536x2048) fits in width but
    // not in height, so the full-screen mode replaces it, and the platform id and orientation set
    // below are then that mode's too.
    if (mode->width > fullscreen.width || mode->height > fullscreen.height)
        mode = const_cast<FullscreenVideoMode*>(&fullscreen);
    // The effective size can be smaller than the nominal one: 1024x768 with a usable height of 728
    // is stored as 1024x728. Code that looks up the current size by nominal size may therefore
    // find nothing.
    const VideoSize size = mode->GetSize();
    m_currentWidth = size.width;
    m_currentHeight = size.height;
    SetEmulatedPlatformID(mode->platformID);
    SetForcedOrientation(mode->orientation);
    m_pCurrentMode = mode;
    RequestDeviceReset();
}

void VideoModeManager::SetVideoMode()
{
    VideoMode* mode = FindVideoMode(kDefaultModeName);
    if (!mode) {
        LogMsgWithLocation("ERROR", "VideoModeManager::SetVideoMode", kSetVideoModeLine, "videoMode != nullptr");
        return;
    }
    ApplyVideoMode(mode);
}

void VideoModeManager::SetFullscreenVideoMode()
{
    if (IsAppFullscreen()) {
        ApplyVideoMode(FindVideoMode(kFullscreenModeName));
        return;
    }
    if (VideoMode* saved = FindSavedVideoMode()) {
        ApplyVideoMode(saved);
        return;
    }
    SetVideoMode();
}

VideoMode* VideoModeManager::FindSavedVideoMode()
{
    BaseApp* app = GetBaseApp();
    if (!app || app->IsFullscreen())
        return nullptr;
    // An empty name means no choice is stored. A stored name that is not in the table gives null
    // as well, and SetFullscreenVideoMode then falls back to "Windows".
    std::string name;
    app->GetSavedVideoMode(&name);
    return name.empty() ? nullptr : FindVideoMode(name);
}

void VideoModeManager::SetVideoModeByName(const std::string& name)
{
    // In a window, choosing the mode already current skips the device reset. In full screen the
    // mode is applied even if its name matches, since the window has to change anyway.
    if (IsAppFullscreen() || !m_pCurrentMode || m_pCurrentMode->name != name) {
        if (VideoMode* mode = FindVideoMode(name))
            ApplyVideoMode(mode);
        else
            SetVideoMode();
    }
    // The full-screen setting is cleared last, so the test above still sees the state the call
    // started in.
    if (BaseApp* app = GetBaseApp()) {
        app->SetSavedVideoMode(name);
        app->SetFullscreen(false);
    }
}

void VideoModeManager::GetCustomVideoModes(std::vector<VideoMode*>& list)
{
    list.clear();
    FullscreenVideoMode* fullscreen = const_cast<FullscreenVideoMode*>(&GetFullscreenVideoMode());
    // Goes in first so that the duplicate check below can skip it with begin() + 1; modes of the
    // desktop's size are dropped because this entry stands for them.
    list.push_back(fullscreen);
    const VideoSize desktop = fullscreen->GetNominalSize();
    for (const auto& [name, mode] : m_modes) {
        const VideoSize size = mode->GetNominalSize();
        if (mode->platformID != 0 || size.width == 0 || size.height == 0 || size == desktop ||
            size.width > desktop.width || size.height > desktop.height)
            continue;
        // m_modes runs in name order, so of several modes with one size the one whose name sorts
        // first is offered.
        const bool taken = std::any_of(list.begin() + 1, list.end(),
                                       [size](const VideoMode* offered) { return offered->GetNominalSize() == size; });
        if (!taken)
            list.push_back(mode.get());
    }
    // Leaving the saved mode aside, a 1920x1080 desktop gets widths 1024, 1280, 1366, 1440, 1600
    // and 1920. Being stable, the sort keeps the full-screen mode ahead of others of equal width.
    std::stable_sort(list.begin(), list.end(),
                     [](const VideoMode* a, const VideoMode* b) { return a->width < b->width; });
}

void VideoModeManager::OnWMSize(uint32_t width, uint32_t height)
{
    const VideoSize size{width, height};
    // Applying a mode leads to a window of the stored size; when that size is reported back,
    // stopping here avoids another reset.
    if (size == GetCurrentSize())
        return;
    std::vector<VideoMode*> offered;
    GetCustomVideoModes(offered);
    if (IsAppFullscreen()) {
        OnWMSizeInFullscreen(offered, size);
        return;
    }
    // A window that grew on both sides gets its current mode again: from 1024x768, a report of
    // 1280x800 re-applies 1024x768 and does not reach the lookup for "Windows Wide". If no offered
    // mode has the current size, an error is logged and the search goes on below.
    if (width > m_currentWidth && height > m_currentHeight) {
        if (VideoMode* current = FindBySize(offered, GetCurrentSize())) {
            ApplyVideoMode(current);
            return;
        }
        LogMsgWithLocation("ERROR", "VideoModeManager::OnWMSize", kOnWMSizeLine,
                           "(actualScreenResolution) video mode not found");
    }
    // Reached when at least one side did not grow, or the current size was not found. Shrinking
    // from 1600x900 to 1280x800 picks "Windows Wide".
    if (VideoMode* matching = FindBySize(offered, size)) {
        ApplyVideoMode(matching);
        return;
    }
    const FullscreenVideoMode& fullscreen = GetFullscreenVideoMode();
    // With no mode of that size the full-screen mode is the fallback, unless its effective size is
    // already current and a reset would change nothing.
    if (fullscreen.GetSize() != GetCurrentSize())
        ApplyVideoMode(const_cast<FullscreenVideoMode*>(&fullscreen));
}

void VideoModeManager::OnWMSizeInFullscreen(const std::vector<VideoMode*>& offered, VideoSize size)
{
    // The setting and the window agree: the display's size is full screen, a drag to an offered mode
    // leaves full screen for that mode (saved so, as the resolution menu's choice is), and any other
    // size gets the display's size back.
    FullscreenVideoMode& fullscreen = const_cast<FullscreenVideoMode&>(GetFullscreenVideoMode());
    if (size == fullscreen.GetNominalSize()) {
        ApplyVideoMode(&fullscreen);
        return;
    }
    // The list holds the full-screen mode too, but its size was handled above, so a match here is
    // a mode from the table. Nothing offered exceeds the desktop, so ApplyVideoMode will not swap
    // it back to full screen.
    if (VideoMode* matching = FindBySize(offered, size)) {
        LogMessage("The window left full screen for the mode %s", matching->name.c_str());
        SetVideoModeByName(matching->name);
    }
}

VideoModeManager* GetVideoModeManager()
{
    if (g_manager)
        return g_manager;
    // Set before the table is filled; the size hook gives 0x0 until SetVideoMode at the end
    // applies a mode.
    g_manager = new VideoModeManager;
    GetScreenState().hooks.currentVideoModeSize = CurrentSizeForScreen;
    for (const ModeRow& row : kDesktopModes)
        g_manager->AddVideoMode(row.name, row.width, row.height, row.platformID, row.orientation, row.aspectRatio);
    BaseApp* app = GetBaseApp();
    // Without an application the saved mode is built with null settings. Insert, unlike
    // AddVideoMode, logs nothing when a name is taken.
    g_manager->Insert(std::make_unique<SavedVideoMode>(app ? app->GetSavedSettings() : nullptr));
    int desktopWidth = 0;
    int desktopHeight = 0;
    GetDesktopSize(desktopWidth, desktopHeight);
    // If the desktop size stays 0x0 the mode is still added, but GetCustomVideoModes filters out
    // zero sizes.
    g_manager->AddVideoMode("Windows Native", static_cast<uint32_t>(desktopWidth), static_cast<uint32_t>(desktopHeight),
                            0, 0, 0.0f);
    for (const ModeRow& row : kDeviceModes)
        g_manager->AddVideoMode(row.name, row.width, row.height, row.platformID, row.orientation, row.aspectRatio);
    // Has to follow the desktop rows, since it looks up "Windows" in the table.
    g_manager->SetVideoMode();
    return g_manager;
}

VideoModeManager* FindVideoModeManager() { return g_manager; }

// Deletes the table's modes with the manager, so mode pointers obtained earlier must not be used
// afterwards. Calling it with no manager is harmless, and the next GetVideoModeManager call builds
// a new one and sets the hook again.
void ReleaseVideoModeManager()
{
    delete g_manager;
    g_manager = nullptr;
    GetScreenState().hooks.currentVideoModeSize = nullptr;
}
