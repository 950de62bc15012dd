// The window procedure and its input synthesis.
#include "engine/platform/WindowProcedure.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"
#include "engine/platform/AppWindowSystem.h"
#include "engine/platform/SystemTime.h"
#include "engine/platform/TextInput.h"
#include "engine/input/KeyTranslation.h"
#include "engine/renderer/VideoModeManager.h"
#include "engine/util/ScreenUtils.h"
#include "platform/window/WindowSystem.h"

#include <array>

namespace win = platform::window;

namespace {

// Types of the input messages posted below. Mouse buttons and touches share the three touch types
// and differ in parm3: the mouse sends 0 for left and 1 for right, a touch sends its finger slot.
constexpr uint32_t kEventTouchStart = 0;
constexpr uint32_t kEventTouchEnd = 1;
constexpr uint32_t kEventTouchMove = 2;
constexpr uint32_t kEventPointerMove = 3;
constexpr uint32_t kEventCharacter = 6;
constexpr uint32_t kEventCopy = 9;
constexpr uint32_t kEventPaste = 10;
constexpr uint32_t kEventRawKey = 23;
constexpr uint32_t kEventWheel = 48;
constexpr uint32_t kEventEnter = 55;
// Class 0: a window move held the loop.
constexpr uint32_t kEventLongWindowMove = 50;

// Milliseconds between calls of the size-move timer, about 30 a second.
constexpr uint32_t kSizeMoveTimerMs = 33;
// A move has to last longer than this to be reported; exactly 300 is not enough.
constexpr uint32_t kLongMoveMs = 300;
constexpr uint32_t kCommandEscape = 2;

// Sizing edges.
constexpr uint64_t kEdgeLeft = 1, kEdgeRight = 2, kEdgeTop = 3, kEdgeTopLeft = 4, kEdgeTopRight = 5,
                   kEdgeBottom = 6, kEdgeBottomLeft = 7, kEdgeBottomRight = 8;

// A state of 1, a key toggled on but not held, gives false; the down bit gives true.
bool KeyHeld(const win::WindowSystem& window, uint32_t virtualKey)
{
    // Any bit other than the toggle bit.
    return (window.GetKeyState(virtualKey) & ~1) != 0;
}

// The arrows and the navigation and editing keys beside them (Page Up to Delete) type no character:
// their key codes would read as punctuation ('$' for Home, '.' for Delete) in a text entry.
bool TypesNoCharacter(uint32_t virtualKey) { return virtualKey >= win::kVkPrior && virtualKey <= win::kVkDelete; }

// Covers 24 codes in a row, F1 to F24.
bool IsFunctionKey(uint32_t virtualKey) { return virtualKey >= win::kVkF1 && virtualKey <= win::kVkF1 + 23; }

void PostInput(uint32_t type, float x, float y, uint32_t parm3, uint32_t parm4)
{
    GetMessageManager()->SendInputEventEx(type, x, y, parm3, parm4, 0, TIMER_SYSTEM);
}

// A character the desktop's keyboard layout typed. The game's text entries hold printable ASCII
// (their filter drops every other byte), and the handlers of typed keys read a character's low
// byte as a key code (past 255, U+010D would read as Enter): the layout's other characters are
// not handed on, as no key of the US layout ever typed them.
void PostLayoutCharacter(uint32_t character)
{
    if (character >= ' ' && character <= '~')
        PostInput(kEventCharacter, static_cast<float>(character), 1.0f, 0, GetModifierKeyMask());
}

// The coordinates are taken by value and converted in this copy, so a caller can pass the same x
// and y to several calls, as OnPointerMove does, without converting them twice.
void PostConverted(uint32_t type, float x, float y, uint32_t parm3, uint32_t parm4)
{
    ConvertScreenCoordinates(&x, &y);
    PostInput(type, x, y, parm3, parm4);
}

// Delivered a frame after a display change: the connection is dropped and made again unless a menu
// that changes the resolution is open.
bool MayReconnectForDisplayChange(const ShellHooks& hooks)
{
    // An unset hook counts as no connection.
    if (!hooks.hasGameConnection || !hooks.hasGameConnection())
        return false;
    Entity* root = GetEntityRoot();
    // Without an entity tree neither menu can be open, so the reconnect is allowed.
    return !root || (!root->GetEntityByName("OptionsMenu") && !root->GetEntityByName("ResolutionMenu"));
}

// The deferred call is a plain function with no object of its own, so it finds the hooks here. The
// WindowProcedure constructed last sets it.
const ShellHooks* g_displayChangeHooks = nullptr;

void OnDeferredDisplayChange(VariantList*)
{
    // The question is asked again at delivery, because a menu may have opened or the connection
    // may have gone since the call was queued.
    if (g_displayChangeHooks && MayReconnectForDisplayChange(*g_displayChangeHooks) && g_displayChangeHooks->forceReconnect)
        g_displayChangeHooks->forceReconnect();
}

}  // namespace

