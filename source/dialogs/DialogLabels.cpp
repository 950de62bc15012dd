// Dialog labels; see DialogLabels.h.
#include "source/dialogs/DialogLabels.h"

#include "engine/core/Entity.h"
#include "engine/gui/CountCharactersComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/renderer/TextReplacementDictionary.h"
#include "engine/util/KeyValueText.h"
#include "engine/util/ScreenUtils.h"
#include "source/dialogs/DialogIcons.h"
#include "source/dialogs/DialogText.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Lays out a dialog's text in two families that share the caller's cursor. Labels go through
// LayOutDialogLabel, which only measures, then MakeDialogLabel, which creates the box; the callers
// add icons, shift things sideways and advance the cursor last. Text boxes go through
// MakeDialogTextBox, which differs in font, width limit and spacing. Icons are made before the
// label and scaled after it, so sizes must be read after scaling and positions set after that. If
// a wanted part cannot be made, what exists is tagged for deletion.
constexpr int32_t kNoElementIcon = 4;
constexpr int32_t kFirstElementAchievement = 101;
constexpr float kDisabledLabelAlpha = 0.2f;
// The front icon's scale as a share of the back icon's scale.
constexpr float kFrontIconShare = 0.6f;

void TagAll(std::initializer_list<Entity*> entities)
{
    // Null entries are skipped, so failure paths can pass optional icons without testing them
    // first.
    for (Entity* entity : entities) {
        if (entity)
            entity->TagForDeletion();
    }
}

// The small achievement icon centred on the label's right end, kept inside the area; the label is
// drawn over it. False when it cannot be made.
bool AddElementIcon(Entity* parent, Entity* label, const DialogLabelLayout& layout, const CL_Vec2<float>& area,
                    int32_t elementIcon)
{
    // Reads the label's current place, so the caller must have finished shifting it for an item
    // icon; otherwise this icon would sit at the old right end.
    const CL_Vec2<float> labelPos = GetPos2DEntity(label);
    // The mark-up's number can be any int: the sum is made wide and held to the int's range.
    const auto achievement = static_cast<int32_t>(
        std::min<int64_t>(int64_t{elementIcon} + kFirstElementAchievement, std::numeric_limits<int32_t>::max()));
    Entity* icon = CreateAchievementIcon(achievement, parent,
                                         {labelPos.x + GetSize2DEntity(label).x, layout.position.y});
    // Nothing is cleaned up here; the caller still owns the decision and tags the label and item
    // icon.
    if (!icon)
        return false;
    const CL_Vec2<float> size = FitIconToHeight(icon, layout.font.lineHeight * 0.5f);
    CL_Vec2<float> position = GetPos2DEntity(icon);
    // Moves the icon left by half its width, then back inside the area if needed. A label ending
    // at 200 with an icon 16 wide gives 192; in an area of 195 that would reach 208, so it becomes
    // 179.
    position.x -= size.x * 0.5f;
    if (position.x + size.x > area.x)
        position.x = area.x - size.x;
    SetPos2DEntity(icon, position);
    parent->MoveChildToBack(label);
    return true;
}

}  // namespace

DialogLabelLayout LayOutDialogLabel(const CL_Vec2<float>& anchor, const CL_Vec2<float>& area, bool big,
                                    const std::string& text, uint32_t alignment)
{
    DialogLabelLayout layout;
    // Converted before measuring and kept in the layout, so the box is created with exactly the
    // text it was sized for.
    layout.text = DialogLineBreaks(text);
    // The number is how many lines fill the screen's height, so the smaller one gives the bigger
    // font.
    layout.font = DialogFontForLines(big ? 13.0f : 20.0f);
    const CL_Vec2<float> measured = MeasureDialogText(layout.font, layout.text, area.x);
    layout.position = {alignment == 5 ? area.x * 0.5f : anchor.x + 10.0f, anchor.y};
    const float widest = area.x - layout.font.lineHeight;
    // With an area of 400 and a line of 30 the limit is 370: a text 200 wide gives a box of 210,
    // one 390 wide gives 370. An area narrower than one line gives 0, not a negative width. The
    // height is that of the text wrapped at the full area width.
    layout.boxSize = {std::max(measured.x + 10.0f < widest ? measured.x + 10.0f : widest, 0.0f), measured.y};
    return layout;
}

