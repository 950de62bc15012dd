// The item icon component; see ItemRenderComponent.h.
#include "source/hud/ItemRenderComponent.h"

#include "engine/core/Alignment.h"
#include "engine/core/EngineColor.h"
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"
#include "engine/util/ColorUtils.h"
#include "source/items/ItemIcons.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"

namespace {

// Draws one item icon on its entity at each "OnRender", from an item id held here and the place,
// size, colour and visibility variables held by the entity. OnAdd binds those variables and must
// have run before anything is drawn or scaled, since the other methods use the bound pointers
// unchecked. SetItem and SetItemWithStyle only store values, which take effect at the next render.
constexpr float kItemIconSide = 32.0f;
constexpr float kFramedIconShare = 0.8f;
constexpr float kItemRenderMinAlpha = 0.01f;

}  // namespace

ItemRenderComponent::ItemRenderComponent() { SetName("ItemRender"); }

void ItemRenderComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    // Each of these is shared with the entity's other components, so a change made there shows in
    // the next render; flipX and flipY belong to this component instead.
    m_pPos2d = entity->GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}));
    m_pSize2d = entity->GetVarWithDefault("size2d", VariantFromVector2({kItemIconSide, kItemIconSide}));
    m_pScale2d = entity->GetVarWithDefault("scale2d", VariantFromVector2({1.0f, 1.0f}));
    m_pColor = entity->GetVarWithDefault("color", VariantFromUint32(kColorWhite));
    m_pColorMod = entity->GetVarWithDefault("colorMod", VariantFromUint32(kColorWhite));
    m_pAlpha = entity->GetVarWithDefault("alpha", VariantFromFloat(1.0f));
    m_pRotation = entity->GetVarWithDefault("rotation", VariantFromFloat(0.0f));
    m_pRotationCenter = entity->GetVarWithDefault("rotationCenter", VariantFromVector2({0.5f, 0.5f}));
    m_pVisible = entity->GetVarWithDefault("visible", VariantFromUint32(1));
    m_pFlipX = GetVarWithDefault("flipX", VariantFromUint32(0));
    m_pFlipY = GetVarWithDefault("flipY", VariantFromUint32(0));
    GuiConnectChange(m_pScale2d, this, &ItemRenderComponent::OnScaleChanged);
    GuiConnectFunction(entity->GetFunction("OnRender"), this, &ItemRenderComponent::OnRender);
}

void ItemRenderComponent::SetItem(int32_t itemID, bool framed)
{
    // Leaves the style mode and box style as they were, so a style given earlier still applies if
    // the icon is framed.
    m_itemID = itemID;
    m_bFramed = framed;
}

void ItemRenderComponent::SetItemWithStyle(int32_t itemID, int32_t styleMode, int32_t boxStyle)
{
    m_itemID = itemID;
    m_bFramed = true;
    m_styleMode = styleMode;
    m_boxStyle = boxStyle;
}

void ItemRenderComponent::OnScaleChanged(Variant* scale)
{
    // Size follows scale: a scale of 2 gives 64 by 64. Nothing works the other way, so setting
    // size2d alone leaves the drawn icon's scale unchanged.
    m_pSize2d->SetVector2(scale->GetVector2() * kItemIconSide);
}

void ItemRenderComponent::OnRender(VariantList* list)
{
    if (m_pVisible->GetUint32() == 0 || m_pAlpha->GetFloat() <= kItemRenderMinAlpha)
        return;
    const CL_Vec2<float> offset = list ? list->Get(0).GetVector2() : CL_Vec2<float>(0.0f, 0.0f);
    CL_Vec2<float> position = offset + m_pPos2d->GetVector2();
    const uint32_t color = CombineColors(m_pColor->GetUint32(), m_pColorMod->GetUint32(), m_pAlpha->GetFloat());
    if (ColorAlpha(color) == 0)
        return;
    const CL_Vec2<float> size = m_pSize2d->GetVector2();
    // Skips an icon wholly above the top edge: at size 32 it is skipped at y -33 but still drawn
    // at -32. A rotated icon is exempt, because its corners can reach outside the unrotated box.
    if (position.y < -size.y && m_pRotation->GetFloat() == 0.0f)
        return;
    // Id 0 goes on to the draw call with a null item, while any other id that cannot be looked up
    // draws nothing.
    const ItemInfo* item = nullptr;
    if (m_itemID != 0) {
        const ItemInfoManager* items = GetItemInfoManager();
        item = items ? items->GetItem(m_itemID) : nullptr;
        if (!item)
            return;
    }
    float scale = m_pScale2d->GetVector2().x;
    // Stays -1 for an unframed icon, and for a framed one whose item is null or whose mode is
    // neither of the two below.
    int32_t style = -1;
    if (m_bFramed) {
        if (m_styleMode == kStyleFromItem)
            style = item ? GetItemBoxStyle(item) : -1;
        else if (m_styleMode == kStyleGiven)
            style = m_boxStyle;
        scale *= kFramedIconShare;
        // Centres the shrunken icon in the full size: at scale 1 and size 32 the icon is 25.6
        // wide, so it moves by (32 - 25.6) / 2 = 3.2 each way. The scale must already be reduced
        // here.
        position += (size - CL_Vec2<float>(scale, scale) * kItemIconSide) / 2.0f;
    }
    DrawItemIcon(item, position, scale, color, style, 0, ICON_NO_COUNT, kAlignTopLeft);
}

std::unique_ptr<ItemRenderComponent> MakeItemRenderComponent() { return std::make_unique<ItemRenderComponent>(); }