// Control is 1, Alt is 2 and Shift is 4, so Ctrl+Shift gives 5. Before there is a window the mask
// is 0.
uint32_t GetModifierKeyMask()
{
    const win::WindowSystem* window = GetAppWindowSystem();
    if (!window)
        return 0;
    uint32_t mask = 0;
    if (KeyHeld(*window, win::kVkControl))
        mask |= 1;
    if (KeyHeld(*window, win::kVkMenu))
        mask |= 2;
    if (KeyHeld(*window, win::kVkShift))
        mask |= 4;
    return mask;
}

uint32_t VirtualKeyToCharacter(uint32_t virtualKey)
{
    const win::WindowSystem* window = GetAppWindowSystem();
    std::array<uint8_t, 256> keys;
    // Virtual keys run from 1 to 254. Outside that range, without a window or when the keyboard
    // state cannot be read, the answer is 0, which callers take as nothing to post.
    if (virtualKey < 1 || virtualKey > 254 || !window || !window->GetKeyboardState(keys))
        return 0;
    const uint32_t character = window->KeyToCharacter(virtualKey);
    // A key that types nothing comes back as its own code. OnKeyDown compares the result with the
    // key to tell the two cases apart.
    return character != 0 ? character : virtualKey;
}

void PostInputEventWithIntCoords(uint32_t type, int32_t x, int32_t y, uint32_t parm3, uint32_t parm4)
{
    // Posts the coordinates without converting them; OnWheel has converted its own before it calls
    // this.
    PostInput(type, static_cast<float>(x), static_cast<float>(y), parm3, parm4);
}

WindowProcedure::WindowProcedure(ShellState& state, win::WindowSystem& window, const ShellHooks& hooks,
                                 std::function<void()> onSizeMoveTimer)
    : m_state(state), m_window(window), m_hooks(hooks), m_onSizeMoveTimer(std::move(onSizeMoveTimer))
{
    g_displayChangeHooks = &m_hooks;
}

// Takes the lowest free slot: with slots 0 and 2 held, the next touch gets 1. The id must not be
// -1, which marks a free slot. When all slots are held it returns -1, and OnTouch drops the touch.
int32_t WindowProcedure::AddFingerID(int32_t id)
{
    for (int32_t finger = 0; finger < ShellState::kFingerCount; ++finger) {
        if (m_state.fingers[finger] == -1) {
            m_state.fingers[finger] = id;
            return finger;
        }
    }
    LogMessage("Can't add new fingerID");
    return -1;
}

int32_t WindowProcedure::FindFingerID(int32_t id) const
{
    for (int32_t finger = 0; finger < ShellState::kFingerCount; ++finger) {
        if (m_state.fingers[finger] == id)
            return finger;
    }
    return -1;
}