Entity* MakeDialogLabel(Entity* parent, const DialogLabelLayout& layout, uint32_t alignment)
{
    Entity* label = CreateTextBoxEntity(parent, "label", layout.position, layout.boxSize, layout.text, 1.0f, 0);
    if (!label)
        return nullptr;
    // Replaces the scale of 1.0 used at creation with the one the layout was measured with.
    SetupTextEntity(label, layout.font.id, layout.font.scale);
    SetAlignmentEntity(label, alignment);
    return label;
}

Entity* MakeLabelItemIcon(Entity* parent, int32_t itemID, const CL_Vec2<float>& position)
{
    const ItemInfoManager* items = GetItemInfoManager();
    // Without an item manager the icon is requested with a null item instead of failing here.
    return CreateTileIconEntity(items ? items->GetItem(itemID) : nullptr, parent, position, false);
}

CL_Vec2<float> FitIconToHeight(Entity* icon, float height)
{
    CL_Vec2<float> target{1024.0f, height};
    SetScaleBySizeEntity(icon, &target, true, true);
    // Measured after scaling, because callers place the neighbouring text or icon by this size.
    return GetSize2DEntity(icon);
}

Entity* AddDialogLabel(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, bool big,
                       const std::string& text, uint32_t alignment, int32_t itemID, int32_t elementIcon,
                       const std::string& options)
{
    if (!parent || !cursor)
        return nullptr;
    // Options are pairs split by ';' with ':' between key and value. A missing state reads as an
    // empty string, which leaves the label enabled.
    const bool disabled = GetKeyValueWithDefault(ParseKeyValueText(options, ';', ':'), "state", "") == "disabled";
    const DialogLabelLayout layout = LayOutDialogLabel(*cursor, area, big, text, alignment);
    Entity* icon = nullptr;
    // Only -1 means no icon here; other negative ids still ask for one, unlike in
    // AddDialogDualLayerIconLabel.
    if (itemID != kDialogNoIcon) {
        icon = MakeLabelItemIcon(parent, itemID, layout.position);
        if (!icon)
            return nullptr;
    }
    Entity* label = MakeDialogLabel(parent, layout, alignment);
    if (!label) {
        TagAll({icon});
        return nullptr;
    }
    if (icon) {
        const CL_Vec2<float> iconSize = FitIconToHeight(icon, layout.font.lineHeight);
        // The icon keeps the layout position and the label moves right of it. At x 10, with an
        // icon 24 wide and a mapped gap of 16, the label starts at 50.
        SetPos2DEntity(label, {layout.position.x + iconSize.x + MapXFrom1024(16.0f), layout.position.y});
    }
    if (disabled) {
        SetAlphaEntity(label, kDisabledLabelAlpha);
        if (icon)
            SetAlphaEntity(icon, kDisabledLabelAlpha);
    }
    // Done last because the element icon hangs on the label's final right end. It comes after the
    // dimming and is not dimmed itself. On failure the finished label and item icon go too, and
    // the cursor has not moved yet.
    if (elementIcon != kDialogNoIcon && elementIcon != kNoElementIcon &&
        !AddElementIcon(parent, label, layout, area, elementIcon)) {
        TagAll({icon, label});
        return nullptr;
    }
    cursor->y += GetSize2DEntity(label).y;
    return label;
}

