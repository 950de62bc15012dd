// The chat input; see ChatInput.h.
#include "source/hud/ChatInput.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"
#include "engine/core/VariantSignal.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/InputTextRenderComponent.h"
#include "engine/gui/Scroll.h"
#include "engine/gui/ScrollBar.h"
#include "engine/gui/ScrollBarRenderComponent.h"
#include "engine/gui/ScrollComponent.h"
#include "engine/gui/TouchHandlerArcadeComponent.h"
#include "engine/platform/TextInput.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/ChatKeys.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/hud/HudFontScale.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace {

constexpr uint32_t kChatBoxFill = 0x9f7d27a0;
constexpr uint32_t kChatBoxBorder = 0xccb887ff;
constexpr uint32_t kChatCounterFill = 0xccb887ff;
constexpr int32_t kChatInputKindTag = 9;
constexpr int32_t kActivityNone = 0;
constexpr int32_t kActivityTyping = 1;
constexpr uint32_t kCharEnter = 13;
constexpr char kRefusedCodeMark = '$';
constexpr uint32_t kAlignCentre = 1;
constexpr const char* kChatAction = "action|input\n|text|";
// Set on a closing input whose line the player's Enter sent, until that Enter reaches OnChatKeyTyped.
constexpr const char* kOwesItsEnterVar = "owesItsSendingEnter";

// The text after the last change handled and the text at the last scroll step; reset whenever the
// input is built.
std::string g_lastChatText;
std::string g_lastScrolledText;

struct ChatPlaceholder {
    int32_t platform;
    const char* text;
};
constexpr std::array<ChatPlaceholder, 5> kChatPlaceholders = {{
    {0, "(Type to chat)"},
    {2, "(Type to chat)"},
    {10, "(Press A to Chat)"},
    {12, "(Press A to Chat)"},
    {11, "(Press X to Chat)"},
}};

const char* ChatPlaceholderText()
{
    const int32_t platform = GetEmulatedPlatformID();
    for (const ChatPlaceholder& row : kChatPlaceholders) {
        if (row.platform == platform)
            return row.text;
    }
    return "(Tap to chat)";
}

Entity* FindChatEntity(const char* name)
{
    Entity* root = GetEntityRoot();
    return root ? root->GetEntityByName(name) : nullptr;
}

NetAvatar* ChatLocalPlayer()
{
    GameLogicComponent* logic = GetGameLogic();
    return logic ? logic->GetLocalPlayer() : nullptr;
}

// The local avatar's activity (0 none, 1 typing) for the other players; only a change is sent.
void SendChatActivityState(int32_t state)
{
    if (NetAvatar* avatar = GetGameLogic() ? ChatLocalPlayer() : nullptr)
        avatar->SendActivityState(state);
}

// The colour-code characters refused after a back-quote: more of them in a line that starts a
// command such as "/cb" or one whose third character is r or b.
std::string BannedColourCodes(const std::string& text)
{
    if (text.size() > 2 && text[0] == '/') {
        const std::string secondOnes = "cCbBfFgG";
        const std::string thirdOnes = "rRbB";
        if (secondOnes.find(text[1]) != std::string::npos || thirdOnes.find(text[2]) != std::string::npos)
            return "^#456";
    }
    return "^5";
}

// Every banned colour code of `text`, wherever it stands, has its code character replaced; false
// when there was none.
bool RefuseBannedColourCodes(std::string& text)
{
    const std::string banned = BannedColourCodes(text);
    bool refused = false;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '`' && banned.find(text[i + 1]) != std::string::npos) {
            text[i + 1] = kRefusedCodeMark;
            refused = true;
        }
    }
    return refused;
}

// A part of the open input, never of one on its way out, which may stand before it in the tree until
// the next frame; null when none is open.
Entity* OpenChatPart(const char* name)
{
    Entity* box = FindChatEntity("ConsoleInputBG");
    return box ? box->GetEntityByName(name) : nullptr;
}

// The open input's entry; null when none is open.
EntityComponent* OpenChatEntry()
{
    Entity* input = OpenChatPart("ConsoleInputBox");
    return input ? input->GetComponentByName("InputTextRender") : nullptr;
}

