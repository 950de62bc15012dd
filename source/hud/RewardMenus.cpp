// The daily reward and winter rally menus; see RewardMenus.h.
#include "source/hud/RewardMenus.h"

#include "engine/core/BaseApp.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/GuiConnect.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/dialogs/DialogRows.h"
#include "source/dialogs/GenericDialog.h"
#include "source/hud/HudButtons.h"
#include "source/session/GameLogicComponent.h"

#include <vector>

namespace {

// A request runs from Create through Build, which makes the generic dialog and then has
// AddOwnParts finish its elements. AddOwnParts runs again whenever the dialog is laid out anew, so
// it works from the mark-up alone and keeps no element pointers. The open flag is set once a
// dialog exists and cleared by Close or ClearRewardMenusOpen; until then Create returns null. Both
// menus are function-local statics, which lets the connected handlers hold a plain `this`.
constexpr int32_t kRewardMenuActivityState = 2;
constexpr uint32_t kCountdownFont = 1;

// Among the dialog's own elements only, not inside them.
Entity* FindScrollChildButton(Entity* dialog, const std::string& name)
{
    return FindDialogElement(dialog ? dialog->GetEntityByName("scroll_child") : nullptr, name);
}

}  // namespace

RewardMenu::RewardMenu(Kind kind)
    : m_kind(kind), m_name(kind == Kind::DailyReward ? "DailyRewardMenu" : "WinterRallyMenu")
{
}

Entity* RewardMenu::Create(Entity* parent, const std::string& markup)
{
    if (m_open)
        return nullptr;
    // Built first: a menu its full parent refuses changes nothing and leaves the next request free.
    Entity* dialog = Build(parent, markup);
    if (!dialog)
        return nullptr;
    // The dialog stands over the world, which takes the panels away; the server hears of the menu.
    GameLogicComponent* logic = GetGameLogic();
    // Without a game logic or a local player the dialog still opens; only the activity state goes
    // unsent.
    if (NetAvatar* local = logic ? logic->GetLocalPlayer() : nullptr)
        local->SendActivityState(kRewardMenuActivityState);
    return dialog;
}

Entity* RewardMenu::Build(Entity* parent, const std::string& markup)
{
    Entity* dialog = CreateGenericDialog(parent, markup);
    if (!dialog)
        return nullptr;
    // The handler connected below repeats this call with its own copy of the mark-up, as the
    // caller's string need not outlive this function.
    AddOwnParts(dialog, markup);
    // A new size of the screen makes the dialog's elements anew, without these.
    dialog->GetFunction(kDialogLaidOutAnewFunction)->sig_function.connect([this, markup](VariantList* list) {
        AddOwnParts(list ? list->Get(0).GetEntity() : nullptr, markup);
    });
    m_open = true;
    return dialog;
}

void RewardMenu::AddOwnParts(Entity* dialog, const std::string& markup)
{
    Entity* image = dialog ? dialog->GetEntityByName("_image_") : nullptr;
    // A dialog without "_image_" gets no countdown, and its claim and reset buttons are left as
    // they were built.
    if (image) {
        bool enabled = false;
        for (const std::string& line : SplitString(markup, "\n")) {
            const std::vector<std::string> fields = SplitString(line, "|");
            if (fields.empty() || fields[0] != "add_countdown")
                continue;
            // A line short of its fields counts the missing ones as empty.
            AddCountdown(image, fields.size() > 1 ? fields[1] : std::string());
            // "add_countdown|2h|-|enable" has four fields and gives true; "add_countdown|2h" has
            // two and gives false. Of several such lines the last decides.
            enabled = fields.size() > 3 && fields[3] == "enable";
        }
        DisableAllButtonsEntity(image, true);
        SetupClaimButton(dialog, enabled);
        if (m_kind == Kind::DailyReward) {
            if (Entity* reset = FindScrollChildButton(dialog, "_button_resetclaim"))
                GuiConnectFunction(reset->GetFunction("OnButtonSelected"), this, &RewardMenu::OnResetClaim);
        }
    }
}