void AddDialogInlineLabel(Entity* parent, CL_Vec2<float>* cursor, CL_Vec2<float>* inlineCursor,
                          const CL_Vec2<float>& area, bool big, const std::string& text, uint32_t alignment,
                          int32_t itemID)
{
    if (!parent || !cursor || !inlineCursor)
        return;
    // Takes the line's height from the main cursor, so the flow follows when other elements have
    // moved that cursor down.
    inlineCursor->y = cursor->y;
    const DialogLabelLayout layout = LayOutDialogLabel(*inlineCursor, area, big, text, alignment);
    Entity* icon = nullptr;
    if (itemID != kDialogNoIcon) {
        icon = MakeLabelItemIcon(parent, itemID, layout.position);
        if (!icon)
            return;
    }
    Entity* label = MakeDialogLabel(parent, layout, alignment);
    if (!label) {
        TagAll({icon});
        return;
    }
    const CL_Vec2<float> labelSize = GetSize2DEntity(label);
    float advance = labelSize.x;
    CL_Vec2<float> iconSize;
    if (icon) {
        iconSize = FitIconToHeight(icon, layout.font.lineHeight);
        // Here the icon follows the text, while AddDialogLabel puts it in front.
        SetPos2DEntity(icon, {layout.position.x + labelSize.x, layout.position.y});
        advance += iconSize.x;
    }
    // The layout's inset of 10 is not part of the advance. From x 0, a label 40 wide covers 10 to
    // 50 and leaves the cursor at 40, so the next label's own inset starts it at 50, right beside
    // the first.
    inlineCursor->x += advance;
    // If it fits, the main cursor stays at the top of this line, so later inline labels join it.
    if (inlineCursor->x <= area.x + cursor->x)
        return;
    // Wraps by moving what was already made. With an area of 400 and the inline cursor at 350, a
    // label of 40 and an icon of 24 reach 414: the label goes to the main cursor's x, the icon 40
    // further, and the inline cursor ends 64 past the start.
    cursor->y += labelSize.y;
    *inlineCursor = *cursor;
    SetPos2DEntity(label, *inlineCursor);
    inlineCursor->x += labelSize.x;
    if (icon) {
        SetPos2DEntity(icon, *inlineCursor);
        inlineCursor->x += iconSize.x;
    }
}

void AddDialogDualLayerIconLabel(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, bool big,
                                 const std::string& text, uint32_t alignment, int32_t backItemID,
                                 int32_t frontItemID, float iconScale, bool iconAfterText)
{
    if (!parent || !cursor)
        return;
    const DialogLabelLayout layout = LayOutDialogLabel(*cursor, area, big, text, alignment);
    Entity* back = nullptr;
    Entity* front = nullptr;
    if (backItemID > 0 && !(back = MakeLabelItemIcon(parent, backItemID, layout.position)))
        return;
    // The back icon may already exist at this point, so it is tagged; TagAll accepts the null when
    // there is none.
    if (frontItemID > 0 && !(front = MakeLabelItemIcon(parent, frontItemID, layout.position))) {
        TagAll({back});
        return;
    }
    Entity* label = MakeDialogLabel(parent, layout, alignment);
    if (!label) {
        TagAll({back, front});
        return;
    }
    // The icon that is fitted to the line and whose height moves the cursor: the back one, or the
    // front one when it stands alone.
    Entity* first = back ? back : front;
    if (!first)
        return;
    const CL_Vec2<float> firstSize = FitIconToHeight(first, layout.font.lineHeight);
    if (!iconAfterText)
        SetPos2DEntity(label, {layout.position.x + firstSize.x + MapXFrom1024(16.0f), layout.position.y});
    const CL_Vec2<float> afterText{layout.position.x + GetSize2DEntity(label).x + 10.0f, layout.position.y};
    if (back) {
        const CL_Vec2<float> scale = GetScale2DEntity(back) * iconScale;
        SetScale2DEntity(back, scale);
        if (iconAfterText)
            SetPos2DEntity(back, afterText);
        if (front) {
            // The front icon was not fitted to the line itself; it takes its scale from the back
            // icon, which makes it 0.6 of the back's size when both images are equally large.
            SetScale2DEntity(front, scale * kFrontIconShare);
            const CL_Vec2<float> backSize = GetSize2DEntity(back);
            const CL_Vec2<float> frontSize = GetSize2DEntity(front);
            // Needs the back icon's final scale and position, so it comes after both. A back icon
            // of 40 and a front one of 24 put the front 8 in from the back's corner.
            SetPos2DEntity(front, GetPos2DEntity(back) + (backSize - frontSize) * 0.5f);
        }
    } else {
        // A front icon without a back one was already fitted as `first`, so only iconScale is left
        // to apply, and the share of 0.6 is not used.
        SetScale2DEntity(front, GetScale2DEntity(front) * iconScale);
        if (iconAfterText)
            SetPos2DEntity(front, afterText);
    }
    cursor->y += GetSize2DEntity(first).y;
}