float ChatLineHeight()
{
    BaseApp* app = GetBaseApp();
    return app ? app->GetFont(0)->GetLineHeight(GetHudFontScale()) + 16.0f : 16.0f;
}

float ChatTextWidth(const std::string& text)
{
    BaseApp* app = GetBaseApp();
    return app ? app->GetFont(0)->MeasureText(text, GetHudFontScale()).x : 0.0f;
}

float ChatCounterScale()
{
    if (!IsDesktop() && GetScreenWidthF() > 2500.0f)
        return 1.6f;
    if (!IsDesktop() && GetScreenWidthF() > 1900.0f)
        return 1.3f;
    return 0.9f;
}

// Looked up each time: the input goes with the console, which a world change or a server's menus
// may destroy between two keys.
void SetCounterText(const std::string& text)
{
    Entity* box = FindChatEntity("ConsoleInputBG");
    if (Entity* counter = box ? box->GetEntityByName("charCounter") : nullptr)
        SetTextEntity(counter, text);
}

Scroll* FindChatScroll() { return dynamic_cast<Scroll*>(OpenChatPart("ChatTextScroll")); }

void SetBoxBorder(Entity* box, const char* image, uint32_t colour)
{
    EntityComponent* rect = box->GetComponentByName("RectRender");
    rect->GetVar("bmpBorderFileName")->SetString(image);
    rect->GetVar("borderColor")->SetUint32(colour);
}

// The closing input whose sending Enter has not reached OnChatKeyTyped yet; null when none owes it.
Entity* InputOwingItsSendingEnter()
{
    Entity* parent = FindChatEntity("ConsoleLogParent");
    if (!parent)
        return nullptr;
    for (Entity* child : parent->GetChildren()) {
        if (child->GetName() == "ConsoleInputBGDelete" && child->GetVar(kOwesItsEnterVar)->GetUint32() != 0)
            return child;
    }
    return nullptr;
}

}  // namespace

std::string CharToString(char character)
{
    std::ostringstream text;
    text << character;
    return text.str();
}

std::string MakeChatLineSendable(const std::string& text)
{
    std::string line;
    std::copy_if(text.begin(), text.end(), std::back_inserter(line),
                 [](char c) { return c != '\n' && c != '\r' && c != '|'; });
    return line;
}

