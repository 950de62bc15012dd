// The pieces of the server-fed panels; see ServerPanelParts.h.
#include "source/store/ServerPanelParts.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/Log.h"
#include "engine/gui/Button2DComponent.h"
#include "engine/gui/CompositeWidgets.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/Scroll.h"
#include "engine/gui/TouchHandlerComponent.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "source/avatar/NetAvatar.h"
#include "source/session/GameLogicComponent.h"

namespace {

constexpr float kPanelOpeningHeight = 21.0f;
constexpr uint32_t kPanelGrowMs = 1000;
// Both growths start in the same call, so with 900 against 1000 ms the scroll area reaches its
// full height 100 ms before the panel around it.
constexpr uint32_t kScrollGrowMs = 900;
constexpr uint32_t kPanelGrowCurve = 6;
constexpr uint32_t kShadeFadeMs = 500;
constexpr int32_t kActivityStateInMenu = 2;
constexpr float kDescriptionLinesOnWideScreens = 26.0f;

}  // namespace

void EnterPanelMenuState(Entity* container, OverWorldScreen kind)
{
    // The screen opens whether or not there is a player; without game logic or a local player only
    // the activity state goes unsent.
    GetScreensOverWorld().Open(kind, container);
    GameLogicComponent* logic = GetGameLogic();
    if (NetAvatar* player = logic ? logic->GetLocalPlayer() : nullptr)
        player->SendActivityState(kActivityStateInMenu);
}

Entity* CreatePanelContainer(Entity* parent, const std::string& name)
{
    if (!parent)
        return nullptr;
    Entity* container = parent->AddEntity(new Entity(name));
    // The parent may refuse the new entity, so only the pointer that AddEntity returns is used
    // from here on.
    if (!container)
        return nullptr;
    // The shade's result is not checked: a container whose shade could not be made is still
    // returned.
    AddPanelShade(container, true);
    return container;
}

Entity* AddPanelShade(Entity* container, bool fadeIn)
{
    Entity* shade = CreatePanelRect(container, "Darken", {0.0f, 0.0f}, GetScreenSize(), kPanelShadeColor, nullptr);
    if (shade && fadeIn)
        FadeInEntity(shade, false, kShadeFadeMs, 1, 1.0f, GetTiming());
    return shade;
}

Entity* CreatePanelRect(Entity* parent, const std::string& name, const CL_Vec2<float>& pos, const CL_Vec2<float>& size,
                        uint32_t color, const char* borderImage)
{
    // A null parent gives null, so a caller can hand on the result of a failed creation without
    // testing it first.
    Entity* rect = parent ? CreateRectEntity(parent, pos, size, color, 0) : nullptr;
    if (!rect)
        return nullptr;
    if (!name.empty())
        rect->SetName(name);
    EntityComponent* render = rect->GetComponentByName("RectRender");
    // Image and border colour go together: without an image neither variable is touched and the
    // component keeps its own values.
    if (borderImage && render) {
        render->GetVar("bmpBorderFileName")->SetString(borderImage);
        render->GetVar("borderColor")->SetUint32(kPanelBorderColor);
    }
    return rect;
}

Scroll* AddPanelScroll(Entity* panel, const CL_Vec2<float>& pos, const CL_Vec2<float>& size, bool fingerTracking)
{
    if (!panel)
        return nullptr;
    ScrollParams params;
    params.pos = pos;
    params.size = size;
    params.fingerTracking = fingerTracking;
    auto* scroll = new Scroll(&params);
    if (!scroll->GetScrollChild()) {
        // The scroll area has not been added to the panel yet, so it still belongs to this
        // function and has to be deleted here.
        delete scroll;
        return nullptr;
    }
    panel->AddEntity(scroll);
    return scroll;
}

