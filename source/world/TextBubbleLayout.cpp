// A floating text's layout: its lines joined with alternating colours, the chat bubble's four-line
// wrap with its ellipsis, the box placed above its anchor and kept on the screen, and the lines that
// have ended dropped.
#include "world/TextBubble.h"

#include "engine/core/BaseApp.h"
#include "engine/core/FloatToInt.h"
#include "engine/gui/FontFitting.h"
#include "engine/renderer/HXFont.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "source/hud/HudFontScale.h"
#include "source/session/KeyValueGetters.h"
#include "world/IWorldSession.h"
#include "world/WorldCamera.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace {

constexpr const char* kBubbleChatKey = "player_chat=";
constexpr size_t kChatLineLimit = 4;
// A bubble pinned to the screen may be pushed as far as it takes.
constexpr int32_t kPinnedShiftLimit = 20000000;
// Screen places are held within this many pixels of the screen's corner: far off any screen, and
// the sums of a bubble's edges and shifts stay within an int whatever the camera or the text.
constexpr float kScreenPlaceLimit = 16777216.0f;

int32_t ScreenPixel(float value) { return TruncateToInt(std::clamp(value, -kScreenPlaceLimit, kScreenPlaceLimit)); }

float ChooseBubbleFontScale()
{
    float scale = ClampFontScaleToLinesPerScreenHeight(0, 1.0f, 20.6f);
    if (IsFixedHudScaleResolution())
        scale = 1.25f;
    if (!IsDesktop()) {
        const int32_t width = GetScreenWidth();
        if (width > 2300)
            scale = 1.6f;
        if (width > 3100)
            scale = 1.8f;
    }
    return scale;
}

// How far to move a span [low, high) so that it lies inside [from, to), by at most `most`.
int32_t ShiftOnto(int32_t low, int32_t high, int32_t from, int32_t to, int32_t most)
{
    if (low < from)
        return std::min(from - low, most);
    if (high > to)
        return -std::min(high - to, most);
    return 0;
}

}  // namespace

void TextBubble::Layout(const WorldCamera& camera)
{
    if (m_lines.empty())
        return;
    BaseApp* app = GetBaseApp();
    HXFont* font = app ? app->GetFont(0) : nullptr;
    std::string source;
    m_showFrom = 0xFFFFFFFF;
    m_showUntil = 0;
    bool keepOnScreen = false;
    bool chat = false;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const TextBubbleLine& line = m_lines[i];
        keepOnScreen = keepOnScreen || line.kind == 1;
        std::string shown;
        if (GetKeyValueString(line.text, kBubbleChatKey, &shown, 1, true))
            chat = true;
        else
            shown = line.text;
        source += (i % 2 == 0) ? "`w" : "`7";
        source += shown;
        source += "``\n";
        m_showFrom = std::min(m_showFrom, line.start);
        if (!m_bFrozen)
            m_showUntil = std::max(m_showUntil, line.end);
    }
    const uint32_t now = GetWorldSystemTick();
    if (m_bFrozen)
        m_showUntil = now + 1000;

    CL_Vec2<float> bounds{MapXFrom1024(400.0f), MapYFrom768(800.0f)};
    if (chat)
        bounds.x = MapXFrom1024(400.0f / (GetScreenWidthF() / 1024.0f));
    m_fontScale = ChooseBubbleFontScale();

    // Wrapping is the dear part, and a bubble's text changes seldom while it moves every frame: the
    // last wrap is kept while its text, bounds and font stay.
    const bool wrapped = font == m_pWrapFont && source == m_wrapSource && bounds == m_wrapBounds &&
                         m_fontScale == m_wrapFontScale;
    CL_Vec2<float> size = wrapped ? m_wrapSize : CL_Vec2<float>{0.0f, 0.0f};
    if (!wrapped)
        m_displayText = source;
    if (font && !wrapped) {
        CL_Rect<int32_t> measure{0, 0, static_cast<int32_t>(bounds.x), static_cast<int32_t>(bounds.y)};
        font->DrawWrappedText(&size, &measure, m_displayText, true, false, kColorWhite, m_fontScale, true, 0);
        if (chat && size.y > kChatLineLimit * font->GetLineHeight(m_fontScale)) {
            const std::vector<std::string> pieces = SplitString(m_displayText, "\n");
            std::string rebuilt;
            for (const std::string& piece : pieces) {
                if (!piece.empty())
                    rebuilt += piece + "\n";
            }
            m_displayText = rebuilt;
            size = WrapChatText(bounds.x, bounds.y, rebuilt, static_cast<int32_t>(pieces.size()));
        }
    }
    if (!wrapped) {
        m_pWrapFont = font;
        m_wrapSource = std::move(source);
        m_wrapBounds = bounds;
        m_wrapFontScale = m_fontScale;
        m_wrapSize = size;
    }
    if (chat && m_displayText.empty()) {
        m_lines.clear();
        return;
    }

    if (m_netId != -1) {
        CL_Rect<float> avatar;
        if (GetWorldSession().GetAvatarRect(m_netId, &avatar))
            m_anchor = {avatar.left + (avatar.right - avatar.left) * 0.5f, avatar.top};
    }
    PlaceOnScreen(camera, size, keepOnScreen);

    while (!m_lines.empty() && !m_bFrozen && m_lines.back().end < now)
        m_lines.pop_back();
}

