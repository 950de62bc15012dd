// The titled pop-up; see PopUpTitledMenu.h.
#include "source/hud/PopUpTitledMenu.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/renderer/ResourceManager.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/hud/HudButtons.h"
#include "source/hud/PopUpMenu.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/items/PlayerItems.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ServerProtocolVersion.h"

#include <array>
#include <utility>

namespace {

// Builds the titled pop-up as a tree of entities under a parent menu. CreateTitledPopUpMenu
// refuses while another pop-up is open, puts the darkening up, makes the panel and lets
// LayOutTitledParts size it and fill it for the present screen. The same content is captured for
// OnPopUpLaidOutAnew, so a new screen size rebuilds the parts without asking the caller again.
// Presses go to the shared OnPopUpButton, in first-time-user mode by way of OnFtuePopUpButton.
constexpr uint32_t kTitledPanelColor = 0x9F7D27A0;
constexpr uint32_t kTitledBorderColor = 0xCCB887FF;
constexpr uint32_t kTitledButtonGrey = 0x515151FF;
constexpr uint32_t kTitledButtonGreen = 0x19BE19FF;
constexpr uint32_t kTitledButtonTan = 0xCCB887FF;
constexpr uint32_t kTitledFadeMs = 300;
// The comparison is strict: a screen exactly 1400 wide still gets the narrower screen's
// proportions.
constexpr float kTitledWideScreen = 1400.0f;
constexpr int32_t kStartPopUpItem = 18;

struct TitledCurrency {
    int32_t code;
    const char* icon;
    int32_t minimumProtocol;
};

// Code 3 has no icon: it only names the currency after the label.
constexpr std::array<TitledCurrency, 4> kTitledCurrencyIcons = {{
    {1, "interface/cash_icon_overlay.hxtex", 0},
    {2, "interface/token_icon_overlay.hxtex", 0},
    {5, "interface/token_pve_icon_overlay.hxtex", kExtendedServerProtocolVersion},
    {6, "interface/voucher_icon_overlay.hxtex", 0},
}};

// Null means "draw no icon" to AddTitledButton. That covers codes without a row, such as 0 and 3,
// and code 5 on a server whose protocol is below the row's minimum.
const char* TitledCurrencyIcon(int32_t code)
{
    for (const TitledCurrency& row : kTitledCurrencyIcons) {
        if (row.code == code)
            return GetServerProtocolVersion() >= row.minimumProtocol ? row.icon : nullptr;
    }
    return nullptr;
}

// Disabled wins over highlighted: (true, false) gives grey. AddTitledButton relies on grey
// standing for a disabled button when it picks the label's prefix.
uint32_t TitledButtonColor(bool highlighted, bool enabled)
{
    if (!enabled)
        return kTitledButtonGrey;
    return highlighted ? kTitledButtonGreen : kTitledButtonTan;
}

// Connects one handler, not both: OnFtuePopUpButton calls OnPopUpButton itself, so a second
// connection would handle the press twice.
void ConnectTitledButton(Entity* button, bool ftueMode)
{
    button->GetFunction("OnButtonSelected")->sig_function.connect(ftueMode ? &OnFtuePopUpButton : &OnPopUpButton);
}

// The banner cut into 512 x 200 cells; the rise of the pop-up it needs, or 0 without a picture.
float AddTitledPicture(Entity* menu, const std::string& file, int32_t frameX, int32_t frameY, float top)
{
    App* app = GetExistingApp();
    // A purchase result passes an empty file with frames -1, -1 and leaves here. Negative frames
    // must not reach the unsigned casts below, where -1 would become 4294967295.
    if (!app || file.empty() || frameX < 0 || frameY < 0)
        return 0.0f;
    // A beta or downloaded copy of the banner wins; the resolved path is the whole path on disk.
    const std::string path = app->ResolveFilePath(file);
    if (path.empty())
        return 0.0f;
    SurfaceAnim* sheet = app->GetResourceManager()->GetSurfaceAnim(path, false);
    // A sheet smaller than one cell is turned away before any entity is made, so the caller keeps
    // its layout without a picture.
    if (!sheet || sheet->GetWidth() < 512 || sheet->GetHeight() < 200)
        return 0.0f;
    // The cells must be set before the frame's width and height are read below, as the scale and
    // the returned height are those of one cell, not of the whole sheet.
    sheet->SetupAnimBySize(512, 200);
    Entity* picture = CreateOverlayEntity(menu, "pop_up_image", "", MapXFrom480(10.0f), top);
    if (!picture)
        return 0.0f;
    SetOverlayImageEntity(picture, path, 0, false);
    // As wide as the pop-up less its margins, keeping the cell's aspect.
    const float scale = (GetSize2DEntity(menu).x - MapXFrom480(20.0f)) / sheet->GetFrameWidth();
    SetScale2DEntity(picture, {scale, scale});
    SetAlignmentEntity(picture, kAlignTopLeft);
    AnimateOverlayFramesEntity(picture, 0, static_cast<uint32_t>(frameX), static_cast<uint32_t>(frameY));
    // With a panel 600 wide and margins of 40 in all, the scale is 560 / 512 = 1.09375 and the
    // height returned is 200 * 1.09375 = 218.75.
    return sheet->GetFrameHeight() * scale;
}

// The visible box and the pressable part are separate entities: the box is always named "button1",
// while the overlay stretched over it carries `name`, which the handler goes by.
void AddTitledButton(Entity* menu, const CL_Vec2<float>& pos, const std::string& name, std::string label,
                     uint32_t color, bool enabled, int32_t currency, bool ftueMode, bool opening)
{
    const CL_Vec2<float> boxSize = MapFrom1024x768(350.0f, 66.0f);
    uint32_t font = 0;
    float scale = 1.0f;
    FitFontToPixelHeight(&font, &scale, 0.7f * boxSize.y);
    Entity* box = CreateRectEntity(menu, pos, boxSize, color);
    if (!box)
        return;
    box->SetName("button1");
    SetMenuBoxBorder(box, "game/gui_box_upwhite.hxtex", color);
    Entity* icon = nullptr;
    if (const char* iconFile = TitledCurrencyIcon(currency)) {
        icon = CreateOverlayEntity(box, "icon", iconFile, 0.3f * boxSize.x, 0.48f * boxSize.y);
        CL_Vec2<float> iconSize = {0.0f, 0.5f * boxSize.y};
        SetScaleBySizeEntity(icon, &iconSize, true, false);
        SetAlignmentEntity(icon, kAlignCenter);
    }
    // Added before the label is created and measured, so that the centring below counts these
    // words too.
    if (currency == 3)
        label += " Video Credits";
    // A disabled button gets no pressable overlay at all, so there is nothing to connect to a
    // handler.
    if (enabled) {
        Entity* hit = CreateOverlayButtonEntity(box, name, "interface/large/btn_hit.hxtex", 0.0f, 0.0f);
        if (hit) {
            CL_Vec2<float> hitSize = boxSize;
            SetScaleBySizeEntity(hit, &hitSize, false, false);
            SetAlignmentEntity(hit, kAlignTopLeft);
            SetButtonStyleEntity(hit, 1);
            ConnectTitledButton(hit, ftueMode);
        }
    }
    Entity* text = CreateTextLabelEntity(box, "label", 0.0f, 0.45f * boxSize.y,
                                         (color == kTitledButtonGrey ? "`s" : "`w") + label);
    SetupTextEntity(text, font, scale);
    SetAlignmentEntity(text, kAlignLeftCenter);
    // Measured only after SetupTextEntity, since the font and scale decide the width.
    const float textWidth = GetSize2DEntity(text).x;
    // For codes 1 and 2 the icon and label are centred as one pair. In a box 350 wide with an icon
    // of 30 and text of 200, iconX is 60, the icon's centre 75 and the text's start 90, which
    // leaves 60 free on both sides.
    if (icon && (currency == 1 || currency == 2)) {
        const float iconWidth = GetSize2DEntity(icon).x * GetScale2DEntity(icon).x;
        const float iconX = (boxSize.x - iconWidth - textWidth) / 2.0f;
        // The icon is centred on its point; its left edge starts the pair.
        SetPos2DEntity(icon, {iconX + 0.5f * iconWidth, GetPos2DEntity(icon).y});
        SetPos2DEntity(text, {iconX + iconWidth, 0.45f * boxSize.y});
    } else {
        // The label is centred alone here. The icon of code 5 or 6 stays at 0.3 of the box's
        // width, where it was created.
        SetPos2DEntity(text, {(boxSize.x - textWidth) / 2.0f, 0.45f * boxSize.y});
    }
    // The button starts fading in 250 ms after opening, while the panel's own 300 ms fade is still
    // ending. A new layout skips this, so a resize does not make the button vanish and return.
    if (opening)
        FadeInEntity(box, true, kTitledFadeMs, 250, 1.0f, TIMER_SYSTEM);
}

// The cross is a button like the wide one: its name, `closeName`, decides what the handler does
// after closing.
void AddTitledCloseCross(Entity* menu, const std::string& closeName, bool ftueMode)
{
    Entity* holder =
        CreateOverlayEntity(menu, "close_bg", "interface/cross.hxtex", 0.97f * GetSize2DEntity(menu).x, -12.0f);
    Entity* cross = CreateOverlayButtonEntity(holder, closeName, "interface/cross.hxtex", 0.0f, 0.0f);
    if (!cross)
        return;
    SetButtonStyleEntity(cross, 1);
    ConnectTitledButton(cross, ftueMode);
    const float scale = GetScreenWidthF() / 256.0f;
    // The scale is set on the image component, not on the entity. It follows the screen's width:
    // 1024 gives 4.
    if (EntityComponent* image = cross->GetComponentByName("OverlayRender"))
        image->GetVar("scale2d")->SetVector2({scale, scale});
}

// What the pop-up was asked to show, kept for a new size of the screen.
struct TitledContent {
    std::string title;
    std::string text;
    std::string button1Name;
    std::string button1Label;
    std::string closeName;
    // Kept as the caller gave it; AddTitledPicture resolves the path anew at each layout.
    std::string imageFile;
    int32_t frameX;
    int32_t frameY;
    bool highlighted;
    // Any value but 0 makes the button pressable.
    int32_t enabled;
    int32_t currency;
    int32_t layout;
    bool ftueMode;
};

// The pop-up centred on the screen with its title, picture, message, button and close cross, for the
// screen's size; at the opening the button fades in.
void LayOutTitledParts(Entity* menu, const TitledContent& content, bool opening)
{
    const float W = GetScreenWidthF();
    const float H = GetScreenHeightF();
    const bool wide = W > kTitledWideScreen;
    const CL_Vec2<float> size = {0.6f * W, (wide ? 0.5f : 0.57f) * H};
    float buttonRowY = MapYFrom768(wide ? 410.0f : 455.0f);
    // The size must be set before the parts are made: the picture and the cross read the panel's
    // width back from the entity, which is 0 at the opening and the old screen's width after a
    // resize.
    SetSize2DEntity(menu, size);
    SetPos2DEntity(menu, {0.5f * W - 0.5f * size.x, 0.5f * H - 0.5f * size.y});

    uint32_t font = 0;
    float scale = 1.0f;
    FitFontToPixelHeight(&font, &scale, 40.0f);
    Entity* titleLabel =
        CreateTextLabelEntity(menu, "pop_up_title", MapXFrom480(10.0f), MapYFrom320(10.0f), content.title);
    SetupTextEntity(titleLabel, font, scale);
    // A title wider than the panel is fitted again to 90 percent of it. Its height is read only
    // afterwards, because the picture and the message are stacked from it.
    if (GetSize2DEntity(titleLabel).x > size.x) {
        FitFontToTextWidth(&font, &scale, content.title, 0.9f * size.x);
        SetupTextEntity(titleLabel, font, scale);
    }
    const float titleHeight = GetSize2DEntity(titleLabel).y;
    CL_Vec2<float> textPos = {MapXFrom480(10.0f) + (content.layout == 2 ? 250.0f : 0.0f),
                              2.0f * MapYFrom320(10.0f) + titleHeight};

    // In first-time-user mode the picture takes the title's place at the top, and the title moves
    // under it below.
    const float pictureTop = 1.5f * MapYFrom320(10.0f) + (content.ftueMode ? 0.0f : titleHeight);
    const float pictureHeight = AddTitledPicture(menu, content.imageFile, content.frameX, content.frameY, pictureTop);
    if (pictureHeight > 0) {
        // Taller, keeping the bottom edge where it was.
        const float rise = 0.7f * H - size.y;
        // On a narrow screen 1000 high the panel grows from 570 to 700, so `rise` is 130: its top
        // goes from 215 to 85 and its bottom stays at 785.
        SetSize2DEntity(menu, {size.x, 0.7f * H});
        SetPos2DEntity(menu, GetPos2DEntity(menu) - CL_Vec2<float>{0.0f, rise});
        textPos.y += pictureHeight;
        // With a margin of 10, a picture 200 high and a title 30 high, the picture spans 15 to
        // 215, the title starts at 220 and the message at 250.
        if (content.ftueMode)
            SetPos2DEntity(titleLabel, {GetPos2DEntity(titleLabel).x, textPos.y - titleHeight});
        // The row is measured from the panel's top, which has just moved up by `rise`; adding it
        // keeps the button at the same place on the screen.
        buttonRowY += rise;
    }

    Entity* message =
        CreateTextBoxEntity(menu, "pop_up_text", textPos, {size.x - MapXFrom480(20.0f), size.y}, content.text);
    // The font and scale still hold the title's fit, so they are chosen afresh for the message.
    FitFontToLinesPerScreenHeight(&font, &scale, 32.0f);
    SetupTextEntity(message, font, scale);
    SetAlignmentEntity(message, kAlignTopLeft);

    AddTitledButton(menu, {MapXFrom480(62.0f), buttonRowY}, content.button1Name, content.button1Label,
                    TitledButtonColor(content.highlighted, content.enabled != 0), content.enabled != 0,
                    content.currency, content.ftueMode, opening);
    AddTitledCloseCross(menu, content.closeName, content.ftueMode);
}

}  // namespace

