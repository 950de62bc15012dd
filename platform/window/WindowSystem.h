// The game's one window and everything the engine asks of the windowing system: creating and
// destroying the window, its client and screen rectangles, the desktop and its work area, the
// queue of window messages, the key state and modifier queries, the cursor, message boxes, timers
// and the presenting of finished frames. This base keeps what both backends share (the message
// queue, the key-state table, the timers, the presenter); a backend supplies the window itself.
// Game thread only.
#pragma once

#include "platform/system/IDesktop.h"
#include "platform/window/IFramePresenter.h"
#include "platform/window/WindowMessage.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::window {

// Window styles the engine asks for: the framed window, or a bare one (full screen, borderless).
inline constexpr uint32_t kStyleFramedWindow = 0x80C80008;
inline constexpr uint32_t kStyleBareWindow = 0x80000008;
// The bits that give a window its frame and caption.
inline constexpr uint32_t kStyleFrameBits = 0x00C80000;

class WindowSystem : public IDesktop {
public:
    using TimerCallback = std::function<void()>;

    WindowSystem();
    ~WindowSystem() override;
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    // "headless" or "sdl2".
    virtual const char* BackendName() const = 0;

    // Creates the window with a client area of width x height at (x, y) on the desktop, hidden.
    // Each window gets a new id; an existing one must be destroyed first. False when it cannot be
    // made.
    bool CreateAppWindow(const std::string& title, int32_t width, int32_t height, uint32_t style, int32_t x,
                         int32_t y);
    // False when there is no window or it cannot be destroyed; the window is gone either way.
    bool DestroyAppWindow();
    bool HasWindow() const { return m_windowId != 0; }
    // 0 while there is no window.
    uint32_t GetWindowId() const { return m_windowId; }
    bool IsWindowShown() const { return m_shown; }
    void ShowAppWindow();
    // Moves the window's outer top-left corner to (x, y) on the desktop.
    void SetWindowPosition(int32_t x, int32_t y);
    // Gives the client area a new size, the window keeping its place.
    void SetClientAreaSize(int32_t width, int32_t height);

    // The client area in client coordinates (left and top 0).
    WindowRect GetClientRect() const;
    // The outer window rectangle, frame included, in desktop coordinates.
    WindowRect GetWindowRect() const;
    void ClientToScreen(int32_t& x, int32_t& y) const;
    // False when there is no window.
    bool ScreenToClient(int32_t& x, int32_t& y) const;
    // How far a window of `style` reaches beyond its client area on each side (all 0 for a bare one).
    virtual WindowRect FrameExtents(uint32_t style) const = 0;
    // The rectangle enlarged by the frame of `style`.
    WindowRect AdjustForFrame(WindowRect rect, uint32_t style) const;

    // The desktop: its size, and the part not covered by panels and task bars.
    DesktopSize Size() const override = 0;
    virtual WindowRect WorkArea() const = 0;

    // The message queue. Posting appends, with the key table as it is then; PeekWindowMessage
    // first lets the backend turn pending system events into messages and runs due timers, then
    // gives the first message (and takes it off the queue when asked, its key table becoming the
    // one GetKeyState reads).
    void PostWindowMessage(const WindowMessage& message);
    bool PeekWindowMessage(WindowMessage& out, bool remove);
    size_t PendingMessageCount() const { return m_queue.size(); }

    // Key state: bit 15 (the sign) set while the key is down, bit 0 the toggle state (Caps Lock on).
    // GetKeyState, GetKeyboardState and KeyToCharacter read the keys as they were when the message
    // last taken off the queue was made, so that a key's message is handled with the modifiers held
    // at that key, however many keys went down and up since; GetAsyncKeyState reads the keyboard as
    // it is now (bit 15 only).
    int16_t GetKeyState(uint32_t virtualKey) const;
    int16_t GetAsyncKeyState(uint32_t virtualKey) const;
    // The whole table, 256 bytes (0x80 down, 0x01 toggled); false when it cannot be read.
    bool GetKeyboardState(std::array<uint8_t, 256>& out) const;
    // The character the key gives with the key state above: the one the desktop's layout gave with
    // the message last taken off the queue when that was this key's key-down, else the US layout
    // table's; 0 when none (a dead key's).
    uint32_t KeyToCharacter(uint32_t virtualKey) const;

