// The log display; see LogDisplayComponent.h.
#include "engine/gui/LogDisplayComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Console.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/GuiGameLink.h"
#include "engine/gui/GuiServices.h"
#include "engine/gui/Scroll.h"
#include "engine/gui/TabComponent.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/util/ColorUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// Ancestors between the component's entity and the panel that holds the log frame.
constexpr int kPanelDepth = 4;
// Chat channels filed together.
constexpr uint32_t kChannelPrivate = 16;
// Both are stored under kChannelPrivate's key by AddChatLine, so they have no list of their own.
constexpr uint32_t kChannelFriend = 32;
constexpr uint32_t kChannelGuild = 128;
// This tab shows every line of m_allChat and ignores the channel flags.
constexpr uint32_t kTabAll = 1;
// This tab filters m_allChat by the flags from GetClientChatFlagsForGui, instead of reading one
// channel's list.
constexpr uint32_t kTabCustom = 512;
// What a missing tab bar answers: the last chosen chat tab decides.
constexpr uint32_t kNoTabBar = 2048;
// The tab flag of each chat tab index.
constexpr uint32_t kTabFlagsByIndex[] = {1, 4, 16, 64, 512};

// The number of the last chat line stored by any log display of the process.
uint64_t g_lastChatLineNumber = 0;

// Entries are added at the back, so the oldest leave from the front: with a limit of 100 and 103
// entries, the first three go.
template <class Entry>
void KeepNewest(std::deque<Entry>& list, size_t limit)
{
    while (list.size() > limit)
        list.pop_front();
}

}  // namespace

LogDisplayComponent::LogDisplayComponent()
{
    SetName("LogDisplay");
}

LogDisplayComponent::~LogDisplayComponent()
{
    RemoveChatTabsForGui();
}

// The walk starts at the component's own entity and takes four steps up. A tree with fewer
// ancestors ends it early and gives null, which OnAdd reports.
Entity* LogDisplayComponent::FindConsoleLogEntity()
{
    Entity* panel = GetParent();
    for (int i = 0; i < kPanelDepth && panel; ++i)
        panel = panel->GetParent();
    return panel ? panel->GetEntityByName("ConsoleLog") : nullptr;
}

void LogDisplayComponent::OnAdd(Entity* entity)
{
    RemoveChatTabsForGui();
    EntityComponent::OnAdd(entity);
    m_pFrame = FindConsoleLogEntity();
    // Leaving here keeps the cached Variants unset and connects none of the handlers that read
    // them.
    if (!m_pFrame) {
        LogError("LogDisplayComponent: no \"ConsoleLog\" entity four levels up from %s", entity->GetName().c_str());
        return;
    }
    // The scroll area is two entities above the content entity. If it is not a Scroll, m_pScroll
    // is null and the position and bounds code is skipped, but m_pScrollEntity still serves the
    // hover calls.
    m_pScrollEntity = entity->GetParent() ? entity->GetParent()->GetParent() : nullptr;
    m_pScroll = dynamic_cast<Scroll*>(m_pScrollEntity);

    m_pPos2d = m_pFrame->GetVar("pos2d");
    m_pPos2d->GetVector2();
    m_pSize2d = m_pFrame->GetVar("size2d");
    m_pSize2d->GetVector2();
    // The font and its scale are the component's own variables, while box, colours and alpha
    // belong to the frame.
    m_pFont = GetVarWithDefault("font", VariantFromUint32(0));
    m_pFrame->GetVarWithDefault("scale2d", VariantFromVector2({1.0f, 1.0f}));
    m_pFrame->GetVar("rotation")->GetFloat();
    m_pColor = m_pFrame->GetVarWithDefault("color", VariantFromUint32(0xFFFFFFFF));
    m_pColorMod = m_pFrame->GetVarWithDefault("colorMod", VariantFromUint32(0xFFFFFFFF));
    m_pAlpha = m_pFrame->GetVarWithDefault("alpha", VariantFromFloat(1.0f));
    m_pFrame->GetVar("alignment")->GetUint32();
    m_pFontScale = GetVarWithDefault("fontScale", VariantFromFloat(1.0f));
    GetVarWithDefault("friction", VariantFromFloat(0.1f));
    GetVarWithDefault("maxScrollSpeed", VariantFromFloat(7.0f));
    GetVarWithDefault("powerMod", VariantFromFloat(0.15f));
    m_pText = GetVar("text");
    GuiConnectChange(m_pText, this, &LogDisplayComponent::OnTextChanged);
    m_pEnableScrolling = GetVar("enableScrolling");
    GuiConnectChange(m_pEnableScrolling, this, &LogDisplayComponent::OnEnableScrollingChanged);
    // A console given before the component was added is kept. Otherwise the application's console
    // is only a default: SetConsole marks it as explicit, so the mark is taken back to let
    // MakeOwnConsoleIfNeeded replace it later.
    if (!m_pDisplayed) {
        if (BaseApp* app = GetBaseApp())
            SetConsole(app->GetConsole());
        m_bExplicit = false;
    }
    GuiConnectFunction(m_pFrame->GetFunction("OnRender"), this, &LogDisplayComponent::OnRender);
    GuiConnectFunction(GetFunction("AddLine"), this, &LogDisplayComponent::OnAddLine);
    GuiConnectFunction(m_pFrame->GetFunction("OnUpdate"), this, &LogDisplayComponent::OnUpdate);
    // Acts on a value that was there before the component was added. The handler itself reacts to
    // exactly 1, so other non-zero values change nothing.
    if (m_pEnableScrolling->GetType() != kVariantUnset && m_pEnableScrolling->GetUint32() != 0)
        OnEnableScrollingChanged(m_pEnableScrolling);
    OnConsoleChanged();
}