void AnimatePanelOpening(Entity* panel, Entity* scroll)
{
    // The full size has to be read before the panel is shrunk, as it is the animation's target. A
    // panel of 600 by 400 is set to 600 by 21 and grows back to 600 by 400; the width stays the
    // same throughout. The scroll area below goes through the same steps.
    const CL_Vec2<float> panelSize = GetSize2DEntity(panel);
    SetSize2DEntity(panel, {panelSize.x, kPanelOpeningHeight});
    AnimateSizeEntity(panel, panelSize, kPanelGrowMs, kPanelGrowCurve, 0);
    const CL_Vec2<float> scrollSize = GetSize2DEntity(scroll);
    SetSize2DEntity(scroll, {scrollSize.x, kPanelOpeningHeight});
    AnimateSizeEntity(scroll, scrollSize, kScrollGrowMs, kPanelGrowCurve, 0);
    if (AudioManager* audio = GetAudioManager())
        audio->Play("audio/dialog_open.wav");
}

Entity* AddPanelSideButton(Entity* parent, const std::string& name, const CL_Vec2<float>& pos,
                           const CL_Vec2<float>& size, const CL_Vec2<float>& labelPos, void (*handler)(VariantList*),
                           uint32_t fontId, float fontScale)
{
    Entity* box = CreatePanelRect(parent, "", pos, size, kPanelButtonColor, nullptr);
    if (!box)
        return nullptr;
    box->AddComponent(MakeTouchHandlerComponent());
    box->AddComponent(MakeButton2DComponent());
    box->GetFunction("OnButtonSelected")->sig_function.connect(handler);
    box->SetName(name);
    // The rectangle was made without a border image, so the buttons' own image, which differs from
    // the panels', is set here.
    if (EntityComponent* render = box->GetComponentByName("RectRender")) {
        render->GetVar("bmpBorderFileName")->SetString(kPanelButtonBorderImage);
        render->GetVar("borderColor")->SetUint32(kPanelBorderColor);
    }
    SetButtonStyleEntity(box, 1);
    // The name also serves as the label's text, so changing it changes what the player reads as
    // well as what look-ups find.
    Entity* label = CreateTextButtonEntity(box, name, labelPos.x, labelPos.y, name);
    SetAlignmentEntity(label, 1);
    SetupTextEntity(label, fontId, fontScale);
    return box;
}

Entity* CreatePanelDescription(Entity* container, const CL_Vec2<float>& textPos, const CL_Vec2<float>& textSize,
                               const CL_Vec2<float>& backgroundPos, const CL_Vec2<float>& backgroundSize,
                               const std::string& initialText)
{
    // Font 0 at scale 1 stays in use up to and including a screen width of 1600; above that both
    // values are replaced by a pair fitted to 26 lines per screen height.
    uint32_t fontId = 0;
    float scale = 1.0f;
    if (GetScreenWidth() > 1600)
        FitFontToLinesPerScreenHeight(&fontId, &scale, kDescriptionLinesOnWideScreens);
    Entity* area = container->AddEntity(new Entity("TextBG"));
    Entity* text = CreateScrollingTextBoxEntity(area, "DescriptionText", textPos, textSize, initialText, 1.0f, 0);
    SetupTextEntity(text, fontId, scale);
    Entity* background = CreatePanelRect(area, "", backgroundPos, backgroundSize, kPanelColor, kPanelBorderImage);
    // The background is made after the text box, so its place among the area's children has to be
    // changed. If it could not be made, the text box stays and null is returned.
    if (background)
        area->MoveChildToFront(background);
    return background;
}

void SetPanelDescriptionText(Entity* entity, const std::string& text, bool lineBreaks)
{
    Entity* ancestor = entity;
    // From a panel's scroll content the three steps lead to the scroll area, the panel and the
    // container, under which CreatePanelDescription puts the text box. An entity nested at another
    // depth ends at the wrong ancestor; with fewer than three ancestors the call does nothing and
    // logs nothing.
    for (int level = 0; level < 3 && ancestor; ++level)
        ancestor = ancestor->GetParent();
    if (!ancestor)
        return;
    Entity* box = ancestor->GetEntityByName("DescriptionText");
    if (!box) {
        LogMessage("missing description textbox");
        return;
    }
    std::string shown = text;
    // Without `lineBreaks` a "<CR>" in the text is left as it stands.
    if (lineBreaks)
        StringReplaceAll("<CR>", "\n", &shown);
    SetTextEntity(box, shown);
}
