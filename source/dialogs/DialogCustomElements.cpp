// The freely placed elements of a dialog; see DialogCustomElements.h.
#include "source/dialogs/DialogCustomElements.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/ServerLogLimiter.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/LabelBuilder.h"
#include "engine/gui/TextBoxBuilder.h"
#include "engine/gui/Button2DComponent.h"
#include "engine/gui/TouchHandlerComponent.h"
#include "engine/renderer/HXFont.h"
#include "engine/util/MathUtils.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/dialogs/DialogButtonHandler.h"
#include "source/dialogs/DialogButtonSwitching.h"
#include "source/dialogs/DialogIcons.h"
#include "source/dialogs/DialogImages.h"
#include "source/dialogs/DialogLabels.h"
#include "source/dialogs/DialogMarkupParser.h"
#include "source/dialogs/DialogOptions.h"
#include "source/dialogs/DialogRows.h"
#include "source/dialogs/DialogText.h"
#include "source/dialogs/GenericDialog.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace {

// Makes the dialog elements whose place, size and look come from an option text instead of a fixed
// row layout. Each Add function parses its options, derives a position from the cursor or from
// another element, creates the entity and then adjusts it. The order of the adjustments matters,
// because later ones read the size that earlier ones set. The cursor is the state the calls share:
// breaks, margins and spacers do nothing but move it, and labels leave it alone. Tab strips are
// the exception, hanging beside the dialog instead of inside its list.
constexpr uint32_t kCustomTabsColor = 0x9F7D2700;
constexpr float kCustomDisabledAlpha = 0.2f;
constexpr int32_t kCustomNoIcon = -1;
// Team icons count downwards from here, so -10 is team icon 0 and -12 is team icon 2. The ids from
// -9 to -2 are neither "no icon" nor a team and take the item path.
constexpr int32_t kCustomFirstTeamIconID = -10;

// An image button cut into frames of "image_size" (or "image_size_x" and "image_size_y", 64 each);
// frame sizes below 1 are refused rather than divided by.
Entity* CreateCustomImageButton(const DialogOptions& options, Entity* parent, const std::string& name,
                                const CL_Vec2<float>& position)
{
    const std::string file = options.Text("image");
    // No image is a normal case: a button may have just an icon, and the caller goes on to look
    // for one.
    if (file.empty())
        return nullptr;
    CL_Vec2<int> frameSize{options.Integer("image_size_x", 64), options.Integer("image_size_y", 64)};
    // "image_size" wins over the two single sizes, which serve as its fallback.
    if (options.Has("image_size"))
        frameSize = options.IntegerPair("image_size", frameSize);
    if (frameSize.x < 1 || frameSize.y < 1) {
        LogMessage("Custom dialog image %s: refusing the frame size %d,%d", file.c_str(), frameSize.x, frameSize.y);
        return nullptr;
    }
    Entity* image = CreateOverlayButtonEntity(parent, name, "", position.x, position.y);
    if (!ShowDialogPicture(image, file))
        return nullptr;
    EntityComponent* overlay = image->GetComponentByName("OverlayRender");
    VariantList size = VariantListFromTwo(VariantFromUint32(static_cast<uint32_t>(frameSize.x)),
                                          VariantFromUint32(static_cast<uint32_t>(frameSize.y)));
    // Cuts the picture into frames of this size; the frame picked below is counted in such frames,
    // not in pixels.
    overlay->GetFunction("SetupAnimBySize")->Call(&size);
    const CL_Vec2<int> frame = options.IntegerPair("frame", {0, 0});
    // Negative frame numbers become 0 first, since the cast would turn -1 into 4294967295.
    overlay->GetVar("frameX")->SetUint32(static_cast<uint32_t>(std::max(frame.x, 0)));
    overlay->GetVar("frameY")->SetUint32(static_cast<uint32_t>(std::max(frame.y, 0)));
    return image;
}

