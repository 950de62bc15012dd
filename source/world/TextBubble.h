// One floating text of the world: a talk bubble over an avatar, a text standing on a tile, or the
// server's persistent message. Up to four lines that fade in, stay while they live and fade out; the
// layout (TextBubbleLayout.cpp) joins them into one display text and places the box on the screen.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"
#include "engine/core/EngineColor.h"

#include <cstdint>
#include <deque>
#include <string>

class HXFont;
class SurfaceAnim;
class WorldCamera;

// How long a line shows: duration type 1 one second, 2 two seconds, any other 90 ms per byte of the
// text without its colour codes, at least four seconds.
int32_t GetTextLineDuration(const std::string& text, int32_t durationType);

struct TextBubbleLine {
    // The text becomes `text`; a line that has ended starts showing again now, one still showing keeps
    // its start. Either way it ends a full duration from now.
    void Replace(const std::string& text, int32_t durationType);

    std::string text;
    uint32_t start = 0;
    uint32_t end = 0;
    // 1 keeps the whole bubble on the screen.
    int32_t kind = 0;
};

class TextBubble {
public:
    static constexpr size_t kMaxLines = 4;
    static constexpr uint32_t kDefaultFill = MakeColor(39, 125, 159, 255);
    static constexpr uint32_t kDefaultBorder = MakeColor(165, 227, 251, 255);
    // How far the box reaches beyond the text's rectangle above, below and on the left.
    static constexpr int32_t kBoxMargin = 10;
    // How far it reaches beyond the text's rectangle on the right.
    static constexpr int32_t kBoxRightMargin = kBoxMargin + 3;

    // Appends a line starting now (dropping the oldest of four first).
    void AddLine(const std::string& text, int32_t kind, int32_t durationType);
    // Keeps only the newest line and replaces its text (its kind stays); AddLine when there is none.
    void SetText(const std::string& text, int32_t kind, int32_t durationType);
    void SetColors(uint32_t fill, uint32_t border);
    void Freeze() { m_bFrozen = true; }
    // Unfrozen, the newest line ends a second from now.
    void Unfreeze();
    void ClearUnlessFrozen();

    // Rebuilds the display text, its size and its place on the screen through `camera`, then drops
    // the lines that have ended (the newest first). Nothing changes for a bubble without lines.
    void Layout(const WorldCamera& camera);
    // Rewraps `text` into at most four lines of `boundsWidth` pixels as the display text; the size of
    // the result. Drops the oldest line when the text needs more than four and the bubble has two.
    CL_Vec2<float> WrapChatText(float boundsWidth, float boundsHeight, const std::string& text, int32_t pieceCount);
    // The last three characters before the closing codes become "...".
    void PutEllipsis();
    void DropOldestLine();
    // The box from `boxSheet` and the text, faded by the show window.
    void Draw(SurfaceAnim* boxSheet) const;

    std::deque<TextBubbleLine> m_lines;
    int32_t m_netId = -1;
    int32_t m_tileIndex = -1;
    CL_Rect<int32_t> m_screenRect{0, 0, 0, 0};
    std::string m_displayText;
    float m_fontScale = 1.0f;
    uint32_t m_showFrom = 0;
    uint32_t m_showUntil = 0;
    CL_Vec2<float> m_anchor{0.0f, 0.0f};
    uint32_t m_fillColor = kDefaultFill;
    uint32_t m_borderColor = kDefaultBorder;
    bool m_bBelowTile = false;
    bool m_bFrozen = false;

private:
    // Where the box stands for this frame's size (w, h): over its anchor, kept on the screen and, where
    // the HUD has laid out its edges, between the console and the inventory. A bubble whose anchor
    // is off the screen peeks in by at most its size (unless `keepOnScreen`).
    void PlaceOnScreen(const WorldCamera& camera, CL_Vec2<float> size, bool keepOnScreen);

    // The last wrap: the joined lines it was made from, with the bounds and the font, and its size.
    const HXFont* m_pWrapFont = nullptr;
    std::string m_wrapSource;
    CL_Vec2<float> m_wrapBounds{0.0f, 0.0f};
    float m_wrapFontScale = 0.0f;
    CL_Vec2<float> m_wrapSize{0.0f, 0.0f};
};
