// A floating text's lines, colours and drawing; its layout is TextBubbleLayout.cpp.
#include "world/TextBubble.h"

#include "source/hud/ShownText.h"

#include "engine/core/BaseApp.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/RenderUtils.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"
#include "world/WorldClock.h"

#include <algorithm>

namespace {

// Keeps the timed lines of one floating text and draws its bubble. Adding or replacing a line
// stamps its start and end from the world clock, and Layout turns those stamps into the show
// window, the display text and the screen rectangle. Draw reads these results and not the lines,
// so a changed line shows only after the next Layout. While the bubble is frozen, Layout drops no
// line.
constexpr int32_t kBubbleFadeInMs = 300;
constexpr int32_t kBubbleFadeOutMs = 1000;

// Bytes of the text once every back-quote and the byte after it are gone; a back-quote that ends the
// text has nothing after it and counts.
size_t CountShownBytes(const std::string& text)
{
    size_t shown = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A code takes two bytes, so "`wHi``" counts 2.
        if (text[i] == '`' && i + 1 < text.size())
            ++i;
        else
            ++shown;
    }
    return shown;
}

}  // namespace

int32_t GetTextLineDuration(const std::string& text, int32_t durationType)
{
    switch (durationType) {
    case 1: return 1000;
    case 2: return 2000;
    default: {
        // Capped so that a huge text cannot overflow the millisecond count.
        const size_t bytes = std::min<size_t>(CountShownBytes(text), 10000000);
        // 44 bytes give 3960 and are raised to 4000, while 45 give 4050. The cap gives 900000000,
        // which still fits an int32_t.
        return std::max<int32_t>(4000, static_cast<int32_t>(bytes) * 90);
    }
    }
}

void TextBubbleLine::Replace(const std::string& newText, int32_t durationType)
{
    text = newText;
    const uint32_t now = GetWorldSystemTick();
    // Tested before `end` is overwritten, since Layout takes the show window's beginning from
    // `start`: moving it for a line still showing would restart the bubble's fade-in.
    if (end < now)
        start = now;
    end = now + static_cast<uint32_t>(GetTextLineDuration(newText, durationType));
}

void TextBubble::AddLine(const std::string& text, int32_t kind, int32_t durationType)
{
    if (m_lines.size() >= kMaxLines)
        m_lines.pop_front();
    TextBubbleLine line;
    line.text = text;
    BoundShownText(&line.text, "Floating text");
    line.start = GetWorldSystemTick();
    line.end = line.start + static_cast<uint32_t>(GetTextLineDuration(text, durationType));
    line.kind = kind;
    m_lines.push_back(std::move(line));
}

void TextBubble::SetText(const std::string& text, int32_t kind, int32_t durationType)
{
    if (m_lines.empty()) {
        AddLine(text, kind, durationType);
        return;
    }
    // The list is not empty here, so end() - 1 is valid and one line is left for Replace.
    m_lines.erase(m_lines.begin(), m_lines.end() - 1);
    std::string bounded = text;
    BoundShownText(&bounded, "Floating text");
    m_lines.back().Replace(bounded, durationType);
}

void TextBubble::SetColors(uint32_t fill, uint32_t border)
{
    m_fillColor = fill;
    m_borderColor = border;
}

void TextBubble::Unfreeze()
{
    m_bFrozen = false;
    // Layout kept a frozen bubble's window ending 1000 ms ahead, so this end carries on from there
    // without a jump.
    if (!m_lines.empty())
        m_lines.back().end = GetWorldSystemTick() + 1000;
}

void TextBubble::ClearUnlessFrozen()
{
    if (!m_bFrozen)
        m_lines.clear();
}

void TextBubble::DropOldestLine()
{
    // WrapChatText calls this after Layout has joined the lines, so the shorter list shows from
    // the next Layout, whose changed source forces a new wrap.
    if (!m_lines.empty())
        m_lines.pop_front();
}

void TextBubble::Draw(SurfaceAnim* boxSheet) const
{
    const int32_t elapsed = static_cast<int32_t>(GetWorldSystemTick() - m_showFrom);
    const int32_t total = static_cast<int32_t>(m_showUntil - m_showFrom);
    const float alpha = FadeInOutFactor(elapsed, total, kBubbleFadeInMs, kBubbleFadeOutMs);
    if (alpha < 0.1f)
        return;
    // A text rectangle of (100, 50, 200, 80) gives a box of (90, 40, 213, 90).
    const CL_Rect<int32_t> box{m_screenRect.left - kBoxMargin, m_screenRect.top - kBoxMargin, m_screenRect.right + kBoxRightMargin,
                               m_screenRect.bottom + kBoxMargin};
    if (boxSheet) {
        DrawFramedRectFromIntRect(box, CombineColors(m_fillColor, kColorWhite, alpha),
                                  CombineColors(m_borderColor, kColorWhite, alpha), boxSheet, true);
    }
    BaseApp* app = GetBaseApp();
    if (!app)
        return;
    CL_Rect<int32_t> textRect = m_screenRect;
    CL_Vec2<float> size;
    const uint32_t textColor = MakeColor(255, 255, 255, static_cast<uint32_t>(alpha * 255.0f));
    app->GetFont(0)->DrawWrappedText(&size, &textRect, m_displayText, true, false, textColor, m_fontScale, false, 0);
}