void WindowProcedure::CheckWindowMoveDuration()
{
    // Unsigned subtraction stays right when the tick count wraps: a start of 0xFFFFFF00 and a
    // count of 0x100 give 512. With no move timed the result means nothing, and the test for a
    // zero start rules it out.
    const uint32_t elapsed = GetTickCountMs() - m_state.windowMoveStart;
    if (m_state.windowMoveStart != 0 && elapsed > kLongMoveMs && IsBaseAppAlive())
        GetMessageManager()->SendGUIVariant(kEventLongWindowMove, VariantFromUint32(elapsed), 0, TIMER_SYSTEM);
    // Cleared whether or not the move was long. Both a position change and the end of the
    // size-move loop come here, and this keeps one move from being reported twice.
    m_state.windowMoveStart = 0;
}

// Most cases of WndProc end here after their own work. Alt+F4 takes the long way: it becomes a
// close command, goes back through WndProc to be logged, returns here, and is posted as a close
// message that sets the quit flag when it is handled.
int64_t WindowProcedure::DefWindowProc(win::WindowMessage& message)
{
    ++m_defaultHandled;
    // The system's own answers that the game relies on: Alt+F4 and the close command close.
    if (message.id == win::kMsgSysKeyDown && message.wParam == win::kVkF4) {
        win::WindowMessage close = win::MakeMessage(win::kMsgSysCommand, win::kSysCommandClose);
        return WndProc(close);
    }
    if (message.id == win::kMsgSysCommand && (message.wParam & ~uint64_t(0xF)) == win::kSysCommandClose)
        m_window.PostWindowMessage(win::MakeMessage(win::kMsgClose));
    return 0;
}

bool WindowProcedure::IsFromPenOrTouch(const win::WindowMessage& message) const
{
    // The system marks mouse messages it makes from a pen or touch with this signature, and every
    // bit of it must be set. Without this test a touch could act twice, once through OnTouch and
    // once as a mouse button.
    return (message.extraInfo & win::kPenOrTouchSignatureMask) == win::kPenOrTouchSignatureMask;
}

// A case that breaks goes on to DefWindowProc; one that returns has given its answer. Key
// releases, the wheel and touches are handled even while ready is false, so a key pressed before
// the render device is re-created still gets its release.
int64_t WindowProcedure::WndProc(win::WindowMessage& message)
{
    switch (message.id) {
    // Closing only raises the flag here; the window is not destroyed.
    case win::kMsgClose: m_state.quit = true; return 1;
    case win::kMsgActivate: return 1;
    case win::kMsgPaint: return 1;
    case win::kMsgSize:
    case win::kMsgDisplayChange: OnWindowSizeChange(message); break;
    case win::kMsgSizing: return OnSizing(message);
    case win::kMsgWindowPosChanging: CheckWindowMoveDuration(); break;
    case win::kMsgNonClientLeftButtonUp:
        // Both this message and the end of the size-move loop stop the timer. An id of 0 means
        // none is running, so the second of them does nothing.
        if (m_state.sizeMoveTimerId != 0) {
            m_window.StopTimer(m_state.sizeMoveTimerId);
            m_state.sizeMoveTimerId = 0;
        }
        break;
    case win::kMsgEnterSizeMove:
        // A second start would overwrite the first timer's id, and that timer could no longer be
        // stopped.
        if (m_state.sizeMoveTimerId == 0)
            m_state.sizeMoveTimerId = m_window.StartTimer(kSizeMoveTimerMs, m_onSizeMoveTimer);
        break;
    case win::kMsgExitSizeMove:
        CheckWindowMoveDuration();
        if (m_state.sizeMoveTimerId != 0) {
            m_window.StopTimer(m_state.sizeMoveTimerId);
            m_state.sizeMoveTimerId = 0;
        }
        // The application is told once the dragging is over, when the size has settled.
        if (BaseApp* app = GetBaseApp())
            app->OnScreenSizeChange();
        break;
    case win::kMsgSysCommand: OnSysCommand(message.wParam); break;
    case win::kMsgCommand:
        if (win::LowWord(message.wParam) == kCommandEscape)
            LogMessage("WM command escape");
        break;
    case win::kMsgKeyDown:
        if (m_state.ready) {
            // Nonzero comes back for Alt+Enter alone, which must not go on to the default
            // handling.
            if (const int64_t result =
                    OnKeyDown(static_cast<uint32_t>(message.wParam), message.lParam, message.character.has_value()))
                return result;
        }
        break;
    case win::kMsgChar:
        if (m_state.ready)
            PostLayoutCharacter(static_cast<uint32_t>(message.wParam));
        break;
    case win::kMsgKeyUp: OnKeyUp(static_cast<uint32_t>(message.wParam)); break;
    case win::kMsgMouseMove:
        if (m_state.ready && !IsFromPenOrTouch(message))
            OnPointerMove(message);
        break;
    case win::kMsgLeftButtonDown:
    case win::kMsgLeftButtonDoubleClick:
    case win::kMsgLeftButtonUp:
    case win::kMsgRightButtonDown:
    case win::kMsgRightButtonDoubleClick:
    case win::kMsgRightButtonUp:
        if (m_state.ready && !IsFromPenOrTouch(message))
            OnMouseButton(message);
        break;
    case win::kMsgMouseWheel: return OnWheel(message);
    case win::kMsgTouch: return OnTouch(message);
    default: break;
    }
    return DefWindowProc(message);
}

