// The resolution menu; see ResolutionMenu.h.
#include "engine/gui/ResolutionMenu.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/BackgroundRect.h"
#include "engine/gui/CompositeWidgets.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/GuiGameLink.h"
#include "engine/gui/Scroll.h"
#include "engine/gui/SelectButtonWithCustomInputComponent.h"
#include "engine/renderer/VideoModeManager.h"
#include "engine/util/FileNameUtils.h"
#include "engine/util/ScreenUtils.h"

#include <cstdio>
#include <vector>

namespace {

constexpr const char* kBackgroundImage = "interface/large/generic_menu.hxtex";
constexpr uint32_t kInputDelayMs = 500;
constexpr uint32_t kMenuSlideMs = 500;
constexpr float kMenuLinesPerScreen = 13.0f;
constexpr uint32_t kButtonBoxColor = 0xCCB887FF;
constexpr uint32_t kShadowAlpha = 150;
constexpr uint32_t kEscapeKey = 500000;
constexpr int kOnAddedLine = 137;
constexpr int kOnAddedBackgroundLine = 140;
constexpr int kAddScrollContentLine = 77;
constexpr int kOnSelectLine = 49;
constexpr int kOnExitLine = 34;

float LeftEdge()
{
    return MapXFrom480(5.0f) + GetLeftUIOffsetForGui();
}

}  // namespace

ResolutionMenu::ResolutionMenu(bool fromMainMenu, bool slideIn)
    : Entity("ResolutionMenu"), m_bSlideIn(slideIn), m_bFromMainMenu(fromMainMenu)
{
    EnableRecreate();
}

void ResolutionMenu::OnAdded()
{
    if (!GetParent()) {
        LogMsgWithLocation("ERROR", "ResolutionMenu::OnAdded", kOnAddedLine, "pParent != nullptr");
        return;
    }
    Entity* background =
        CreateOverlayEntity(this, "ResolutionBackground", AdjustFileNameForDevice(kBackgroundImage), 0.0f, 0.0f);
    if (!background) {
        LogMsgWithLocation("ERROR", "ResolutionMenu::OnAdded", kOnAddedBackgroundLine, "pBackground != nullptr");
        return;
    }
    AddFocusEntity(background, true, kInputDelayMs, 0);
    CL_Vec2<float> screen = GetScreenSize();
    SetScaleBySizeEntity(background, &screen, false, false);

    ScrollParams params;
    params.pos = MapFrom480x320(2.0f, 10.0f);
    params.size = {GetScreenWidthF() - params.pos.x, GetScreenHeightF() - params.pos.y - MapYFrom320(48.0f)};
    AddScrollContent(background->AddEntity(new Scroll(&params)));

    uint32_t font = 0;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&font, &scale, kMenuLinesPerScreen);
    Entity* back = CreateTextButtonEntity(background, "Back", LeftEdge(), GetScreenHeightF() - MapYFrom320(40.0f),
                                          "Cancel", false, 0);
    if (!back)
        return;
    GuiConnectFunction(back->GetFunction("OnButtonSelected"), this, &ResolutionMenu::OnSelect);
    SetupTextEntity(back, font, scale);
    AddBGRectBehindEntity(back, kButtonBoxColor, kButtonBoxColor, MapYFrom768(20.0f), true, scale, font);
    SetTextShadowColorEntity(back, kShadowAlpha);
    AddHotKeyToButtonEntity(back, kEscapeKey);
    SetButtonStyleEntity(back, 1);
    if (m_bSlideIn)
        SlideScreenVerticalEntity(background, true, kMenuSlideMs, 0);
}

void ResolutionMenu::AddScrollContent(Entity* scrollArea)
{
    Entity* content = scrollArea ? scrollArea->GetEntityByName("scroll_child") : nullptr;
    if (!content) {
        LogMsgWithLocation("ERROR", "ResolutionMenu::AddScrollContent", kAddScrollContentLine,
                           "pScrollChild != nullptr");
        return;
    }
    content->RemoveAllEntities();
    const float x = LeftEdge();
    const float gap = MapYFrom320(20.0f);
    Entity* title = CreateTextLabelEntity(content, "title", x, 0.0f, "Resolution settings");
    SetupTextEntity(title, 1, 0.0f);
    float y = GetSize2DEntity(title).y + gap;

    VideoModeManager* manager = GetVideoModeManager();
    std::vector<VideoMode*> modes;
    manager->GetCustomVideoModes(modes);
    const VideoMode* current = manager->GetCurrentMode();
    for (const VideoMode* mode : modes) {
        char text[64];
        std::snprintf(text, sizeof(text), "`5Width %u Height %u``", mode->width, mode->height);
        const bool checked = current && mode->name == current->name;
        Entity* line = CreateCheckboxEntity(content, text, text, x, y, checked, 0, 1.0f, false);
        if (!line)
            break;
        GuiConnectFunction(line->GetFunction("OnButtonSelected"), this, &ResolutionMenu::OnSelect);
        m_labels.emplace(text, mode->name);
        const CL_Rect<float> extent = MeasureEntityAndChildren(line, nullptr, true);
        y += extent.bottom - extent.top + gap;
    }
    VariantList resize = VariantListFromOne(VariantFromEntity(scrollArea));
    ResizeScrollBounds(&resize);
}

void ResolutionMenu::OnSelect(VariantList* list)
{
    Entity* pressed = list ? list->Get(1).GetEntity() : nullptr;
    if (!pressed) {
        LogMsgWithLocation("ERROR", "ResolutionMenu::OnSelect", kOnSelectLine, "pEntClicked != nullptr");
        return;
    }
    const auto found = m_labels.find(pressed->GetName());
    if (found == m_labels.end()) {
        OnExit();
        return;
    }
    // The mode in use leaves the window as it is: the box, which its press cleared, stays ticked.
    const VideoMode* current = GetVideoModeManager()->GetCurrentMode();
    if (current && current->name == found->second) {
        SetCheckboxEntity(pressed, true, false);
        return;
    }
    GetVideoModeManager()->SetVideoModeByName(found->second);
}

bool ResolutionMenu::SlideAway()
{
    Entity* background = GetEntityByName("ResolutionBackground");
    if (!background) {
        LogMsgWithLocation("ERROR", "ResolutionMenu::OnExit", kOnExitLine, "pBackground != nullptr");
        return false;
    }
    SlideScreenVerticalEntity(background, false, kMenuSlideMs, 0);
    GetMessageManager()->CallEntityFunction(this, kMenuSlideMs, "OnDelete", nullptr, GetTiming());
    DisableRecreate();
    return true;
}

void ResolutionMenu::OnExit()
{
    if (!SlideAway())
        return;
    const VariantList flags = VariantListFromOne(VariantFromUint32(m_bFromMainMenu ? 1 : 0));
    if (StaticFunction returnToOptions = GetReturnToOptionsMenu())
        GetMessageManager()->CallStaticFunction(returnToOptions, 0, &flags, GetTiming());
}

void ResolutionMenu::Recreate()
{
    if (Entity* parent = GetParent())
        parent->AddEntity(new ResolutionMenu(m_bFromMainMenu, false));
}
