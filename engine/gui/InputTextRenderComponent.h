// The one-line text entry: name and password fields, the chat line, search fields, dialog fields
// and key-capture fields. It draws the entry's "text" (or "placeHolderText" while unfocused, a mask
// of "*" with "visualStyle" 1, the name of the key "lastKeyPressed" with style 2), a border and,
// while focused on the desktop, a blinking cursor. A touch on it (from its entity's touch handler)
// or its "ActivateKeyboard" takes the application's one native text-input focus ("TakeKeyboard" takes
// it in the same frame from another entry, which keeps what was typed into it): key events then
// edit the process-wide text-input buffer, which the entry copies into "text" every frame. Typed,
// set and pasted text keeps to "inputLengthMax" bytes and to the "filtering" character set (0:
// "-", ".", digits and letters; other values: printable ASCII); a paste is appended to the buffer
// as typed keys are, after the keys typed before it, its line breaks turned into spaces. Enter commits (without the aliases of
// replacements the player may not use) and Escape cancels; the other closes (hiding, disabling,
// another entry taking the focus, the platform closing its keyboard, the entry going away) are no
// word of the player's, and "CloseKeyboard" tells its listeners which it was (KeyboardClose). The
// keyboard stays with the entry through the application's background and foreground (a device
// reset). An entry a screen of the game hides (GuiGameLink) takes no keyboard by Enter, and one
// that has the keyboard gives it up, unsent, to the first key typed behind the screen. With
// "useRawInput" the entry captures raw keys instead ("lastKeyPressed"; Backspace clears and
// closes). Function objects it calls: "OnInputChange" (the edited text), "OnChar" (the text grew or
// shrank), "OnInputFromDisable" (a click start while unfocused).
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"
#include "engine/core/EntityComponent.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class HXFont;
class Variant;
class VariantList;

// Item 1 of "CloseKeyboard" (item 0 is the entry's component): why the keyboard closed. A close
// without it, or with kKeyboardKept, is none the player asked for: the text stays the entry's,
// neither sent nor dropped.
enum KeyboardClose : uint32_t {
    kKeyboardKept = 0,
    // Escape.
    kKeyboardCancelled = 1,
    // Enter: the player's own send.
    kKeyboardSent = 2,
};

class InputTextRenderComponent : public EntityComponent {
public:
    InputTextRenderComponent();
    // Gives the focus up when the entry still holds it.
    ~InputTextRenderComponent() override;
    void OnAdd(Entity* entity) override;

    // The bytes of `text` the entry keeps: those of the "filtering" set, without newlines.
    virtual std::string FilterText(const std::string& text);
    // The edited text after a paste, before the filter: one line, the lines of the paste joined by
    // spaces, so that a line break drops no word into the next.
    virtual std::string JoinPastedLines(const std::string& text);
    // Commits `text` (it may be changed) and closes the keyboard.
    virtual void OnEnterPressed(std::string& text);
    // Rebuilds what the entry shows; `changed` is not read.
    virtual void UpdateDisplayText(Variant* changed);

    void ActivateKeyboard(VariantList* list);
    // "TakeKeyboard": the keyboard at once, in this frame, from the entry that holds it (which keeps
    // its text), as a move between the game's own entries gives it (Tab): no platform keyboard has to
    // close first, so the keys that follow in the same frame are this entry's. "ActivateKeyboard"
    // (a touch) waits a frame for the holder to let go.
    void TakeKeyboard(VariantList* list);
    void CloseKeyboard(VariantList* list);

protected:
    // `text` cut to at most `length` bytes without splitting a UTF-8 character.
    static std::string CutToLength(const std::string& text, size_t length);
    // The application font of "font", null for an index the application does not have.
    HXFont* GetFont() const;
    // Stores the display text's measured size in "textSize2d" and hands "text" to the text-input
    // buffer while focused: the last steps of every display rebuild.
    void FinishDisplayText();
    bool HasFocus() const;

    std::string m_displayText;

    Variant* m_pSize2d = nullptr;
    Variant* m_pScale2d = nullptr;
    Variant* m_pText = nullptr;
    Variant* m_pFont = nullptr;
    Variant* m_pInputLengthMax = nullptr;
    Variant* m_pFiltering = nullptr;
    Variant* m_pTruncateTextIfNeeded = nullptr;
    Variant* m_pActivateEmoticons = nullptr;

private:
    void OnTouchStart(VariantList* list);
    void OnInput(VariantList* list);
    void OnFocusedInput(VariantList* list);
    void OnUpdate(VariantList* list);
    // The text-input buffer, which the focused entry's keys edit, into "text".
    void TakeTheBuffer();
    // Takes the focus and opens the keyboard, from another entry that holds the focus too.
    void OpenKeyboard();
    void OnRender(VariantList* list);
    void OnLosingNativeGUIFocus(VariantList* list);
    void OnRawKey(VariantList* list);
    void OnVisibleChanged(Variant* visible);
    void OnDisabledChanged(Variant* disabled);
    void OnTruncateChanged(Variant* truncate);

    std::string FitTextToWidth(const std::string& text);
    CL_Rect<float> GetCursorRect(const CL_Vec2<float>& origin);
    // Calls the entry's own "CloseKeyboard" with item 0 this component and item 1 `cause`.
    void CallCloseKeyboard(KeyboardClose cause);
    // The pasted text after the buffer, through the filters and the length typed text keeps to.
    void Paste(const std::string& pasted);
    // Whether a screen of the game stands over the entry, hiding it.
    bool IsBehindAScreen() const;
    void CallOnInputChange(const std::string& text);
    bool ParentHasFocus() const;

    Variant* m_pPos2d = nullptr;
    Variant* m_pColor = nullptr;
    Variant* m_pColorMod = nullptr;
    Variant* m_pAlpha = nullptr;
    Variant* m_pVisible = nullptr;
    Variant* m_pPlaceHolderText = nullptr;
    Variant* m_pInputType = nullptr;
    Variant* m_pVisualStyle = nullptr;
    Variant* m_pCursorColor = nullptr;
    Variant* m_pBorderColor = nullptr;
    Variant* m_pTextOffsetPos2d = nullptr;
    Variant* m_pTextSize2d = nullptr;
    Variant* m_pGetFocusOnEnter = nullptr;
    Variant* m_pHasFocus = nullptr;
    Variant* m_pDisabled = nullptr;
    Variant* m_pUseRawInput = nullptr;
    Variant* m_pLastKeyPressed = nullptr;
};

std::unique_ptr<InputTextRenderComponent> MakeInputTextRenderComponent();
