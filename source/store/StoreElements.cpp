// The store's banners, image buttons, labels and tab buttons, and the sizing helpers the item
// buttons share; see StoreElements.h.
#include "source/store/StoreElements.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/core/ServerLogLimiter.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/LabelBuilder.h"
#include "engine/util/KeyValueText.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "source/dialogs/DialogImages.h"
#include "source/session/ServerProtocolVersion.h"
#include "source/store/MenuSheets.h"
#include "source/store/StoreNavigation.h"
#include "source/store/StoreState.h"
#include "source/store/StoreLayoutChoice.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kBannerFrameWidth = 985;
constexpr int32_t kBannerFrameHeight = 64;
constexpr int32_t kBigBannerFrameWidth = 800;
constexpr int32_t kBigBannerFrameHeight = 128;
constexpr int32_t kTabFrameWidth = 228;
constexpr int32_t kTabFrameHeight = 92;
constexpr int32_t kExtendedStoreProtocol = 999999;

// The element margin of the layout in use.
float ElementMargin() { return UseNewStoreButtons() ? 10.0f : 5.0f; }

// A label's place on its target, as a share of the target's side: one that is no finite number is
// refused (the target's edge, 0, is taken), one beyond the target held to its side; either with a
// line at a limited rate.
float LabelShare(const KeyValueTable& settings, const char* key, const NumberSource& where = {})
{
    const float share = GetKeyValueFloat(settings, where.WithKey(key), 0.0f);
    // Finiteness is tested first because clamping cannot put a NaN in order. A share of 1.5
    // becomes 1, -0.2 becomes 0, and an infinite one becomes 0 too, not 1.
    const float held = std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 0.0f;
    // A NaN is unequal to everything, so a refused share gets here as well as a clamped one; a
    // share already within 0 to 1 passes without a line.
    if (held != share) {
        // One limiter serves all labels for the whole run, and it is asked with the setting's key.
        static ServerLogLimiter limiter("Store label place");
        if (limiter.Allow(key, GetTick(TIMER_SYSTEM)))
            LogMessage("Store label: a %s of %g lies off its target; %g is taken", key, static_cast<double>(share),
                       static_cast<double>(held));
    }
    return held;
}

// A banner "banner" of the image at the cursor, as wide as the row less its margins.
Entity* AddBannerEntity(Entity* scrollChild, StoreLayout& layout, const std::string& path, int32_t frameX,
                        int32_t frameY)
{
    Entity* banner = CreateMenuSheetEntity(scrollChild, "banner", path, layout.cursor, false);
    if (!banner)
        return nullptr;
    ShowMenuSheetFrame(banner, frameX, frameY);
    SetAlignmentEntity(banner, 0);
    // With a row 1000 wide and a margin of 10 the banner becomes 970 - 10 = 960 wide, its height
    // following.
    ScaleEntityToWidth(banner, 0.97f * layout.wrapArea.x - ElementMargin());
    return banner;
}

}  // namespace

void ScaleEntityToWidth(Entity* entity, float width)
{
    const CL_Vec2<float> size = GetSize2DEntity(entity);
    // An entity without a size has no aspect ratio, and the division below would fail on it, so
    // its scale is left alone.
    if (size.x <= 0.0f || size.y <= 0.0f)
        return;
    // An entity of 200 by 50 brought to a width of 400 becomes 400 by 100.
    CL_Vec2<float> target{width, width * size.y / size.x};
    SetScaleBySizeEntity(entity, &target, false, false);
}

void ScaleEntityToHeight(Entity* entity, float height)
{
    const CL_Vec2<float> size = GetSize2DEntity(entity);
    if (size.x <= 0.0f || size.y <= 0.0f)
        return;
    // The mirror of ScaleEntityToWidth: 228 by 92 brought to a height of 46 becomes 114 by 46.
    CL_Vec2<float> target{height * size.x / size.y, height};
    SetScaleBySizeEntity(entity, &target, false, false);
}

Entity* AddLabelOfLineHeight(Entity* parent, const std::string& name, const CL_Vec2<float>& pos,
                             const std::string& text, float pixels)
{
    Entity* label = CreateTextLabelEntity(parent, name, pos.x, pos.y, text);
    uint32_t font = 0;
    float scale = 1.0f;
    FitFontToPixelHeight(&font, &scale, pixels);
    SetupTextEntity(label, font, scale);
    return label;
}

Entity* AddLabelOfWidth(Entity* parent, const std::string& name, const CL_Vec2<float>& pos, const std::string& text,
                        float width)
{
    Entity* label = CreateTextLabelEntity(parent, name, pos.x, pos.y, text);
    uint32_t font = 0;
    float scale = 1.0f;
    // The fit holds for this text only; a longer text set on the label later would need a new fit
    // to stay within the width.
    FitFontToTextWidth(&font, &scale, text, width);
    SetupTextEntity(label, font, scale);
    return label;
}

