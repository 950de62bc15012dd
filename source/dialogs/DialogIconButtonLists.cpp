// Labels with an icon button and their lists; see DialogIconButtonLists.h.
#include "source/dialogs/DialogIconButtonLists.h"

#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/util/TextUtils.h"
#include "engine/gui/Button2DComponent.h"
#include "engine/gui/TouchHandlerComponent.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/dialogs/DialogButtonHandler.h"
#include "source/dialogs/DialogIconButtons.h"
#include "source/dialogs/DialogLabels.h"
#include "source/dialogs/DialogMarkupNumbers.h"
#include "source/dialogs/DialogMarkupParser.h"
#include "source/dialogs/DialogRows.h"
#include "source/dialogs/DialogTextButton.h"
#include "source/items/ItemInfo.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemNames.h"
#include "source/items/ItemsAccess.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/Tile.h"
#include "source/world/World.h"
#include "source/world/WorldTileMap.h"

#include <algorithm>
#include <string_view>

namespace {

// Turns the comma-separated entries of one mark-up line into rows of an item icon and a text,
// stacked by moving the caller's cursor down. The list function picks a format by name, cuts the
// entries into groups of that format's size, has each group made into an icon, a key and a text,
// and passes these to the single-row function. Transmute pairs take their own path, with a text
// box, two framed icons and an optional button. The height of the last label made is kept in a
// file-wide variable, which vending rows read right after their label is built.
constexpr size_t kDialogRowTextLimit = 1023;
constexpr int32_t kSeedItemType = 19;

// The extra type of a vending machine, whose sale item is kept in its first word.
constexpr uint8_t kDialogVendingExtra = 24;
// The row icon of a vending machine that sells nothing.
constexpr int32_t kDialogOutOfOrderIcon = 9296;

// What one group of an entry list gives: the row's text (before its colours), the icon's item and
// the button's key.
struct DialogListRow {
    int32_t iconItemId = -1;
    // The list puts its prefix before this to name the row's button, so it keeps the entry's text
    // as written.
    std::string key;
    std::string text;
};

// One entry takes groupSize consecutive texts, and the row makers index the group up to that size
// without checking it again.
struct DialogListFormat {
    const char* name;
    size_t groupSize;
};

// The command whose lines list entries, the field that holds them, and two of their formats.
constexpr std::string_view kIconListCommand = "add_label_with_icon_button_list";
constexpr uint8_t kIconListEntriesField = 6;
constexpr const char* kVendingFormat = "mapIndex_vendPrice_wl_count";
// Absent from the table below, because the list function sends this format to the transmute list
// before it searches the table.
constexpr const char* kTransmuteFormat = "itemID_transID";

constexpr DialogListFormat kDialogListFormats[] = {
    {"itemID_itemAmount", 2},
    {"itemID_itemAmount_worldObj", 3},
    {"itemIDseed2tree_itemAmount", 2},
    {"itemID_iconID", 2},
    {kVendingFormat, 4},
};

// The height of the last row label made; vending rows leave a tenth of it free below them.
float g_lastDialogRowHeight = 0.0f;

// Null without an item manager; the row makers treat a null item as a reason to leave the row out.
const ItemInfo* DialogListItem(int32_t id)
{
    ItemInfoManager* items = GetItemInfoManager();
    return items ? items->GetItem(id) : nullptr;
}

// The number at `part` of an entry's group of `entryFormat`.
int32_t EntryNumber(const std::string& entryFormat, size_t part, const std::string& text)
{
    return ReadDialogInteger({kIconListCommand, kIconListEntriesField, entryFormat, static_cast<uint8_t>(part)}, text);
}

// False when the group names no item.
bool MakeDialogListRow(const std::string& format, const std::string& entryFormat,
                       const std::vector<std::string>& group, DialogListRow* row)
{
    // The first text of a group is an item id in each format handled here.
    const int32_t itemId = EntryNumber(entryFormat, 0, group[0]);
    const ItemInfo* item = DialogListItem(itemId);
    if (!item)
        return false;
    const std::string name = item->GetName(true);
    std::vector<std::string> values;
    // Defaults that two formats change below: the one with a world object replaces the key, the
    // one with an icon id replaces the icon.
    row->iconItemId = itemId;
    row->key = group[0];
    if (entryFormat == "itemID_itemAmount") {
        // The amount goes into the template as text and is not read as a number.
        values = {name, group[1]};
    } else if (entryFormat == "itemID_itemAmount_worldObj") {
        values = {name, group[1]};
        row->key = group[2];
    } else if (entryFormat == "itemIDseed2tree_itemAmount") {
        values = {item->type == kSeedItemType ? item->GetTreeName() : name, group[1]};
    } else {
        values = {name};
        // The second number chooses the picture alone: the group "2,5" shows the name of item 2
        // beside the icon of item 5, and its key stays "2".
        row->iconItemId = EntryNumber(entryFormat, 1, group[1]);
    }
    row->text = ExpandDialogRowTemplate(format, values);
    return true;
}

// The vending machine at a tile index of `map`, its price, the Rediv Adizs inside and the quantity;
// false when the tile, its vending data or the item on sale is missing.
bool MakeVendingListRow(const std::string& format, const std::vector<std::string>& group, WorldTileMap& map,
                        DialogListRow* row)
{
    // A vending group starts with a tile index, not an item id; what is on sale is read from the
    // tile itself.
    const Tile* tile = map.GetTileByIndex(EntryNumber(kVendingFormat, 0, group[0]));
    if (!tile || !tile->HasExtraOfType(kDialogVendingExtra))
        return false;
    const int32_t onSale = static_cast<int32_t>(tile->m_extra->m_lastTick);
    const ItemInfo* item = DialogListItem(onSale);
    if (!item)
        return false;
    const int32_t price = EntryNumber(kVendingFormat, 1, group[1]);
    const int32_t inside = EntryNumber(kVendingFormat, 2, group[2]);
    const int32_t quantity = EntryNumber(kVendingFormat, 3, group[3]);
    row->key = group[0];
    row->iconItemId = onSale;
    // A negative price means several items for one: -5 reads "Cost: 1 x ... to get 5 x ...", while
    // 5 reads "Cost: 5 x ... to get 1 x ...". The negation is done in 64 bits because the lowest
    // 32-bit value has no positive counterpart.
    if (price != 0 && onSale != 0) {
        if (quantity > 0)
            row->text = "(Quantity:" + std::to_string(quantity) + ") ";
        const std::string name = item->GetName(true);
        row->text += price < 0 ? "Cost: 1 x `8Rediv Adiz(s)`` to get " + std::to_string(-int64_t{price}) + " x `2" +
                                     name + "``"
                               : "Cost: " + std::to_string(price) + " x `8Rediv Adiz(s)`` to get 1 x `2" + name + "``";
    } else {
        // Here the format is the finished text and its "%s" are not filled in. The icon changes
        // only if the out-of-order item exists; otherwise that of the sale item stays.
        row->text = format;
        if (DialogListItem(kDialogOutOfOrderIcon))
            row->iconItemId = kDialogOutOfOrderIcon;
    }
    if (inside > 0)
        row->text += " (`8" + std::to_string(inside) + " Rediv Adiz(s)`` inside.)";
    // Cut before the caller adds the colour code and the closing "``", so the closing mark is not
    // lost to the limit.
    if (row->text.size() > kDialogRowTextLimit)
        row->text.resize(kDialogRowTextLimit);
    return true;
}

}  // namespace

