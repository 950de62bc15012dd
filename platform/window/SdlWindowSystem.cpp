// The SDL2 window backend.
#include "platform/window/SdlWindowSystem.h"

#include "platform/window/SdlGlPresenter.h"
#include "platform/window/SdlTexturePresenter.h"
#include "platform/window/Utf8Text.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace platform::window {

namespace {

// Runs one native SDL window and turns SDL's events into window messages. CreateNativeWindow tries
// an OpenGL window first, then one drawn through SDL's renderer, and installs the presenter that
// fits. PollSystemEvents drains SDL's queue through Translate, which updates the key, size and
// origin state and posts the messages. A key-down is held in m_keyDownAwaitingText until the next
// event, so that the text it types can travel in the same message; an event other than text posts
// it first, which keeps the order.
struct ScancodeKey {
    SDL_Scancode scancode;
    uint32_t virtualKey;
};

// Keys other than letters, digits and function keys, which follow from their ranges.
constexpr ScancodeKey kScancodeKeys[] = {
    {SDL_SCANCODE_BACKSPACE, kVkBack},     {SDL_SCANCODE_TAB, kVkTab},
    {SDL_SCANCODE_RETURN, kVkReturn},      {SDL_SCANCODE_KP_ENTER, kVkReturn},
    {SDL_SCANCODE_LSHIFT, kVkShift},       {SDL_SCANCODE_RSHIFT, kVkShift},
    {SDL_SCANCODE_LCTRL, kVkControl},      {SDL_SCANCODE_RCTRL, kVkControl},
    {SDL_SCANCODE_LALT, kVkMenu},          {SDL_SCANCODE_RALT, kVkMenu},
    {SDL_SCANCODE_CAPSLOCK, kVkCapital},   {SDL_SCANCODE_ESCAPE, kVkEscape},
    {SDL_SCANCODE_SPACE, kVkSpace},        {SDL_SCANCODE_PAGEUP, kVkPrior},
    {SDL_SCANCODE_PAGEDOWN, kVkNext},      {SDL_SCANCODE_END, kVkEnd},
    {SDL_SCANCODE_HOME, kVkHome},          {SDL_SCANCODE_LEFT, kVkLeft},
    {SDL_SCANCODE_UP, kVkUp},              {SDL_SCANCODE_RIGHT, kVkRight},
    {SDL_SCANCODE_DOWN, kVkDown},          {SDL_SCANCODE_INSERT, kVkInsert},
    {SDL_SCANCODE_DELETE, kVkDelete},      {SDL_SCANCODE_KP_MULTIPLY, kVkMultiply},
    {SDL_SCANCODE_KP_PLUS, kVkAdd},        {SDL_SCANCODE_KP_MINUS, kVkSubtract},
    {SDL_SCANCODE_KP_PERIOD, kVkDecimal},  {SDL_SCANCODE_KP_DIVIDE, kVkDivide},
    {SDL_SCANCODE_SEMICOLON, kVkOem1},     {SDL_SCANCODE_EQUALS, kVkOemPlus},
    {SDL_SCANCODE_COMMA, kVkOemComma},     {SDL_SCANCODE_MINUS, kVkOemMinus},
    {SDL_SCANCODE_PERIOD, kVkOemPeriod},   {SDL_SCANCODE_SLASH, kVkOem2},
    {SDL_SCANCODE_GRAVE, kVkOem3},         {SDL_SCANCODE_LEFTBRACKET, kVkOem4},
    {SDL_SCANCODE_BACKSLASH, kVkOem5},     {SDL_SCANCODE_RIGHTBRACKET, kVkOem6},
    {SDL_SCANCODE_APOSTROPHE, kVkOem7},
};

// What one step of the wheel counts for in kMsgMouseWheel: two steps away from the user give 240.
constexpr int kWheelNotch = 120;

// SDL can also start on drivers that show nothing; they are turned down here so that Open gives
// null when there is no display. A null name, SDL's answer when no driver runs, is turned down
// too.
bool IsRealVideoDriver(const char* driver)
{
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

}  // namespace

// The object stands for one reference on SDL's video subsystem, given back by the destructor. A
// rejected driver has to give it back by hand, as no object exists yet.
std::unique_ptr<SdlWindowSystem> SdlWindowSystem::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    if (!IsRealVideoDriver(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SdlWindowSystem>(new SdlWindowSystem);
}

SdlWindowSystem::~SdlWindowSystem()
{
    // The presenter holds a renderer or context made for the window, so it goes before the window,
    // and the window before the video subsystem.
    SetPresenter(nullptr);
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Scancodes name the place of a key, so the result follows the US arrangement whatever layout the
// user has set. Gives 0 for a key without a counterpart, which TranslateKey then drops.
uint32_t SdlWindowSystem::VirtualKeyOfScancode(int scancode)
{
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + static_cast<uint32_t>(scancode - SDL_SCANCODE_A);
    // SDL orders its digit scancodes 1 to 9 and then 0, so 0 needs a case of its own, on the
    // keypad too. SDL_SCANCODE_4 lies three past SDL_SCANCODE_1 and gives '4'.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + static_cast<uint32_t>(scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0)
        return '0';
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return kVkF1 + static_cast<uint32_t>(scancode - SDL_SCANCODE_F1);
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return kVkNumpad0 + 1 + static_cast<uint32_t>(scancode - SDL_SCANCODE_KP_1);
    if (scancode == SDL_SCANCODE_KP_0)
        return kVkNumpad0;
    for (const ScancodeKey& key : kScancodeKeys) {
        if (key.scancode == scancode)
            return key.virtualKey;
    }
    return 0;
}

// The thickness of the frame on each side, not the corners of a rectangle. A frameless style, a
// missing window or a failed query gives the default rectangle.
WindowRect SdlWindowSystem::FrameExtents(uint32_t style) const
{
    if (!(style & kStyleFrameBits) || !m_window)
        return {};
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) != 0)
        return {};
    return {left, top, right, bottom};
}

DesktopSize SdlWindowSystem::Size() const
{
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return {};
    return {mode.w, mode.h};
}

// The part of display 0 that the desktop leaves free, for example beside a taskbar. SDL gives a
// size where the rectangle holds edges: a y of 30 and a height of 1050 make a bottom of 1080. If
// the query fails, the whole desktop is given, starting at 0, 0.
WindowRect SdlWindowSystem::WorkArea() const
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        const DesktopSize desktop = Size();
        return {0, 0, desktop.width, desktop.height};
    }
    return {usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
}