void AddStoreBanner(Entity* scrollChild, StoreLayout& layout, const std::string& imageFile, int32_t frameX,
                    int32_t frameY)
{
    std::string path;
    // Leaving before the cursor is touched means a banner whose image fails takes up no room, and
    // the next element stands in its place.
    if (!scrollChild || !LoadMenuSheetOrComplain(imageFile, kBannerFrameWidth, kBannerFrameHeight, &path))
        return;
    const float margin = ElementMargin();
    if (!layout.firstElement) {
        const float step = GetStoreState().lastItemSize.y + margin;
        // A cursor right of the margin stands in a row already begun, which the banner must clear.
        // With items 100 high and a margin of 10 the step is 110: a begun row moves the cursor
        // down 121, while at a row's start only a gap of 11 is added. The item height comes from
        // the shared store state, not from the layout.
        if (layout.cursor.x > margin) {
            layout.cursor.x = margin;
            layout.cursor.y += 1.1f * step;
        } else {
            layout.cursor.y += 0.1f * step;
        }
    }
    Entity* banner = AddBannerEntity(scrollChild, layout, path, frameX, frameY);
    layout.cursor.x = margin;
    // The cursor goes back to the left and below the banner, so the next element starts a new row:
    // a banner 60 high with a margin of 10 moves it down 76.
    layout.cursor.y += 1.1f * GetSize2DEntity(banner).y + margin;
}

void AddStoreBigBanner(Entity* scrollChild, StoreLayout& layout, const std::string& imageFile, int32_t frameX,
                       int32_t frameY, const std::string& text)
{
    std::string path;
    if (!scrollChild || !LoadMenuSheetOrComplain(imageFile, kBigBannerFrameWidth, kBigBannerFrameHeight, &path))
        return;
    const float margin = ElementMargin();
    // Unlike the plain banner, this one adds no gap at a row's start, and it clears a begun row by
    // twice the last item's height: items 100 high and a margin of 10 give 210.
    if (!layout.firstElement && layout.cursor.x > margin) {
        layout.cursor.x = margin;
        layout.cursor.y += 2.0f * GetStoreState().lastItemSize.y + margin;
    }
    Entity* banner = AddBannerEntity(scrollChild, layout, path, frameX, frameY);
    const CL_Vec2<float> size = GetSize2DEntity(banner);
    // The text box is placed by the banner's scaled size: it spans 20% to 95% of the width and 15%
    // to 65% of the height.
    if (banner)
        CreateTextBoxEntity(banner, "text", {0.2f * size.x, 0.15f * size.y}, {0.75f * size.x, 0.5f * size.y}, text,
                            0.9f, 0);
    layout.cursor.x = margin;
    layout.cursor.y += 1.1f * size.y + margin;
}

Entity* AddStoreImageButton(Entity* scrollChild, StoreLayout& layout, const std::string& name,
                            const std::string& imageFile, const std::string& link, const std::string& prompt)
{
    if (!scrollChild)
        return nullptr;
    const std::string path = ResolveMenuFile(imageFile);
    // The name decides the kind: an empty one makes a plain picture "_image_", while "shop" makes
    // a button "_button_shop". Look-ups by name, such as a label's target, have to use the
    // prefixed form.
    Entity* button =
        path.empty() ? nullptr
                     : CreateMenuSheetEntity(scrollChild, name.empty() ? "_image_" : "_button_" + name, path,
                                             layout.cursor, true);
    if (!button)
        return nullptr;
    DialogFrameGrid grid;
    // The link does double duty: when it parses as a frame grid, it picks the frame of the sheet
    // to show. It is stored as "url" below in either case.
    if (ParseDialogFrameGrid(link, &grid))
        SetupAnimEntity(button, grid.across, grid.down, grid.frameX, grid.frameY);
    uint32_t frameWidth = 0;
    uint32_t frameHeight = 0;
    // The prompt likewise may carry a frame size instead of words. It is applied after the grid,
    // so when both are given the set-up by size comes last.
    if (ParseDialogFrameSize(prompt, &frameWidth, &frameHeight)) {
        if (EntityComponent* overlay = button->GetComponentByName("OverlayRender")) {
            VariantList size = VariantListFromTwo(VariantFromUint32(frameWidth), VariantFromUint32(frameHeight));
            overlay->GetFunction("SetupAnimBySize")->Call(&size);
        }
    }
    if (!link.empty())
        button->GetVar("url")->SetString(link);
    if (!prompt.empty())
        button->GetVar("urlPrompt")->SetString(prompt);
    // A nameless picture is not meant to be pressed, so it loses its touch handler, although the
    // press handler is still connected to it below.
    if (name.empty())
        button->RemoveComponentByName("TouchHandler");
    ClearTouchPaddingEntity(button);
    const float scaleX = GetScale2DEntity(button).x;
    // The present scale is divided out because the new factor replaces it rather than multiplying
    // it. A button 300 wide at scale 0.5 is 600 unscaled; for a width of 900 the factor is 1.5. A
    // zero scale gives 0 here, and the scaling is skipped.
    const float unscaledWidth = scaleX != 0.0f ? GetSize2DEntity(button).x / scaleX : 0.0f;
    // The button fills the row from the cursor to the right edge, less 20 units of a 1024-wide
    // screen.
    const float width = layout.wrapArea.x - MapXFrom1024(20.0f) - layout.cursor.x;
    if (unscaledWidth > 0.0f) {
        const float factor = width / unscaledWidth;
        SetScale2DEntity(button, {factor, factor});
    }
    // Only y moves on, so the next element starts at the same x, below the scaled button.
    layout.cursor.y += GetSize2DEntity(button).y + 10.0f;
    button->GetFunction("OnButtonSelected")->sig_function.connect(&OnStoreButtonSelected);
    return button;
}

