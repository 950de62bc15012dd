// The store's item buttons in their two forms: three columns with price or text overlay, locked
// overlay and texture overlay (tabbed layout), or two columns (classic layout); see StoreElements.h.
#include "source/store/StoreElements.h"

#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/util/NumberText.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "source/hud/ConsoleLog.h"
#include "source/session/KeyValueGetters.h"
#include "source/store/IAPManager.h"
#include "source/store/MenuSheets.h"
#include "source/store/StoreLayoutChoice.h"
#include "source/store/StoreNavigation.h"
#include "source/store/StoreState.h"

#include <cstdlib>

namespace {

// Builds an item's button out of its parsed fields and places it at the layout's cursor.
// AddStoreItemButton picks the tabbed or the classic builder; either one loads the image, creates
// the button, copies the item's data into the button's variables, scales it to its column and then
// hangs price, texts and overlays under it as children. The builders share the cursor in
// StoreLayout, which they read for the position and then move on, so items have to be added in
// page order. A builder that fails on the image or the button returns null before the cursor
// advances, and the next item takes the place.
constexpr int32_t kTabbedItemFrameWidth = 256;
constexpr int32_t kTabbedItemFrameHeight = 160;
constexpr int32_t kClassicItemFrameWidth = 256;
constexpr int32_t kClassicItemFrameHeight = 128;
constexpr int32_t kItemOverlayFrameWidth = 256;
constexpr int32_t kItemOverlayFrameHeight = 160;

constexpr const char* kPveIcon = "interface/token_pve_icon_overlay.hxtex";
constexpr const char* kVoucherIcon = "interface/voucher_icon_overlay.hxtex";
constexpr const char* kTokenIcon = "interface/token_icon_overlay.hxtex";
constexpr const char* kCashIcon = "interface/cash_icon_overlay.hxtex";

constexpr uint32_t kItemAlignTopLeft = 0;
constexpr uint32_t kItemAlignCentre = 1;
constexpr uint32_t kItemAlignBottomLeft = 4;
constexpr uint32_t kItemAlignBottomRight = 7;

// An empty handler: a button's OnNavigationSelected is connected to it and does nothing.
void IgnoreNavigation(VariantList*) {}

Entity* CreateItemButton(Entity* scrollChild, const StoreItemFields& item, const std::string& path,
                         const CL_Vec2<float>& at)
{
    // The entity takes the mark-up's item name, and a select_item line later finds the button
    // under the scroll child by that name.
    Entity* button = CreateMenuSheetEntity(scrollChild, item.name, path, at, true);
    if (!button)
        return nullptr;
    button->GetFunction("OnButtonSelected")->sig_function.connect(&OnStoreButtonSelected);
    button->GetFunction("OnNavigationSelected")->sig_function.connect(&IgnoreNavigation);
    ShowMenuSheetFrame(button, item.frameX, item.frameY);
    SetAlignmentEntity(button, kItemAlignTopLeft);
    return button;
}

// Copies the item onto its button, since the fields themselves do not outlive the parse of their
// line. When a classic store is refreshed, the cost variables are read back to decide whether its
// page is selected again. The classic layout leaves out the four variables written under `tabbed`.
void WriteItemVariables(Entity* button, const StoreItemFields& item, bool tabbed)
{
    button->GetVar("description")->SetString(item.description);
    button->GetVar("gemCost")->SetInt32(item.gemCost);
    button->GetVar("vCost")->SetInt32(item.vCost);
    if (tabbed) {
        button->GetVar("pveCost")->SetInt32(item.pveCost);
        button->GetVar("voucherCost")->SetInt32(item.voucherCost);
    }
    button->GetVar("displayName")->SetString(item.displayName);
    // This is the mark-up's text as it came; AddTextOverlay overwrites it when a text is finally
    // chosen, for example a product's price.
    button->GetVar("textOverlay")->SetString(item.textOverlay);
    button->GetVar("popupImagePath")->SetString(item.popupImagePath);
    button->GetVar("popupImageX")->SetInt32(item.popupImageX);
    button->GetVar("popupImageY")->SetInt32(item.popupImageY);
    button->GetVar("descriptionIAP")->SetString(item.descriptionIAP);
    if (tabbed) {
        button->GetVar("unlocked")->SetInt32(item.unlocked);
        button->GetVar("disabledtext")->SetString(item.disabledText);
    }
}

// An item counts as locked when it is marked so and also names a usable overlay frame. With
// unlocked 0 but no overlay file it is built like an unlocked one, with its price. Lines below 23
// fields keep the defaults 1 and -1 and so are never locked.
bool IsLocked(const StoreItemFields& item)
{
    return item.unlocked == 0 && !item.disabledOverlayFile.empty() && item.disabledOverlayX >= 0 &&
           item.disabledOverlayY >= 0;
}

// An overlay image of the item (disabled or texture overlay) covering the button.
Entity* AddItemOverlay(Entity* button, const char* name, const std::string& path, int32_t frameX, int32_t frameY,
                       const CL_Vec2<float>& itemSize)
{
    Entity* overlay = CreateMenuSheetEntity(button, name, path, {0.0f, 0.0f}, false);
    if (!overlay)
        return nullptr;
    ShowMenuSheetFrame(overlay, frameX, frameY);
    // The scaling call takes the size by address, so it gets a local copy and the caller's
    // itemSize stays out of its reach.
    CL_Vec2<float> size = itemSize;
    SetScaleBySizeEntity(overlay, &size, true, false);
    SetAlignmentEntity(overlay, kItemAlignTopLeft);
    return overlay;
}

// Both builders call this for locked and unlocked items alike. A line below 17 fields leaves the
// frame at -1, which ends here without a load or a log line.
void AddTextureOverlay(Entity* button, const StoreItemFields& item, const CL_Vec2<float>& itemSize)
{
    if (item.textureOverlayFile.empty() || item.textureOverlayX < 0 || item.textureOverlayY < 0)
        return;
    std::string path;
    if (LoadMenuSheetOrComplain(item.textureOverlayFile, kItemOverlayFrameWidth, kItemOverlayFrameHeight, &path))
        AddItemOverlay(button, "textureoverlay", path, item.textureOverlayX, item.textureOverlayY, itemSize);
}

// The disabled overlay, or null with "Error loading %s" and the mark-up's file name on the console.
Entity* AddDisabledOverlay(Entity* button, const StoreItemFields& item, const CL_Vec2<float>& itemSize)
{
    // Resolved and loaded in two steps, unlike the texture overlay, so that the message can carry
    // the name from the mark-up instead of the resolved path.
    const std::string path = ResolveMenuFile(item.disabledOverlayFile);
    if (!LoadMenuSheet(path, kItemOverlayFrameWidth, kItemOverlayFrameHeight)) {
        ConsoleLogPrintf("Error loading %s", item.disabledOverlayFile.c_str());
        return nullptr;
    }
    return AddItemOverlay(button, "disabledoverlay", path, item.disabledOverlayX, item.disabledOverlayY, itemSize);
}

// The order of the tests decides which currency an item with several costs shows: pveCost, then
// voucherCost, then gemCost, the first two in the tabbed layout alone. A negative gemCost picks
// the token icon: -5 shows that icon with the text 5, because PriceText drops the sign.
const char* CostIconFile(const StoreItemFields& item, bool tabbed)
{
    if (tabbed && item.pveCost > 0)
        return kPveIcon;
    if (tabbed && item.voucherCost > 0)
        return kVoucherIcon;
    return item.gemCost < 0 ? kTokenIcon : kCashIcon;
}

// The price's magnitude, taken wide (the int's lowest has none of its own) and shown to the last digit.
std::string PriceText(int32_t price) { return FormatGroupedNumber(static_cast<double>(std::abs(int64_t{price})), 0); }

// The cost icon is kept in the resource cache whether or not a price shows.
std::string CachedCostIcon(const StoreItemFields& item, bool tabbed)
{
    const std::string path = ResolveMenuFile(CostIconFile(item, tabbed));
    LoadMenuSheet(path, 0, 0);
    return path;
}

// Shows icon and number as a group near the bottom of the button. The number's width is known only
// once its label exists, so the icon is first put at a provisional x and both are moved
// afterwards.
void AddTabbedPrice(Entity* button, const StoreItemFields& item, const CL_Vec2<float>& itemSize)
{
    const std::string icon = CachedCostIcon(item, true);
    // A gemCost of either sign is a price, while the other two costs count only above zero.
    if (item.gemCost == 0 && item.pveCost <= 0 && item.voucherCost <= 0)
        return;
    // This must keep the order of CostIconFile, or the number would stand beside another
    // currency's icon. With pveCost 3 and gemCost 100 both choose pveCost, and 3 is shown.
    const int32_t price = item.pveCost > 0 ? item.pveCost : item.voucherCost > 0 ? item.voucherCost : item.gemCost;
    const float iw = itemSize.x;
    const float ih = itemSize.y;
    Entity* gem = CreateMenuSheetEntity(button, "gemoverlay", icon, {0.4f * iw - 0.04f * ih, 0.96f * ih}, false);
    if (!gem)
        return;
    ScaleEntityToHeight(gem, 0.2f * ih);
    SetAlignmentEntity(gem, kItemAlignBottomLeft);
    // Measured after the scaling, since the offsets below are shares of the icon's size on the
    // button.
    const CL_Vec2<float> gemSize = GetSize2DEntity(gem);
    const CL_Vec2<float> gemPos = GetPos2DEntity(gem);
    Entity* label = AddLabelOfLineHeight(button, "text", {gemPos.x + 0.4f * gemSize.x, 0.96f * ih - 0.07f * gemSize.y},
                                         PriceText(price), 0.2f * ih);
    const float textWidth = GetSize2DEntity(label).x;
    // The group is taken as 1.7 icon widths plus the text. On a button 200 wide with an icon of 20
    // and a text of 46, gemX is (200 - 34 - 46) / 2 = 60 and the label starts at 60 + 23 = 83.
    const float gemX = (iw - 1.7f * gemSize.x - textWidth) / 2.0f;
    SetPos2DEntity(gem, {gemX, gemPos.y});
    if (label) {
        SetPos2DEntity(label, {gemX + 1.15f * gemSize.x, GetPos2DEntity(label).y});
        SetAlignmentEntity(label, kItemAlignBottomLeft);
    }
}

// Anchors the price to the lower right corner. Icon and label are both aligned by their right
// edge, so the label grows to the left and, unlike in the tabbed form, nothing has to be moved
// once its width is known.
void AddClassicPrice(Entity* button, const StoreItemFields& item, const CL_Vec2<float>& itemSize)
{
    const std::string icon = CachedCostIcon(item, false);
    if (item.gemCost == 0)
        return;
    const float iw = itemSize.x;
    const float ih = itemSize.y;
    Entity* gem = CreateMenuSheetEntity(button, "gemoverlay", icon, {iw - 0.1f * ih, 0.9f * ih}, false);
    if (!gem)
        return;
    ScaleEntityToHeight(gem, 0.2f * ih);
    SetAlignmentEntity(gem, kItemAlignBottomRight);
    const CL_Vec2<float> gemSize = GetSize2DEntity(gem);
    const CL_Vec2<float> gemPos = GetPos2DEntity(gem);
    // The label ends just left of the icon. On a button of 300 by 150 the icon's corner is at
    // (285, 135); if the icon is 30 square, the label's corner is at (285 - 3.75 - 30, 135 - 3) =
    // (251.25, 132).
    Entity* label = AddLabelOfLineHeight(button, "text", {gemPos.x - 0.025f * ih - gemSize.x, gemPos.y - 0.1f * gemSize.y},
                                         PriceText(item.gemCost), 0.2f * ih);
    SetAlignmentEntity(label, kItemAlignBottomRight);
}

// The item's final text overlay: the mark-up's, or the product's price for items sold for money.
std::string ChooseTextOverlay(const StoreItemFields& item, bool tabbed)
{
    // A text from the mark-up wins over a product's price.
    if (!item.textOverlay.empty())
        return item.textOverlay;
    const bool sold = GetEmulatedPlatformID() != 0 || StringStartsWith(item.description, "http") ||
                      (tabbed && (item.name == "365d" || item.name == "30d"));
    IAPManager* manager = GetIAPManager();
    // An item not sold this way, or a missing manager, gives an empty text, for which
    // AddTextOverlay builds nothing.
    return sold && manager ? manager->GetPriceText(item.name) : std::string();
}

// An "OPENDIALOG" description names the dialog the button opens.
void ReadDialogLink(Entity* button, const std::string& description, const char* marker)
{
    // The caller passes the marker because the layouts write it differently: "OPENDIALOG&" in the
    // tabbed one, "OPENDIALOG|" in the classic one. A description without a dialog name leaves
    // both variables untouched.
    if (!StringStartsWith(description, "OPENDIALOG"))
        return;
    std::string dialog;
    if (GetKeyValueString(description, marker, &dialog) && !dialog.empty()) {
        button->GetVar("url")->SetString("OPENDIALOG");
        button->GetVar("urlPrompt")->SetString(dialog);
    }
}

void AddTextOverlay(Entity* button, const std::string& overlay, const CL_Vec2<float>& itemSize, float lineShare)
{
    if (overlay.empty())
        return;
    // Keeps the variable equal to the text shown, which may have come from the store's price and
    // not from the mark-up.
    button->GetVar("textOverlay")->SetString(overlay);
    // The line height is a share of the button's height: 0.17 on a button 160 high gives 27.2.
    Entity* label = AddLabelOfLineHeight(button, "text", {0.5f * itemSize.x, 0.85f * itemSize.y}, overlay,
                                         lineShare * itemSize.y);
    SetAlignmentEntity(label, kItemAlignCentre);
}

void AddDisabledTime(Entity* button, const std::string& time, const CL_Vec2<float>& at, float width)
{
    if (time.empty())
        return;
    SetAlignmentEntity(AddLabelOfWidth(button, "disabledtime", at, time, width), kItemAlignCentre);
}

Entity* AddTabbedItemButton(Entity* scrollChild, StoreLayout& layout, const StoreItemFields& item)
{
    std::string path;
    if (!LoadMenuSheetOrComplain(item.imageFile, kTabbedItemFrameWidth, kTabbedItemFrameHeight, &path))
        return nullptr;
    // Elements placed before this one may have left the cursor nearer the edge; a row of items
    // starts at 10 or further in.
    if (layout.cursor.x < 10.0f)
        layout.cursor.x = 10.0f;
    Entity* button = CreateItemButton(scrollChild, item, path, layout.cursor);
    if (!button)
        return nullptr;
    WriteItemVariables(button, item, true);
    const float width = layout.wrapArea.x;
    // Fits three items in a row. For a width of 1210 the column is 400, the button 380 and the
    // step 390, so buttons stand at 10, 400 and 790; the next x, 1180, is past 0.9 * 1210 = 1089
    // and wraps.
    const float columnWidth = (width - 10.0f) / 3.0f;
    ScaleEntityToWidth(button, 0.95f * columnWidth);
    const CL_Vec2<float> itemSize = GetSize2DEntity(button);
    // Shared store state; each item overwrites it, so it holds the size of the latest one built.
    GetStoreState().lastItemSize = itemSize;
    layout.cursor.x += 0.95f * columnWidth + 10.0f;
    if (layout.cursor.x > 0.9f * width) {
        layout.cursor.x = 10.0f;
        // The row's height is taken from the button that ends it, not from the tallest in the row.
        layout.cursor.y += itemSize.y + 10.0f;
    }
    // A locked item gets no price, text overlay or dialog link, even if its overlay image cannot
    // be loaded. Its text is a child of the overlay and so is missing along with it.
    if (IsLocked(item)) {
        if (Entity* disabled = AddDisabledOverlay(button, item, itemSize); disabled && !item.disabledText.empty()) {
            Entity* text = AddLabelOfWidth(disabled, "disabledtext", {0.5f * itemSize.x, 0.85f * itemSize.y},
                                           item.disabledText, 0.6f * itemSize.x);
            SetAlignmentEntity(text, kItemAlignCentre);
        }
    } else {
        AddTabbedPrice(button, item, itemSize);
        const std::string overlay = ChooseTextOverlay(item, true);
        ReadDialogLink(button, item.description, "OPENDIALOG&");
        AddTextOverlay(button, overlay, itemSize, 0.17f);
    }
    // Stands outside the branch: in this layout an unlocked item shows its time too.
    AddDisabledTime(button, item.disabledTime, {0.5f * itemSize.x, 0.6f * itemSize.y}, 0.65f * itemSize.x);
    AddTextureOverlay(button, item, itemSize);
    return button;
}

Entity* AddClassicItemButton(Entity* scrollChild, StoreLayout& layout, const StoreItemFields& item)
{
    std::string path;
    if (!LoadMenuSheetOrComplain(item.imageFile, kClassicItemFrameWidth, kClassicItemFrameHeight, &path))
        return nullptr;
    Entity* button = CreateItemButton(scrollChild, item, path, layout.cursor);
    if (!button)
        return nullptr;
    WriteItemVariables(button, item, false);
    const float width = layout.wrapArea.x;
    // Fits two items in a row. For a width of 805 the column is 400 and the step 405: from the
    // layout's first x of 10 the cursor goes to 415 and then 820, which wraps. Later rows start at
    // 5.
    const float columnWidth = (width - 5.0f) / 2.0f;
    ScaleEntityToWidth(button, columnWidth);
    const CL_Vec2<float> itemSize = GetSize2DEntity(button);
    GetStoreState().lastItemSize = itemSize;
    layout.cursor.x += columnWidth + 5.0f;
    if (layout.cursor.x > width) {
        layout.cursor.x = 5.0f;
        layout.cursor.y += itemSize.y + 5.0f;
    }
    // Text and dialog link are worked out before the lock is looked at, so a locked item keeps its
    // link here; the text is shown on unlocked items alone.
    const std::string overlay = ChooseTextOverlay(item, false);
    ReadDialogLink(button, item.description, "OPENDIALOG|");
    if (IsLocked(item)) {
        if (Entity* disabled = AddDisabledOverlay(button, item, itemSize); disabled && !item.disabledText.empty()) {
            Entity* text = AddLabelOfWidth(disabled, "disabledtext", {0.5f * itemSize.x, 0.3f * itemSize.y},
                                           item.disabledText, 0.6f * itemSize.x);
            SetAlignmentEntity(text, kItemAlignCentre);
        }
        AddDisabledTime(button, item.disabledTime, {0.5f * itemSize.x, 0.85f * itemSize.y}, 0.5f * itemSize.x);
    } else {
        AddClassicPrice(button, item, itemSize);
        AddTextOverlay(button, overlay, itemSize, 0.15f);
    }
    AddTextureOverlay(button, item, itemSize);
    return button;
}

}  // namespace

Entity* AddStoreItemButton(Entity* scrollChild, StoreLayout& layout, const StoreItemFields& item)
{
    // The parser runs its lines even for a menu without a scroll area, and then arrives here with
    // null.
    if (!scrollChild)
        return nullptr;
    return UseNewStoreButtons() ? AddTabbedItemButton(scrollChild, layout, item)
                                : AddClassicItemButton(scrollChild, layout, item);
}