bool SdlWindowSystem::GetCursorPos(int32_t& x, int32_t& y) const
{
    int globalX = 0;
    int globalY = 0;
    SDL_GetGlobalMouseState(&globalX, &globalY);
    x = globalX;
    y = globalY;
    return true;
}

// The window is made hidden and appears with ShowNativeWindow. On failure m_window is null again
// and no new presenter is installed.
bool SdlWindowSystem::CreateNativeWindow(const std::string& title, int32_t width, int32_t height, uint32_t style,
                                         int32_t x, int32_t y)
{
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    if (!(style & kStyleFrameBits)) {
        const DesktopSize desktop = Size();
        flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
        // Only an exact match with the desktop goes full screen: on a 1920 x 1080 desktop, a
        // frameless window of 1920 x 1079 stays a plain borderless one.
        if (width == desktop.width && height == desktop.height)
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    if (CreateGlWindow(title, width, height, flags, x, y))
        return true;
    std::fprintf(stderr, "The SDL window has no OpenGL 3.3 context (%s); frames are presented through SDL's renderer\n",
                 SDL_GetError());
    // The attributes set for the OpenGL try stay in SDL until reset, and would otherwise carry
    // over to this second window.
    SDL_GL_ResetAttributes();
    m_window = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
    if (!m_window)
        return false;
    auto presenter = std::make_unique<SdlTexturePresenter>(m_window);
    // On this path the presenter is destroyed after the window; without a renderer or texture it
    // has nothing to release.
    if (!presenter->IsReady()) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        return false;
    }
    SetPresenter(std::move(presenter));
    return true;
}

