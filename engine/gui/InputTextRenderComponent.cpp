// The one-line text entry; see InputTextRenderComponent.h.
#include "engine/gui/InputTextRenderComponent.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/EngineColor.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/GuiGameLink.h"
#include "engine/gui/GuiServices.h"
#include "engine/platform/KeyName.h"
#include "engine/input/KeyTranslation.h"
#include "engine/platform/TextInput.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/renderer/RenderUtils.h"
#include "engine/renderer/TextReplacementDictionary.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"

#include <algorithm>

namespace {

// Handles focus, typing and drawing for a text entry. OpenKeyboard copies "text" into the shared
// input buffer and takes the focus; key and paste messages edit that buffer, and OnUpdate moves it
// back into "text" through TakeTheBuffer. A change of "text" runs UpdateDisplayText, which derives
// the shown string and, with focus, writes the buffer again. Focus is kept twice, as this
// component's "hasFocus" and as the one entity holding the native focus, and CloseKeyboard
// releases both.
constexpr uint32_t kInputStylePlain = 0;
constexpr uint32_t kStylePassword = 1;
constexpr uint32_t kStyleKeyCapture = 2;
constexpr uint32_t kFilteringStrict = 0;
constexpr uint32_t kLastKeyboardKind = 4;
constexpr float kInputDisabledAlpha = 0.5f;
constexpr float kBoxPadding = 6.0f;
constexpr float kCursorWidth = 2.0f;
constexpr uint32_t kCursorPulseMs = 500;
// What the platform keyboard is told: centred, 500 pixels narrower than the screen, 40 high.
constexpr float kKeyboardMargin = 500.0f;
constexpr float kKeyboardHeight = 40.0f;
constexpr float kKeyboardFontSize = 20.0f;
constexpr float kNativeUIOpened = 44.0f;
constexpr float kNativeUIClosed = 43.0f;
constexpr uint32_t kKeyBackspace = 8;
constexpr uint32_t kKeyEnter = 13;
constexpr uint32_t kKeyEscape = 27;
constexpr uint32_t kLargestKeyCode = 255;

// Keys a key-capture field never takes: Alt, Caps Lock, Home, Insert, both Windows keys, Escape,
// F3, F4, left and right Alt, the menu key, the key left of 1, Enter.
constexpr uint32_t kUncapturedKeys[] = {18, 20, 36, 45, 91, 92, 27, 114, 115, 164, 165, 93, 192, 13};

bool IsUncapturedKey(uint32_t key)
{
    return std::find(std::begin(kUncapturedKeys), std::end(kUncapturedKeys), key) != std::end(kUncapturedKeys);
}

void FireNativeUI(float state)
{
    BaseApp* app = GetBaseApp();
    if (!app)
        return;
    VariantList list = VariantListFromOne(VariantFromFloat(state));
    app->NativeUISignal(&list);
}

void AddOSMessage(const OSMessage& message)
{
    if (BaseApp* app = GetBaseApp())
        app->AddOSMessage(message);
}

}  // namespace

InputTextRenderComponent::InputTextRenderComponent()
{
    SetName("InputTextRender");
}

InputTextRenderComponent::~InputTextRenderComponent()
{
    // Only the entry whose entity holds the native focus closes the keyboard; any other would take
    // it from the entry in use, so that case is just logged.
    if (ParentHasFocus()) {
        GetShared()->CallFunctionIfExists("CloseKeyboard", nullptr);
        return;
    }
    if (IsSoftKeyboardActive())
        LogMessage("Keyboard is active, but karvo isn't closing it because it doesn't look like this "
                   "InputTextRenderComponent has focus.");
}

void InputTextRenderComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    m_pPos2d = entity->GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}));
    m_pSize2d = entity->GetVarWithDefault("size2d", VariantFromVector2({0.0f, 0.0f}));
    m_pScale2d = entity->GetVarWithDefault("scale2d", VariantFromVector2({1.0f, 1.0f}));
    // Only makes sure the variable exists with a default; no pointer to it is kept.
    entity->GetVarWithDefault("alignment", VariantFromUint32(kAlignTopLeft));
    m_pColor = entity->GetVarWithDefault("color", VariantFromUint32(kColorWhite));
    m_pColorMod = entity->GetVarWithDefault("colorMod", VariantFromUint32(kColorWhite));
    m_pAlpha = entity->GetVarWithDefault("alpha", VariantFromFloat(1.0f));
    m_pVisible = entity->GetVarWithDefault("visible", VariantFromUint32(1));

    m_pText = GetVar("text");
    m_pPlaceHolderText = GetVar("placeHolderText");
    m_pFont = GetVarWithDefault("font", VariantFromUint32(0));
    m_pInputLengthMax = GetVarWithDefault("inputLengthMax", VariantFromUint32(10));
    m_pInputType = GetVarWithDefault("inputType", VariantFromUint32(0));
    m_pFiltering = GetVarWithDefault("filtering", VariantFromUint32(kFilteringStrict));
    m_pTruncateTextIfNeeded = GetVarWithDefault("truncateTextIfNeeded", VariantFromUint32(0));
    m_pVisualStyle = GetVarWithDefault("visualStyle", VariantFromUint32(kInputStylePlain));
    m_pCursorColor = GetVarWithDefault("cursorColor", VariantFromUint32(0x89B5D1FFu));
    m_pBorderColor = GetVarWithDefault("borderColor", VariantFromUint32(kColorWhite));
    m_pTextOffsetPos2d = GetVarWithDefault("textOffsetPos2d", VariantFromVector2({3.0f, 3.0f}));
    m_pTextSize2d = GetVarWithDefault("textSize2d", VariantFromVector2({0.0f, 0.0f}));
    m_pGetFocusOnEnter = GetVarWithDefault("getFocusOnEnter", VariantFromUint32(0));
    m_pHasFocus = GetVarWithDefault("hasFocus", VariantFromUint32(0));
    m_pDisabled = GetVarWithDefault("disabled", VariantFromUint32(0));
    m_pActivateEmoticons = GetVarWithDefault("activateEmoticons", VariantFromUint32(0));
    m_pUseRawInput = GetVarWithDefault("useRawInput", VariantFromUint32(0));
    m_pLastKeyPressed = GetVarWithDefault("lastKeyPressed", VariantFromUint32(0));

    GuiConnectFunction(GetFunction("ActivateKeyboard"), this, &InputTextRenderComponent::ActivateKeyboard);
    GuiConnectFunction(GetFunction("CloseKeyboard"), this, &InputTextRenderComponent::CloseKeyboard);
    GuiConnectFunction(GetFunction("TakeKeyboard"), this, &InputTextRenderComponent::TakeKeyboard);

    GuiConnectFunction(entity->GetFunction("OnTouchStart"), this, &InputTextRenderComponent::OnTouchStart);
    GuiConnectFunction(entity->GetFunction("OnInput"), this, &InputTextRenderComponent::OnInput);
    GuiConnectFunction(entity->GetFunction("OnUpdate"), this, &InputTextRenderComponent::OnUpdate);
    GuiConnectFunction(entity->GetFunction("OnRender"), this, &InputTextRenderComponent::OnRender);
    GuiConnectFunction(entity->GetFunction("OnLosingNativeGUIFocus"), this,
                       &InputTextRenderComponent::OnLosingNativeGUIFocus);
    if (BaseApp* app = GetBaseApp())
        GuiConnectSignal(app->RawKeySignal, this, &InputTextRenderComponent::OnRawKey);

    // Connected after the defaults are in place, so filling them in does not run handlers whose
    // variable pointers are still null.
    InputTextRenderComponent* self = this;
    GuiConnectChange(m_pVisible, self, &InputTextRenderComponent::OnVisibleChanged);
    // A pointer to a virtual method, so a derived entry's own UpdateDisplayText is the one that
    // runs.
    GuiConnectChange(m_pScale2d, self, &InputTextRenderComponent::UpdateDisplayText);
    GuiConnectChange(m_pDisabled, self, &InputTextRenderComponent::OnDisabledChanged);
    GuiConnectChange(m_pVisualStyle, self, &InputTextRenderComponent::UpdateDisplayText);
    GuiConnectChange(m_pTruncateTextIfNeeded, self, &InputTextRenderComponent::OnTruncateChanged);
    GuiConnectChange(m_pText, self, &InputTextRenderComponent::UpdateDisplayText);
    GuiConnectChange(m_pFont, self, &InputTextRenderComponent::UpdateDisplayText);
    GuiConnectChange(m_pLastKeyPressed, self, &InputTextRenderComponent::UpdateDisplayText);
}

HXFont* InputTextRenderComponent::GetFont() const
{
    return GetGuiFont(m_pFont->GetUint32());
}

