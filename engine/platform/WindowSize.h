// The window's size as the platform shell keeps it: whether the screen is laid out for the size the
// window shows. A drag of the window's edge, a display change, the options' resolution choice, full
// screen and a reset that asks again for the mode there is all reach it as the inputs below, from
// the window procedure (the sizes the window reports), the deferred choice of a mode for a reported
// size, and the device reset (the window made anew or kept). Move is the only change of its state;
// it logs each change and does what the table in WindowSize.cpp says: tell the screens the new size
// (they lay themselves out again on it), drop resets that would change nothing, pick a mode for a
// reported size, or ask a reset that gives the window the mode's size back. Game thread only.
#pragma once

#include <cstdint>

enum class WindowSizeState : uint8_t {
    // No window yet, or the last one could not be made.
    kNoWindow,
    // The window shows the size the screen is laid out for, and the screens were told that size.
    kLaidOut,
    // The window shows a size the screen is not laid out for (a drag, a display change): a mode is
    // picked for it, and the reset that follows lays the screen out.
    kResized,
};

enum class WindowSizeInput : uint8_t {
    // The window and device were made for the mode.
    kMade,
    // A reset kept the window and gave it, the picture and the screen the mode's size, a new one.
    kKeptNewSize,
    // A reset kept the window at the size the screen was laid out for.
    kKeptSameSize,
    // The window reports the size the screen is laid out for, which is the mode's.
    kReportedLaidOut,
    // The window reports a size the screen is not laid out for, or one a mode waiting for its reset
    // does not have.
    kReportedNew,
    // The mode for a reported size was picked and its reset waits.
    kPicked,
    // The mode for a reported size was picked, and no reset waits: the window keeps a size no mode has.
    kPickedNoReset,
    // The window could not be made.
    kNotMade,
    // The window reports a size it no longer has: a newer size (a later drag, or the mode's size the
    // shell gave it) came since, and that one is the window's.
    kReportedStale,
    // The mode for a reported size was due, but the window was given a newer size since (a drag
    // within a frame of the one before): that size's report picks the mode, and nothing is picked
    // for the old one.
    kPickSuperseded,
};

struct WindowPixels {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const WindowPixels&) const = default;
};

class WindowSize {
public:
    // The shell's one record; the deferred choice of a mode for a reported size reaches it.
    WindowSize();
    ~WindowSize();
    WindowSize(const WindowSize&) = delete;
    WindowSize& operator=(const WindowSize&) = delete;

    // The window and render device were made at `size` (the start, a full reset).
    void OnWindowMade(WindowPixels size);
    void OnWindowNotMade();
    // A reset kept the window and laid the screen out at `size`.
    void OnWindowKept(WindowPixels size);
    // The window's client area had `size` (a resize message); `mode` is the current mode's size and
    // `shown` the size the window has now.
    void OnSizeReported(WindowPixels size, WindowPixels mode, WindowPixels shown);
    // The deferred choice of a mode for a reported size has run; `resetQueued` whether a reset waits.
    void OnModePicked(bool resetQueued);
    // The deferred choice of a mode found the window at a newer size than it had at the report.
    void OnPickSuperseded(WindowPixels reported);

    WindowSizeState GetState() const { return m_state; }

private:
    void Move(WindowSizeInput input, WindowPixels size);

    WindowSizeState m_state = WindowSizeState::kNoWindow;
    WindowPixels m_laidOut;
};
