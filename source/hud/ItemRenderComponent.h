// One item icon at its entity's place, optionally smaller inside an item box, as the server's
// dialogs show items ("tileIcon" entities). Its "size2d" follows "scale2d" (32 pixels a unit).
// Game thread only.
#pragma once

#include "engine/core/EntityComponent.h"

#include <cstdint>
#include <memory>

class Variant;
class VariantList;

class ItemRenderComponent : public EntityComponent {
public:
    // Box style taken from the item, from SetItemWithStyle's argument, or none.
    static constexpr int32_t kStyleFromItem = 0;
    static constexpr int32_t kStyleGiven = 1;

    ItemRenderComponent();

    void OnAdd(Entity* entity) override;

    // `framed`: drawn at 0.8 of its size, centred in its box, with the item's own box style.
    void SetItem(int32_t itemID, bool framed);
    // Framed, in the box style that `styleMode` picks.
    void SetItemWithStyle(int32_t itemID, int32_t styleMode, int32_t boxStyle);

private:
    void OnScaleChanged(Variant* scale);
    void OnRender(VariantList* list);

    Variant* m_pPos2d = nullptr;
    Variant* m_pSize2d = nullptr;
    Variant* m_pScale2d = nullptr;
    Variant* m_pColor = nullptr;
    Variant* m_pColorMod = nullptr;
    Variant* m_pAlpha = nullptr;
    Variant* m_pRotation = nullptr;
    Variant* m_pRotationCenter = nullptr;
    Variant* m_pVisible = nullptr;
    Variant* m_pFlipX = nullptr;
    Variant* m_pFlipY = nullptr;
    bool m_bFramed = false;
    int32_t m_itemID = 0;
    int32_t m_styleMode = kStyleFromItem;
    int32_t m_boxStyle = -1;
};

std::unique_ptr<ItemRenderComponent> MakeItemRenderComponent();