void WindowProcedure::OnWindowSizeChange(const win::WindowMessage& message)
{
    const VideoModeManager* modes = GetVideoModeManager();
    const WindowPixels mode{static_cast<int32_t>(modes->GetCurrentWidth()), static_cast<int32_t>(modes->GetCurrentHeight())};
    // The size is packed in one value, width in the low word and height in the high one: 1024 by
    // 768 arrives as 0x03000400.
    const WindowPixels reported{static_cast<int32_t>(win::LowWord(static_cast<uint64_t>(message.lParam))),
                                static_cast<int32_t>(win::HighWord(static_cast<uint64_t>(message.lParam)))};
    // A display change reports the display's size, not the window's.
    const win::WindowRect client = m_window.GetClientRect();
    const WindowPixels shown =
        message.id == win::kMsgSize ? WindowPixels{client.Width(), client.Height()} : reported;
    m_state.windowSize.OnSizeReported(reported, mode, shown);
    // Queued rather than called, so the connection is not torn down inside the window message.
    if (message.id == win::kMsgDisplayChange && MayReconnectForDisplayChange(m_hooks))
        GetMessageManager()->CallStaticFunction(OnDeferredDisplayChange, 0, nullptr, GetTiming());
}

int64_t WindowProcedure::OnSizing(win::WindowMessage& message)
{
    const bool shift = KeyHeld(m_window, win::kVkShift);
    // Shift reverses the setting: it frees a locked aspect and locks a free one.
    const bool locked = IsSizingAspectLocked() ? !shift : shift;
    if (!locked)
        return DefWindowProc(message);
    const VideoModeManager* modes = GetVideoModeManager();
    float aspect = static_cast<float>(modes->GetCurrentWidth()) / static_cast<float>(modes->GetCurrentHeight());
    // A fixed screen size takes precedence over the video mode's shape.
    if (GetFixedScreenWidth() != 0)
        aspect = static_cast<float>(GetFixedScreenWidth()) / static_cast<float>(GetFixedScreenHeight());
    const win::WindowRect window = m_window.GetWindowRect();
    const win::WindowRect client = m_window.GetClientRect();
    // What the borders and title bar add around the client area, whose own left and top are 0. A
    // window from 100 to 1140 with a client width of 1024 has a frame width of 16. The aspect
    // applies to the client area, so the frame is taken off before scaling and put back after.
    const int32_t frameWidth = window.right - (client.right + window.left);
    const int32_t frameHeight = window.bottom - (client.bottom + window.top);
    win::WindowRect& rect = message.rect;
    switch (message.wParam) {
    case kEdgeLeft:
    case kEdgeRight:
    case kEdgeBottomLeft:
    case kEdgeBottomRight:
        // The width leads and the bottom edge follows. With an aspect of 2 and a frame of 16 by
        // 39, a width of 816 leaves 800 of client, which gives 400 of height and a bottom at top +
        // 439.
        rect.bottom = rect.top + static_cast<int32_t>(static_cast<float>(rect.right - rect.left - frameWidth) / aspect) +
                      frameHeight;
        break;
    case kEdgeTop:
    case kEdgeTopRight:
    case kEdgeBottom:
        // The height leads and the right edge follows, so the left edge stays where it is.
        rect.right = rect.left + static_cast<int32_t>(static_cast<float>(rect.bottom - rect.top - frameHeight) * aspect) +
                     frameWidth;
        break;
    case kEdgeTopLeft:
        // The height leads here too, but the left edge moves, so the corner opposite the dragged
        // one stays still. With the same aspect and frame, a height of 439 and a right edge at
        // 1000 put the left edge at 184.
        rect.left = rect.right - (static_cast<int32_t>(static_cast<float>(rect.bottom - rect.top - frameHeight) * aspect) +
                                  frameWidth);
        break;
    default: break;
    }
    // Tells the system that the message was handled, so it uses the changed rectangle.
    return 1;
}