bool InputTextRenderComponent::HasFocus() const
{
    return m_pHasFocus->GetUint32() != 0;
}

// Asks who holds the shared native focus, while HasFocus reads this component's own variable. The
// two can differ for a moment during opening and closing.
bool InputTextRenderComponent::ParentHasFocus() const
{
    return GetParent() && GetEntityWithNativeUIFocus() == GetParent();
}

// Lengths are bytes, and the result may be shorter than asked: cutting "aé" (3 bytes) to 2 would
// split the second character, so it gives "a". The text is longer than the length here, so reading
// the byte at the cut is in range.
std::string InputTextRenderComponent::CutToLength(const std::string& text, size_t length)
{
    if (text.size() <= length)
        return text;
    // Step back over continuation bytes (10xxxxxx) so no character is split.
    size_t end = length;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

std::string InputTextRenderComponent::FilterText(const std::string& text)
{
    return ::FilterText(text, m_pFiltering->GetUint32() == kFilteringStrict, false);
}

std::string InputTextRenderComponent::JoinPastedLines(const std::string& text)
{
    return JoinLines(text);
}

// Changes the caller's string too, since OnFocusedInput writes it to the buffer afterwards. "text"
// is set before the close, so listeners to "CloseKeyboard" already read the final version.
void InputTextRenderComponent::OnEnterPressed(std::string& text)
{
    text = RemoveDisallowedAliases(GetTextReplacementDictionary(), text);
    m_pText->SetString(text);
    CallCloseKeyboard(kKeyboardSent);
}

std::string InputTextRenderComponent::FitTextToWidth(const std::string& text)
{
    HXFont* font = GetFont();
    const float scale = m_pScale2d->GetVector2().x;
    const float width = m_pSize2d->GetVector2().x;
    if (!font || font->MeasureText(text, scale).x <= width)
        return text;
    // Goes through CutToLength so that the cut falls on a whole character.
    return CutToLength(text, font->GetCharIndexAtWidth(width, text, scale));
}

// Derives m_displayText from "text" by visual style, then replaces emoticons, measures the result
// and fits the box's height to the font. It writes variables quietly, because a change of "text"
// would call it again.
void InputTextRenderComponent::UpdateDisplayText(Variant*)
{
    const std::string& text = m_pText->GetString();
    switch (m_pVisualStyle->GetUint32()) {
    case kInputStylePlain:
        if (m_pTruncateTextIfNeeded->GetUint32() != 0) {
            m_displayText = FitTextToWidth(text);
            // The stored text is shortened along with the shown one, so what no longer fits is
            // lost and does not return when the box gets wider.
            m_pText->SetQuietly(VariantFromString(m_displayText));
        } else {
            m_displayText = text;
        }
        break;
    // One star for each byte; "text" itself keeps what was typed.
    case kStylePassword: m_displayText.assign(text.size(), '*'); break;
    case kStyleKeyCapture: {
        const uint32_t key = m_pLastKeyPressed->GetUint32();
        // Key 0 stands for no key and shows nothing.
        m_displayText = key != 0 ? GetKeyName(key) : std::string();
        break;
    }
    default: break;
    }
    if (m_pActivateEmoticons->GetUint32() == 1)
        m_displayText = ApplyTextReplacements(GetTextReplacementDictionary(), m_displayText, true);
    FinishDisplayText();
    if (HXFont* font = GetFont()) {
        // A line height of 20 gives a box 26 high. Without a font the height stays as it was.
        const float height = font->GetLineHeight(m_pScale2d->GetVector2().y) + kBoxPadding;
        m_pSize2d->SetQuietly(VariantFromVector2({m_pSize2d->GetVector2().x, height}));
    }
}

void InputTextRenderComponent::FinishDisplayText()
{
    CL_Vec2<float> size(0.0f, 0.0f);
    if (HXFont* font = GetFont()) {
        const CL_Rect<float> bounds = font->MeasureTextRect(m_displayText, m_pScale2d->GetVector2().x);
        size = {bounds.right - bounds.left, bounds.bottom - bounds.top};
    }
    m_pTextSize2d->SetQuietly(VariantFromVector2(size));
    // The buffer must follow the text while the entry has focus; otherwise the next OnUpdate would
    // put the old buffer back over a text set from elsewhere.
    if (HasFocus())
        SetTextInputBuffer(m_pText->GetString());
}

// Calls the function object and not the method, so listeners connected to "CloseKeyboard" hear the
// close and its cause. A direct CloseKeyboard(nullptr) reaches only this component.
void InputTextRenderComponent::CallCloseKeyboard(KeyboardClose cause)
{
    VariantList list = VariantListFromTwo(VariantFromComponent(this), VariantFromUint32(cause));
    GetFunction("CloseKeyboard")->Call(&list);
}

void InputTextRenderComponent::CallOnInputChange(const std::string& text)
{
    VariantList list = VariantListFromOne(VariantFromString(text));
    GetFunction("OnInputChange")->Call(&list);
}

void InputTextRenderComponent::ActivateKeyboard(VariantList*)
{
    // A retry still queued when the entry was disabled (a dialog shrinking away) takes nothing.
    if (m_pDisabled->GetUint32() != 0)
        return;
    if (IsSoftKeyboardActive()) {
        if (ParentHasFocus())
            return;
        // Another entry holds the keyboard: close it and try again once it has gone.
        SetSoftKeyboardActive(false);
        // With the active flag off, the holder's next OnUpdate takes its buffer and closes. The
        // queued call then runs this method from the start and checks "disabled" again.
        GetMessageManager()->CallComponentFunction(GetParent()->GetComponentByName(GetName()), 1,
                                                   "ActivateKeyboard", nullptr, GetTiming());
        return;
    }
    OpenKeyboard();
}

// Opens at once, without the delayed retry of ActivateKeyboard; OpenKeyboard itself makes another
// holder let go.
void InputTextRenderComponent::TakeKeyboard(VariantList*)
{
    if (!ParentHasFocus())
        OpenKeyboard();
}

void InputTextRenderComponent::OpenKeyboard()
{
    // Another entry that holds the focus keeps what was typed into it and lets it go before the
    // buffer becomes this entry's.
    if (Entity* holder = GetEntityWithNativeUIFocus(); holder && holder != GetParent())
        holder->GetShared()->CallFunctionIfExists("OnLosingNativeGUIFocus", nullptr);
    // A close still waiting in the platform's queue is overtaken by this open: the platform would
    // otherwise take the keyboard from this entry at the frame's end.
    if (BaseApp* app = GetBaseApp())
        app->RemoveOSMessagesOfType(OS_MESSAGE_CLOSE_TEXT_BOX);
    const uint32_t style = m_pVisualStyle->GetUint32();
    const uint32_t kind = m_pInputType->GetUint32();
    OSMessage message;
    message.m_type = style == kInputStylePlain ? OS_MESSAGE_OPEN_TEXT_BOX : OS_MESSAGE_OPEN_TEXT_BOX_SPECIAL;
    message.m_parm1 = static_cast<int32_t>(m_pInputLengthMax->GetUint32());
    message.m_string = m_pText->GetString();
    message.m_x = GetScreenWidthF() * 0.5f;
    message.m_y = GetScreenHeightF() * 0.5f;
    // A screen 1024 wide gives 524.
    message.m_sizeX = GetScreenWidthF() - kKeyboardMargin;
    message.m_sizeY = kKeyboardHeight;
    message.m_fontSize = kKeyboardFontSize;
    // Input types above 4 are sent as 0.
    message.m_subtype = kind <= kLastKeyboardKind ? static_cast<int32_t>(kind) : 0;

    // Filled before the focus is taken: with focus, OnUpdate copies the buffer into "text", and
    // what the previous entry left there would replace this entry's text.
    SetTextInputBuffer(m_pText->GetString());
    AddOSMessage(message);
    m_pHasFocus->SetUint32(1);
    SetSoftKeyboardActive(true);
    SetEntityWithNativeUIFocus(GetParent(), true);
    // A key-capture field is blank while it waits for a key; CloseKeyboard brings the key name
    // back.
    if (style == kStyleKeyCapture)
        m_displayText.clear();
    FireNativeUI(kNativeUIOpened);
}

// Releases the shared focus and this entry's own flag separately, as one may already be gone. The
// platform message and the closing signal are sent only if the flag was still set, so a repeated
// call does not send them twice.
void InputTextRenderComponent::CloseKeyboard(VariantList*)
{
    // Restores the key name that OpenKeyboard blanked, for a field closed without a capture.
    if (m_pVisualStyle->GetUint32() == kStyleKeyCapture)
        UpdateDisplayText(nullptr);
    if (ParentHasFocus())
        SetEntityWithNativeUIFocus(nullptr, true);
    if (!HasFocus())
        return;
    m_pHasFocus->SetUint32(0);
    OSMessage message;
    message.m_type = OS_MESSAGE_CLOSE_TEXT_BOX;
    AddOSMessage(message);
    FireNativeUI(kNativeUIClosed);
}

void InputTextRenderComponent::OnTouchStart(VariantList* list)
{
    BaseApp* app = GetBaseApp();
    if (m_pVisible->GetUint32() == 0 || !app || !list)
        return;
    TouchTrackInfo* touch = app->GetTouch(static_cast<int>(list->Get(2).GetUint32()));
    if (touch->WasHandled())
        return;
    // Marked before the "disabled" test, so a disabled entry still claims the touch and handlers
    // that check for it leave it alone.
    touch->MarkHandled(true, GetParent());
    if (m_pDisabled->GetUint32() == 0)
        ActivateKeyboard(nullptr);
}

void InputTextRenderComponent::OnInput(VariantList* list)
{
    if (m_pVisible->GetUint32() == 0 || !list)
        return;
    // With focus, input goes to OnFocusedInput alone; the cases below are for an entry without it.
    if (HasFocus()) {
        OnFocusedInput(list);
        return;
    }
    switch (GetInputMessageType(list)) {
    case MESSAGE_TYPE_GUI_CHAR:
        // Enter opens the keyboard only for an entry that asks for it, while no entity holds the
        // focus and no screen covers this one.
        if ((list->Get(2).GetUint32() & 0xFF) == kKeyEnter && m_pGetFocusOnEnter->GetUint32() != 0 &&
            !GetEntityWithNativeUIFocus() && !IsBehindAScreen())
            GetFunction("ActivateKeyboard")->Call(nullptr);
        break;
    case MESSAGE_TYPE_GUI_CLICK_START: {
        // A click that reaches an entry without focus is reported with an empty text.
        VariantList empty = VariantListFromOne(VariantFromString(std::string()));
        GetFunction("OnInputFromDisable")->Call(&empty);
        break;
    }
    default: break;
    }
}

void InputTextRenderComponent::OnFocusedInput(VariantList* list)
{
    // Raw-input fields get their keys through OnRawKey, so handling them here too would take each
    // press twice.
    if (m_pUseRawInput->GetUint32() != 0)
        return;
    const size_t limit = m_pInputLengthMax->GetUint32();
    const uint32_t type = GetInputMessageType(list);
    // A key typed behind a screen is the screen's: the entry lets the keyboard go, keeping its text.
    if ((type == MESSAGE_TYPE_GUI_CHAR || type == MESSAGE_TYPE_GUI_PASTE) && IsBehindAScreen()) {
        CallCloseKeyboard(kKeyboardKept);
        return;
    }
    switch (type) {
    case MESSAGE_TYPE_GUI_CHAR: {
        const uint32_t code = list->Get(2).GetUint32();
        // A larger code does not fit the single byte that is appended below.
        if (code > kLargestKeyCode)
            return;
        // Starts from the buffer, so two keys in one frame both count; "text" catches up in
        // OnUpdate.
        std::string edited = GetTextInputBuffer();
        switch (code) {
        case kKeyBackspace:
            if (!edited.empty())
                edited.pop_back();
            break;
        // A derived entry may ignore Enter, and the buffer is then written back with no line
        // added.
        case kKeyEnter: OnEnterPressed(edited); break;
        case kKeyEscape: CallCloseKeyboard(kKeyboardCancelled); break;
        default:
            // The limit counts bytes, and at the limit further keys are dropped.
            if (edited.size() < limit)
                edited += static_cast<char>(code);
            break;
        }
        SetTextInputBuffer(FilterText(edited));
        CallOnInputChange(edited);
        return;
    }
    case MESSAGE_TYPE_GUI_SET_TEXT:
        // Unlike typing and pasting, this does not call "OnInputChange".
        SetTextInputBuffer(FilterText(CutToLength(list->Get(2).GetString(), limit)));
        return;
    case MESSAGE_TYPE_GUI_PASTE: Paste(list->Get(2).GetString()); return;
    default: return;
    }
}

void InputTextRenderComponent::Paste(const std::string& pasted)
{
    // The buffer, not the text: a key typed earlier in this frame is in the buffer only. The bytes
    // are filtered before the cut, so that what is dropped takes no room; the lines are joined with
    // the buffer, so that a break at the paste's start parts it from the text before.
    const std::string joined = JoinPastedLines(GetTextInputBuffer() + pasted);
    // The cut takes the end of the paste first: with a limit of 10, "hello" plus 8 pasted bytes
    // keeps "hello" and the first 5 of them.
    const std::string edited = CutToLength(FilterText(joined), m_pInputLengthMax->GetUint32());
    SetTextInputBuffer(edited);
    CallOnInputChange(edited);
}

bool InputTextRenderComponent::IsBehindAScreen() const
{
    return GetParent() && IsBehindAScreenForGui(GetParent());
}

void InputTextRenderComponent::OnUpdate(VariantList*)
{
    if (!HasFocus())
        return;
    // Taken before the keyboard is checked, so keys typed in the frame in which it went away still
    // reach "text".
    TakeTheBuffer();
    if (!IsSoftKeyboardActive()) {
        // Cleared before the close, so CloseKeyboard sends no close message for a keyboard that is
        // already inactive. The call goes through the function object, so its listeners still hear
        // it.
        m_pHasFocus->SetUint32(0);
        GetFunction("CloseKeyboard")->Call(nullptr);
    }
}

void InputTextRenderComponent::TakeTheBuffer()
{
    // Held as a copy, because setting "text" runs UpdateDisplayText, which writes the buffer
    // again.
    const std::string buffer = GetTextInputBuffer();
    const std::string& text = m_pText->GetString();
    // Growth and shrinkage are told by length. Buffer "cab" over text "ca" reports 98, the last
    // byte, and several new bytes in one frame still give one "OnChar". Bytes from 128 up are
    // sign-extended: 0xE9 becomes 4294967273. A change of equal length sets the text without
    // "OnChar".
    if (buffer.size() != text.size()) {
        // The character typed last, or 8 (Backspace) when the text got shorter.
        const uint32_t character = buffer.size() > text.size()
                                       ? static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(buffer.back())))
                                       : kKeyBackspace;
        VariantList charList = VariantListFromTwo(VariantFromComponent(this), VariantFromUint32(character));
        // Called before "text" is set, so a listener that reads the variable still finds the old
        // text.
        GetFunction("OnChar")->Call(&charList);
        m_pText->SetString(buffer);
    } else if (buffer != text) {
        m_pText->SetString(buffer);
    }
}

