// Dialog info panels; see DialogInfoPanels.h.
#include "source/dialogs/DialogInfoPanels.h"

#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/gui/Button2DComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/TouchHandlerComponent.h"
#include "engine/util/ScreenUtils.h"
#include "source/dialogs/DialogButtonHandler.h"
#include "source/dialogs/DialogIcons.h"
#include "source/dialogs/DialogLabels.h"
#include "source/dialogs/DialogText.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"

#include <algorithm>
#include <functional>

namespace {

// Builds a dialog's panels in the order they are called, with the caller's cursor as the shared
// state that links one element to the next. Both achievement entry points hand an icon-making
// callback to AddAchievementPanel, which measures the two texts, makes the icon and boxes, then
// arranges them around the scaled icon. The seed icons make their three images in sequence and
// scale them afterwards, while the clock reuses the small text box under another name. When a
// needed entity cannot be made, the ones already made are tagged for deletion and the panel is
// dropped.
constexpr int32_t kNoAchievementIcon = -1;
// With this alignment the panel's x is half the area's width and the cursor's x is ignored: an
// area 400 wide gives 200.
constexpr uint32_t kAlignTopCentreAnchor = 5;

Entity* MakePanelBox(Entity* parent, const CL_Vec2<float>& position, const CL_Vec2<float>& size,
                     const std::string& text, const DialogFont& font, uint32_t alignment)
{
    // The scale of 1.0 given here is a placeholder; SetupTextEntity puts in the font and scale the
    // text was measured with.
    Entity* box = CreateTextBoxEntity(parent, "label", position, size, text, 1.0f, 0);
    if (!box)
        return nullptr;
    SetupTextEntity(box, font.id, font.scale);
    SetAlignmentEntity(box, alignment);
    return box;
}

// The panel around an icon that `makeIcon` places at a position (null: no icon wanted); nothing when
// a wanted icon cannot be made.
void AddAchievementPanel(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area,
                         const DialogAchievementPanel& panel,
                         const std::function<Entity*(const CL_Vec2<float>&)>& makeIcon, bool wantIcon)
{
    if (!parent || !cursor)
        return;
    // The gap is added before anything can fail, so a dropped panel still leaves the cursor 5
    // lower.
    cursor->y += 5.0f;
    const float y = cursor->y;
    // Line breaks are converted before measuring, so the measured string is the one shown.
    const std::string title = DialogLineBreaks(panel.title);
    const std::string text = DialogLineBreaks(panel.text);
    const DialogFont titleFont = DialogFontForLines(20.0f);
    const DialogFont textFont = DialogFontForLines(27.0f);
    const CL_Vec2<float> titleSize = MeasureDialogText(titleFont, title, area.x);
    const CL_Vec2<float> textSize = MeasureDialogText(textFont, text, area.x);
    const float x = panel.alignment == kAlignTopCentreAnchor ? area.x * 0.5f : cursor->x + 10.0f;
    Entity* icon = nullptr;
    // makeIcon runs only when an icon is wanted. It comes before the boxes, so a failure here has
    // nothing to clean up.
    if (wantIcon && !(icon = makeIcon({x, y})))
        return;
    const float measuredWidth = std::max(titleSize.x, textSize.x);
    // The width is the wider text plus 10, at most the area less one title line, and never
    // negative. With an area of 400 and a line of 30, a text 200 wide gives 210 and one 380 wide
    // gives 370.
    const float width = std::max(measuredWidth + 10.0f < area.x - titleFont.lineHeight ? measuredWidth + 10.0f
                                                                                          : area.x - titleFont.lineHeight,
                                 0.0f);
    const CL_Vec2<float> boxSize{width, titleSize.y + textSize.y};
    Entity* titleBox = MakePanelBox(parent, {x, y}, boxSize, title, titleFont, panel.alignment);
    Entity* textBox = titleBox ? MakePanelBox(parent, {x, y}, boxSize, text, textFont, panel.alignment) : nullptr;
    // A missing title box also leaves textBox null, so this one test covers both failures; the
    // loop then tags whichever of the icon and title box exist.
    if (!textBox) {
        for (Entity* made : {icon, titleBox}) {
            if (made)
                made->TagForDeletion();
        }
        return;
    }
    if (icon) {
        CL_Vec2<float> fitTo{1024.0f, titleFont.lineHeight + textFont.lineHeight};
        SetScaleBySizeEntity(icon, &fitTo, true, true);
        // The icon's width is read after the scaling above; read earlier, it would put the texts
        // at the wrong distance.
        const float shiftedX = x + GetSize2DEntity(icon).x + MapXFrom1024(16.0f);
        SetPos2DEntity(titleBox, {shiftedX, y});
        SetPos2DEntity(textBox, {shiftedX, y + titleFont.lineHeight});
        // This sits inside the icon branch because the icon is the button: a pressable panel
        // without an icon gets no touch handling.
        if (panel.pressable) {
            icon->SetName("_button_" + std::to_string(panel.buttonID));
            icon->AddComponent(MakeTouchHandlerComponent());
            icon->AddComponent(MakeButton2DComponent());
            icon->GetFunction("OnButtonSelected")->sig_function.connect(1, &DialogButtonHandler);
        }
    }
    cursor->y += GetSize2DEntity(textBox).y + GetSize2DEntity(titleBox).y;
}

}  // namespace

