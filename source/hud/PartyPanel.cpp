// The party panel; see PartyPanel.h.
#include "source/hud/PartyPanel.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/ProgressBarComponent.h"
#include "engine/gui/TouchHandlerArcadeComponent.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/HudButtons.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/session/GameLogicComponent.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

// Keeps three member buttons in step with the game logic's party slots. UpdatePartyUI finds or
// makes the container, then has each slot's button updated, removed or created. The slot's id
// decides: a negative one means empty, and what stands for that slot fades out. Slots are read
// through FindPartySlot, which holds the bounds. A press runs the other way, from the button's
// name to the slot and on to the id sent to the server.
constexpr int32_t kPartySlotCount = 3;
constexpr uint32_t kPartyFadeMs = 300;
constexpr uint32_t kPartyHealthBackground = 0x442E0CFF;
constexpr uint32_t kPartyHealthColor = 0x4FC55AFF;
// Listed in slot order. The names are keys: an update finds a button by its name, and a press
// turns the name back into a slot, so they have to differ from one another.
constexpr std::array<const char*, kPartySlotCount> kPartyMemberNames{"partyMember1", "partyMember2", "partyMember3"};
// Shares of the screen height; the third button stands lower than the pitch of the first two.
constexpr std::array<float, kPartySlotCount> kPartyMemberY{0.05f, 0.15f, 0.35f};

const PartySlot* FindPartySlot(int32_t slot)
{
    GameLogicComponent* logic = GetGameLogic();
    // The range is tested before the cast below, as -1 cast to size_t would be a huge index. The
    // pointer returned leads into the game logic and is not the caller's to keep or delete.
    if (!logic || slot < 0 || slot >= kPartySlotCount)
        return nullptr;
    return &logic->m_partySlots[static_cast<size_t>(slot)];
}

void FadeOutPartyPart(Entity* entity) { FadeOutAndKillEntity(entity, true, kPartyFadeMs, 0, TIMER_SYSTEM); }

// A member button's child made visible while the slot is in use, or null: without that child, and
// for an empty slot, whose child fades out and goes.
Entity* ShowPartyPart(Entity* button, const char* name, int32_t slot)
{
    Entity* part = button->GetEntityByName(name);
    if (!part)
        return nullptr;
    if (IsPartySlotEmpty(slot)) {
        FadeOutPartyPart(part);
        return nullptr;
    }
    part->GetVar("visible")->SetUint32(1);
    return part;
}

}  // namespace

int32_t PartySlotId(int32_t slot)
{
    const PartySlot* entry = FindPartySlot(slot);
    // -1 is below zero, so a missing slot counts as empty in IsPartySlotEmpty.
    return entry ? entry->id : -1;
}

std::string PartySlotName(int32_t slot)
{
    const PartySlot* entry = FindPartySlot(slot);
    return entry ? entry->name : "N/A";
}

float PartySlotHealthFraction(int32_t slot)
{
    const PartySlot* entry = FindPartySlot(slot);
    // A scale of zero or less gives 0 instead of a division. The result is not clamped: 30 of 120
    // gives 0.25, but 150 of 120 gives 1.25, and UpdatePartyMemberHP does the clamping.
    return entry && entry->scale > 0.0f ? entry->value / entry->scale : 0.0f;
}

// Without game logic each slot is empty, so an update then clears the buttons.
bool IsPartySlotEmpty(int32_t slot) { return PartySlotId(slot) < 0; }

void UpdatePartyUI()
{
    Entity* root = GetEntityRoot();
    // "MENU" is only tested for being there; the panel itself goes under "GameMenu".
    Entity* worldGUI = root && root->GetEntityByName("MENU") ? root->GetEntityByName("WorldSpecificGUI") : nullptr;
    Entity* gameMenu = worldGUI ? worldGUI->GetEntityByName("GameMenu") : nullptr;
    if (!gameMenu)
        return;
    Entity* container = gameMenu->GetEntityByName("partyContainer");
    if (!container) {
        const float w = GetScreenWidthF();
        const float h = GetScreenHeightF();
        container = CreateRectEntity(gameMenu, {0.0f, 0.1f * h}, {0.1f * w, 0.4f * h}, 0, 0);
        if (!container)
            return;
        // Later updates find the container by this name; without it each of them would add
        // another.
        container->SetName("partyContainer");
    }
    for (int32_t slot = 0; slot < kPartySlotCount; ++slot)
        UpdatePartyMember(container, kPartyMemberNames[static_cast<size_t>(slot)], slot);
}