// Whether a window can carry OpenGL is decided when it is made, so a window that gets no context
// is destroyed, and the caller makes another without the flag.
bool SdlWindowSystem::CreateGlWindow(const std::string& title, int32_t width, int32_t height, uint32_t flags,
                                     int32_t x, int32_t y)
{
    SdlGlPresenter::RequestContext();
    m_window = SDL_CreateWindow(title.c_str(), x, y, width, height, flags | SDL_WINDOW_OPENGL);
    if (!m_window)
        return false;
    std::unique_ptr<SdlGlPresenter> presenter = SdlGlPresenter::Create(m_window);
    if (!presenter) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        return false;
    }
    SetPresenter(std::move(presenter));
    return true;
}

bool SdlWindowSystem::DestroyNativeWindow()
{
    SetPresenter(nullptr);
    if (!m_window)
        return false;
    SDL_DestroyWindow(m_window);
    m_window = nullptr;
    return true;
}

// The window manager may place the window elsewhere than asked, so the origin is read again once
// it is shown.
void SdlWindowSystem::ShowNativeWindow()
{
    SDL_ShowWindow(m_window);
    UpdateClientOrigin();
}

void SdlWindowSystem::MoveNativeWindow(int32_t x, int32_t y)
{
    // The x and y given are for the outer corner of the frame, while SDL places the client area:
    // with a left border of 8 and a title bar of 31, the position 100, 100 becomes 108, 131.
    const WindowRect frame = FrameExtents(kStyleFramedWindow);
    SDL_SetWindowPosition(m_window, x + frame.left, y + frame.top);
}

void SdlWindowSystem::ResizeNativeWindow(int32_t width, int32_t height)
{
    // SDL keeps a size asked of a full-screen window for its windowed state and leaves the window as
    // it is: one dragged off the desktop's size takes the size out of full screen, and goes back to it.
    const Uint32 fullScreen = SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (fullScreen)
        SDL_SetWindowFullscreen(m_window, 0);
    SDL_SetWindowSize(m_window, width, height);
    if (fullScreen)
        SDL_SetWindowFullscreen(m_window, fullScreen);
}

void SdlWindowSystem::UpdateClientOrigin()
{
    if (!m_window)
        return;
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    SetClientOrigin(x, y);
}

// SDL's simple box has a single button, so the answer is OK in every case, even when the box could
// not be shown. Without the information flag it is shown as an error.
int SdlWindowSystem::DisplayMessageBox(const ShownBox& box)
{
    const Uint32 flags = (box.flags & kMessageBoxIconInformation) ? SDL_MESSAGEBOX_INFORMATION : SDL_MESSAGEBOX_ERROR;
    SDL_ShowSimpleMessageBox(flags, box.caption.c_str(), box.text.c_str(), m_window);
    return kMessageBoxAnswerOk;
}

void SdlWindowSystem::PollSystemEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Translate(event);
    // When the queue ends with a key-down, no text came for it in this round; it is posted now and
    // does not wait for the next poll.
    PostKeyDownAwaitingText();
}

// lParam takes the client position from the event, but the screen position is read at this moment,
// so after a quick move the two can differ.
void SdlWindowSystem::PostMouse(uint32_t id, int32_t x, int32_t y, bool fromTouch, uint64_t wParam)
{
    WindowMessage message;
    message.id = id;
    message.wParam = wParam;
    message.lParam = MakeLParam(x, y);
    // Presses the system makes up from touches carry the pen-or-touch mark, as the procedure expects.
    message.extraInfo = fromTouch ? kPenOrTouchSignatureMask | 0x80 : 0;
    GetCursorPos(message.screenX, message.screenY);
    PostWindowMessage(message);
}