void WindowProcedure::OnSysCommand(uint64_t command)
{
    // The system keeps the low four bits for its own use: dragging the title bar sends 0xF012,
    // which must still match the move command 0xF010.
    switch (command & ~uint64_t(0xF)) {
    case win::kSysCommandMinimize:
        LogMessage("App minimized.");
        m_state.minimised = true;
        break;
    case win::kSysCommandRestore:
        LogMessage("App maximized");
        m_state.minimised = false;
        break;
    // Only logged here; DefWindowProc, which WndProc calls next, posts the close message.
    case win::kSysCommandClose: LogMessage("App shutting down from getting the X clicked"); break;
    case win::kSysCommandMove: m_state.windowMoveStart = GetTickCountMs(); break;
    default: break;
    }
}

// Copy, paste and Enter are posted first, then the raw key on a first press, then the character,
// if there is one. A press can therefore post several events: Ctrl+C sends the copy event and its
// raw key as well.
int64_t WindowProcedure::OnKeyDown(uint32_t virtualKey, int64_t lParam, bool typedByLayout)
{
    const bool ctrl = KeyHeld(m_window, win::kVkControl);
    // The bit is set when the key was already down, which marks a repeat.
    const bool firstPress = (lParam & win::kKeyRepeatBit) == 0;
    if (virtualKey == win::kVkReturn) {
        if (KeyHeld(m_window, win::kVkMenu)) {
            LogMessage("Toggle fullscreen from WM_KEYDOWN?, this should never happen");
            return 1;
        }
        // The menus act on Enter: a key held since before a menu was shown must not act on it, so its
        // repeats, which type their character still, are no Enter.
        if (firstPress)
            PostInput(kEventEnter, 0.0f, 0.0f, 0, 0);
    }
    // Stands outside the first-press test, so holding Ctrl+C posts a copy for each repeat; the
    // same goes for pasting.
    if (virtualKey == 'C' && ctrl)
        PostInput(kEventCopy, 0.0f, 0.0f, 0, 0);
    if (virtualKey == 'V' && ctrl) {
        const std::string text = GetClipboardText();
        // An empty clipboard posts no paste event.
        if (!text.empty())
            GetMessageManager()->SendInputVariant(kEventPaste, VariantFromString(text), 0);
    }
    if (firstPress) {
        // With the modifiers held, as on the key's release: a key binding that asks for Ctrl (Ctrl+S,
        // Ctrl+F) is matched on its press, which is when it acts.
        PostInput(kEventRawKey, static_cast<float>(TranslateVirtualKey(virtualKey)), 1.0f, 0, GetModifierKeyMask());
        // Comes after the raw key event, so bindings on Home or the arrows still see the press.
        if (TypesNoCharacter(virtualKey))
            return 0;
        if (typedByLayout) {
            // Asks the window directly, without VirtualKeyToCharacter's fallback to the key code.
            // A key with no character gives 0, which PostLayoutCharacter drops.
            PostLayoutCharacter(m_window.KeyToCharacter(virtualKey));
            return 0;
        }
        uint32_t character = VirtualKeyToCharacter(virtualKey);
        if (character == 0)
            return 0;
        // Escape types 27, the same as its key code. Replacing it with the engine's code makes the
        // two differ, so the next test posts it.
        if (character == win::kVkEscape)
            character = kEngineKeyEscape;
        // A difference means the key typed something: the A key is 65 and types 97 without Shift.
        // Enter (13) and Backspace (8) type their own codes, so they are named here.
        if (character != virtualKey || virtualKey == win::kVkReturn || virtualKey == win::kVkBack) {
            PostInput(kEventCharacter, static_cast<float>(character), 1.0f, 0, GetModifierKeyMask());
        } else if (IsFunctionKey(character)) {
            // A function key has typed nothing and comes back as its own code, which is turned
            // into the engine's before posting.
            PostInput(kEventCharacter, static_cast<float>(TranslateVirtualKey(character)), 1.0f, 0, GetModifierKeyMask());
        } else if (character <= 'Z') {
            PostInput(kEventCharacter, static_cast<float>(character), 1.0f, 0, GetModifierKeyMask());
        }
        return 0;
    }
    // A held function key repeats no character: its key code would read as a letter ('p' for F1), and
    // its press was told once.
    if (TypesNoCharacter(virtualKey) || IsFunctionKey(virtualKey))
        return 0;
    // Repeats post characters but no raw key event, so a binding sees one press and one release
    // however long the key is held.
    if (typedByLayout)
        PostLayoutCharacter(m_window.KeyToCharacter(virtualKey));
    else if (const uint32_t character = VirtualKeyToCharacter(virtualKey))
        PostInput(kEventCharacter, static_cast<float>(character), 1.0f, 0, GetModifierKeyMask());
    return 0;
}

