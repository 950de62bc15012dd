// Dialog icon buttons, check icons and sprite-icon text buttons; see DialogIconButtons.h.
#include "source/dialogs/DialogIconButtons.h"

#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Variant.h"
#include "engine/gui/Button2DComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/TouchHandlerComponent.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "source/dialogs/DialogButtonHandler.h"
#include "source/dialogs/DialogIcons.h"
#include "source/dialogs/DialogMarkupParser.h"
#include "source/dialogs/DialogRows.h"
#include "source/dialogs/DialogText.h"
#include "source/dialogs/DialogTextButton.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// Builds the pressable pictures of a dialog: item or team icons that flow from left to right and
// wrap into rows, and text buttons with sprites drawn before their caption. An icon is made at the
// cursor, scaled, given its count and caption, then moved if it would pass the left edge or does
// not fit the row; the cursor ends where the next element starts. The captions END_LIST and
// END_ROW close a row and leave no icon behind. List-wide values such as the start column and the
// caption scaling text come from the shared layout state. When a part cannot be made, the parts
// built before it are tagged for deletion.
constexpr uint32_t kIconCaptionShadowAlpha = 150;
constexpr uint32_t kIconCountAnchor = 7;
constexpr uint32_t kIconCaptionCentred = 1;
constexpr uint32_t kIconCaptionTopCentre = 5;
// An icon button with this id is not built at all.
constexpr int32_t kNoIconID = -1;
// Team icons count downwards from here: -10 is index 0 and -12 is index 2.
constexpr int32_t kFirstTeamIconID = -10;
constexpr const char* kFriendMarkSheet = "game/tiles_page14.hxtex";

// The item-box frames the options may ask for, tested in this order.
struct StaticFrameOption {
    const char* word;
    int32_t frame;
};
// The first word found in the options wins, and the plain "frame" option is looked at only when
// none of these is present.
constexpr StaticFrameOption kStaticFrameOptions[] = {
    {"staticBlueFrame", 0},
    {"staticYellowFrame", 4},
    {"staticGreyFrame", 7},
    {"staticPurpleFrame", 5},
};

Entity* MakeIconButtonIcon(Entity* parent, int32_t iconID, const std::string& options, const CL_Vec2<float>& position)
{
    // Subtracted this way round, so that the lowest int (whose negation has no int) gives an index.
    if (iconID <= kFirstTeamIconID)
        return CreateTeamIconEntity(kFirstTeamIconID - iconID, parent, position);
    // Ids above -10 are looked up as items; without a manager the icon is made from a null item.
    const ItemInfoManager* items = GetItemInfoManager();
    const ItemInfo* item = items ? items->GetItem(iconID) : nullptr;
    for (const StaticFrameOption& option : kStaticFrameOptions) {
        if (StringContains(options, option.word))
            return CreateFramedTileIconEntity(item, parent, position, option.frame);
    }
    return CreateTileIconEntity(item, parent, position, StringContains(options, "frame"));
}

// The advance factor of the target's list: "labelXMult" when it is a float other than 0, else 1.5.
float IconAdvanceFactor(Entity* parent)
{
    // Read from the list's shared variables, so one setting spaces all the icons of that list
    // alike.
    Variant* mult = DialogListFor(parent)->GetShared()->GetVarIfExists("labelXMult");
    if (!mult || mult->GetType() != kVariantFloat || mult->GetFloat() == 0.0f)
        return 1.5f;
    return mult->GetFloat();
}

// An icon without a name stays a plain picture. The name's prefix tells the kinds apart:
// ReadDialogEntries finds check icons by "input_checkicon|" together with their "checked"
// variable.
void MakePressable(Entity* icon, const DialogIconButtonSpec& spec)
{
    if (spec.name.empty())
        return;
    icon->AddComponent(MakeTouchHandlerComponent());
    icon->AddComponent(MakeButton2DComponent());
    if (spec.checkIcon) {
        icon->SetName("input_checkicon|" + spec.name);
        icon->GetFunction("OnButtonSelected")->sig_function.connect(1, &OnCheckboxButtonSelected);
    } else {
        icon->SetName("_button_" + spec.name);
        icon->GetFunction("OnButtonSelected")->sig_function.connect(1, &DialogButtonHandler);
    }
}