// The element of an "icon" option: a team icon for -10 and below, nothing for -1, else the item's
// icon, framed in a dialog colour that "border" names or boxed when it is "frame". A named icon can
// be pressed. It is scaled to the height of the dialog's icon buttons.
Entity* CreateCustomIcon(const DialogOptions& options, Entity* parent, const std::string& name,
                         const CL_Vec2<float>& position)
{
    // An "icon" option without a usable number should not be confused with -1: the fallback is 0,
    // which is looked up as an item.
    const int32_t iconID = options.Integer("icon", 0);
    if (iconID == kCustomNoIcon)
        return nullptr;
    Entity* icon = nullptr;
    if (iconID <= kCustomFirstTeamIconID) {
        // Made wide: the negation of the int's lowest value does not fit an int; the index does.
        icon = CreateTeamIconEntity(static_cast<int32_t>(-int64_t{iconID} + kCustomFirstTeamIconID), parent, position);
    } else {
        const ItemInfoManager* items = GetItemInfoManager();
        const ItemInfo* item = items ? items->GetItem(iconID) : nullptr;
        const std::string border = options.Text("border");
        // A negative index means that "border" names no dialog colour; it then matters only
        // whether the text is "frame".
        const int colour = DialogColorIndex(border);
        icon = colour >= 0 ? CreateFramedTileIconEntity(item, parent, position, colour)
                           : CreateTileIconEntity(item, parent, position, border == "frame");
    }
    if (!icon)
        return nullptr;
    // An icon without a name gets no touch or button component and so stays a mere picture.
    if (!name.empty()) {
        icon->AddComponent(MakeTouchHandlerComponent());
        icon->AddComponent(MakeButton2DComponent());
        icon->SetName(name);
    }
    FitIconToHeight(icon, DialogPreIconSide());
    return icon;
}

// A custom image that cannot be pressed.
Entity* CreateCustomImageEntity(Entity* parent, const DialogOptions& options, const CL_Vec2<float>& position)
{
    Entity* image = CreateCustomImageButton(options, parent, "custom_image", position);
    if (!image)
        return nullptr;
    // The image came from the button maker and could be pressed. Keeping it off also holds when
    // the dialog later switches its buttons on.
    KeepButtonsOff(image);
    return image;
}

// Scales the element evenly so that its width becomes "width" times the area's width, at most
// "max_width". With an area of 800, a width of 0.5 and an element 200 wide the target is 400 and
// the scale 2; a max_width of 300 lowers the scale to 1.5. The height follows by the same factor.
void ApplyCustomWidth(Entity* element, const CL_Vec2<float>& area, const DialogOptions& options)
{
    const float fraction = options.Decimal("width", 1.0f);
    const float width = GetSize2DEntity(element).x;
    // Written as negated comparisons so that a NaN is turned away too; a zero width would
    // otherwise be divided by.
    if (!(fraction > 0.0f) || !(width > 0.0f))
        return;
    float target = fraction * area.x;
    if (options.Has("max_width") && options.Decimal("max_width", 0.0f) <= target)
        target = options.Decimal("max_width", 0.0f);
    const float scale = target / width;
    element->GetVar("scale2d")->SetVector2({scale, scale});
}

// The "color" option "r,g,b,a" as the engine's packed colour, with "alpha" = a / 255; fewer parts
// change nothing.
void ApplyCustomColor(Entity* element, const DialogOptions& options)
{
    std::array<int32_t, 4> parts{};
    if (!options.Color("color", &parts))
        return;
    // Each part keeps its low 8 bits, so 256 wraps to 0 and -1 to 255 and no part can spill into
    // its neighbour's byte.
    const uint32_t r = static_cast<uint32_t>(parts[0] & 0xFF);
    const uint32_t g = static_cast<uint32_t>(parts[1] & 0xFF);
    const uint32_t b = static_cast<uint32_t>(parts[2] & 0xFF);
    const uint32_t a = static_cast<uint32_t>(parts[3] & 0xFF);
    // Alpha is the lowest byte, then red, green and blue: "255,0,0,128" gives 65280 + 128 = 65408,
    // and "alpha" becomes about 0.502.
    element->GetVar("color")->SetUint32(r * 256 + g * 65536 + b * 16777216 + a);
    element->GetVar("alpha")->SetFloat(static_cast<float>(a) / 255.0f);
}