void InputTextRenderComponent::OnRawKey(VariantList* list)
{
    if (!list || m_pUseRawInput->GetUint32() == 0 || m_pVisible->GetUint32() == 0 || !HasFocus())
        return;
    uint32_t key = EngineKeyToVirtualKey(list->Get(0).GetUint32());
    // Backspace clears the capture: the field closes, and key 0 is stored and shown as nothing.
    if (key == kKeyBackspace) {
        CloseKeyboard(nullptr);
        key = 0;
    } else if (IsUncapturedKey(key)) {
        return;
    }
    // Captured keys keep to the entry's length and character set like typed ones, so the buffer
    // neither grows with every capture nor takes bytes that are no text.
    std::string captured = GetTextInputBuffer();
    if (captured.size() < m_pInputLengthMax->GetUint32())
        captured += static_cast<char>(key & 0xFF);
    // Set after the buffer was read, because this change runs UpdateDisplayText, which with focus
    // puts "text" back into the buffer. The builder's handler also hears the key from here.
    m_pLastKeyPressed->SetUint32(key);
    SetTextInputBuffer(FilterText(captured));
    CallOnInputChange(captured);
}

void InputTextRenderComponent::OnRender(VariantList* list)
{
    const float alpha = m_pAlpha->GetFloat();
    if (alpha <= 0.0f || m_pVisible->GetUint32() == 0)
        return;
    const CL_Vec2<float> offset = list ? list->Get(0).GetVector2() : CL_Vec2<float>(0.0f, 0.0f);
    const CL_Vec2<float> origin = offset + m_pPos2d->GetVector2();
    const CL_Vec2<float> size = m_pSize2d->GetVector2();
    // Skips an entry wholly above or below the screen; a box 26 high is dropped once its top is
    // above -26. Only the vertical position is tested.
    if (origin.y < -size.y || origin.y > GetProjectionHeight())
        return;
    // Disabled entries are drawn at half opacity at most: alpha 1 becomes 0.5, while 0.3 stays
    // 0.3.
    const float opacity = m_pDisabled->GetUint32() != 0 ? std::min(alpha, kInputDisabledAlpha) : alpha;
    const uint32_t textColor = CombineColors(m_pColor->GetUint32(), m_pColorMod->GetUint32(), opacity);
    if (!HasFocus() && !m_pPlaceHolderText->GetString().empty())
        m_displayText = m_pPlaceHolderText->GetString();

    const CL_Vec2<float> scale = m_pScale2d->GetVector2();
    const CL_Vec2<float> textOffset = m_pTextOffsetPos2d->GetVector2();
    if (HXFont* font = GetFont())
        font->DrawScaledUnicode(origin.x + scale.x * textOffset.x, origin.y + scale.y * textOffset.y, m_displayText,
                                scale.x, textColor);
    const uint32_t border = CombineColors(m_pBorderColor->GetUint32(), kColorWhite, opacity);
    if (ColorAlpha(border) != 0)
        DrawRectPosSize(origin, size, border, 1.0f);
    if (!HasFocus())
        return;
    // Turns the pulse into a factor for alpha: -1 gives 0, 0 gives half and 1 gives the full
    // alpha, so the cursor fades in and out.
    const float pulse = SinPulseSystem(kCursorPulseMs);
    const uint32_t cursor =
        CombineColors(m_pCursorColor->GetUint32(), m_pColorMod->GetUint32(), (pulse + 1.0f) * 0.5f * alpha);
    // The cursor is drawn on desktop platforms only.
    if (ColorAlpha(cursor) != 0 && IsDesktop())
        DrawFilledRectFromRect(GetCursorRect(origin), cursor);
}