// The position is relative to the parent: a count is placed inside its icon, a caption beside it
// under the common parent. Null when the label cannot be made, and the caller then removes the
// other parts.
Entity* MakeIconText(Entity* parent, const CL_Vec2<float>& position, const std::string& text, const DialogFont& font,
                     uint32_t alignment)
{
    Entity* label = CreateTextLabelEntity(parent, "Label", position.x, position.y, text);
    if (!label)
        return nullptr;
    SetTextShadowColorEntity(label, kIconCaptionShadowAlpha);
    SetupTextEntity(label, font.id, font.scale);
    SetAlignmentEntity(label, alignment);
    return label;
}

// Null entries are skipped, so callers can pass optional parts such as a count that was not
// wanted.
void TagIconParts(std::initializer_list<Entity*> entities)
{
    for (Entity* entity : entities) {
        if (entity)
            entity->TagForDeletion();
    }
}

// The caption under the icon, sized to the icon's advance; the scaling text (when set) only sizes
// the font. Null when it cannot be made.
Entity* MakeIconCaption(Entity* parent, Entity* icon, const std::string& caption, const DialogFont& font,
                        bool countLabelMode, float advance)
{
    const CL_Vec2<float> size = GetSize2DEntity(icon);
    const CL_Vec2<float> position = GetPos2DEntity(icon);
    const std::string& scaling = GetDialogLayoutState().textScalingString;
    const std::string shown = scaling.empty() ? caption : scaling;
    // These positions are provisional, as the caller places the caption again once the icon has
    // its final place.
    Entity* label = countLabelMode
                        ? MakeIconText(parent, {size.x * 0.5f, MapYFrom768(4.0f) + 2.0f * size.y}, shown, font, kIconCaptionCentred)
                        : MakeIconText(parent, {position.x + size.x * 0.5f, position.y + size.y}, shown, font,
                                       kIconCaptionTopCentre);
    if (!label)
        return nullptr;
    DialogFont fitted = font;
    if (!countLabelMode) {
        // Fitting to the advance less 5 keeps neighbouring captions apart; count labels keep the
        // font they were given.
        FitFontToTextWidth(&fitted.id, &fitted.scale, shown, advance - 5.0f);
        SetupTextEntity(label, fitted.id, fitted.scale);
    }
    // The font was chosen with the scaling text in the label; now the real caption goes in with
    // that same font. Icons of equal advance thus share one caption size, however long their own
    // captions are.
    if (!scaling.empty()) {
        if (EntityComponent* text = label->GetComponentByName("TextRender"))
            text->GetVar("text")->SetString(caption);
        SetupTextEntity(label, fitted.id, fitted.scale);
    }
    return label;
}

}  // namespace