void SdlWindowSystem::Translate(const SDL_Event& event)
{
    // Text is handled before the held key-down is posted, because its first character belongs in
    // that message.
    if (event.type == SDL_TEXTINPUT) {
        TranslateText(event.text.text);
        return;
    }
    PostKeyDownAwaitingText();
    switch (event.type) {
    case SDL_QUIT: PostWindowMessage(MakeMessage(kMsgClose)); break;
    case SDL_WINDOWEVENT: TranslateWindowEvent(event); break;
    case SDL_DISPLAYEVENT: {
        const DesktopSize desktop = Size();
        PostWindowMessage(MakeMessage(kMsgDisplayChange, 0, MakeLParam(desktop.width, desktop.height)));
        break;
    }
    case SDL_KEYDOWN: TranslateKey(event, true); break;
    case SDL_KEYUP: TranslateKey(event, false); break;
    case SDL_MOUSEMOTION:
        PostMouse(kMsgMouseMove, event.motion.x, event.motion.y, event.motion.which == SDL_TOUCH_MOUSEID);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // SDL keeps counting quick presses: the second is the double click, and a third is a plain
        // press again.
        const bool twice = down && event.button.clicks == 2;
        uint32_t id = 0;
        if (event.button.button == SDL_BUTTON_LEFT)
            id = down ? (twice ? kMsgLeftButtonDoubleClick : kMsgLeftButtonDown) : kMsgLeftButtonUp;
        else if (event.button.button == SDL_BUTTON_RIGHT)
            id = down ? (twice ? kMsgRightButtonDoubleClick : kMsgRightButtonDown) : kMsgRightButtonUp;
        // Buttons other than left and right leave the id at 0 and post nothing.
        if (id != 0)
            PostMouse(id, event.button.x, event.button.y, event.button.which == SDL_TOUCH_MOUSEID);
        break;
    }
    case SDL_MOUSEWHEEL: {
        WindowMessage message;
        message.id = kMsgMouseWheel;
        // A flipped wheel reports the opposite sign, which is turned back here: a y of 1 becomes
        // -120.
        const int32_t delta = event.wheel.y * kWheelNotch * (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1);
        message.wParam = static_cast<uint64_t>(MakeLParam(0, delta));
        GetCursorPos(message.screenX, message.screenY);
        // Unlike the messages from PostMouse, this one carries the screen position in lParam.
        message.lParam = MakeLParam(message.screenX, message.screenY);
        PostWindowMessage(message);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: TranslateTouch(event); break;
    default: break;
    }
}

void SdlWindowSystem::TranslateWindowEvent(const SDL_Event& event)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE: PostWindowMessage(MakeMessage(kMsgClose)); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The size is stored before the message is posted, so it is already the new one when
        // kMsgSize is handled.
        SetClientSize(event.window.data1, event.window.data2);
        PostWindowMessage(MakeMessage(kMsgSize, 0, MakeLParam(event.window.data1, event.window.data2)));
        break;
    case SDL_WINDOWEVENT_MOVED: UpdateClientOrigin(); break;
    case SDL_WINDOWEVENT_MINIMIZED: PostWindowMessage(MakeMessage(kMsgSysCommand, kSysCommandMinimize)); break;
    case SDL_WINDOWEVENT_RESTORED: PostWindowMessage(MakeMessage(kMsgSysCommand, kSysCommandRestore)); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: PostWindowMessage(MakeMessage(kMsgActivate, 1)); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: PostWindowMessage(MakeMessage(kMsgActivate, 0)); break;
    case SDL_WINDOWEVENT_EXPOSED: PostWindowMessage(MakeMessage(kMsgPaint)); break;
    default: break;
    }
}

void SdlWindowSystem::TranslateKey(const SDL_Event& event, bool down)
{
    const uint32_t virtualKey = VirtualKeyOfScancode(event.key.keysym.scancode);
    if (virtualKey == 0)
        return;
    WindowMessage message;
    message.wParam = virtualKey;
    // Asked before SetKeyDown marks the key, or each first press would count as a repeat. The
    // right Shift pressed while the left is held counts as one too, since both are kVkShift.
    const bool repeat = down && (event.key.repeat != 0 || GetAsyncKeyState(virtualKey) != 0);
    SetKeyDown(virtualKey, down);
    // Has to come before the message id is chosen, because the state of Alt decides between
    // kMsgSysKeyDown and kMsgKeyDown.
    TakeModifiers(event.key.keysym.mod);
    if (down) {
        message.id = GetAsyncKeyState(kVkMenu) != 0 ? kMsgSysKeyDown : kMsgKeyDown;
        message.lParam = 1 | (repeat ? kKeyRepeatBit : 0);
        const uint16_t modifiers = event.key.keysym.mod;
        // AltGr shows as KMOD_MODE or as the right Alt alone; both Alts together count as a plain
        // Alt chord.
        m_keyDownWithAltGr = (modifiers & KMOD_MODE) != 0 || ((modifiers & KMOD_RALT) && !(modifiers & KMOD_LALT));
        // SDL names no key for a dead key (its keycode is the bare scancode mask): the layout types
        // nothing with it, and its composition comes as text of its own with the next key.
        if (event.key.keysym.sym == SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_UNKNOWN))
            message.character = 0;
        // Translate has already posted an earlier held key-down, so none is overwritten here.
        m_keyDownAwaitingText = message;
        return;
    }
    message.id = kMsgKeyUp;
    // A count of 1, with bits 30 and 31 set as the desktop system marks a release: the key was
    // down and is now going up.
    message.lParam = 1 | (int64_t(3) << 30);
    PostWindowMessage(message);
}