void WindowProcedure::OnKeyUp(uint32_t virtualKey)
{
    // The same event as a press, with 0 in place of 1 as its second value.
    PostInput(kEventRawKey, static_cast<float>(TranslateVirtualKey(virtualKey)), 0.0f, 0, GetModifierKeyMask());
    if (virtualKey == win::kVkTab) {
        if (BaseApp* app = GetBaseApp()) {
            // Releasing Tab also clears the application's first keyboard tracking entry, when both
            // the application and the entry exist.
            if (KeyboardInputTrackInfo* info = app->GetKeyboardInputTrackInfo(0))
                info->m_value = 0;
        }
    }
}

void WindowProcedure::OnPointerMove(const win::WindowMessage& message)
{
    // Read as signed, because the pointer can be left of or above the client area: a low word of
    // 0xFFFB is -5, not 65531.
    const float x = static_cast<float>(win::SignedLowWord(static_cast<uint64_t>(message.lParam)));
    const float y = static_cast<float>(win::SignedHighWord(static_cast<uint64_t>(message.lParam)));
    const uint32_t mask = GetModifierKeyMask();
    // Each held button drags a touch of its own, so moving with both held posts three events: two
    // touch moves and the pointer move that is always sent.
    if (m_state.leftButton)
        PostConverted(kEventTouchMove, x, y, 0, mask);
    if (m_state.rightButton)
        PostConverted(kEventTouchMove, x, y, 1, mask);
    PostConverted(kEventPointerMove, x, y, 0, mask);
}