void UpdatePartyMember(Entity* container, const std::string& name, int32_t slot)
{
    if (Entity* button = container->GetEntityByName(name)) {
        // The buttons are made without a picture child, so only the name and health decide whether a
        // button stays; otherwise every update would remove the buttons the previous one made.
        UpdatePartyMemberPic(button, slot);
        // Both results are taken before they are tested. With the calls inside the condition, a
        // missing name would skip the health update.
        const bool named = UpdatePartyMemberName(button, slot);
        const bool health = UpdatePartyMemberHP(button, slot);
        if (!named || !health)
            FadeOutPartyPart(button);
        // A button that was found is not made anew in the same update, even when it has just been
        // sent away.
        return;
    }
    if (!IsPartySlotEmpty(slot))
        CreatePartyMemberButton(container, slot);
}

Entity* CreatePartyMemberButton(Entity* container, int32_t slot)
{
    // Also the bounds check for the two arrays below: an index outside 0 to 2 reads as id -1 and
    // stops here.
    if (IsPartySlotEmpty(slot))
        return nullptr;
    const float w = GetScreenWidthF();
    const float h = GetScreenHeightF();
    const size_t index = static_cast<size_t>(slot);
    Entity* button = CreateOverlayButtonEntity(container, kPartyMemberNames[index], "interface/large/guild_button.hxtex",
                                               0.025f * w, kPartyMemberY[index] * h);
    if (!button)
        return nullptr;
    button->AddComponent(CreateTouchHandlerArcadeComponent());
    SetTouchPaddingEntity(button, {0.0f, 0.0f, 0.0f, 0.0f});
    button->GetFunction("OnButtonSelected")->sig_function.connect(&OnPartyMemberButton);

    if (Entity* label = CreateTextLabelEntity(button, "partyMemberName", 0.025f * h, 0.0725f * h, PartySlotName(slot))) {
        uint32_t font = 0;
        float scale = 1.0f;
        FitFontToLinesPerScreenHeight(&font, &scale, 40.0f);
        SetupTextEntity(label, font, scale);
        label->GetVar("color")->SetUint32(0xFFFFFFFF);
        SetAlignmentEntity(label, kAlignCenter);
    }
    Entity* health = button->AddEntity(new Entity("partyMemberHP"));
    health->GetVar("pos2d")->SetVector2({0.0f, 0.0525f * h});
    // Sized by the screen height: at 800 the bar is 40 wide and 6 high, 42 below the button's top.
    health->GetVar("size2d")->SetVector2({0.05f * h, 0.0075f * h});
    EntityComponent* bar = health->AddComponent(MakeProgressBarComponent());
    bar->GetVar("backgroundColor")->SetUint32(kPartyHealthBackground);
    bar->GetVar("color")->SetUint32(kPartyHealthColor);
    bar->GetVar("drawIfZero")->SetInt32(1);
    bar->GetVar("progress")->SetFloat(PartySlotHealthFraction(slot));
    UpdatePartyMemberPic(button, slot);
    UpdatePartyMemberName(button, slot);
    // The bar was first given the plain fraction; this call brings it into 0 to 1.
    UpdatePartyMemberHP(button, slot);
    return button;
}

// False for an empty slot or a missing label, which UpdatePartyMember takes as the sign to remove
// the button.
bool UpdatePartyMemberName(Entity* button, int32_t slot)
{
    Entity* label = ShowPartyPart(button, "partyMemberName", slot);
    if (label)
        SetTextEntity(label, PartySlotName(slot));
    return label != nullptr;
}

bool UpdatePartyMemberHP(Entity* button, int32_t slot)
{
    Entity* health = ShowPartyPart(button, "partyMemberHP", slot);
    if (!health)
        return false;
    // A missing bar component still counts as success, so the button stays.
    if (EntityComponent* bar = health->GetComponentByName("ProgressBar"))
        bar->GetVar("progress")->SetFloat(std::clamp(PartySlotHealthFraction(slot), 0.0f, 1.0f));
    return true;
}

bool UpdatePartyMemberPic(Entity* button, int32_t slot) { return ShowPartyPart(button, "partyMemberPic", slot); }

std::unique_ptr<ProgressBarComponent> MakeProgressBarComponent() { return std::make_unique<ProgressBarComponent>(); }

void OnPartyMemberButton(VariantList* list)
{
    Entity* button = list ? list->Get(1).GetEntity() : nullptr;
    // Presses are dropped while a modal screen is open over the world.
    if (!button || GetScreensOverWorld().IsModalOpen())
        return;
    for (int32_t slot = 0; slot < kPartySlotCount; ++slot) {
        // "partyMember2" is slot 1; with id 77 there, the action's last line is "|bramid|77". A
        // name that matches no slot sends nothing.
        if (button->GetName() == kPartyMemberNames[static_cast<size_t>(slot)]) {
            SendHudAction("action|pveprofile\n|bramid|" + std::to_string(PartySlotId(slot)) + "\n");
            return;
        }
    }
}