Entity* CreateConsoleInputBox(bool raiseGrab)
{
    Entity* root = GetEntityRoot();
    if (!root)
        return nullptr;
    if (Entity* open = root->GetEntityByName("ConsoleInputBG"))
        return open;
    Entity* parent = root->GetEntityByName("ConsoleLogParent");
    Entity* logBox = parent ? parent->GetEntityByName("LogRectBG") : nullptr;
    if (!logBox)
        return nullptr;
    const float h = ChatLineHeight();
    const float o = MapXFrom1024(100.0f);
    const float logWidth = GetSize2DEntity(logBox).x;
    const float consoleWidth = GetInventoryLayout().consoleWidth;

    Entity* box = CreateRectEntity(parent, CL_Vec2<float>(GetPos2DEntity(logBox).x, GetSize2DEntity(logBox).y),
                                   CL_Vec2<float>(logWidth, h), kChatBoxFill, 0);
    if (!box)
        return nullptr;
    box->SetName("ConsoleInputBG");
    SetBoxBorder(box, "game/gui_box_white.hxtex", kChatBoxBorder);
    Entity* counterBox = CreateRectEntity(box, CL_Vec2<float>(logWidth - o, 0.0f), CL_Vec2<float>(o, h), kChatCounterFill, 0);
    SetBoxBorder(counterBox, "game/gui_box_upwhite.hxtex", kChatBoxBorder);
    counterBox->AddComponent(CreateTouchHandlerArcadeComponent());
    Entity* counter = CreateTextLabelEntity(counterBox, "charCounter", o * 0.5f, h * 0.45f, "0/120");
    SetupTextEntity(counter, 0, ChatCounterScale());
    SetAlignmentEntity(counter, kAlignCentre);
    g_lastChatText.clear();
    g_lastScrolledText.clear();

    ScrollParams params;
    params.pos = CL_Vec2<float>(MapXFrom1024(5.0f), 0.0f);
    params.size = CL_Vec2<float>(consoleWidth - (MapXFrom1024(5.0f) + o), MapYFrom768(h));
    params.fingerTracking = true;
    auto* scroll = static_cast<Scroll*>(box->AddEntity(new Scroll("ChatTextScroll", &params)));
    if (ScrollBar* bar = scroll->GetVerticalBar())
        if (EntityComponent* render = bar->GetComponentByName("ScrollBarRender"))
            render->GetVar("disableRender")->SetUint32(1);
    Entity* content = scroll->GetScrollChild();
    Entity* input = content ? CreateInputTextEntity(content, "ConsoleInputBox", 0.0f, 3.0f, "",
                                                    consoleWidth - o - MapXFrom1024(25.0f))
                            : nullptr;
    EntityComponent* render = input ? input->GetComponentByName("InputTextRender") : nullptr;
    if (!render) {
        box->TagForDeletion();
        return nullptr;
    }
    input->SetKindTag(kChatInputKindTag);
    render->GetVar("activateEmoticons")->SetUint32(1);
    render->GetVar("borderColor")->SetUint32(0);
    render->GetVar("inputType")->SetUint32(3);
    render->GetVar("filtering")->SetUint32(1);
    render->GetVar("inputLengthMax")->SetUint32(static_cast<uint32_t>(kChatInputMaxLength));
    render->GetVar("truncateTextIfNeeded")->SetUint32(0);
    SetupTextEntity(input, 0, GetHudFontScale());
    scroll->SetBoundsRect(CL_Rect<float>(0.0f, 0.0f, 0.0f, 0.0f));
    SetTouchPaddingEntity(input, CL_Rect<float>(0.0f, 0.0f, 0.0f, 0.0f));
    render->GetVar("text")->GetChangedSignal()->connect(&OnChatTextChanged);
    render->GetVar("placeHolderText")->SetString(ChatPlaceholderText());
    render->GetFunction("CloseKeyboard")->sig_function.connect(&SendChatAndClose);
    render->GetVar("getFocusOnEnter")->SetUint32(1);

    if (Entity* handle = parent->GetEntityByName("ConsoleGrab")) {
        const CL_Vec2<float> pos = GetPos2DEntity(handle);
        if (raiseGrab)
            SetPos2DEntity(handle, CL_Vec2<float>(pos.x, h + 400.0f));
        else if (pos.y < h)
            SetPos2DEntity(handle, CL_Vec2<float>(pos.x, h));
    }
    LayoutConsoleOnGrabMoved();
    parent->MoveChildToBack(box);
    return box;
}

void KillConsoleInput(bool moveGrabToTop)
{
    Entity* box = FindChatEntity("ConsoleInputBG");
    if (!GetGameLogic() || !box)
        return;
    SendChatActivityState(kActivityNone);
    // The new name frees "ConsoleInputBG" for a new input at once.
    box->SetName("ConsoleInputBGDelete");
    KillEntity(box, 1, GetTiming());
    if (Entity* handle = FindChatEntity("ConsoleGrab")) {
        if (moveGrabToTop)
            SetPos2DEntity(handle, CL_Vec2<float>(GetPos2DEntity(handle).x, 0.0f));
        LayoutConsoleOnGrabMoved();
    }
}

