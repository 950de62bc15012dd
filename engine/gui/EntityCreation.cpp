// Entity creation helpers; see EntityCreation.h.
#include "engine/gui/EntityCreation.h"

#include "engine/core/Entity.h"
#include "engine/gui/Button2DComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/GuiServices.h"
#include "engine/gui/InputTextRenderComponent.h"
#include "engine/gui/OverlayRenderComponent.h"
#include "engine/gui/RectRenderComponent.h"
#include "engine/gui/TextBoxRenderComponent.h"
#include "engine/gui/TextRenderComponent.h"
#include "engine/gui/TouchHandlerComponent.h"
#include "engine/gui/UnderlineRenderComponent.h"
#include "engine/renderer/HXFont.h"

namespace {

// Builds widgets by making an entity, attaching components and then writing position, size and
// content into variables. The creation functions obtain their entity from NewEntity, directly or
// through a simpler creation function, and pass its null on before touching anything. The image
// button extends the image and the text button extends the label, so a change to either base also
// changes its button. Values go partly to the entity and partly to the render component, and each
// must stay on the object where it is set now.
constexpr float kDefaultEntryLines = 10.0f;
constexpr float kDefaultEntryMargin = 20.0f;

// A new entity, the parent's last child when there is a parent; null when the parent's full list
// refused it (logged there), and then the widget is not built.
Entity* NewEntity(Entity* parent, const std::string& name)
{
    Entity* entity = new Entity(name);
    // The result of AddEntity is returned instead of the local pointer, because only that result
    // tells whether the parent accepted the child.
    return parent ? parent->AddEntity(entity) : entity;
}

}  // namespace

Entity* CreateOverlayEntity(Entity* parent, const std::string& name, const std::string& fileName, float x, float y)
{
    Entity* entity = NewEntity(parent, name);
    if (!entity)
        return nullptr;
    // AddComponent returns the attached component with its own type, so its variables can be set
    // without looking it up by name.
    OverlayRenderComponent* overlay = entity->AddComponent(MakeOverlayRenderComponent());
    overlay->GetVar("fileName")->SetString(fileName);
    SetPos2DEntity(entity, {x, y});
    return entity;
}

Entity* CreateOverlayButtonEntity(Entity* parent, const std::string& name, const std::string& fileName, float x,
                                  float y, const std::string&, bool, const std::string&, bool, bool)
{
    // The image is complete at this point; what follows only adds the kind tag and the input
    // components.
    Entity* entity = CreateOverlayEntity(parent, name, fileName, x, y);
    if (!entity)
        return nullptr;
    entity->SetKindTag(kEntityKindImageButton);
    // Touch handling first: its default touch padding must be in place before the button's.
    entity->AddComponent(MakeTouchHandlerComponent());
    entity->AddComponent(MakeButton2DComponent());
    return entity;
}

Entity* CreateRectEntity(Entity* parent, const CL_Vec2<float>& pos, const CL_Vec2<float>& size, uint32_t color,
                         uint32_t visualStyle)
{
    // Turns position and size into edges: position (10, 20) and size (100, 50) give the rectangle
    // 10, 20, 110, 70. The other overload subtracts the edges again and arrives at the same size.
    return CreateRectEntity(parent, CL_Rect<float>(pos.x, pos.y, pos.x + size.x, pos.y + size.y), color, visualStyle);
}

Entity* CreateRectEntity(Entity* parent, const CL_Rect<float>& rect, uint32_t color, uint32_t visualStyle)
{
    Entity* entity = NewEntity(parent, std::string());
    if (!entity)
        return nullptr;
    RectRenderComponent* rectangle = entity->AddComponent(MakeRectRenderComponent());
    // The upper-left corner becomes the position and the differences of the edges become the size,
    // so a rectangle with right less than left would give a negative width.
    SetPos2DEntity(entity, {rect.left, rect.top});
    SetSize2DEntity(entity, {rect.right - rect.left, rect.bottom - rect.top});
    entity->GetVar("color")->SetUint32(color);
    // A style of 0 means that the component keeps the "visualStyle" it was created with. "color",
    // in contrast, is always written, 0 included, and goes to the entity.
    if (visualStyle != 0)
        rectangle->GetVar("visualStyle")->SetUint32(visualStyle);
    return entity;
}

