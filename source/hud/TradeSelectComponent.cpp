// The trade window's item slot; see TradeSelectComponent.h.
#include "source/hud/TradeSelectComponent.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Alignment.h"
#include "engine/core/EngineColor.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/TouchHandlerArcadeComponent.h"
#include "engine/renderer/RenderBatcher.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ColorUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/InventoryComponent.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/ItemSlotBindings.h"
#include "source/hud/TradeMenu.h"
#include "source/items/ItemIcons.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/GameLogicComponent.h"
#include "source/world/TileSheetManager.h"

namespace {

// The check mark is a cell of the sheet that holds item 18's picture.
constexpr uint16_t kTradeCheckSheetItem = 18;
constexpr int32_t kTradeCheckFrameX = 20;
constexpr int32_t kTradeCheckFrameY = 1;
// Scaled with the interface when drawn: at scale 1.5 the mark starts 30 units above the slot's
// top.
constexpr float kTradeCheckRaise = 20.0f;
constexpr float kTradeSlotBump = -10.0f;
constexpr uint32_t kTradeSlotBumpMs = 100;

}  // namespace

TradeSelectComponent::TradeSelectComponent() { SetName("ToolSelect"); }

void TradeSelectComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    // Bound before the handlers are connected, because OnRender reads the position, colour and
    // alpha through these bindings without checking them.
    m_slot = BindItemSlotEntity(entity);
    GuiConnectFunction(entity->GetFunction("OnRender"), this, &TradeSelectComponent::OnRender);
    GuiConnectFunction(entity->GetFunction("OnTouchStart"), this, &TradeSelectComponent::OnTouchStart);
}

// Just stores the values; the next OnRender draws them. Item 0 is the empty slot, which
// OnTouchStart tests for.
void TradeSelectComponent::SetItem(int32_t itemID, int32_t count)
{
    m_itemID = itemID;
    m_count = count;
}

// This id decides two things: which side's acceptance puts the check mark on the slot, and whether
// a tap goes to the trade or just names the item.
void TradeSelectComponent::SetSideNetID(int32_t netID) { m_sideNetID = netID; }

void TradeSelectComponent::OnRender(VariantList* list)
{
    GameLogicComponent* logic = GetGameLogic();
    TradeMenu* trade = GetOpenTradeMenu();
    NetAvatar* local = logic ? logic->GetLocalPlayer() : nullptr;
    const ItemInfoManager* items = GetItemInfoManager();
    // With no open trade the slot draws nothing, even if its entity is still there.
    if (!trade || !local || !items)
        return;
    // The event's first value is an offset added to the slot's own position; without a list the
    // slot's position is used alone.
    const CL_Vec2<float> at = (list ? list->Get(0).GetVector2() : CL_Vec2<float>()) + m_slot.pos2d->GetVector2();
    const ItemInfo* item = items->GetItem(m_itemID);
    // The slot's tint and alpha go into one colour used for both the icon and the check mark, so
    // the two fade together.
    const uint32_t color = CombineColors(kColorWhite, m_slot.colorMod->GetUint32(), m_slot.alpha->GetFloat());
    const float scale = GetInventoryLayout().uiScale;
    DrawItemIcon(item, at, scale, color, GetItemBoxStyle(item), m_count, 0, kAlignTopLeft);

    // Worked out again on each draw, so the mark follows the trade's flags and no copy of them is
    // kept here.
    const bool accepted = m_sideNetID == local->m_netID ? trade->IsAccepted() : trade->IsOtherAccepted();
    TileSheetManager* sheets = GetTileSheetManager();
    SurfaceAnim* sheet = accepted && sheets ? sheets->GetItemSurface(kTradeCheckSheetItem, false) : nullptr;
    if (sheet)
        sheet->BlitScaledAnim(at.x, at.y - kTradeCheckRaise * scale, kTradeCheckFrameX, kTradeCheckFrameY,
                              {scale, scale}, kAlignTopLeft, color, 0.0f, {}, false, false, &g_globalBatcher);
}

void TradeSelectComponent::OnTouchStart(VariantList*)
{
    Entity* entity = GetParent();
    // Runs before the player is looked up, so the slot answers the tap even when nothing else
    // follows.
    BobOnceEntity(entity, kTradeSlotBump, 0, kTradeSlotBumpMs);
    GameLogicComponent* logic = GetGameLogic();
    NetAvatar* local = logic ? logic->GetLocalPlayer() : nullptr;
    if (!local)
        return;
    AudioManager* audio = GetAudioManager();
    // On the player's own side an empty slot is passed on too, as item 0; on the other side an
    // empty slot ends in the refusal sound below.
    if (m_sideNetID == local->m_netID) {
        if (audio)
            audio->Play("audio/click.wav");
        // Reaches the trade through the game logic, so a tap while the window fades out after the
        // trade has closed finds no trade rather than a deleted one.
        TradeMenu::OnSlotTouched(m_itemID);
        return;
    }
    if (m_itemID == 0) {
        if (audio)
            audio->Play("audio/cant_place_tile.wav");
        return;
    }
    if (audio)
        audio->Play("audio/click.wav");
    const ItemInfoManager* items = GetItemInfoManager();
    const CL_Vec2<float> screen = GetScreenPositionEntity(entity, {});
    // The label is anchored at the middle of the slot's top edge: a slot at x 100 that is 64 wide
    // gives 132.
    ShowItemNameLabel({screen.x + m_slot.size2d->GetVector2().x / 2.0f, screen.y}, items ? items->GetItem(m_itemID) : nullptr,
                      false);
}

std::unique_ptr<TradeSelectComponent> MakeTradeSelectComponent() { return std::make_unique<TradeSelectComponent>(); }