    // The cursor in desktop coordinates; false when it cannot be read.
    virtual bool GetCursorPos(int32_t& x, int32_t& y) const = 0;

    // Shows a message box and returns the answer; every box is also written to the standard
    // error stream and kept in the list of shown boxes.
    int ShowMessageBox(const std::string& text, const std::string& caption, uint32_t flags);
    struct ShownBox {
        std::string text;
        std::string caption;
        uint32_t flags = 0;
    };
    const std::vector<ShownBox>& GetShownBoxes() const { return m_boxes; }

    // Repeating timers, run from PeekWindowMessage once due on the system tick count. Ids start at 1.
    uint32_t StartTimer(uint32_t intervalMs, TimerCallback callback);
    void StopTimer(uint32_t id);
    size_t ActiveTimerCount() const { return m_timers.size(); }

    // Finished frames go to the presenter (the backend's own unless replaced).
    void SetPresenter(std::unique_ptr<IFramePresenter> presenter) { m_presenter = std::move(presenter); }
    IFramePresenter* GetPresenter() { return m_presenter.get(); }
    void Present(const uint8_t* rgba, uint32_t width, uint32_t height);
    // Shows what a renderer drew onto the window's drawable (see IFramePresenter::GlContext).
    void PresentDrawn();
    uint32_t GetPresentCount() const { return m_presentCount; }

protected:
    // Backend hooks.
    virtual bool CreateNativeWindow(const std::string& title, int32_t width, int32_t height, uint32_t style,
                                    int32_t x, int32_t y) = 0;
    virtual bool DestroyNativeWindow() = 0;
    virtual void ShowNativeWindow() = 0;
    virtual void MoveNativeWindow(int32_t x, int32_t y) = 0;
    virtual void ResizeNativeWindow(int32_t width, int32_t height) = 0;
    // Turns pending system events into posted messages.
    virtual void PollSystemEvents() = 0;
    virtual int DisplayMessageBox(const ShownBox& box) = 0;

    // The keyboard as it is now; messages posted afterwards carry it.
    void SetKeyDown(uint32_t virtualKey, bool down);
    void SetKeyToggled(uint32_t virtualKey, bool toggled);
    // The keyboard set so without a message, as though it had been so all along: the handled
    // message's key table and every waiting message's take it too.
    void SetKeyStateEverywhere(uint32_t virtualKey, bool down);
    void ToggleKeyEverywhere(uint32_t virtualKey);
    void SetClientSize(int32_t width, int32_t height);
    // Where the client area's top-left corner is on the desktop.
    void SetClientOrigin(int32_t x, int32_t y);
    void SetStyle(uint32_t style) { m_style = style; }

private:
    struct Timer {
        uint32_t id;
        uint32_t intervalMs;
        uint32_t nextDueMs;
        TimerCallback callback;
    };
    void RunDueTimers();

    uint32_t m_windowId = 0;
    uint32_t m_nextWindowId = 1;
    bool m_shown = false;
    uint32_t m_style = kStyleFramedWindow;
    int32_t m_clientX = 0;
    int32_t m_clientY = 0;
    int32_t m_clientWidth = 0;
    int32_t m_clientHeight = 0;
    using KeyTable = std::array<uint8_t, 256>;
    struct QueuedMessage {
        WindowMessage message;
        KeyTable keys;
    };
    static int16_t KeyStateIn(const KeyTable& keys, uint32_t virtualKey);
    // The key's state now, given to the handled keys and every waiting message's.
    void CopyKeyEverywhere(uint32_t virtualKey);

    std::deque<QueuedMessage> m_queue;
    // The keyboard now, and as it was at the message last taken off the queue.
    KeyTable m_keys{};
    KeyTable m_handledKeys{};
    // The key and the layout's character of the message last taken off the queue.
    uint32_t m_handledKey = 0;
    std::optional<uint32_t> m_handledCharacter;
    std::vector<ShownBox> m_boxes;
    std::vector<Timer> m_timers;
    uint32_t m_nextTimerId = 1;
    std::unique_ptr<IFramePresenter> m_presenter;
    uint32_t m_presentCount = 0;
};

}  // namespace platform::window