// The item's icon at the text box's place, as high as a line of the box's text and as faded as the
// box; the text moves right of it.
void PutItemIconBeforeTextbox(Entity* box, int32_t itemID, const CL_Vec2<float>& place)
{
    const ItemInfoManager* items = GetItemInfoManager();
    // The icon becomes a sibling of the box, not its child, so moving the box below does not carry
    // the icon along.
    Entity* icon = CreateTileIconEntity(items ? items->GetItem(itemID) : nullptr, box->GetParent(), place, false);
    if (!icon)
        return;
    EntityComponent* text = box->GetComponentByName("TextBoxRender");
    BaseApp* app = GetBaseApp();
    // Without a text component or an app there is no line height to measure, and the icon keeps
    // the size it was made with.
    if (text && app) {
        const uint32_t font = text->GetVar("font")->GetUint32();
        FitIconToHeight(icon, app->GetFont(static_cast<int>(font))->GetLineHeight(text->GetVar("fontScale")->GetFloat()));
    }
    // Copies the fade the box has at this moment, so the box's disabled state must be set before
    // this function runs.
    icon->GetVar("alpha")->SetFloat(box->GetVarWithDefault("alpha", VariantFromFloat(1.0f))->GetFloat());
    // Uses the icon's width after it was fitted to the line, so this has to follow the scaling.
    SetPos2DEntity(box, {place.x + GetSize2DEntity(icon).x + MapXFrom1024(16.0f), GetPos2DEntity(box).y});
}

}  // namespace

// Position first, then the element, its size, the shifts that depend on that size, its look, its
// handler and last the flow. Null means that no element came of the options, and the cursor has
// not moved by then.
Entity* AddCustomButton(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& name,
                        const std::string& optionText)
{
    if (!parent || !cursor)
        return nullptr;
    const DialogOptions options("add_custom_button", 2, optionText);
    CL_Vec2<float> position = *cursor;
    // The entity placed against, found among the whole dialog's elements (the list when unnamed);
    // also the height a list item is centred in (none found: no move).
    Entity* list = DialogListFor(parent);
    Entity* anchor = list;
    if (options.Has("top") || options.Has("left")) {
        const std::string anchorName = options.Text("anchor");
        // A named anchor that is not found leaves the position at the cursor.
        anchor = anchorName.empty() ? list : list->GetEntityByName(anchorName);
        if (anchor) {
            const CL_Vec2<float> at = GetPos2DEntity(anchor);
            const CL_Vec2<float> size = GetSize2DEntity(anchor);
            // Fractions of the anchor's size from its position: an anchor at 100,50 sized 200 by
            // 80 with left 0.5 and top 1 gives 200,130.
            position = {at.x + options.Decimal("left", 0.0f) * size.x,
                        at.y + options.Decimal("top", 0.0f) * size.y};
        }
    }
    const CL_Vec2<float> margin = options.DecimalPair("margin", {0.0f, 0.0f});
    // Margins are written for a 1024 by 768 screen and mapped to the real one. They apply on top
    // of the cursor or the anchored position alike.
    position += CL_Vec2<float>(MapXFrom1024(margin.x), MapYFrom768(margin.y));
    // With both an image and an icon the icon is the element; the image stays as it was made.
    Entity* element = CreateCustomImageButton(options, parent, name, position);
    if (options.Has("icon"))
        element = CreateCustomIcon(options, parent, name, position);
    if (!element)
        return nullptr;
    // Without the option the element keeps its own size, unlike a custom image, which then fills
    // the area's width.
    if (options.Has("width"))
        ApplyCustomWidth(element, area, options);
    if (options.Text("preset") == "listitem") {
        SetAlignmentEntity(element, 1);
        const float width = GetSize2DEntity(element).x;
        const float left = options.Decimal("left", 0.0f);
        const float anchorHeight = anchor ? GetSize2DEntity(anchor).y : 0.0f;
        // The sideways shift runs from half the width to the right at left 0 to half the width to
        // the left at left 1, so both ends move inwards. For a width of 40 that is +20 at 0,
        // nothing at 0.5 and -20 at 1.
        SetPos2DEntity(element, GetPos2DEntity(element) +
                                    CL_Vec2<float>(Lerp(width * 0.5f, -width * 0.5f, left), anchorHeight * 0.5f));
    }
    if (options.Has("margin_rself")) {
        // Fractions of the element's own size, read after any scaling: -0.5 on an element 40 wide
        // moves it 20 to the left.
        const CL_Vec2<float> shift = options.DecimalPair("margin_rself", {0.0f, 0.0f});
        const CL_Vec2<float> size = GetSize2DEntity(element);
        SetPos2DEntity(element, GetPos2DEntity(element) + CL_Vec2<float>(shift.x * size.x, shift.y * size.y));
    }
    if (options.Text("state") == "disabled")
        KeepButtonsOff(element);
    // The colour also sets "alpha", so "opacity" has to come after it to win when both are given.
    ApplyCustomColor(element, options);
    if (options.Has("opacity"))
        element->GetVar("alpha")->SetFloat(options.Decimal("opacity", 0.0f));
    // Without the option a press answers the dialog. A value other than "dialog" or "store"
    // connects no handler here.
    const std::string action = options.Text("action", "dialog");
    if (action == "dialog") {
        element->GetVar(kDialogAnswerActionVar)->SetUint32(1);
        element->GetFunction("OnButtonSelected")->sig_function.connect(1, &CustomDialogButtonHandler);
    } else if (action == "store") {
        element->GetVar("urlPrompt")->SetString(options.Text("url"));
        element->GetFunction("OnButtonSelected")->sig_function.connect(1, &CustomStoreButtonHandler);
    }
    // Comes last because the size and position it works from must be final.
    FlowCustomElement(element, cursor, parent, area, options.Text("display"));
    return element;
}