// The old connection is cut before the own console is deleted, so the previous console no longer
// moves this view. With null nothing is displayed and the explicit mark is off, so the next added
// text creates an own console.
void LogDisplayComponent::SetConsole(Console* console)
{
    m_consoleConnection.disconnect();
    m_pOwn.reset();
    m_pDisplayed = console;
    m_bExplicit = console != nullptr;
    if (console)
        m_consoleConnection = console->GetChangeSignal().connect(boost::bind(&LogDisplayComponent::OnConsoleChanged, this));
}

// Swaps the default application console for a private one, so that OnTextChanged does not clear
// the application's log. Afterwards m_pDisplayed is never null, because an explicit console is
// non-null by SetConsole's rule.
void LogDisplayComponent::MakeOwnConsoleIfNeeded()
{
    if (m_bExplicit || m_pOwn)
        return;
    m_pOwn = std::make_unique<Console>();
    m_pDisplayed = m_pOwn.get();
}

float LogDisplayComponent::LineHeight()
{
    const HXFont* font = GetGuiFont(m_pFont->GetUint32());
    return font ? font->GetLineHeight(m_pFontScale->GetFloat()) : 0.0f;
}

// The result may be fractional: a box 90 high with lines of 20 holds 4.5. A missing font gives a
// line height of 0, which is answered with 0 instead of a division.
float LogDisplayComponent::VisibleLines()
{
    const float height = LineHeight();
    return height > 0.0f ? m_pSize2d->GetVector2().y / height : 0.0f;
}

float LogDisplayComponent::LineCount() const
{
    return m_pDisplayed ? static_cast<float>(m_pDisplayed->GetLineCount()) : 0.0f;
}

// Item 0 is the text. It is measured and split at once with the current box size and font scale,
// so a later resize does not rewrap lines already queued.
void LogDisplayComponent::OnAddLine(VariantList* list)
{
    MakeOwnConsoleIfNeeded();
    const HXFont* font = GetGuiFont(m_pFont->GetUint32());
    if (!list || !font)
        return;
    CL_Vec2<float> wrapped;
    font->MeasureTextAndAddByLinesIntoDeque(m_pSize2d->GetVector2(), list->Get(0).GetString(), &m_pending,
                                            m_pFontScale->GetFloat(), &wrapped);
    // The queue is not emptied while the pointer is over the scroll area, so it needs a limit of
    // its own.
    KeepNewest(m_pending, Console::kDefaultLineLimit);
}

// The console is emptied immediately, but the new lines only reach it with the next OnUpdate that
// finds the pointer away from the scroll area.
void LogDisplayComponent::OnTextChanged(Variant* changed)
{
    MakeOwnConsoleIfNeeded();
    m_pDisplayed->Clear();
    VariantList list = VariantListFromOne(*changed);
    OnAddLine(&list);
}

