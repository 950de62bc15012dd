// The video-mode manager: the table of named modes (desktop window sizes, the desktop's own size,
// the saved size and emulated devices), the current mode and the client size it gives. Applying
// a mode stores its size and asks the frame loop to re-create the window and render device, which
// then reads the size back from here. Game thread only.
#pragma once

#include "engine/renderer/FullscreenVideoMode.h"
#include "engine/renderer/VideoMode.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class VideoModeManager {
public:
    VideoModeManager();
    VideoModeManager(const VideoModeManager&) = delete;
    VideoModeManager& operator=(const VideoModeManager&) = delete;

    // Adds a mode; a name already present is refused with an error line.
    void AddVideoMode(const std::string& name, uint32_t width, uint32_t height, int32_t platformID,
                      int32_t orientation, float aspectRatio);
    // "FullscreenMode" gives the refreshed full-screen mode; null when absent.
    VideoMode* FindVideoMode(const std::string& name);
    // Makes the mode current; a mode larger than the desktop applies the full-screen mode instead.
    void ApplyVideoMode(VideoMode* mode);
    // Applies "Windows".
    void SetVideoMode();
    // The full-screen mode in full screen, else the saved mode, else "Windows".
    void SetFullscreenVideoMode();
    // Switches to a named mode, stores the choice and leaves full screen.
    void SetVideoModeByName(const std::string& name);
    // In windowed mode, the mode named by the saved mode name; else null.
    VideoMode* FindSavedVideoMode();
    // The modes offered to the player, smallest width first.
    void GetCustomVideoModes(std::vector<VideoMode*>& list);
    // Picks a mode after the window's client size changed. In full screen the display's size keeps
    // it, the size of an offered mode leaves it for that mode, and any other size picks nothing.
    void OnWMSize(uint32_t width, uint32_t height);

    uint32_t GetCurrentWidth() const { return m_currentWidth; }
    uint32_t GetCurrentHeight() const { return m_currentHeight; }
    VideoSize GetCurrentSize() const { return {m_currentWidth, m_currentHeight}; }
    // The current mode's aspect ratio (0 before any mode).
    float GetCurrentAspectRatio() const { return m_pCurrentMode ? m_pCurrentMode->aspectRatio : 0.0f; }
    VideoMode* GetCurrentMode() const { return m_pCurrentMode; }

    // Adds a mode made elsewhere (the saved mode) under its own name.
    void Insert(std::unique_ptr<VideoMode> mode);

private:
    void OnWMSizeInFullscreen(const std::vector<VideoMode*>& offered, VideoSize size);

    uint32_t m_currentWidth = 0;
    uint32_t m_currentHeight = 0;
    std::map<std::string, std::unique_ptr<VideoMode>> m_modes;
    VideoMode* m_pCurrentMode = nullptr;
};

// The manager; the first call creates it, fills the table and applies "Windows". The application
// must exist by then: the saved mode connects to its settings.
VideoModeManager* GetVideoModeManager();
// The manager when one was made, without making one.
VideoModeManager* FindVideoModeManager();
// Destroys the manager (the program's end, and tests that need a fresh one with a new application).
void ReleaseVideoModeManager();