Entity* AddDialogLabelWithCounter(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, bool big,
                                  const std::string& text, uint32_t alignment, const std::string& inputName)
{
    // This call moves the cursor, so if the counter cannot be added below, the label goes but the
    // cursor stays lowered.
    Entity* label = AddDialogLabel(parent, cursor, area, big, text, alignment, kDialogNoIcon, kDialogNoIcon, "");
    if (!label)
        return nullptr;
    CountCharactersComponent* counter = label->AddComponent(MakeCountCharactersComponent());
    if (!counter) {
        label->TagForDeletion();
        return nullptr;
    }
    // Must match the name AddDialogTextBoxInput gives its entity. One-line inputs have the prefix
    // "input_string|" and are not reached by this counter.
    counter->GetVar("inputName")->SetString("multi_input_string|" + inputName);
    return label;
}

namespace {

// The text box "textbox" 10 right of the cursor, after the cursor moved down 5, in a font of
// `lines` per screen height; `forced` takes font 0 at 1.5 times the scale. The cursor moves below it.
Entity* MakeDialogTextBox(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& text,
                          uint32_t alignment, float lines, bool forced)
{
    if (!cursor)
        return nullptr;
    // Copied before the cursor moves, so the gap of 5 ends up below the box: from y 100, a box 30
    // high sits at 100 and the cursor ends at 135.
    const CL_Vec2<float> position{cursor->x + 10.0f, cursor->y};
    cursor->y += 5.0f;
    DialogFont font = DialogFontForLines(lines);
    // The font has to be final before the text is measured, or the box would be sized for smaller
    // letters than it shows.
    if (forced) {
        font.scale *= 1.5f;
        font.id = 0;
    }
    const std::string shown = DialogLineBreaks(text);
    const CL_Vec2<float> measured = MeasureDialogText(font, shown, area.x);
    // The limit is the full area width, without the line's margin that labels keep: with an area
    // of 400, a text 395 wide gives 400.
    const CL_Vec2<float> size{std::min(measured.x + 10.0f, area.x), measured.y};
    Entity* box = CreateTextBoxEntity(parent, "textbox", position, size, shown, font.scale, alignment);
    if (!box)
        return nullptr;
    SetupTextEntity(box, font.id, font.scale);
    cursor->y += GetSize2DEntity(box).y;
    return box;
}

// Every emoticon alias is shown as its emoticon, whether or not the player may use it, then the
// text as written.
Entity* MakeForcedSmallText(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& text,
                            uint32_t alignment)
{
    // The replaced text and the original are joined into one string, so they are measured and
    // wrapped together.
    const std::string shown = ApplyTextReplacements(GetTextReplacementDictionary(), text, false) + " " + text;
    return MakeDialogTextBox(parent, cursor, area, shown, alignment, 27.0f, true);
}

}  // namespace

Entity* AddDialogTextBox(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& text,
                         uint32_t alignment)
{
    return MakeDialogTextBox(parent, cursor, area, text, alignment, 20.0f, false);
}

Entity* AddDialogSmallText(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& text,
                           uint32_t alignment)
{
    return MakeDialogTextBox(parent, cursor, area, text, alignment, 27.0f, false);
}

void AddDialogForcedSmallText(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area,
                              const std::string& text, uint32_t alignment)
{
    MakeForcedSmallText(parent, cursor, area, text, alignment);
}

void AddDialogForcedSmallTextAlpha(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area,
                                   const std::string& text, uint32_t alignment, float alpha)
{
    // Out-of-range values are held to the nearest end: 1.5 gives 1 and -0.2 gives 0. If no box was
    // made there is nothing to fade.
    if (Entity* box = MakeForcedSmallText(parent, cursor, area, text, alignment))
        box->GetVar("alpha")->SetFloat(std::clamp(alpha, 0.0f, 1.0f));
}