Entity* CreateTextLabelEntity(Entity* parent, const std::string& name, float x, float y, const std::string& text)
{
    Entity* entity = NewEntity(parent, name);
    if (!entity)
        return nullptr;
    TextRenderComponent* label = entity->AddComponent(MakeTextRenderComponent());
    // The text belongs to the render component, while the position belongs to the entity.
    label->GetVar("text")->SetString(text);
    SetPos2DEntity(entity, {x, y});
    return entity;
}

Entity* CreateTextButtonEntity(Entity* parent, const std::string& name, float x, float y, const std::string& text,
                               bool underline, uint32_t buttonId, const std::string&, int32_t, const std::string&,
                               int32_t, bool)
{
    Entity* entity = CreateTextLabelEntity(parent, name, x, y, text);
    if (!entity)
        return nullptr;
    entity->SetKindTag(kEntityKindTextButton);
    // Touch handling goes in ahead of the button here too, in the same order as for the image
    // button.
    entity->AddComponent(MakeTouchHandlerComponent());
    Button2DComponent* button = entity->AddComponent(MakeButton2DComponent());
    // The id is passed on even when it is the default 0, and only after the button is attached to
    // its entity.
    button->SetButtonId(buttonId);
    if (underline)
        entity->AddComponent(MakeUnderlineRenderComponent());
    return entity;
}

Entity* CreateTextBoxEntity(Entity* parent, const std::string& name, const CL_Vec2<float>& pos,
                            const CL_Vec2<float>& size, const std::string& text, float fontScale,
                            uint32_t textAlignment, const std::string&, int32_t, const std::string&)
{
    // Tested before anything is allocated, so a call without a parent leaves no entity behind.
    if (!parent)
        return nullptr;
    Entity* entity = NewEntity(parent, name);
    if (!entity)
        return nullptr;
    entity->SetKindTag(kEntityKindTextBox);
    TextBoxRenderComponent* box = entity->AddComponent(MakeTextBoxRenderComponent());
    SetSize2DEntity(entity, size);
    // The scale is also in place before the text arrives, so the text is never set on a box that
    // still has another scale.
    box->GetVar("fontScale")->SetFloat(fontScale);
    box->GetVar("text")->SetString(text);
    box->GetVar("textAlignment")->SetUint32(textAlignment);
    SetPos2DEntity(entity, pos);
    return entity;
}

Entity* CreateInputTextEntity(Entity* parent, const std::string& name, float x, float y, const std::string& text,
                              float width, float height, const std::string&, int32_t, const std::string&)
{
    Entity* entity = NewEntity(parent, name);
    if (!entity)
        return nullptr;
    InputTextRenderComponent* entry = entity->AddComponent(MakeInputTextRenderComponent());
    entity->AddComponent(MakeTouchHandlerComponent());
    entry->GetVar("text")->SetString(text);
    SetPos2DEntity(entity, {x, y});
    const HXFont* font = GetGuiFont(0);
    // Without font 0 the line height counts as 0, and the defaults below shrink to a width of 0
    // and a height of 20.
    const float lineHeight = font ? font->GetLineHeight(1.0f) : 0.0f;
    // Width and height fall back separately, and only on exactly 0. With a line height of 24, a
    // call with width 300 and height 0 gives 300 by 44, and one with both 0 gives 240 by 44.
    if (width == 0.0f)
        width = kDefaultEntryLines * lineHeight;
    if (height == 0.0f)
        height = lineHeight + kDefaultEntryMargin;
    SetSize2DEntity(entity, {width, height});
    return entity;
}
