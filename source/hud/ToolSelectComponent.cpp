// The tool slots; see ToolSelectComponent.h.
#include "source/hud/ToolSelectComponent.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Alignment.h"
#include "engine/core/EngineColor.h"
#include "engine/core/Entity.h"
#include "engine/core/Variant.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/TouchHandlerArcadeComponent.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/InventoryComponent.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/ItemSlotBindings.h"
#include "source/items/InventoryEntry.h"
#include "source/items/ItemIcons.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/items/PetAbilityTable.h"
#include "source/items/PetBattle.h"
#include "source/items/PetBattleList.h"
#include "source/items/PlayerItems.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/World.h"

#include <cstdlib>
#include <string>

namespace {

// Draws a tool slot and answers its taps, reading the item, the battle and the selection anew each
// time, so that the component keeps only its entity's bindings and its index. OnAdd fills both and
// hooks the two entity functions. Drawing and tapping each ask FindLocalBattle first and go to the
// battle methods when it answers true, to the quick slot otherwise. A tap writes the choice (the
// side's selected action or the item in hand), which the next OnRender reads to place the
// selection frame.
constexpr uint8_t kPetBattleChoiceByte = 10;
constexpr int32_t kSwapActionItem = 482;
constexpr int32_t kAbilityStyle = 6;
constexpr int32_t kSwapStyle = 3;
constexpr int32_t kGreyedStyle = 7;
constexpr uint32_t kGreyedFlags = 8;
constexpr int32_t kSwapSlot = 3;
constexpr float kToolBump = -10.0f;
constexpr uint32_t kToolBumpMs = 100;

void PlayToolSound(const char* file)
{
    if (AudioManager* audio = GetAudioManager())
        audio->Play(file, false, false, false, false);
}

// What a tap on slot 0 turns the item in hand into; 0 when it stays.
int32_t NextFirstSlotItem(GameLogicComponent& logic, int32_t current)
{
    PlayerItems* items = logic.GetPlayerItems();
    int32_t next = 0;
    if (current == kFistItem) {
        const bool altFist = logic.GetWorld() && logic.GetWorld()->HasAltFistFlag();
        next = altFist ? kAlternativeFistItem : kWrenchItem;
    } else if (current == kWrenchItem || current == kAlternativeFistItem) {
        next = kFistItem;
    }
    // An item the player does not own gives 0, as does one that never switches, and UseQuickSlot
    // then leaves the slot as it is.
    return next != 0 && items->FindItem(next) ? next : 0;
}

}  // namespace

ToolSelectComponent::ToolSelectComponent() { SetName("ToolSelect"); }

void ToolSelectComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    m_slot = BindItemSlotEntity(entity);
    GuiConnectFunction(entity->GetFunction("OnRender"), this, &ToolSelectComponent::OnRender);
    GuiConnectFunction(entity->GetFunction("OnTouchStart"), this, &ToolSelectComponent::OnTouchStart);
    std::string index = entity->GetName();
    StringReplaceAll("Tool", "", &index);
    m_slotIndex = std::atoi(index.c_str());
}

bool ToolSelectComponent::FindLocalBattle(PetBattle** battle, PetBattleSide** side)
{
    GameLogicComponent* logic = GetGameLogic();
    NetAvatar* local = logic ? logic->GetLocalPlayer() : nullptr;
    if (!local || local->m_petBattleID < 0)
        return false;
    *battle = FindPetBattle(local->m_petBattleID);
    *side = *battle ? (*battle)->GetSideOf(local->m_netID) : nullptr;
    // A battle that is not found, or one the player has no side in, counts as no battle. `*battle`
    // may be set even then, so callers use the pointers only after true.
    return *side != nullptr;
}

// Slots 0 to 2 show the abilities of pets[0] and slot 3 the swap; style, count and flags settle on
// a usable or a greyed look before anything is drawn.
void ToolSelectComponent::RenderBattleSlot(const PetBattleSide& side, CL_Vec2<float> at, uint32_t color)
{
    const PetBattlePet& active = side.pets[0];
    int32_t id = kSwapActionItem;
    int32_t style = kSwapStyle;
    uint32_t flags = 0;
    int32_t count = 0;
    if (m_slotIndex < kSwapSlot) {
        const size_t slot = static_cast<size_t>(m_slotIndex);
        id = active.abilities[slot];
        count = BattleSecondsLeft(active.cooldowns[slot]);
        style = kAbilityStyle;
        const PetAbility* ability = GetPetAbilityTable().Find(id);
        // A passive ability is greyed with its count zeroed, so it shows no seconds. An id the
        // ability table lacks keeps the usable look.
        if (ability && ability->kind == kPetAbilityKindPassive) {
            style = kGreyedStyle;
            flags = kGreyedFlags;
            count = 0;
        }
    } else {
        count = BattleSecondsLeft(side.swapCooldown);
        // The swap needs a bench pet that can still fight.
        if (side.pets[1].health == 0) {
            style = kGreyedStyle;
            flags = kGreyedFlags;
        }
    }
    // Greys what is only cooling down and keeps its seconds: an ability with 4 seconds left goes
    // from style 6 and flags 0 to style 7 and flags 8, with a count of 4. Slots greyed above
    // already have their flags.
    if (flags == 0 && count > 0) {
        style = kGreyedStyle;
        flags = kGreyedFlags;
    }
    const ItemInfoManager* items = GetItemInfoManager();
    const ItemInfo* item = items ? items->GetItem(id) : nullptr;
    if (!item)
        return;
    const float scale = GetInventoryLayout().uiScale;
    DrawItemIcon(item, at, scale, color, style, count, flags, kAlignTopLeft);
    if (side.selectedAction != m_slotIndex)
        return;
    // Centres the frame on the box, 32 units wide before scaling: a 40-unit frame at scale 2
    // starts (40 - 32) / 2 * 2 = 8 pixels left of the icon.
    if (SurfaceAnim* frame = GetInventorySelectSheet())
        frame->BlitScaledAnim(at.x - (frame->GetFrameWidth() - 32.0f) / 2.0f * scale,
                              at.y - (frame->GetFrameHeight() - 32.0f) / 2.0f * scale, 0, 0, {scale, scale},
                              kAlignTopLeft, kColorWhite);
}

