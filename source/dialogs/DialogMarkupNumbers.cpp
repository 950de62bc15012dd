// The dialog mark-up's numbers; see DialogMarkupNumbers.h.
#include "source/dialogs/DialogMarkupNumbers.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/ServerLogLimiter.h"
#include "engine/util/TextUtils.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr DialogMarkupNumber Integer(std::string_view command, uint8_t field, std::string_view key = {},
                                     uint8_t part = 0)
{
    return {{command, field, key, part}, DialogNumberKind::kInteger};
}

constexpr DialogMarkupNumber Decimal(std::string_view command, uint8_t field, std::string_view key = {},
                                     uint8_t part = 0)
{
    return {{command, field, key, part}, DialogNumberKind::kDecimal};
}

// The largest magnitude a decimal of the mark-up keeps: no dialog places, sizes or scales anything a
// hundred thousand times (pixels of the 1,024-wide layout, fractions of its area, a picture's scale),
// and the products the layout makes of such numbers stay far inside the float's range.
constexpr float kMaxDialogDecimal = 100000.0f;

constexpr std::string_view kCustomButton = "add_custom_button";
constexpr std::string_view kCustomImage = "add_custom_image";
constexpr std::string_view kIconList = "add_label_with_icon_button_list";

// By element kind: pictures and their cells, icons and item ids, sizes and places, counts, values
// and lengths, colours.
constexpr DialogMarkupNumber kDialogNumbers[] = {
    // A picture: its place as fractions of the area and its scale.
    Decimal("add_image", 2), Decimal("add_image", 3), Decimal("add_image", 4),
    // Labels with an icon: the icon's item (and the second layer's), the layers' scale and flag.
    Integer("add_label_with_icon", 4), Integer("add_inline_label", 4), Integer("add_label_with_icon_button", 4),
    Integer("add_label_with_ele_icon", 4), Integer("add_label_with_ele_icon", 5),
    Integer("add_dual_layer_icon_label", 4), Integer("add_dual_layer_icon_label", 5),
    Decimal("add_dual_layer_icon_label", 6), Decimal("add_dual_layer_icon_label", 7),
    // The seed colour icons' item.
    Integer("add_seed_color_icons", 1),
    // Achievements: the icon, and a custom one's sheet cell.
    Integer("add_achieve", 4), Integer("add_achieve_button", 4), Integer("add_achieve_custom", 4),
    Integer("add_achieve_custom", 6), Integer("add_achieve_custom", 7), Integer("add_achieve_custom_btn", 4),
    Integer("add_achieve_custom_btn", 6), Integer("add_achieve_custom_btn", 7),
    // Player and fish panels: the item or level, and two values.
    Integer("add_player_info", 2), Integer("add_player_info", 3), Integer("add_player_info", 4),
    Integer("add_player_info_small", 2), Integer("add_player_info_small", 3), Integer("add_player_info_small", 4),
    Integer("add_fish_info", 2), Integer("add_fish_info", 3), Integer("add_fish_info", 4),
    // Progress bars: value and maximum; a textured bar's cell, value, maximum, size, offsets and frame.
    Integer("add_progress_bar", 4), Integer("add_progress_bar", 5), Integer("add_textured_progress_bar", 2),
    Integer("add_textured_progress_bar", 3), Integer("add_textured_progress_bar", 5),
    Integer("add_textured_progress_bar", 6), Decimal("add_textured_progress_bar", 8),
    Decimal("add_textured_progress_bar", 9), Decimal("add_textured_progress_bar", 10),
    Integer("add_textured_progress_bar", 11), Integer("add_textured_progress_bar", 12),
    Decimal("add_textured_progress_bar", 13),
    // A faded small text's alpha.
    Decimal("add_smalltext_forced_alpha", 2),
    // Buttons with a sprite icon: its scale (inner), cell and frame size.
    Decimal("add_inner_image_label_button", 4), Integer("add_inner_image_label_button", 5),
    Integer("add_inner_image_label_button", 6), Integer("add_inner_image_label_button", 7),
    Integer("add_friend_image_label_button", 5), Integer("add_friend_image_label_button", 6),
    Integer("add_friend_image_label_button", 7),
    // An image button: its offset, the frame grid and the frame size.
    Decimal("add_image_button", 6), Integer("add_image_button", 4, "flag_frames", 0),
    Integer("add_image_button", 4, "flag_frames", 1), Integer("add_image_button", 4, "flag_frames", 2),
    Integer("add_image_button", 4, "flag_frames", 3), Integer("add_image_button", 5, "flag_surfsize", 0),
    Integer("add_image_button", 5, "flag_surfsize", 1),
    // Icon buttons: the icon's item and the count in its corner.
    Integer("add_checkicon", 4), Integer("add_checkicon", 5), Integer("add_button_with_icon", 4),
    Integer("add_button_with_icon", 5),
    // Text inputs: the longest text, and a box's lines.
    Integer("add_text_input", 4), Integer("add_text_input_password", 4), Integer("add_text_box_input", 4),
    Integer("add_text_box_input", 5),
    // The check icons a dialog asks at most and at least, and the icons' advance.
    Integer("max_checks", 1), Integer("min_checks", 1), Decimal("set_labelXMult", 1),
    // The custom elements' layout: spacing, start column, margins and spacers.
    Decimal("set_custom_spacing", 1, "x"), Decimal("set_custom_spacing", 1, "y"), Decimal("set_custom_start", 1, "x"),
    Decimal("add_custom_margin", 1, "x"), Decimal("add_custom_margin", 1, "y"), Decimal("add_custom_spacer", 1, "x"),
    Decimal("add_custom_spacer", 1, "y"),
    // A custom button: its picture's frames, its icon, width, place, margins, colour and opacity.
    Integer(kCustomButton, 2, "image_size_x"), Integer(kCustomButton, 2, "image_size_y"),
    Integer(kCustomButton, 2, "image_size", 0), Integer(kCustomButton, 2, "image_size", 1),
    Integer(kCustomButton, 2, "frame", 0), Integer(kCustomButton, 2, "frame", 1), Integer(kCustomButton, 2, "icon"),
    Decimal(kCustomButton, 2, "width"), Decimal(kCustomButton, 2, "max_width"), Decimal(kCustomButton, 2, "left"),
    Decimal(kCustomButton, 2, "top"), Decimal(kCustomButton, 2, "margin", 0), Decimal(kCustomButton, 2, "margin", 1),
    Decimal(kCustomButton, 2, "margin_rself", 0), Decimal(kCustomButton, 2, "margin_rself", 1),
    Integer(kCustomButton, 2, "color", 0), Integer(kCustomButton, 2, "color", 1), Integer(kCustomButton, 2, "color", 2),
    Integer(kCustomButton, 2, "color", 3), Decimal(kCustomButton, 2, "opacity"),
    // A custom image: its frames and width.
    Integer(kCustomImage, 1, "image_size_x"), Integer(kCustomImage, 1, "image_size_y"),
    Integer(kCustomImage, 1, "image_size", 0), Integer(kCustomImage, 1, "image_size", 1),
    Integer(kCustomImage, 1, "frame", 0), Integer(kCustomImage, 1, "frame", 1), Decimal(kCustomImage, 1, "width"),
    Decimal(kCustomImage, 1, "max_width"),
    // A custom label's place and colour, a custom text box's icon and colour.
    Decimal("add_custom_label", 2, "left"), Decimal("add_custom_label", 2, "top"),
    Integer("add_custom_label", 2, "color", 0), Integer("add_custom_label", 2, "color", 1),
    Integer("add_custom_label", 2, "color", 2), Integer("add_custom_label", 2, "color", 3),
    Integer("add_custom_textbox", 2, "icon"), Integer("add_custom_textbox", 2, "color", 0),
    Integer("add_custom_textbox", 2, "color", 1), Integer("add_custom_textbox", 2, "color", 2),
    Integer("add_custom_textbox", 2, "color", 3),
    // A list's entries by their format: items and icons, a vending machine's tile, price, gems and
    // quantity.
    Integer(kIconList, 6, "itemID_itemAmount", 0), Integer(kIconList, 6, "itemID_itemAmount_worldObj", 0),
    Integer(kIconList, 6, "itemIDseed2tree_itemAmount", 0), Integer(kIconList, 6, "itemID_iconID", 0),
    Integer(kIconList, 6, "itemID_iconID", 1), Integer(kIconList, 6, "itemID_transID", 0),
    Integer(kIconList, 6, "itemID_transID", 1), Integer(kIconList, 6, "mapIndex_vendPrice_wl_count", 0),
    Integer(kIconList, 6, "mapIndex_vendPrice_wl_count", 1), Integer(kIconList, 6, "mapIndex_vendPrice_wl_count", 2),
    Integer(kIconList, 6, "mapIndex_vendPrice_wl_count", 3),
};