// Walks the format once and does not scan inserted values again, so a "%s" inside an item name
// stays as it is. With the values "Dirt" and "5", the format "%s: %s%%" gives "Dirt: 5%".
std::string ExpandDialogRowTemplate(const std::string& format, const std::vector<std::string>& values)
{
    std::string text;
    size_t next = 0;
    for (size_t i = 0; i < format.size() && text.size() < kDialogRowTextLimit; ++i) {
        // A "%" that ends the format has no conversion after it and is copied like a plain
        // character.
        if (format[i] != '%' || i + 1 >= format.size()) {
            text += format[i];
            continue;
        }
        const char conversion = format[i + 1];
        if (conversion == 's') {
            if (next < values.size())
                text += values[next];
            ++next;
            ++i;
        } else if (conversion == '%') {
            text += '%';
            ++i;
        } else {
            // Only the "%" is copied and the index is not moved on, so the next pass copies the
            // letter: "%d" comes out as "%d".
            text += '%';
        }
    }
    // The loop tests the length before each step, so one long value can still carry the text past
    // the limit.
    if (text.size() > kDialogRowTextLimit)
        text.resize(kDialogRowTextLimit);
    return text;
}

// Returns 0 and leaves the cursor and the stored height alone when the row cannot be made.
float AddDialogLabelWithIconButton(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, bool big,
                                   const std::string& text, uint32_t alignment, int32_t iconItemId,
                                   const std::string& buttonName, const std::string& options)
{
    if (!parent || !cursor)
        return 0.0f;
    const DialogLabelLayout layout = LayOutDialogLabel(*cursor, area, big, text, alignment);
    const bool off = StringContains(options, "off");
    Entity* icon = nullptr;
    if (iconItemId != kDialogNoIcon) {
        icon = MakeLabelItemIcon(parent, iconItemId, layout.position);
        if (!icon)
            return 0.0f;
        // A dimmed icon gets no button name, touch handler or click connection, so it is a plain
        // picture.
        if (off) {
            SetAlphaEntity(icon, 0.3f);
        } else {
            icon->SetName("_button_" + buttonName);
            icon->AddComponent(MakeTouchHandlerComponent());
            icon->AddComponent(MakeButton2DComponent());
            icon->GetFunction("OnButtonSelected")->sig_function.connect(1, &DialogButtonHandler);
        }
    }
    Entity* label = MakeDialogLabel(parent, layout, alignment);
    // The icon already exists at this point and is removed, so that no icon is left without its
    // text.
    if (!label) {
        if (icon)
            icon->TagForDeletion();
        return 0.0f;
    }
    if (off)
        SetAlphaEntity(label, 0.3f);
    // The label was laid out at the row's start; once the icon's fitted width is known, it moves
    // right by that width and a gap of 16 on a 1024-wide screen.
    if (icon) {
        const CL_Vec2<float> iconSize = FitIconToHeight(icon, layout.font.lineHeight);
        SetPos2DEntity(label, {layout.position.x + iconSize.x + MapXFrom1024(16.0f), layout.position.y});
    }
    // The label alone decides the row's height, since the icon is fitted to one text line and a
    // label may be taller.
    const float height = GetSize2DEntity(label).y;
    cursor->y += height;
    g_lastDialogRowHeight = height;
    return height;
}