Entity* CreateTitledPopUpMenu(Entity* parent, std::string title, std::string text, std::string button1Name,
                              std::string button1Label, std::string closeName, std::string imageFile,
                              int32_t frameX, int32_t frameY, bool highlighted, int32_t enabled, std::string,
                              int32_t currency, int32_t layout, bool ftueMode)
{
    // Asked before the darkening is made, since the darkening itself counts as an open pop-up.
    if (!parent || IsPopUpOpen())
        return nullptr;
    // Done before the text is stored, so later layouts get the finished line breaks. The title is
    // not converted.
    StringReplaceAll("<CR>", "\n", &text);
    Entity* darken = CreatePopUpDarkening(parent);

    Entity* menu = CreateRectEntity(parent, {0.0f, 0.0f}, {0.0f, 0.0f}, kTitledPanelColor);
    if (!menu) {
        RemovePopUpDarkening(parent, darken);
        return nullptr;
    }
    menu->SetName("PopUpMenu");
    SetMenuBoxBorder(menu, "game/gui_box_white.hxtex", kTitledBorderColor);
    // Only the parent's name is kept, and the handler searches for it under the root; the parent
    // therefore needs a name that leads back to it.
    menu->GetVar("finishMenuName")->SetString(parent->GetName());
    // Filled by position, so the order must match the fields of TitledContent: two strings swapped
    // would still compile. The moved parameters are not to be read after this.
    const TitledContent content{std::move(title), std::move(text),      std::move(button1Name), std::move(button1Label),
                                std::move(closeName), std::move(imageFile), frameX,               frameY,
                                highlighted,          enabled,              currency,             layout,
                                ftueMode};
    LayOutTitledParts(menu, content, true);
    FadeInEntity(menu, true, kTitledFadeMs, 0, 1.0f, TIMER_SYSTEM);
    // The lambda holds its own copy of the content because it runs long after this call has
    // returned.
    OnPopUpLaidOutAnew(menu, [content](Entity* shown) { LayOutTitledParts(shown, content, false); });

    // The start item goes into quick slot 0 and is selected only when there is game logic; the HUD
    // is hidden either way.
    if (ftueMode) {
        if (GameLogicComponent* logic = GetGameLogic()) {
            logic->GetPlayerItems()->SetQuickSlot(0, kStartPopUpItem);
            logic->SetSelectedItem(kStartPopUpItem);
        }
        HideHudForFtuePopUp();
    }
    return menu;
}

Entity* CreateStartFTUEPopUp(const std::string& title, const std::string& text)
{
    // Button and cross are both named "cancel", so either one just closes the pop-up.
    return CreateTitledPopUpMenu(GetEntityRoot(), title, text, "cancel", "Start the Tutorial", "cancel",
                                 "interface/large/gui_shop_buybanner.hxtex", 2, 0, true, 1, "", 0, 3, true);
}

void HideHudForFtuePopUp() { GetScreensOverWorld().Hold(HudHold::kTutorialPopUp, kBarButtonsPart); }

// Does not look at which button was pressed: the wide button and the cross both send the closing
// action to the server, after the shared handler has run.
void OnFtuePopUpButton(VariantList* list)
{
    HideHudForFtuePopUp();
    OnPopUpButton(list);
    SendHudAction("ftue_start_popup_close");
}