// The first character joins the held key-down and the others follow as kMsgChar: for the text
// "ab", 'a' goes with the key and 'b' on its own. Text without a held key-down, as an input method
// may send, goes out wholly as kMsgChar.
void SdlWindowSystem::TranslateText(const char* text)
{
    const std::vector<uint32_t> characters = DecodeUtf8(text);
    auto rest = characters.begin();
    if (m_keyDownAwaitingText && rest != characters.end()) {
        WindowMessage& keyDown = *m_keyDownAwaitingText;
        // With the left Alt the key is a chord, which types nothing whatever text the layout gives
        // it; with AltGr it is typing, the key-down a plain one as the desktop system makes it.
        if (keyDown.id == kMsgSysKeyDown && !m_keyDownWithAltGr)
            rest = characters.end();
        else {
            keyDown.id = kMsgKeyDown;
            keyDown.character = *rest++;
        }
    }
    // Posted before the remaining characters, so the key comes ahead of the text it typed.
    PostKeyDownAwaitingText();
    for (; rest != characters.end(); ++rest)
        PostWindowMessage(MakeMessage(kMsgChar, *rest, 1));
}

void SdlWindowSystem::PostKeyDownAwaitingText()
{
    if (!m_keyDownAwaitingText)
        return;
    PostWindowMessage(*m_keyDownAwaitingText);
    m_keyDownAwaitingText.reset();
}

void SdlWindowSystem::TakeModifiers(uint16_t modifiers)
{
    // SDL's modifiers with the event, after it: a Shift still held on the other side when one is let
    // go, and a Caps Lock that was on before the window opened.
    SetKeyDown(kVkShift, (modifiers & KMOD_SHIFT) != 0);
    SetKeyDown(kVkControl, (modifiers & KMOD_CTRL) != 0);
    SetKeyDown(kVkMenu, (modifiers & KMOD_ALT) != 0);
    SetKeyToggled(kVkCapital, (modifiers & KMOD_CAPS) != 0);
}

void SdlWindowSystem::TranslateTouch(const SDL_Event& event)
{
    const WindowRect client = GetClientRect();
    // SDL gives a finger's place as a fraction of the window: 0.5 in a client area 800 wide is
    // 400.
    int32_t x = static_cast<int32_t>(event.tfinger.x * static_cast<float>(client.Width()));
    int32_t y = static_cast<int32_t>(event.tfinger.y * static_cast<float>(client.Height()));
    ClientToScreen(x, y);
    TouchInput input;
    // The message counts in hundredths of a pixel, so a screen x of 500 is sent as 50000.
    input.x = x * 100;
    input.y = y * 100;
    // SDL's finger ids are 64 bits wide; the low 32 are kept.
    input.id = static_cast<uint32_t>(event.tfinger.fingerId);
    input.flags = event.type == SDL_FINGERDOWN ? kTouchDown : event.type == SDL_FINGERUP ? kTouchUp : kTouchMove;
    WindowMessage message;
    message.id = kMsgTouch;
    // The number of touches in the message; each finger event posts one of its own.
    message.wParam = 1;
    message.touches.push_back(input);
    PostWindowMessage(message);
}

}  // namespace platform::window