void OnChatKeyTyped(VariantList* list)
{
    GameLogicComponent* logic = GetGameLogic();
    if (!GetEntityRoot() || !logic || !list || GetInputMessageType(list) != MESSAGE_TYPE_GUI_CHAR)
        return;
    const uint32_t character = list->Get(2).GetUint32();
    if (!IsChatStarter(character) || IsChatBehindAScreen())
        return;
    if (FindChatEntity("GenericDialog"))
        return;
    // The Enter that sent a line comes here after the input it closed: it was that input's, and opens
    // nothing. An Enter after it, in the same frame too, is the player's next and opens the chat again.
    if (Entity* closing = character == kCharEnter ? InputOwingItsSendingEnter() : nullptr) {
        closing->GetVar(kOwesItsEnterVar)->SetUint32(0);
        return;
    }
    if (!GetEntityWithNativeUIFocus() && !FindChatEntity("ConsoleInputBG") && logic->GetWorld())
        CreateConsoleInputBox(false);
    if (GetEntityWithNativeUIFocus())
        return;
    Entity* input = OpenChatPart("ConsoleInputBox");
    if (IsDesktop()) {
        if (input)
            ActivateKeyboardEntity(input);
        // The typed "/" (or another starter) goes on the line as a typed key does: it begins an empty
        // line and follows the line the player left in the input, within the line's length; Enter
        // only opens it, with that line.
        EntityComponent* render = input ? input->GetComponentByName("InputTextRender") : nullptr;
        if (character != kCharEnter) {
            std::string line = render ? render->GetVar("text")->GetString() : std::string();
            if (line.size() < kChatInputMaxLength)
                line += static_cast<char>(character);
            SetTextInputBuffer(line);
        }
        return;
    }
    if (character == kCharEnter && GetEmulatedPlatformID() == 4 && input)
        ActivateKeyboardEntity(input);
}

void OnChatTextChanged(Variant*)
{
    EntityComponent* render = OpenChatEntry();
    if (!render)
        return;
    Variant* textVar = render->GetVar("text");
    const std::string text = textVar->GetString();
    // An entry draws its placeholder over its text while it has no keyboard, and on until its text
    // changes: a line kept while the keyboard is away must show, so the placeholder is there only
    // while the line is empty.
    render->GetVar("placeHolderText")->SetString(text.empty() ? ChatPlaceholderText() : "");
    if (!GetGameLogic() || !ChatLocalPlayer())
        return;
    const std::string notTyping = "/:;>\r";
    const bool typing = !text.empty() && notTyping.find(text[0]) == std::string::npos;

    // Wherever they stand: a paste brings several at once.
    if (std::string refused = text; RefuseBannedColourCodes(refused)) {
        // Setting the text runs this handler again with the corrected text.
        textVar->SetString(refused);
        return;
    }
    FilterTextInputBuffer();

    // A text that grew or shrank by several characters at once (a paste) is counted and scrolled
    // one character at a time.
    if (g_lastChatText.size() > text.size()) {
        std::string shrinking = g_lastChatText;
        while (shrinking.size() > text.size()) {
            shrinking.pop_back();
            UpdateChatCounter(shrinking);
        }
    } else {
        std::string growing = g_lastChatText;
        for (size_t i = g_lastChatText.size(); i < text.size(); ++i) {
            growing += text[i];
            UpdateChatCounter(growing);
        }
    }

    if (text.empty()) {
        SetCounterText("0/120");
        Scroll* scroll = FindChatScroll();
        if (!scroll || !scroll->GetScrollComponent())
            return;
        scroll->SetBoundsRect(CL_Rect<float>(0.0f, 0.0f, 0.0f, 0.0f));
        // Forced, so that the line moves back to the start of the box.
        scroll->GetScrollComponent()->ScrollBy(CL_Vec2<float>(0.0f, 0.0f), true);
    }
    g_lastChatText = text;
    SendChatActivityState(typing ? kActivityTyping : kActivityNone);
}

void FilterTextInputBuffer()
{
    if (!GetGameLogic() || !ChatLocalPlayer())
        return;
    if (std::string buffer = GetTextInputBuffer(); RefuseBannedColourCodes(buffer))
        SetTextInputBuffer(buffer);
}

