// One item slot of the trade window: draws the slot's item with its count and, once that side has
// accepted, a check mark above it. A tap on one of the player's own slots offers or takes back an
// item; a tap on the other player's filled slot names its item. Game thread only.
#pragma once

#include "engine/core/EntityComponent.h"
#include "source/hud/ItemSlotBindings.h"

#include <cstdint>
#include <memory>

class VariantList;

class TradeSelectComponent : public EntityComponent {
public:
    TradeSelectComponent();

    void OnAdd(Entity* entity) override;

    void SetItem(int32_t itemID, int32_t count);
    void SetSideNetID(int32_t netID);
    int32_t GetItemID() const { return m_itemID; }
    int32_t GetCount() const { return m_count; }

private:
    void OnRender(VariantList* list);
    void OnTouchStart(VariantList* list);

    ItemSlotBindings m_slot;
    int32_t m_sideNetID = -1;
    int32_t m_itemID = 0;
    int32_t m_count = 0;
};

std::unique_ptr<TradeSelectComponent> MakeTradeSelectComponent();