void AddCustomImage(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& optionText)
{
    if (!parent || !cursor)
        return;
    const DialogOptions options("add_custom_image", 1, optionText);
    Entity* image = CreateCustomImageEntity(parent, options, *cursor);
    if (!image)
        return;
    // Called without asking for "width": when it is missing the fraction is 1 and the image is
    // stretched or shrunk to the whole area's width.
    ApplyCustomWidth(image, area, options);
    // Only "block" moves the cursor, by the scaled height. With another value the next element
    // starts at the same place, which lets it lie over the image.
    if (options.Text("display") == "block")
        cursor->y += GetSize2DEntity(image).y;
}

// Places a text on an element made earlier, named by "target", and needs no cursor. The target
// must already exist when this line is handled, otherwise no label is made.
Entity* AddCustomLabel(Entity* parent, const std::string& text, const std::string& optionText)
{
    if (!parent)
        return nullptr;
    const DialogOptions options("add_custom_label", 2, optionText);
    Entity* target = DialogListFor(parent)->GetEntityByName(options.Text("target"));
    if (!target)
        return nullptr;
    CL_Vec2<float> point = GetPos2DEntity(target);
    if (options.Has("top") || options.Has("left")) {
        const CL_Vec2<float> size = GetSize2DEntity(target);
        // With neither option the label sits at the target's own position; left 0.5 and top 0.5
        // put it half the target's width and height further.
        point += CL_Vec2<float>(options.Decimal("left", 0.0f) * size.x, options.Decimal("top", 0.0f) * size.y);
    }
    const std::string shown = DialogLineBreaks(text);
    LabelBuilder builder;
    builder.Create(parent, "label", point, shown);
    Entity* label = builder.GetEntity();
    if (!label)
        return nullptr;
    builder.SetFontSize(options.Text("size", "small"));
    builder.SetColorFromString(options.ColorText("color"));
    if (options.Text("state") == "disabled")
        label->GetVar("alpha")->SetFloat(kCustomDisabledAlpha);
    SetAlignmentEntity(label, 1);
    return label;
}

