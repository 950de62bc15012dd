// The box behind a menu entity; see BackgroundRect.h.
#include "engine/gui/BackgroundRect.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/GuiServices.h"
#include "engine/renderer/HXFont.h"
#include "engine/util/LayoutUtils.h"

namespace {

// Works out a top-left corner and a size for a framed box, then creates it as a rectangle entity.
// Both ways of measuring, one entity's own rectangle or the bounds of an entity with its children,
// undo the alignment first and add the padding after, then end in MakeBackgroundBox. The box is
// placed once; nothing here makes it follow later changes of the entity.
constexpr float kVerticalPaddingShare = 0.6f;
constexpr float kLeftEdgeFallback = 5.0f;
constexpr const char* kUpperWhiteBorder = "game/gui_box_upwhite.hxtex";
constexpr const char* kWhiteBorder = "game/gui_box_white.hxtex";

// The framed box "BGRect" + the served entity's name, first among the parent's children.
Entity* MakeBackgroundBox(Entity* parent, const Entity& served, const CL_Vec2<float>& pos, const CL_Vec2<float>& size,
                          uint32_t fillColor, uint32_t borderColor, const std::string& borderFile)
{
    Entity* box = CreateRectEntity(parent, pos, size, fillColor, 0);
    if (!box)
        return nullptr;
    EntityComponent* rect = box->GetComponentByName("RectRender");
    rect->GetVar("bmpBorderFileName")->SetString(borderFile);
    rect->GetVar("borderColor")->SetUint32(borderColor);
    box->SetName("BGRect" + served.GetName());
    parent->MoveChildToFront(box);
    return box;
}

}  // namespace

Entity* AddBGRectBehindEntity(Entity* entity, uint32_t fillColor, uint32_t borderColor, float padding,
                              bool upperWhiteBorder, float fontScale, uint32_t fontId)
{
    if (!entity || !entity->GetParent())
        return nullptr;
    CL_Vec2<float> size = GetSize2DEntity(entity);
    const HXFont* font = GetGuiFont(fontId);
    const float lineHeight = font ? font->GetLineHeight(fontScale) : 0.0f;
    // The negated test also replaces a height that is not a number. Without a font the line height
    // is 0, so only the entity's own height counts.
    if (!(size.y > lineHeight))
        size.y = lineHeight;
    CL_Vec2<float> pos = GetPos2DEntity(entity);
    const uint32_t alignment = entity->GetVar("alignment")->GetUint32();
    // An aligned entity's position is its anchor, not its top-left corner. The offset must come
    // from the size before padding, or the box would shift against the entity.
    if (alignment != 0)
        pos -= GetAlignmentOffset(alignment, size);

    // With padding 10 this is 6: the width grows by 20 and the height by 18, while the corner
    // moves 10 left and 6 up, which leaves 12 below.
    const float vertical = kVerticalPaddingShare * padding;
    size.x += 2.0f * padding;
    size.y += 3.0f * vertical;
    pos.x -= padding;
    pos.y -= vertical;
    // Only the position changes, so the right edge moves along: a left edge at -6 becomes 5 and
    // the whole box shifts right by 11.
    if (pos.x <= 0.0f)
        pos.x = kLeftEdgeFallback;

    return MakeBackgroundBox(entity->GetParent(), *entity, pos, size, fillColor, borderColor,
                             upperWhiteBorder ? kUpperWhiteBorder : kWhiteBorder);
}

Entity* AddBGRectAroundChildren(Entity* entity, uint32_t fillColor, uint32_t borderColor, float padding,
                                bool upperWhiteBorder)
{
    // With padding 10 the axes get 10 and 6. The width grows by 24, of which 10 lie on the left
    // and 14 on the right; the height grows by 18, 6 above and 12 below.
    return AddBGRectAroundChildrenScaled(entity, fillColor, borderColor,
                                         CL_Vec2<float>(padding, kVerticalPaddingShare * padding),
                                         CL_Vec2<float>(2.4f, 3.0f), CL_Vec2<float>(1.0f, 1.0f),
                                         upperWhiteBorder ? kUpperWhiteBorder : kWhiteBorder);
}

Entity* AddBGRectAroundChildrenScaled(Entity* entity, uint32_t fillColor, uint32_t borderColor,
                                      const CL_Vec2<float>& padding, const CL_Vec2<float>& sizeFactor,
                                      const CL_Vec2<float>& posFactor, const std::string& borderFile)
{
    if (!entity) {
        LogError("nullptr == pEnt");
        return nullptr;
    }
    // Measured before the box is added, so the new box does not count towards its own size.
    const CL_Rect<float> content = MeasureEntityAndChildren(entity, nullptr, true);
    CL_Vec2<float> pos(content.left, content.top);
    CL_Vec2<float> size(content.right - content.left, content.bottom - content.top);
    const uint32_t alignment = entity->GetVar("alignment")->GetUint32();
    if (alignment != 0)
        pos -= GetAlignmentOffset(alignment, size);
    size.x += padding.x * sizeFactor.x;
    size.y += padding.y * sizeFactor.y;
    pos.x -= padding.x * posFactor.x;
    pos.y -= padding.y * posFactor.y;
    return MakeBackgroundBox(entity, *entity, pos, size, fillColor, borderColor, borderFile);
}