Entity* AddDialogIconButton(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area,
                            const DialogIconButtonSpec& spec)
{
    if (!parent || !cursor || spec.iconID == kNoIconID)
        return nullptr;
    // The width left in the row, measured before the icon is made. With an area 400 wide, a margin
    // of 20 and the cursor at 330, it is 50.
    const float room = area.x - MapXFrom1024(20.0f) - cursor->x;
    DialogFont buttonFont = DialogFontForLines(13.0f);
    // Of this enlarged font only the line height is used, as the height the icon is scaled to.
    buttonFont.scale *= 1.5f;
    buttonFont.lineHeight *= 1.5f;
    const float factor = IconAdvanceFactor(parent);
    const DialogFont captionFont = DialogFontForLines(27.0f);
    Entity* icon = MakeIconButtonIcon(parent, spec.iconID, spec.options, *cursor);
    if (!icon)
        return nullptr;
    MakePressable(icon, spec);
    if (spec.checkIcon) {
        // Set here so that the state can be read back and restored later; an unchecked icon is
        // shown faded.
        icon->GetVar("checked")->SetUint32(spec.checked ? 1 : 0);
        SetAlphaEntity(icon, spec.checked ? 1.0f : 0.3f);
    }
    const bool countLabelMode = StringContains(spec.options, "is_count_label");
    CL_Vec2<float> fitTo{1024.0f, buttonFont.lineHeight};
    SetScaleBySizeEntity(icon, &fitTo, true, true);
    // Read after the scaling, since the advance, the count's corner and the row height all depend
    // on the final size.
    const CL_Vec2<float> size = GetSize2DEntity(icon);
    const CL_Vec2<float> iconPos = GetPos2DEntity(icon);
    // The step to the next icon: one 40 wide with the factor 1.5 takes 60, which leaves a gap of
    // 20.
    const float advance = size.x * factor;

    Entity* count = nullptr;
    if (!spec.count.empty()) {
        // A child of the icon, placed near its lower right corner, so it follows the icon when
        // that is moved below.
        count = MakeIconText(icon, {size.x - MapXFrom1024(5.0f), size.y - MapYFrom768(4.0f)},
                             spec.count, captionFont, kIconCountAnchor);
        if (!count) {
            icon->TagForDeletion();
            return nullptr;
        }
    }
    Entity* caption = nullptr;
    CL_Vec2<float> captionSize;
    if (!spec.caption.empty()) {
        caption = MakeIconCaption(parent, icon, spec.caption, captionFont, countLabelMode, advance);
        if (!caption) {
            TagIconParts({count, icon});
            return nullptr;
        }
        captionSize = GetSize2DEntity(caption);
    }
    // This changes only the alpha of the parts.
    if (StringContains(spec.options, "disabled")) {
        for (Entity* part : {icon, caption, count}) {
            if (part)
                SetAlphaEntity(part, 0.3f);
        }
    }
    // Even for a marker the icon and caption have been made by now, because their sizes give the
    // height of the row being closed.
    const bool endList = StringContains(spec.caption, "END_LIST");
    const bool endRow = StringContains(spec.caption, "END_ROW");
    // The caption is centred under the icon and may be wider. An icon 40 wide at x 0 with a
    // caption 60 wide has its left edge at 0 + 20 - 30 = -10, so both move right by 10.
    const float leftEdge = size.x * 0.5f + iconPos.x - captionSize.x * 0.5f;
    if (leftEdge < 0.0f) {
        SetPos2DEntity(icon, GetPos2DEntity(icon) + CL_Vec2<float>(-leftEdge, 0.0f));
        if (caption)
            SetPos2DEntity(caption, GetPos2DEntity(caption) + CL_Vec2<float>(-leftEdge, 0.0f));
        cursor->x = GetPos2DEntity(icon).x;
    }
    // The icon that does not fit becomes the first of the next row. With an icon 40 by 40 and a
    // caption 60 by 12, the cursor goes down 52 and x becomes 30 - 20 = 10, which puts the
    // caption's left edge at 0.
    if (advance > room || endList || endRow) {
        cursor->y += captionSize.y + size.y;
        cursor->x = captionSize.x * 0.5f - size.x * 0.5f;
        if (endList)
            cursor->y += MapYFrom768(8.0f);
        // Takes the caption's height back out, so END_ROW moves down by the icon's height alone,
        // while END_LIST keeps it and adds a gap.
        if (endRow)
            cursor->y -= captionSize.y;
        SetPos2DEntity(icon, {cursor->x, iconPos.y + size.y + captionSize.y});
        // Markers take no place in the new row; their x is set to the start column at the end.
        if (!endList && !endRow)
            cursor->x += advance;
    } else {
        cursor->x += advance;
    }
    // At the factor 1.5 this cancels the gap: an icon 40 wide then advances 60 - 20 = 40.
    if (StringContains(spec.options, "no_padding_x"))
        cursor->x -= size.x * 0.5f;
    const CL_Vec2<float> placed = GetPos2DEntity(icon);
    // The icon may have been shifted or wrapped since the caption was made, so the caption is
    // placed again from the icon's present position.
    if (caption)
        SetPos2DEntity(caption, {placed.x + size.x * 0.5f,
                                 placed.y + size.y + (countLabelMode ? MapYFrom768(12.0f) : 0.0f)});
    DialogLayoutState& layout = GetDialogLayoutState();
    // Uses the icon's position from before any shift or wrap, and keeps the largest value seen so
    // far.
    layout.iconListWidth = std::max(layout.iconListWidth, iconPos.x - size.x * 0.5f);
    // A marker gives null although it worked, so null alone does not tell a caller that building
    // failed.
    if (endList || endRow) {
        cursor->x = layout.customStartX;
        TagIconParts({icon, caption});
        return nullptr;
    }
    return icon;
}