void AddDialogAchievement(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area,
                          const DialogAchievementPanel& panel, int32_t achievementID)
{
    // The lambda captures by reference, which holds because AddAchievementPanel calls it before
    // returning and does not keep it.
    AddAchievementPanel(
        parent, cursor, area, panel,
        [&](const CL_Vec2<float>& at) { return CreateAchievementIcon(achievementID, parent, at); },
        achievementID != kNoAchievementIcon);
}

void AddDialogCustomAchievement(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area,
                                const DialogAchievementPanel& panel, const std::string& file, int32_t column,
                                int32_t row)
{
    AddAchievementPanel(
        parent, cursor, area, panel,
        [&](const CL_Vec2<float>& at) {
            // Tested before the casts, since -1 would turn into 4294967295. The null drops the
            // whole panel, as the icon is always wanted here; its cast to Entity* gives both
            // returns of the lambda the same type.
            if (column < 0 || row < 0)
                return static_cast<Entity*>(nullptr);
            return CreateCustomAchievementIcon(file, static_cast<uint32_t>(column), static_cast<uint32_t>(row), parent,
                                               at);
        },
        true);
}

void AddDialogSeedColorIcons(Entity* parent, CL_Vec2<float>* cursor, int32_t itemID)
{
    if (!parent || !cursor || itemID == -1)
        return;
    const DialogFont font = DialogFontForLines(13.0f);
    // Seeds have the odd ids: 10 becomes 11 and 11 stays. The largest int32_t is odd, so adding 1
    // to an even id cannot overflow.
    const int32_t seedID = itemID % 2 == 0 ? itemID + 1 : itemID;
    const ItemInfoManager* items = GetItemInfoManager();
    const ItemInfo* seed = items ? items->GetItem(seedID) : nullptr;
    CL_Vec2<float> position{cursor->x + 10.0f, cursor->y};
    Entity* tile = CreateTileIconEntity(seed, parent, position, false);
    if (!tile)
        return;
    // Spacing uses the widths before the scaling below. With the cursor at x 0 and images 32 wide,
    // the three land at 10, 90 and 170.
    position.x += 2.5f * GetSize2DEntity(tile).x;
    Entity* seedColour = CreateSeedColourImage(seed, parent, position, true);
    Entity* overlayColour = nullptr;
    if (seedColour) {
        position.x += 2.5f * GetSize2DEntity(seedColour).x;
        overlayColour = CreateSeedColourImage(seed, parent, position, false);
    }
    // The second swatch is tried only after the first succeeded, so a null here stands for a
    // failure of either one.
    if (!overlayColour) {
        for (Entity* made : {tile, seedColour}) {
            if (made)
                made->TagForDeletion();
        }
        return;
    }
    for (Entity* icon : {tile, seedColour, overlayColour}) {
        CL_Vec2<float> fitTo{1024.0f, font.lineHeight};
        SetScaleBySizeEntity(icon, &fitTo, true, true);
    }
    // Reached only when all three images exist, so a failed call leaves the cursor where it was.
    cursor->y += GetSize2DEntity(tile).y;
}

void AddDialogClock(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& text,
                    bool /*big*/, uint32_t alignment)
{
    // The box arrives named "textbox"; the new name is what lets it be found as the clock.
    if (Entity* box = AddDialogSmallText(parent, cursor, area, text, alignment))
        box->SetName("_clock_");
}