void VisitRead(const DialogNumberPlace& place, DialogNumberKind kind)
{
    if (DialogNumberVisitor* visitor = ScopedDialogNumberVisitor::Current())
        visitor->Visit(place, kind);
}

}  // namespace

std::span<const DialogMarkupNumber> GetDialogMarkupNumbers() { return kDialogNumbers; }

const DialogMarkupNumber* FindDialogMarkupNumber(const DialogNumberPlace& place)
{
    const auto found = std::find_if(std::begin(kDialogNumbers), std::end(kDialogNumbers),
                                    [&](const DialogMarkupNumber& row) { return row.place == place; });
    return found != std::end(kDialogNumbers) ? &*found : nullptr;
}

int32_t ReadDialogInteger(const DialogNumberPlace& place, const std::string& text)
{
    VisitRead(place, DialogNumberKind::kInteger);
    return StringToInt(text);
}

float ReadDialogDecimal(const DialogNumberPlace& place, const std::string& text, float fallback)
{
    VisitRead(place, DialogNumberKind::kDecimal);
    const float value = StringToFloat(text);
    if (!std::isfinite(value))
        return fallback;
    if (std::fabs(value) <= kMaxDialogDecimal)
        return value;
    static ServerLogLimiter limiter("Dialog number held");
    if (limiter.Allow(place.command, GetTick(TIMER_SYSTEM)))
        LogMessage("Dialog mark-up: %s's field %d of %g held at %g", std::string(place.command).c_str(), place.field,
                   static_cast<double>(value), static_cast<double>(kMaxDialogDecimal));
    return std::copysign(kMaxDialogDecimal, value);
}