void AddDialogTransmuteList(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area,
                            const std::string& defaultTextColor, const std::string& format, const std::string& prefix,
                            const std::string& entries)
{
    if (!parent || !cursor)
        return;
    const std::vector<std::string> texts = SplitString(entries, ",");
    size_t made = 0;
    // A last id without a partner is ignored: "2,5,8" gives the pair 2 and 5 and drops the 8.
    for (size_t first = 0; first + 1 < texts.size(); first += 2) {
        const std::string& itemText = texts[first];
        const int32_t itemId = EntryNumber(kTransmuteFormat, 0, itemText);
        const int32_t lookId = EntryNumber(kTransmuteFormat, 1, texts[first + 1]);
        const ItemInfo* item = DialogListItem(itemId);
        const ItemInfo* look = DialogListItem(lookId);
        if (!item || !look)
            continue;
        // Counts the pairs shown, not those read, so skipped pairs leave no gap in the row
        // numbers.
        Entity* part = DialogRowPartFor(parent, made++);
        if (!part)
            return;
        const std::string text =
            ExpandDialogRowTemplate(format, {GetBodyPartName(item->bodyPart), item->GetName(true), look->GetName(true)});
        AddDialogTextBox(part, cursor, area, defaultTextColor + text + "``", 0);
        cursor->x = GetDialogLayoutState().customStartX + 10.0f;
        // The empty name keeps both icons from being pressable; they only show the item and its
        // look.
        for (const int32_t id : {itemId, lookId})
            AddDialogIconButton(part, cursor, area, {"", defaultTextColor + "``", "staticBlueFrame", id, "", false, false});
        // The row marker ends the icon row and brings the cursor back to the start column.
        AddDialogIconButton(part, cursor, area, {"", "END_LIST", "", 0, "", false, false});
        if (prefix.empty())
            continue;
        // With the prefix "rm_" and the item text "12", the button is named "rm_12".
        AddDialogButton(part, cursor, {prefix + itemText, "`4Remove Transmute``", "noflags", "", ""});
        AddDialogSpacer(cursor, false);
    }
}

void AddDialogLabelWithIconButtonList(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, bool big,
                                      const std::string& defaultTextColor, const std::string& format,
                                      uint32_t alignment, const std::string& prefix, const std::string& entryFormat,
                                      const std::string& entries)
{
    if (entryFormat == kTransmuteFormat) {
        AddDialogTransmuteList(parent, cursor, area, defaultTextColor, format, prefix, entries);
        return;
    }
    const auto known = std::find_if(std::begin(kDialogListFormats), std::end(kDialogListFormats),
                                     [&](const DialogListFormat& row) { return entryFormat == row.name; });
    if (known == std::end(kDialogListFormats))
        return;
    const bool vending = entryFormat == kVendingFormat;
    GameLogicComponent* logic = GetGameLogic();
    World* world = logic ? logic->GetWorld() : nullptr;
    // Only vending rows look up tiles, so the other formats can be built without a world.
    if (vending && !world)
        return;
    const std::vector<std::string> texts = SplitString(entries, ",");
    size_t made = 0;
    // Stops when fewer texts than a full group remain: seven texts in groups of three give two
    // rows, and the seventh is dropped.
    for (size_t first = 0; first + known->groupSize <= texts.size(); first += known->groupSize) {
        const std::vector<std::string> group(texts.begin() + static_cast<std::ptrdiff_t>(first),
                                             texts.begin() + static_cast<std::ptrdiff_t>(first + known->groupSize));
        DialogListRow row;
        const bool ready = vending ? MakeVendingListRow(format, group, *world->GetTileMap(), &row)
                                   : MakeDialogListRow(format, entryFormat, group, &row);
        if (!ready)
            continue;
        Entity* part = DialogRowPartFor(parent, made++);
        if (!part)
            return;
        // The default colour opens the text and "``" closes it; the empty options leave the row's
        // icon pressable.
        AddDialogLabelWithIconButton(part, cursor, area, big, defaultTextColor + row.text + "``", alignment,
                                     row.iconItemId, prefix + row.key, "");
        // A label 40 high moves the cursor down by 4 more.
        if (vending && cursor)
            cursor->y += 0.1f * g_lastDialogRowHeight;
    }
}