void RewardMenu::AddCountdown(Entity* image, const std::string& text)
{
    // An empty text leaves the winter rally picture bare, while the daily reward goes on to show
    // its fallback words.
    if (!image || (m_kind == Kind::WinterRally && text.empty()))
        return;
    const CL_Vec2<float> size = GetSize2DEntity(image);
    const CL_Vec2<float> at = {size.x * 0.5f, size.y * 4.0f / 5.0f};
    const bool fallback = text.empty();
    Entity* label = CreateTextLabelEntity(image, "countdown", at.x, at.y, fallback ? "SMASH PINATAS" : text);
    if (!label)
        return;
    float scale = 0.7f;
    // The wider the label, the smaller its scale: on a picture 400 wide a label of 120 gets 1.0 -
    // 0.3 = 0.7, or 0.4 with the fallback words. A picture of zero width keeps 0.7 and avoids the
    // division.
    if (m_kind == Kind::DailyReward && size.x > 0.0f)
        scale = (fallback ? 0.7f : 1.0f) - GetSize2DEntity(label).x / size.x;
    label->GetVar("scale2d")->SetVector2({scale, scale});
    if (EntityComponent* render = label->GetComponentByName("TextRender"))
        render->GetVar("font")->SetUint32(kCountdownFont);
    const CL_Vec2<float> labelSize = GetSize2DEntity(label);
    float lift = labelSize.y * 0.25f;
    if (m_kind == Kind::DailyReward)
        lift = fallback ? 0.0f : labelSize.y / 6.0f;
    // For a label of 90 by 24 at (100, 80), the winter rally gives (70, 74), the daily reward (70,
    // 76), and its fallback (70, 80).
    SetPos2DEntity(label, {at.x - labelSize.x / 3.0f, at.y - lift});
}

void RewardMenu::SetupClaimButton(Entity* dialog, bool enabled)
{
    Entity* claim = FindScrollChildButton(dialog, "_button_claimbutton");
    if (!claim)
        return;
    if (enabled) {
        EnableAllButtonsEntity(claim, true, 0, GetTiming());
        SetAlphaEntity(claim, 1.0f);
        GuiConnectFunction(claim->GetFunction("OnButtonSelected"), this, &RewardMenu::OnClaim);
        return;
    }
    // This path never connects OnClaim. Removing the touch handler needs no undoing, since a new
    // layout brings a new button.
    DisableAllButtonsEntity(claim, true);
    SetAlphaEntity(claim, 0.5f);
    claim->RemoveComponentByName("TouchHandler");
}

void RewardMenu::OnClaim(VariantList* list)
{
    Entity* button = list ? list->Get(1).GetEntity() : nullptr;
    if (!button)
        return;
    SendHudAction(m_kind == Kind::DailyReward ? "action|claimdailyreward\n" : "action|claimwinterrallyreward\n");
    Close(button);
}

void RewardMenu::OnResetClaim(VariantList* list)
{
    Entity* button = list ? list->Get(1).GetEntity() : nullptr;
    // A signal from a button of another name neither sends the action nor closes the dialog.
    if (!button || button->GetName() != "_button_resetclaim")
        return;
    SendHudAction("action|resetclaimdailyreward\n");
    Close(button);
}

void RewardMenu::Close(Entity* button)
{
    Entity* list = DialogListOf(button);
    GenericDialogClose(list ? list->GetEntityByName("scroll_child") : nullptr, true, true);
    // Cleared even when no list was found for the button, so the next Create is not refused.
    m_open = false;
}

RewardMenu& GetDailyRewardMenu()
{
    static RewardMenu menu(RewardMenu::Kind::DailyReward);
    return menu;
}

RewardMenu& GetWinterRallyMenu()
{
    static RewardMenu menu(RewardMenu::Kind::WinterRally);
    return menu;
}

Entity* CreateDailyRewardMenu(Entity* parent, const std::string& markup)
{
    return GetDailyRewardMenu().Create(parent, markup);
}

Entity* CreateWinterRallyMenu(Entity* parent, const std::string& markup)
{
    return GetWinterRallyMenu().Create(parent, markup);
}

// Resets the flags alone and closes no dialog, so it suits a caller whose dialog is already going.
void ClearRewardMenusOpen()
{
    GetDailyRewardMenu().ClearOpen();
    GetWinterRallyMenu().ClearOpen();
}