void ToolSelectComponent::OnRender(VariantList* list)
{
    GameLogicComponent* logic = GetGameLogic();
    const ItemInfoManager* items = GetItemInfoManager();
    if (!logic || !items)
        return;
    const CL_Vec2<float> at = (list ? list->Get(0).GetVector2() : CL_Vec2<float>()) + m_slot.pos2d->GetVector2();
    const uint32_t color = CombineColors(kColorWhite, m_slot.colorMod->GetUint32(), m_slot.alpha->GetFloat());
    PetBattle* battle = nullptr;
    PetBattleSide* side = nullptr;
    if (FindLocalBattle(&battle, &side)) {
        RenderBattleSlot(*side, at, color);
        return;
    }
    const int32_t id = logic->GetQuickSlotItem(m_slotIndex);
    const ItemInfo* item = items->GetItem(id);
    // Taken from the slot's own item before the lookup below may replace it with item 0; in the
    // other order the empty box would lose its style.
    const int32_t style = GetItemBoxStyle(item);
    int32_t count = 0;
    uint32_t flags = 0;
    if (const InventoryEntry* entry = logic->GetPlayerItems()->FindItem(id)) {
        count = entry->count;
        flags = (entry->flags & 1) != 0 ? 1 : 0;
    } else {
        // An item no longer owned shows as an empty box of its own style.
        item = items->GetItem(0);
    }
    const float scale = GetInventoryLayout().uiScale;
    DrawItemIcon(item, at, scale, color, style, count, flags, kAlignTopLeft);
    // Compares the slot's id and not the item drawn, so the slot in hand keeps its frame even when
    // it shows as an empty box.
    if (id != logic->m_selectedItem)
        return;
    if (SurfaceAnim* frame = GetInventorySelectSheet())
        frame->BlitScaledAnim(at.x - (frame->GetFrameWidth() - 32.0f) / 2.0f * scale,
                              at.y - (frame->GetFrameHeight() - 32.0f) / 2.0f * scale, 0, 0, {scale, scale},
                              kAlignTopLeft, kColorWhite);
}

void ToolSelectComponent::ChooseBattleSlot(PetBattle& battle, PetBattleSide& side)
{
    // A second tap on the chosen slot sends nothing, and the swap is refused while the bench pet
    // has no health, matching the grey look RenderBattleSlot gives it.
    if (side.selectedAction == m_slotIndex || (m_slotIndex == kSwapSlot && side.pets[1].health == 0))
        return;
    // Set without waiting for the server, so the frame moves at the next render.
    side.selectedAction = m_slotIndex;
    BobOnceEntity(GetParent(), kToolBump, 0, kToolBumpMs);
    PlayToolSound("audio/click.wav");
    GameLogicComponent* logic = GetGameLogic();
    // The slot goes out counted from 1: slot 0 as 1, the swap as 4. The logic and local player
    // need no check, as FindLocalBattle has just found both.
    logic->SendPetBattleAction(kPetBattleChoiceByte, battle.GetBattleId(), logic->GetLocalPlayer()->m_netID, 0,
                               m_slotIndex + 1, 0, 0);
}

void ToolSelectComponent::UseQuickSlot()
{
    GameLogicComponent* logic = GetGameLogic();
    const ItemInfoManager* items = GetItemInfoManager();
    int32_t id = logic->GetQuickSlotItem(m_slotIndex);
    if (id == 0) {
        PlayToolSound("audio/cant_place_tile.wav");
        return;
    }
    BobOnceEntity(GetParent(), kToolBump, 0, kToolBumpMs);
    // With another item in hand, the first tap on slot 0 only takes its item; the next one
    // switches it. `id` moves on with the slot, so the name, sound and selection below concern the
    // new item.
    if (m_slotIndex == 0 && id == logic->m_selectedItem) {
        if (const int32_t next = NextFirstSlotItem(*logic, id)) {
            logic->GetPlayerItems()->SetQuickSlot(0, next);
            id = next;
        }
    }
    const ItemInfo* item = items ? items->GetItem(id) : nullptr;
    if (id != kFistItem && id != kWrenchItem) {
        const CL_Vec2<float> screen = GetScreenPositionEntity(GetParent(), {});
        ShowItemNameLabel({screen.x + m_slot.size2d->GetVector2().x / 2.0f, screen.y}, item, false);
    }
    PlayClickAndRememberItem(item);
    logic->SetSelectedItem(id);
    SelectQuickSlotItem(m_slotIndex);
}

void ToolSelectComponent::OnTouchStart(VariantList*)
{
    // UseQuickSlot uses the game logic without a check of its own, so a tap without one has to end
    // here.
    if (!GetGameLogic())
        return;
    PetBattle* battle = nullptr;
    PetBattleSide* side = nullptr;
    if (FindLocalBattle(&battle, &side)) {
        ChooseBattleSlot(*battle, *side);
        return;
    }
    UseQuickSlot();
}

std::unique_ptr<ToolSelectComponent> MakeToolSelectComponent() { return std::make_unique<ToolSelectComponent>(); }
