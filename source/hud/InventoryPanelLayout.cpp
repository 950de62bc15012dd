// The inventory panel's geometry; see InventoryPanelLayout.h.
#include "source/hud/InventoryPanelLayout.h"

#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/InventoryComponent.h"
#include "source/hud/InventoryLayout.h"

#include <algorithm>

namespace {

// Turns the screen's size and pixel density into the measures the inventory panel is built from.
// ComputeInventoryPanelLayout makes the full pass: it picks the icon scale, derives the slot and
// tool bar sizes from it, then sizes the grid, background and button column, writing each result
// to the shared layout record. The helpers read that same record, so the order of the assignments
// matters: slot size and spacing come before the grid width, and the tab column's width has to be
// in place before the call.
constexpr int32_t kOrdinaryDensityLimit = 274;
constexpr float kDensityBase = 132.0f;
constexpr float kIconSize = 32.0f;
constexpr float kButtonMargin = 18.0f;
constexpr float kGridTopPadding = 16.0f;
// How far the selection frame (44 pixels about a 32-pixel icon) reaches past a slot on each side, at
// icon scale 1: the tool bar's margin holds it, so no frame is cut at the window's bottom edge.
constexpr float kSlotFrameReach = 6.0f;

// An exact screen size (either way round) and the icon scale it always gets.
struct ExactScreenScale {
    int32_t width;
    int32_t height;
    float scale;
};

constexpr ExactScreenScale kExactScreenScales[] = {
    {320, 240, 0.75f},
    {320, 480, 1.0f},
    {1024, 768, 2.0f},
};

bool IsScreen(int32_t width, int32_t height)
{
    const int32_t w = GetScreenWidth();
    const int32_t h = GetScreenHeight();
    return (w == width && h == height) || (w == height && h == width);
}

float InventoryLeftUIOffset()
{
    const App* app = GetExistingApp();
    return app ? app->GetLeftUIOffset() : 0.0f;
}

// Zero or negative: the room kept free at the right edge.
float InventoryRightUIOffset()
{
    const App* app = GetExistingApp();
    return app ? app->GetRightUIOffset() : 0.0f;
}

}  // namespace

float ComputeInventoryUIScale()
{
    const int32_t density = GetDevicePPI();
    // A density of 264 on a large screen gives 2 * 264 / 132 = 4; the same density on a screen
    // that is not large gives 2. Widths under 1000 pixels are then held to 2 at most.
    float scale = density < kOrdinaryDensityLimit && IsLargeScreen() ? 2.0f : 1.0f;
    scale = scale * static_cast<float>(density) / kDensityBase;
    if (GetScreenWidthF() < 1000.0f)
        scale = std::min(scale, 2.0f);
    // Past 2500 pixels of width the density no longer counts: a fixed scale replaces what was
    // worked out above.
    if (GetScreenWidthF() > 2500.0f)
        return IsDesktop() ? 4.5f : 3.5f;
    return scale;
}

CL_Vec2<float> GetInventoryVisibleSize()
{
    const float w = GetScreenWidthF();
    CL_Vec2<float> size(0.83f * w, 0.6f * GetScreenHeightF());
    if (IsScreen(1794, 1080) || IsScreen(1796, 1080))
        size.x = 0.89f * w;
    if (w > 2500.0f)
        size.x = 0.82f * w;
    // The right offset is zero or negative, so it is added where the left one is subtracted: a
    // left offset of 50 and a right one of -30 take 80 pixels off the width.
    size.x += InventoryRightUIOffset() - InventoryLeftUIOffset() - GetInventoryLayout().tabColumnWidth;
    return size;
}

float ComputeInventoryGridWidth(float visibleWidth)
{
    const InventoryLayout& layout = GetInventoryLayout();
    const float pitch = layout.slotSize + layout.slotSpacing;
    // The one extra spacing gives the row a gap at both ends: 10 columns of 64 pixels with 16
    // between them make 80 * 10 + 16 = 816.
    return pitch * static_cast<float>(GetInventoryColumnAt(visibleWidth)) + layout.slotSpacing;
}

void ComputeInventoryPanelLayout()
{
    InventoryLayout& layout = GetInventoryLayout();
    const float w = GetScreenWidthF();
    layout.iconSize = kIconSize;
    layout.uiScale = ComputeInventoryUIScale();
    for (const ExactScreenScale& exact : kExactScreenScales) {
        if (IsScreen(exact.width, exact.height))
            layout.uiScale = exact.scale;
    }
    layout.buttonMarginX = kButtonMargin;
    layout.buttonMarginY = kButtonMargin;
    layout.slotSpacing = layout.uiScale * 8.0f;
    layout.slotSize = layout.uiScale * layout.iconSize;
    // At scale 2 the frame reaches 12 pixels and replaces the 6; at scale 3.5 it reaches 21 and
    // outgrows the 18.
    const float toolMargin = std::max(IsTabletSize() || w > 2500.0f ? 18.0f : 6.0f, kSlotFrameReach * layout.uiScale);
    layout.toolMarginX = toolMargin;
    layout.toolMarginY = toolMargin;
    layout.toolBarWidth = 4.0f * layout.slotSize + 3.0f * layout.slotSpacing + 2.0f * layout.toolMarginX;
    layout.toolBarHeight = 2.0f * layout.toolMarginY + layout.slotSize;
    layout.toolMenuWidth = layout.toolBarWidth;
    layout.toolMenuHeight = layout.toolBarHeight;
    layout.toolBarX = w / 2.0f - layout.toolBarWidth / 2.0f;
    const CL_Vec2<float> visible = GetInventoryVisibleSize();
    layout.gridWidth = ComputeInventoryGridWidth(visible.x);
    layout.gridHeight = visible.y;
    layout.gridTopPadding = kGridTopPadding;
    layout.inventoryBGWidth = layout.gridWidth + 20.0f;
    layout.inventoryBGHeight = layout.gridHeight + 16.0f;
    layout.panelMaxHeight = layout.toolBarHeight + layout.inventoryBGHeight;
    layout.columnMarginX = layout.buttonMarginX;
    layout.columnMarginY = layout.buttonMarginY;
    const float buttonFactor = !IsDesktop() && w > 2500.0f ? 1.5f : 1.0f;
    layout.actionButtonWidth = layout.slotSize * 1.25f * buttonFactor;
    layout.actionButtonHeight = layout.slotSize * 0.6f * buttonFactor;
    layout.buttonColumnWidth = 2.0f * layout.columnMarginX + layout.actionButtonWidth;
    // Five buttons with a margin above, between and below them need six margins.
    layout.buttonColumnHeight = 5.0f * layout.actionButtonHeight + 6.0f * layout.columnMarginY;
}