void WindowProcedure::OnMouseButton(const win::WindowMessage& message)
{
    const float x = static_cast<float>(win::SignedLowWord(static_cast<uint64_t>(message.lParam)));
    const float y = static_cast<float>(win::SignedHighWord(static_cast<uint64_t>(message.lParam)));
    const uint32_t mask = GetModifierKeyMask();
    switch (message.id) {
    case win::kMsgLeftButtonDown:
    // The system sends a double click in place of the second press, so it has to count as a press
    // or every second quick click would lose its start.
    case win::kMsgLeftButtonDoubleClick:
        m_state.leftButton = true;
        PostConverted(kEventTouchStart, x, y, 0, mask);
        break;
    case win::kMsgLeftButtonUp:
        PostConverted(kEventTouchEnd, x, y, 0, mask);
        m_state.leftButton = false;
        break;
    case win::kMsgRightButtonDown:
    case win::kMsgRightButtonDoubleClick:
        m_state.rightButton = true;
        PostConverted(kEventTouchStart, x, y, 1, mask);
        break;
    case win::kMsgRightButtonUp:
        PostConverted(kEventTouchEnd, x, y, 1, mask);
        m_state.rightButton = false;
        break;
    default: break;
    }
}

int64_t WindowProcedure::OnWheel(win::WindowMessage& message)
{
    int32_t x = message.screenX;
    int32_t y = message.screenY;
    // Wheel messages carry screen coordinates, unlike the other mouse messages. When they cannot
    // be converted, no wheel event is posted.
    if (!m_window.ScreenToClient(x, y))
        return DefWindowProc(message);
    ConvertScreenCoordinatesInt(&x, &y);
    // The distance is signed but travels as unsigned: -120 arrives as 0xFFFFFF88, so the receiver
    // has to turn it back into a signed value.
    PostInputEventWithIntCoords(kEventWheel, x, y, static_cast<uint32_t>(win::SignedHighWord(message.wParam)),
                                GetModifierKeyMask());
    return DefWindowProc(message);
}

int64_t WindowProcedure::OnTouch(win::WindowMessage& message)
{
    if (message.touchReadFails)
        return DefWindowProc(message);
    for (const win::TouchInput& input : message.touches) {
        uint32_t event = 0;
        // The up flag is tested first, so an input that carries several flags ends its touch and
        // frees the slot. An input with none of the three is skipped.
        if (input.flags & win::kTouchUp)
            event = kEventTouchEnd;
        else if (input.flags & win::kTouchDown)
            event = kEventTouchStart;
        else if (input.flags & win::kTouchMove)
            event = kEventTouchMove;
        else
            continue;
        // Touch positions come in hundredths of a pixel: 12345 is pixel 123.
        int32_t px = input.x / 100;
        int32_t py = input.y / 100;
        m_window.ScreenToClient(px, py);
        float x = static_cast<float>(px);
        float y = static_cast<float>(py);
        ConvertScreenCoordinates(&x, &y);
        const int32_t id = static_cast<int32_t>(input.id);
        int32_t finger = -1;
        if (event == kEventTouchStart) {
            // A start for an id that already holds a slot is skipped, or one finger would take two
            // slots and its end would free just one.
            if (FindFingerID(id) != -1)
                continue;
            finger = AddFingerID(id);
        } else if (event == kEventTouchEnd) {
            finger = FindFingerID(id);
            // The slot is freed at once, but its number is kept in finger so the end event still
            // names it.
            if (finger != -1)
                m_state.fingers[finger] = -1;
        } else {
            finger = FindFingerID(id);
            BaseApp* app = GetBaseApp();
            if (finger != -1 && app) {
                const TouchTrackInfo* touch = app->GetTouch(finger);
                // A finger resting in place keeps sending moves; those at the position the
                // application already holds are skipped. The comparison is made after conversion,
                // in the same coordinates that are posted.
                if (touch->IsDown() && touch->GetPos() == CL_Vec2<float>(x, y))
                    continue;
            }
        }
        // Reached when no slot was free, or when a move or end belongs to an id that holds no
        // slot, as after a start that was dropped.
        if (finger == -1)
            continue;
        // The slot number goes out, not the system's id, so the receiver sees values from 0 to 10.
        PostInput(event, x, y, static_cast<uint32_t>(finger), GetModifierKeyMask());
    }
    return 0;
}