void LogDisplayComponent::OnUpdate(VariantList*)
{
    // Turns the scroll position into a fraction where 1 is the newest line: with a range of 200,
    // position 0 gives 1.0 and position 50 gives 0.75. This also runs during hover, so the user
    // can scroll while new lines are held back.
    if (m_pScroll) {
        const CL_Vec2<float> position = m_pScroll->GetScrollPosition();
        const CL_Rect<float> bounds = m_pScroll->GetBoundsRect();
        const float range = bounds.bottom - bounds.top;
        // With nothing to scroll through the newest line stays at the bottom.
        const float fraction = range != 0.0f ? std::clamp(1.0f - position.y / range, 0.0f, 1.0f) : 1.0f;
        SetScrollFraction(fraction);
    }
    // Holding the lines back keeps the text still under the pointer. They wait in m_pending in
    // their order.
    if (m_bHover || !m_pDisplayed)
        return;
    while (!m_pending.empty()) {
        const std::string line = std::move(m_pending.front());
        m_pending.pop_front();
        m_pDisplayed->AddLine(line);
    }
}

// During hover the view stays where it is, but the scroll range still follows the new line count.
void LogDisplayComponent::OnConsoleChanged()
{
    if (!m_bHover)
        m_viewPosition = LineCount();
    UpdateScrollBounds();
}

void LogDisplayComponent::SetScrollFraction(float fraction)
{
    const float visible = VisibleLines();
    const float lines = LineCount();
    const float position = (lines - visible) * fraction + visible;
    m_viewPosition = visible > position ? visible : std::min(position, lines);
    UpdateScrollBounds();
}

void LogDisplayComponent::UpdateScrollBounds()
{
    if (!m_pScroll)
        return;
    // The range is the pixel height of the lines that do not fit: 50 lines, 10 visible, 20 high
    // give 800. OnUpdate divides by this same range.
    m_pScroll->SetBoundsRect({0.0f, 0.0f, 0.0f, (LineCount() - VisibleLines()) * LineHeight()});
}

// Only switches scrolling on; setting the variable back to 0 disconnects nothing.
void LogDisplayComponent::OnEnableScrollingChanged(Variant* changed)
{
    if (changed->GetUint32() != 1)
        return;
    if (m_pScrollEntity) {
        GuiConnectFunction(m_pScrollEntity->GetFunction("OnOverStart"), this, &LogDisplayComponent::OnOverStart);
        GuiConnectFunction(m_pScrollEntity->GetFunction("OnOverEnd"), this, &LogDisplayComponent::OnOverEnd);
    }
    UpdateScrollBounds();
    // Must be fetched before the next connection, since OnFrameSizeChanged writes through it.
    m_pOwnSize2d = GetVar("size2d");
    GuiConnectChange(m_pSize2d, this, &LogDisplayComponent::OnFrameSizeChanged);
    m_viewPosition = LineCount();
}

// Keeps the component's own "size2d" equal to the frame's.
void LogDisplayComponent::OnFrameSizeChanged(Variant* changed)
{
    m_pOwnSize2d->Set(*changed);
}

void LogDisplayComponent::OnOverStart(VariantList*)
{
    m_bHover = true;
}

// Nothing is flushed here; the next OnUpdate moves the held lines into the console.
void LogDisplayComponent::OnOverEnd(VariantList*)
{
    m_bHover = false;
}