void UpdateChatCounter(const std::string& text)
{
    Scroll* scroll = FindChatScroll();
    Entity* input = OpenChatPart("ConsoleInputBox");
    if (!input || !scroll)
        return;
    SetCounterText(std::to_string(text.size()) + "/120");
    const float boxWidth = GetSize2DEntity(input).x;
    const bool shorter = text.size() < g_lastScrolledText.size();
    if (boxWidth > ChatTextWidth(text) + 15.0f && !shorter)
        return;
    ScrollComponent* scrolling = scroll->GetScrollComponent();
    if (!scrolling)
        return;
    CL_Rect<float> bounds = scroll->GetBoundsRect();
    float width = 0.0f;
    if (shorter) {
        width = g_lastScrolledText.empty() ? 0.0f : ChatTextWidth(CharToString(g_lastScrolledText.back()));
        bounds.left = std::min(0.0f, bounds.left + width);
    } else {
        width = text.empty() ? 0.0f : ChatTextWidth(CharToString(text.back()));
        bounds.left -= width;
    }
    scroll->SetBoundsRect(bounds);
    // The scrolling logic moves the line (the scroll's own position is only its copy), a character's
    // width to the left, kept within the new bounds: so a shortened line moves back as they shrink.
    scrolling->ScrollBy(CL_Vec2<float>(-width, 0.0f), true);
    g_lastScrolledText = text;
}

void SendChatAndClose(VariantList* list)
{
    Entity* root = GetEntityRoot();
    EntityComponent* render = list ? list->Get(0).GetComponent() : nullptr;
    if (!root || !render)
        return;
    const uint32_t cause = list->Get(1).GetType() == kVariantUint32 ? list->Get(1).GetUint32() : kKeyboardKept;
    if (cause != kKeyboardSent && cause != kKeyboardCancelled) {
        // No word of the player's: the line stays in the input, to be sent or dropped by the player.
        SendChatActivityState(kActivityNone);
        return;
    }
    Entity* log = root->GetEntityByName("ConsoleLog");
    Entity* holder = log && log->GetParent() ? log->GetParent()->GetEntityByName("LogDisplayEntity") : nullptr;
    if (!holder || !holder->GetComponentByName("LogDisplay"))
        return;
    const std::string text = render->GetVar("text")->GetString();
    if (!text.empty()) {
        render->GetVar("text")->SetString("");
        // A line of nothing but line breaks and bars is no line.
        const std::string line = MakeChatLineSendable(text);
        App* app = GetExistingApp();
        ENetClient* connection = app ? app->GetENetClient() : nullptr;
        if (!line.empty() && connection && connection->IsConnected() && cause == kKeyboardSent)
            SendPacket(NET_MESSAGE_TEXT, kChatAction + line, connection->peer);
    }
    Entity* box = root->GetEntityByName("ConsoleInputBG");
    KillConsoleInput(false);
    if (box && box->GetName() == "ConsoleInputBGDelete" && cause == kKeyboardSent)
        box->GetVar(kOwesItsEnterVar)->SetUint32(1);
}

bool IsChatBehindAScreen() { return GetScreensOverWorld().Hides(kConsolePart); }

bool IsInTheChatBehindAScreen(const Entity* entity)
{
    for (const Entity* part = entity; part; part = part->GetParent()) {
        if (part->GetName() == "ConsoleLogParent")
            return IsChatBehindAScreen();
    }
    return false;
}

ChatLineInProgress ReadChatLineInProgress()
{
    EntityComponent* entry = OpenChatEntry();
    if (!entry)
        return {};
    // With the keyboard, the buffer holds the keys of this frame that the text has not taken yet.
    const bool keyboard = entry->GetVar("hasFocus")->GetUint32() != 0 && GetEntityWithNativeUIFocus() == entry->GetParent();
    return {keyboard ? GetTextInputBuffer() : entry->GetVar("text")->GetString(), keyboard};
}

void ResumeChatLine(const ChatLineInProgress& line)
{
    if (line.text.empty() && !line.hadKeyboard)
        return;
    CreateConsoleInputBox(false);
    EntityComponent* entry = OpenChatEntry();
    if (!entry)
        return;
    entry->GetVar("text")->SetString(line.text);
    if (line.hadKeyboard)
        ActivateKeyboardEntity(entry->GetParent());
}

void ConsoleGrabMoveToTop()
{
    GameLogicComponent* logic = GetGameLogic();
    Entity* handle = FindChatEntity("ConsoleGrab");
    if (!logic || !logic->ftueBeginningState || !handle)
        return;
    GetInventoryLayout().savedConsoleX = GetPos2DEntity(handle).x;
    AnimateVariableEntity(handle, "pos2d", CL_Vec2<float>(GetPos2DEntity(handle).x, 0.0f), 100, 1, 0);
}
