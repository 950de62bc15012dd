// The box behind a menu entity; see BackgroundRect.h.
#include "engine/gui/BackgroundRect.h"

#include "engine/core/Entity.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/GuiServices.h"
#include "engine/renderer/HXFont.h"
#include "engine/util/LayoutUtils.h"

namespace {

constexpr float kVerticalPaddingShare = 0.6f;
constexpr float kLeftEdgeFallback = 5.0f;

}  // namespace

Entity* AddBGRectBehindEntity(Entity* entity, uint32_t fillColor, uint32_t borderColor, float padding,
                              bool upperWhiteBorder, float fontScale, uint32_t fontId)
{
    if (!entity || !entity->GetParent())
        return nullptr;
    CL_Vec2<float> size = GetSize2DEntity(entity);
    const HXFont* font = GetGuiFont(fontId);
    const float lineHeight = font ? font->GetLineHeight(fontScale) : 0.0f;
    if (!(size.y > lineHeight))
        size.y = lineHeight;
    CL_Vec2<float> pos = GetPos2DEntity(entity);
    const uint32_t alignment = entity->GetVar("alignment")->GetUint32();
    if (alignment != 0)
        pos -= GetAlignmentOffset(alignment, size);

    const float vertical = kVerticalPaddingShare * padding;
    size.x += 2.0f * padding;
    size.y += 3.0f * vertical;
    pos.x -= padding;
    pos.y -= vertical;
    if (pos.x <= 0.0f)
        pos.x = kLeftEdgeFallback;

    Entity* parent = entity->GetParent();
    Entity* box = CreateRectEntity(parent, pos, size, fillColor, 0);
    EntityComponent* rect = box->GetComponentByName("RectRender");
    rect->GetVar("bmpBorderFileName")->SetString(upperWhiteBorder ? "game/gui_box_upwhite.hxtex"
                                                                   : "game/gui_box_white.hxtex");
    rect->GetVar("borderColor")->SetUint32(borderColor);
    box->SetName("BGRect" + entity->GetName());
    parent->MoveChildToFront(box);
    return box;
}