void LogDisplayComponent::OnRender(VariantList* list)
{
    const float alpha = m_pAlpha->GetFloat();
    HXFont* font = GetGuiFont(m_pFont->GetUint32());
    if (alpha == 0.0f || !font || !m_pDisplayed)
        return;
    const CL_Vec2<float> offset = list ? list->Get(0).GetVector2() : CL_Vec2<float>();
    const CL_Vec2<float> pos = m_pPos2d->GetVector2();
    const float x = offset.x + pos.x;
    const float top = offset.y + pos.y;
    const float boxHeight = m_pSize2d->GetVector2().y;
    const uint32_t color = CombineColors(m_pColor->GetUint32(), m_pColorMod->GetUint32(), alpha);
    const float scale = m_pFontScale->GetFloat();
    const float h = font->GetLineHeight(scale);

    const auto lineCount = static_cast<int64_t>(m_pDisplayed->GetLineCount());
    // The console may have been cleared since the position was set, or SetScrollFraction may have
    // stored more lines than exist.
    m_viewPosition = std::min(m_viewPosition, static_cast<float>(lineCount));
    const auto whole = static_cast<int64_t>(std::max(m_viewPosition, 0.0f));
    const float part = m_viewPosition - static_cast<float>(whole);
    // The top of the last whole line; lines above it up to the box's top (and one reaching over it).
    const float lastTop = top + boxHeight - part * h - h;
    int64_t above = 0;
    // The second condition keeps the first index from going below 0, and also ends the loop should
    // the line height be 0.
    for (float y = lastTop; y >= top - h && whole - 1 - above >= 0; y -= h)
        ++above;
    // The partly shown line below the last whole one is drawn only if it exists.
    const int64_t last = part != 0.0f && whole < lineCount ? whole : whole - 1;

    RenderBatcher batcher;
    HXFontStateStack stack;
    for (int64_t index = whole - above; index <= last; ++index) {
        const float y = lastTop - static_cast<float>(whole - 1 - index) * h;
        // Such a line ends at or above y 0 and would not be seen.
        if (y <= -h)
            continue;
        font->DrawScaledUnicode(x, y, m_pDisplayed->GetLine(static_cast<size_t>(index)), scale, color, &stack, &batcher);
    }
    batcher.Flush();
}

// Files the line twice: in m_allChat with its real channel, so the custom tab can still tell
// friend from private lines, and in the list of its channel. A friend line (32) goes under key 16,
// yet 32 is returned. The lists are trimmed separately, so a quiet channel keeps lines that busy
// ones have already pushed out of m_allChat.
uint32_t LogDisplayComponent::AddChatLine(const std::string& text)
{
    std::string shown;
    const uint32_t channel = ParseChatLineForGui(text, &shown);
    // The increment comes first, so numbers start at 1 and the default 0 never belongs to a stored
    // line. Both copies carry the same number.
    const NumberedChatLine line{++g_lastChatLineNumber, shown};
    m_allChat.push_back({channel, line});
    KeepNewest(m_allChat, kChatLinesKept);
    const uint32_t key = channel == kChannelFriend || channel == kChannelGuild ? kChannelPrivate : channel;
    std::deque<NumberedChatLine>& list = m_channelChat[static_cast<int32_t>(key)];
    list.push_back(line);
    KeepNewest(list, kChatLinesKept);
    return channel;
}

// The texts are moved out of a temporary copy, so the store keeps its own.
std::vector<std::string> LogDisplayComponent::GetChatLinesForCurrentTab()
{
    std::vector<std::string> texts;
    for (NumberedChatLine& line : GetNumberedChatLinesForCurrentTab())
        texts.push_back(std::move(line.text));
    return texts;
}

std::vector<LogDisplayComponent::NumberedChatLine> LogDisplayComponent::GetNumberedChatLinesForCurrentTab()
{
    Entity* root = GetEntityRoot();
    auto* tabs = root ? dynamic_cast<TabComponent*>(root->GetComponentByName("TabComponent")) : nullptr;
    uint32_t tab = tabs ? tabs->GetCurrentTabFlag() : kNoTabBar;
    // Without a tab bar the last chosen index picks the flag: index 2 gives 16, the private list
    // with friend and guild lines. An index outside the table gives no lines.
    if (tab == kNoTabBar) {
        const int32_t index = g_lastChatTabIndex;
        if (index < 0 || index >= static_cast<int32_t>(std::size(kTabFlagsByIndex)))
            return {};
        tab = kTabFlagsByIndex[index];
    }
    std::vector<NumberedChatLine> lines;
    if (tab == kTabAll || tab == kTabCustom) {
        const uint32_t chosen = tab == kTabCustom ? GetClientChatFlagsForGui() : 0xFFFFFFFF;
        for (const StoredChatLine& stored : m_allChat) {
            if (tab == kTabAll || (stored.channel & chosen) != 0)
                lines.push_back(stored.line);
        }
        return lines;
    }
    // A channel without lines gets an empty list here, so the answer is empty too.
    const std::deque<NumberedChatLine>& list = m_channelChat[static_cast<int32_t>(tab)];
    return {list.begin(), list.end()};
}

std::unique_ptr<LogDisplayComponent> MakeLogDisplayComponent()
{
    return std::make_unique<LogDisplayComponent>();
}