void TextBubble::PlaceOnScreen(const WorldCamera& camera, CL_Vec2<float> size, bool keepOnScreen)
{
    // The measured block with one pixel more on every side.
    const int32_t width = ScreenPixel(size.x) + 2;
    const int32_t height = ScreenPixel(size.y) + 2;
    const CL_Vec2<float> at = camera.WorldToScreen(m_anchor);
    const int32_t dx = ScreenPixel(at.x - static_cast<float>(width / 2));
    const int32_t dy = ScreenPixel(at.y - static_cast<float>(height) - 15.0f - std::trunc(MapYFrom768(43.0f)));
    CL_Rect<int32_t> rect{dx - 1, dy - 1, dx - 1 + width, dy - 1 + height};
    // The box, not only its text, is kept on the screen: a bubble cut by the screen's edge reads as
    // one that runs off it. The world shows between the console above and the inventory below: a
    // bubble of a speaker high on the screen would otherwise stand under the console.
    const int32_t screenBottom = ScreenPixel(camera.m_screenSize.y);
    int32_t top = std::min(kBoxMargin, screenBottom);
    int32_t bottom = std::max(top, screenBottom - kBoxMargin);
    float inventoryTop = 0.0f;
    float consoleBottom = 0.0f;
    if (GetWorldSession().GetHudEdges(&inventoryTop, &consoleBottom)) {
        // The box reaches its margin beyond the text on either side.
        top = std::clamp(ScreenPixel(std::ceil(consoleBottom)) + kBoxMargin, 0, bottom);
        bottom = std::clamp(ScreenPixel(std::floor(inventoryTop)) - kBoxMargin, top, bottom);
    }
    // A speaker on the screen (under the HUD too) gets its whole bubble in view; one off the screen
    // lets its bubble peek in by at most the bubble's size, unless the bubble is pinned to the screen.
    const int32_t screenRight = ScreenPixel(camera.m_screenSize.x);
    const int32_t left = std::min(kBoxMargin, screenRight);
    const int32_t right = std::max(left, screenRight - kBoxRightMargin);
    const bool seenX = at.x >= 0.0f && at.x < camera.m_screenSize.x;
    const bool seenY = at.y >= 0.0f && at.y < camera.m_screenSize.y;
    const int32_t limitX = keepOnScreen || seenX ? kPinnedShiftLimit : width;
    const int32_t limitY = keepOnScreen || seenY ? kPinnedShiftLimit : height;
    const int32_t shiftX = ShiftOnto(rect.left, rect.right, left, right, limitX);
    const int32_t shiftY = ShiftOnto(rect.top, rect.bottom, top, bottom, limitY);
    rect.left += shiftX;
    rect.right += shiftX;
    rect.top += shiftY;
    rect.bottom += shiftY;
    m_screenRect = rect;
}

CL_Vec2<float> TextBubble::WrapChatText(float boundsWidth, float boundsHeight, const std::string& text,
                                        int32_t pieceCount)
{
    BaseApp* app = GetBaseApp();
    if (!app)
        return {0.0f, 0.0f};
    const HXFont* font = app->GetFont(0);
    std::deque<std::string> wrapped;
    CL_Vec2<float> measured;
    font->MeasureTextAndAddByLinesIntoDeque({boundsWidth, boundsHeight}, text, &wrapped, m_fontScale, &measured);
    // The font logs a zero width and wraps nothing; the bubble keeps its text then.
    if (boundsWidth == 0.0f)
        return {0.0f, 0.0f};
    if (wrapped.size() > kChatLineLimit && pieceCount > 2)
        DropOldestLine();
    const size_t keep = std::min(wrapped.size(), kChatLineLimit);
    const size_t tailStart = text.find_last_not_of("\n`") + 1;
    const std::string tail = tailStart <= text.size() ? text.substr(tailStart) : text;

    m_displayText.clear();
    for (size_t i = 0; i < keep; ++i) {
        if (wrapped[i].empty())
            continue;
        m_displayText += wrapped[i];
        if (i != kChatLineLimit - 1)
            m_displayText += "\n";
    }
    if (keep == kChatLineLimit) {
        if (wrapped.size() > kChatLineLimit && !wrapped[kChatLineLimit].empty())
            PutEllipsis();
        m_displayText += tail;
    }
    return {measured.x, font->GetLineHeight(m_fontScale) * static_cast<float>(keep)};
}

void TextBubble::PutEllipsis()
{
    const size_t p = m_displayText.find_last_not_of("\n`");
    if (p == std::string::npos || p < 2)
        return;
    m_displayText.replace(p - 2, 3, "...");
}