Entity* AddStoreLabel(Entity* scrollChild, const std::string& text, const std::string& settings)
{
    if (!scrollChild)
        return nullptr;
    const KeyValueTable table = ParseKeyValueText(settings, ';', ':');
    const std::string targetName = GetKeyValueWithDefault(table, "target", "");
    // The target is looked up as the label is built, so the mark-up has to place the target before
    // its label.
    Entity* target = targetName.empty() ? nullptr : scrollChild->GetEntityByName(targetName);
    if (!target)
        return nullptr;
    const CL_Vec2<float> targetSize = GetSize2DEntity(target);
    // The label is a child of the scroll content, not of its target, so the target's position is
    // added in. A target at (100, 200) sized 400 by 100 with left 0.5 and top 0.25 puts the label
    // at (300, 225). The layout's cursor plays no part.
    const CL_Vec2<float> pos = GetPos2DEntity(target) + CL_Vec2<float>(targetSize.x * LabelShare(table, "left"),
                                                                       targetSize.y * LabelShare(table, "top"));
    std::string shown = text;
    StringReplaceAll("<CR>", "\n", &shown);
    LabelBuilder label;
    label.Create(scrollChild, "label", pos, shown);
    label.SetFontSize(GetKeyValueWithDefault(table, "size", "small"));
    label.SetColorFromString(GetKeyValueWithDefault(table, "color", ""));
    // The point worked out above is the label's centre, not its upper left corner.
    SetAlignmentEntity(label.GetEntity(), 1);
    return label.GetEntity();
}

Entity* AddStoreTabButton(Entity* tabBar, StoreLayout& layout, const std::string& name, const std::string& displayName,
                          const std::string& imageFile, const std::string& description, int32_t frameX, int32_t frameY,
                          int32_t gemCost, int32_t vCost, const std::string& textOverlay)
{
    std::string path;
    if (!tabBar || !LoadMenuSheetOrComplain(imageFile, kTabFrameWidth, kTabFrameHeight, &path))
        return nullptr;
    Entity* tab = CreateMenuSheetEntity(tabBar, name, path, layout.cursor, true);
    if (!tab)
        return nullptr;
    tab->GetFunction("OnButtonSelected")->sig_function.connect(&OnStoreButtonSelected);
    ShowMenuSheetFrame(tab, frameX, frameY);
    // The tab carries its page's data in these variables, so code that is handed only the entity
    // can read them; the key names must match on both sides.
    tab->GetVar("description")->SetString(description);
    tab->GetVar("gemCost")->SetInt32(gemCost);
    tab->GetVar("vCost")->SetInt32(vCost);
    tab->GetVar("displayName")->SetString(displayName);
    tab->GetVar("textOverlay")->SetString(textOverlay);
    const bool extended = GetServerProtocolVersion() >= kExtendedStoreProtocol;
    // On a screen 1920 wide with a wrap height of 100 the tab is 98 high, or 88 on the extended
    // protocol; at 1400 or less it is 68 or 58.
    const float factor = GetScreenWidthF() > 1400.0f ? (extended ? 0.88f : 0.98f) : (extended ? 0.58f : 0.68f);
    const CL_Vec2<float> at = GetPos2DEntity(tab);
    // The shift down is applied to the tab and not to the cursor, so it does not add up from one
    // tab to the next.
    SetPos2DEntity(tab, {at.x, at.y + (extended ? 29.0f : 22.0f)});
    ScaleEntityToHeight(tab, layout.wrapArea.y * factor);
    // The width is read after scaling, which keeps the gap between neighbouring tabs at 2 whatever
    // their size.
    layout.cursor.x += GetSize2DEntity(tab).x + 2.0f;
    return tab;
}