Entity* AddCustomTextbox(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& text,
                         const std::string& optionText)
{
    if (!parent || !cursor)
        return nullptr;
    const DialogOptions options("add_custom_textbox", 2, optionText);
    // Kept before the cursor moves, as the box and its icon both start at the old cursor. The 5
    // added next is space below the box: from y 100 a box 40 high leaves the cursor at 145.
    const CL_Vec2<float> place = *cursor;
    cursor->y += 5.0f;
    const std::string shown = DialogLineBreaks(text);
    TextBoxBuilder builder;
    builder.Create(parent, "textbox", place, area, shown, 1.0f, options.Text("alignment") == "center" ? 5u : 0u);
    Entity* box = builder.GetEntity();
    if (!box)
        return nullptr;
    builder.SetFontSize(options.Text("size", "medium"));
    builder.SetColorFromString(options.ColorText("color"));
    // Read after the font size is set, since that decides how high the wrapped text gets.
    cursor->y += GetSize2DEntity(box).y;
    if (options.Text("state") == "disabled")
        box->GetVar("alpha")->SetFloat(kCustomDisabledAlpha);
    const int32_t itemID = options.Integer("icon", 0);
    // Only positive item ids count here; the negative team icons of custom buttons are not
    // available to a text box.
    if (itemID > 0)
        PutItemIconBeforeTextbox(box, itemID, place);
    return box;
}

void AddCustomBreak(Entity* parent, CL_Vec2<float>* cursor)
{
    // A null cursor gives a null element, so one test covers both.
    Entity* last = cursor ? LastDialogElement(DialogListFor(parent)) : nullptr;
    if (!last)
        return;
    const float bottom = GetPos2DEntity(last).y + GetSize2DEntity(last).y;
    // The break only ever moves down. With the last element at y 200 and 50 high, a cursor at 200
    // goes to 250 and back to the start column; one already at 250 or lower keeps its column too.
    if (cursor->y < bottom)
        *cursor = {GetDialogLayoutState().customStartX, bottom};
}

// Moves the cursor by a distance given for a 1024 by 768 screen; negative values move it back.
void AddCustomMargin(CL_Vec2<float>* cursor, const std::string& optionText)
{
    if (!cursor)
        return;
    const DialogOptions options("add_custom_margin", 1, optionText);
    *cursor += CL_Vec2<float>(MapXFrom1024(options.Decimal("x", 0.0f)),
                              MapYFrom768(options.Decimal("y", 0.0f)));
}

// Like a margin, but in fractions of the usable area: x 0.5 in an area 800 wide moves the cursor
// 400 to the right.
void AddCustomSpacer(const CL_Vec2<float>& area, CL_Vec2<float>* cursor, const std::string& optionText)
{
    if (!cursor)
        return;
    const DialogOptions options("add_custom_spacer", 1, optionText);
    *cursor += CL_Vec2<float>(options.Decimal("x", 0.0f) * area.x, options.Decimal("y", 0.0f) * area.y);
}

Entity* StartCustomTabs(Entity* target)
{
    Entity* root = GetEntityRoot();
    Entity* dialog = root ? root->GetEntityByName("GenericDialog") : nullptr;
    // The strip needs the dialog's parent to hang from, so a dialog that is not attached gets
    // none.
    if (!dialog || !dialog->GetParent())
        return nullptr;
    // The strips hang beside the dialog, under the interface's root: each dialog may add only a
    // few there.
    const std::vector<Entity*>& beside = dialog->GetParent()->GetChildren();
    // Strips already tagged for deletion may still be among the children; they are left out so
    // that a closing dialog's strips do not use up the new one's share.
    const auto strips = std::count_if(beside.begin(), beside.end(), [](Entity* child) {
        return !child->IsTaggedForDeletion() && child->GetName() == "DialogTabs";
    });
    if (static_cast<size_t>(strips) >= kMaxDialogTabStrips) {
        // Static, so the limiter's count carries over between calls and repeated refusals cannot
        // flood the log.
        static ServerLogLimiter limiter("Dialog tab strip refused");
        if (limiter.Allow(std::string_view("start_custom_tabs"), GetTick(TIMER_SYSTEM)))
            LogMessage("Dialog mark-up: a tab strip beyond %zu in one dialog refused", kMaxDialogTabStrips);
        return nullptr;
    }
    // As wide as the dialog's list; without a target the strip starts with no width.
    const float width = target ? GetSize2DEntity(DialogListFor(target)).x : 0.0f;
    Entity* tabs = CreateRectEntity(dialog->GetParent(), CL_Vec2<float>(), CL_Vec2<float>(width, 0.0f), kCustomTabsColor, 0);
    if (!tabs)
        return nullptr;
    // The count above finds strips by this name, so a strip without it would escape the limit.
    tabs->SetName("DialogTabs");
    PositionDialogTabs(tabs);
    return tabs;
}