// Puts the cursor after the last line of the shown text, so it always marks the end. For "ab\ncd"
// one break is counted, the top moves down one line height and the left edge moves right by the
// width of "cd". Without a font the rectangle is empty.
CL_Rect<float> InputTextRenderComponent::GetCursorRect(const CL_Vec2<float>& origin)
{
    HXFont* font = GetFont();
    if (!font)
        return {};
    const float scale = m_pScale2d->GetVector2().x;
    const size_t lastBreak = m_displayText.rfind('\n');
    const std::string lastLine = lastBreak == std::string::npos ? m_displayText : m_displayText.substr(lastBreak + 1);
    const CL_Rect<float> bounds = font->MeasureTextRect(lastLine, scale);
    const float lineCount = static_cast<float>(std::count(m_displayText.begin(), m_displayText.end(), '\n'));
    const float lineHeight = font->GetLineHeight(scale);
    const CL_Vec2<float> textOffset = m_pTextOffsetPos2d->GetVector2();
    const float left = origin.x + textOffset.x + (bounds.right - bounds.left);
    const float top = origin.y + textOffset.y + lineHeight * lineCount;
    return {left, top, left + kCursorWidth, top + lineHeight};
}

void InputTextRenderComponent::OnVisibleChanged(Variant* visible)
{
    // Calls the method directly, so listeners to the "CloseKeyboard" function object are not told
    // when hiding closes the entry.
    if (visible->GetUint32() == 0)
        CloseKeyboard(nullptr);
}