namespace {

Entity* AddDialogImageLabelButton(Entity* parent, CL_Vec2<float>* cursor, const std::string& name,
                                  const std::string& caption, const DialogSpriteIcon& icon, bool firstMark,
                                  bool secondMark)
{
    if (!parent || !cursor)
        return nullptr;
    cursor->y += 5.0f;
    // The button is set in by 20, while the cursor keeps its own x for the next element.
    const CL_Vec2<float> start{cursor->x + 20.0f, cursor->y};
    Entity* background = nullptr;
    Entity* button = MakeDialogTextButton(parent, "_button_" + name, start, caption, kDialogButtonColor,
                                          DialogButtonFontScale(), &background);
    if (!button)
        return nullptr;
    // The caption must be shifted through this component to make room for the sprites, so a button
    // without it is given up.
    EntityComponent* text = button->GetComponentByName("TextRender");
    if (!text) {
        TagIconParts({background, button});
        return nullptr;
    }
    const CL_Vec2<float> backgroundSize = GetSize2DEntity(background);
    // A negative column or row, or a frame size below 1, leaves a plain text button, without the
    // marks too.
    if (icon.column >= 0 && icon.row >= 0 && icon.frameSize >= 1) {
        const float n = static_cast<float>(icon.frameSize);
        // The sprite takes three quarters of the background's height. For a height of 48 and a
        // frame of 32, the scale is 36 / 32 = 1.125, each sprite takes 34 * 1.125 = 38.25 across,
        // and it starts 3 below the cursor.
        const float scale = (backgroundSize.y - backgroundSize.y * 0.25f) / n;
        const float offset = (n + 2.0f) * scale;
        const float y = cursor->y + (backgroundSize.y - n * scale) * 0.25f;
        struct SpriteStep {
            bool wanted;
            // A reference, so the sheet names must outlive the steps; markSheet is a named string
            // for that reason.
            const std::string& sheet;
            int32_t column, row;
        };
        const std::string markSheet = kFriendMarkSheet;
        const SpriteStep steps[] = {{true, icon.sheet, icon.column, icon.row},
                                    {firstMark, markSheet, 30, 27},
                                    {secondMark, markSheet, 31, 27}};
        float x = start.x;
        std::vector<Entity*> made{background, button};
        for (const SpriteStep& step : steps) {
            // An unwanted mark takes no room, so the second mark alone stands right after the
            // icon.
            if (!step.wanted)
                continue;
            Entity* sprite = CreateSheetIconEntity(parent, step.sheet, {x, y}, static_cast<uint32_t>(step.column),
                                                   static_cast<uint32_t>(step.row),
                                                   static_cast<uint32_t>(icon.frameSize));
            if (!sprite) {
                // Removes the background, the button and the sprites made so far, so no half-built
                // button remains.
                for (Entity* entity : made)
                    entity->TagForDeletion();
                return nullptr;
            }
            made.push_back(sprite);
            SetScale2DEntity(sprite, GetScale2DEntity(sprite) * scale);
            x += offset;
            // Each sprite pushes the caption right and widens button and background by the same
            // step, so the text keeps its room: three sprites of 38.25 add 114.75.
            Variant* textOffset = text->GetVar("textOffset");
            textOffset->SetVector2(textOffset->GetVector2() + CL_Vec2<float>(offset, 0.0f));
            for (Entity* widened : {button, background})
                SetSize2DEntity(widened, GetSize2DEntity(widened) + CL_Vec2<float>(offset, 0.0f));
        }
    }
    cursor->y += backgroundSize.y;
    DisableAllButtonsEntity(button, true);
    return button;
}

}  // namespace

Entity* AddDialogInnerImageLabelButton(Entity* parent, CL_Vec2<float>* cursor, const std::string& name,
                                       const std::string& caption, const DialogSpriteIcon& icon)
{
    return AddDialogImageLabelButton(parent, cursor, name, caption, icon, false, false);
}

Entity* AddDialogFriendImageLabelButton(Entity* parent, CL_Vec2<float>* cursor, const std::string& name,
                                        const std::string& caption, const DialogSpriteIcon& icon, bool firstMark,
                                        bool secondMark)
{
    return AddDialogImageLabelButton(parent, cursor, name, caption, icon, firstMark, secondMark);
}