void InputTextRenderComponent::OnDisabledChanged(Variant* disabled)
{
    if (disabled->GetUint32() == 1)
        CloseKeyboard(nullptr);
}

void InputTextRenderComponent::OnTruncateChanged(Variant* truncate)
{
    // Switching truncation off has nothing to do: the part cut earlier is no longer stored.
    if (truncate->GetUint32() == 0)
        return;
    // Setting the text to its own value is meant to run UpdateDisplayText, which does the cutting;
    // the copy keeps the source separate from the variable being written.
    const std::string text = m_pText->GetString();
    m_pText->SetString(text);
}

void InputTextRenderComponent::OnLosingNativeGUIFocus(VariantList*)
{
    const std::string name = GetParent() ? GetParent()->GetName() : std::string("Unknown");
    LogMessage("Item %s losing focus, closing keyboard", name.c_str());
    // The keys typed into it this frame are still only in the buffer, which the next entry takes.
    if (HasFocus())
        TakeTheBuffer();
    // Goes through the function object with the "kept" cause, so listeners can tell this from a
    // sent or a cancelled entry.
    CallCloseKeyboard(kKeyboardKept);
}

std::unique_ptr<InputTextRenderComponent> MakeInputTextRenderComponent()
{
    return std::make_unique<InputTextRenderComponent>();
}
