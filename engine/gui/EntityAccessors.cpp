// Entity property accessors; see EntityAccessors.h.
#include "engine/gui/EntityAccessors.h"

#include "engine/core/Alignment.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FloatToInt.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/Button2DComponent.h"
#include "engine/gui/EntityInputState.h"
#include "engine/util/LayoutUtils.h"
#include "engine/util/ScreenUtils.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Reads and writes the named variables of entities and their components, so that callers need
// neither the variable names nor the component classes. The plain getters and setters accept a
// null entity: getters give a default and setters do nothing, as they also do when the component
// is missing. FirstComponent takes the first name that is found, so the order of its list is a
// priority, and its callers test the entity for null beforehand. The larger functions at the end
// combine these accessors to scale, measure and place entities.
EntityComponent* FirstComponent(Entity* entity, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (EntityComponent* component = entity->GetComponentByName(name))
            return component;
    }
    return nullptr;
}

// Null tells that the entity or the component is missing, so callers test the result before they
// use it.
Variant* ComponentVar(Entity* entity, const char* componentName, const char* varName)
{
    if (!entity)
        return nullptr;
    EntityComponent* component = entity->GetComponentByName(componentName);
    return component ? component->GetVar(varName) : nullptr;
}

CL_Vec2<float> EntityVector(Entity* entity, const char* name)
{
    return entity ? entity->GetVar(name)->GetVector2() : CL_Vec2<float>(0.0f, 0.0f);
}

// A size for which AdjustEntityForScreenSize acts; it matches only exactly. Entries marked tablet
// count only when the caller asks for them.
struct FixedScreen {
    int32_t width;
    int32_t height;
    bool tablet;
};

// The screens the 480 x 320 adaptation knows (400 x 320, not 480 x 320).
constexpr FixedScreen kFixedScreens[] = {
    {640, 960, false}, {960, 640, false}, {400, 320, false}, {320, 480, false}, {1024, 768, true}, {768, 1024, true},
};

}  // namespace

CL_Vec2<float> GetPos2DEntity(Entity* entity)
{
    return EntityVector(entity, "pos2d");
}

CL_Vec2<float> GetScale2DEntity(Entity* entity)
{
    return EntityVector(entity, "scale2d");
}

CL_Vec2<float> GetSize2DEntity(Entity* entity)
{
    return EntityVector(entity, "size2d");
}

// The default for null is bottom left, not the top left that needs no offset when an entity is
// measured.
uint32_t GetAlignmentEntity(Entity* entity)
{
    return entity ? entity->GetVar("alignment")->GetUint32() : kAlignBottomLeft;
}

bool IsCheckboxChecked(Entity* entity)
{
    return entity && entity->GetVar("checked")->GetUint32() != 0;
}

// With both components present only "Button2D" is asked. An entity with neither counts as not
// disabled.
bool IsButtonDisabledEntity(Entity* entity)
{
    if (!entity)
        return false;
    EntityComponent* button = FirstComponent(entity, {"Button2D", "TouchDrag"});
    return button && button->GetVar("disabled")->GetUint32() != 0;
}

// Zero is also the answer when there is no "Scroll", so it does not prove that the area stands at
// its start.
CL_Vec2<float> GetScrollProgressEntity(Entity* entity)
{
    Variant* progress = ComponentVar(entity, "Scroll", "progress2d");
    return progress ? progress->GetVector2() : CL_Vec2<float>(0.0f, 0.0f);
}

EntityComponent* GetScrollComponent(Entity* entity)
{
    return entity ? entity->GetComponentByName("Scroll") : nullptr;
}

EntityComponent* GetTouchDragComponent(Entity* entity)
{
    return entity ? entity->GetComponentByName("TouchDrag") : nullptr;
}

EntityComponent* GetLogDisplayComponent(Entity* entity)
{
    return entity ? entity->GetComponentByName("LogDisplay") : nullptr;
}

void SetPos2DEntity(Entity* entity, const CL_Vec2<float>& pos)
{
    if (entity)
        entity->GetVar("pos2d")->SetVector2(pos);
}

void SetScale2DEntity(Entity* entity, const CL_Vec2<float>& scale)
{
    if (entity)
        entity->GetVar("scale2d")->SetVector2(scale);
}

void SetSize2DEntity(Entity* entity, const CL_Vec2<float>& size)
{
    if (entity)
        entity->GetVar("size2d")->SetVector2(size);
}

void SetAlignmentEntity(Entity* entity, uint32_t alignment)
{
    if (entity)
        entity->GetVar("alignment")->SetUint32(alignment);
}

void SetAlphaEntity(Entity* entity, float alpha)
{
    if (entity)
        entity->GetVar("alpha")->SetFloat(alpha);
}

void SetVisibleEntity(Entity* entity, bool visible)
{
    if (entity)
        entity->GetVar("visible")->SetUint32(visible ? 1 : 0);
}

void SetTouchPaddingEntity(Entity* entity, const CL_Rect<float>& padding)
{
    if (entity)
        entity->GetVar("touchPadding")->SetRect(padding);
}

void ClearTouchPaddingEntity(Entity* entity)
{
    SetTouchPaddingEntity(entity, CL_Rect<float>());
}

void SetButtonRepeatDelayEntity(Entity* entity, uint32_t delayMs)
{
    if (Variant* delay = ComponentVar(entity, "Button2D", "repeatDelayMS"))
        delay->SetUint32(delayMs);
}

void EndButtonRepeatDelayEntity(Entity* entity)
{
    // The repeat time is a member of the class and not a variable, so the concrete type is needed
    // here; the cast gives null for a missing component or one of another class.
    if (auto* button = dynamic_cast<Button2DComponent*>(entity ? entity->GetComponentByName("Button2D") : nullptr))
        button->TakeNextClickAtOnce();
}

// Changes the button that exists now, unlike SetDefaultButtonStyle, which counts for buttons added
// later. The component is returned so that a caller can go on setting it, or see by null that
// there is no button.
EntityComponent* SetButtonStyleEntity(Entity* entity, uint32_t style)
{
    EntityComponent* button = entity ? entity->GetComponentByName("Button2D") : nullptr;
    if (button)
        button->GetVar("buttonStyle")->SetUint32(style);
    return button;
}

EntityComponent* SetButtonVisualStyleEntity(Entity* entity, uint32_t style)
{
    EntityComponent* button = entity ? entity->GetComponentByName("Button2D") : nullptr;
    if (button)
        button->GetVar("visualStyle")->SetUint32(style);
    return button;
}

void SetProgressBarEntity(Entity* entity, float progress)
{
    if (Variant* value = ComponentVar(entity, "ProgressBar", "progress"))
        value->SetFloat(progress);
}

// Goes through the component's own "SetProgress" function instead of writing "progress2d", the
// variable that GetScrollProgressEntity reads.
void SetScrollProgressEntity(Entity* entity, const CL_Vec2<float>& progress)
{
    EntityComponent* scroll = GetScrollComponent(entity);
    if (!scroll)
        return;
    VariantList list = VariantListFromOne(VariantFromVector2(progress));
    scroll->GetFunction("SetProgress")->Call(&list);
}

// Only the first of these components gets the text, and null means that none was found. A
// "LogDisplay" is not among them, though SetTextShadowColorEntity does cover it.
EntityComponent* SetTextEntity(Entity* entity, const std::string& text)
{
    if (!entity)
        return nullptr;
    EntityComponent* component = FirstComponent(entity, {"TextRender", "TextBoxRender", "InputTextRender"});
    if (component)
        component->GetVar("text")->SetString(text);
    return component;
}

void SetTextShadowColorEntity(Entity* entity, uint32_t color)
{
    if (!entity)
        return;
    if (EntityComponent* component =
            FirstComponent(entity, {"TextRender", "TextBoxRender", "LogDisplay", "InputTextRender"}))
        component->GetVar("shadowColor")->SetUint32(color);
}

void SetUnloadImageOnKillEntity(Entity* entity)
{
    if (Variant* unload = ComponentVar(entity, "OverlayRender", "unloadImageAtOnKill"))
        unload->SetUint32(1);
}

EntityComponent* SetOverlayImageEntity(Entity* entity, const std::string& fileName, uint32_t delayMs,
                                       bool addBasePath)
{
    EntityComponent* overlay = entity ? entity->GetComponentByName("OverlayRender") : nullptr;
    if (!overlay)
        return nullptr;
    if (delayMs > 0) {
        // Only the file name is queued. The call returns at once, and the overlay keeps its
        // present name until the message is delivered.
        GetMessageManager()->SetComponentVariable(overlay, delayMs, "fileName", VariantFromString(fileName),
                                                  GetTiming());
        return overlay;
    }
    // Set ahead of the name, so that whatever reacts to the new name already finds the right path
    // rule.
    overlay->GetVar("dontAddBasePath")->SetUint32(addBasePath ? 0 : 1);
    overlay->GetVar("fileName")->SetString(fileName);
    return overlay;
}

// Covers the whole subtree and keeps no earlier state: passing false also enables components that
// had been disabled on their own before.
void SetAllComponentsDisabledEntity(Entity* entity, bool disabled)
{
    if (!entity)
        return;
    for (EntityComponent* component : entity->GetComponents())
        component->GetVar("disabled")->SetUint32(disabled ? 1 : 0);
    for (Entity* child : entity->GetChildren())
        SetAllComponentsDisabledEntity(child, disabled);
}

// A scale of 0 means "leave the scale as it is"; the font is set either way. Where the scale goes
// depends on the component: "TextRender" and "InputTextRender" follow the entity's "scale2d",
// which also scales anything else that uses it, while "TextBoxRender" has a "fontScale" of its
// own.
void SetupTextEntity(Entity* entity, uint32_t fontId, float scale)
{
    if (!entity)
        return;
    const bool hasScale = scale != 0.0f;
    EntityComponent* target = nullptr;
    if ((target = entity->GetComponentByName("TextRender"))) {
        if (hasScale)
            SetScale2DEntity(entity, {scale, scale});
    } else if ((target = entity->GetComponentByName("TextBoxRender"))) {
        if (hasScale)
            target->GetVar("fontScale")->SetFloat(scale);
    } else if ((target = entity->GetComponentByName("InputTextRender"))) {
        if (hasScale)
            SetScale2DEntity(entity, {scale, scale});
    } else {
        // An entity without a text component redirects the call to the log display found from the
        // root, so font and scale then change there and not on the given entity.
        Entity* root = GetEntityRoot();
        target = GetLogDisplayComponent(root ? root->GetEntityByName("LogDisplayEntity") : nullptr);
        if (!target)
            return;
        if (hasScale)
            target->GetVar("fontScale")->SetFloat(scale);
    }
    target->GetVar("font")->SetUint32(fontId);
}

// Turns a wanted size into a scale by multiplying the present scale with wanted / present size.
// The size is passed by pointer because keepAspect writes the corrected side back to the caller.
void SetScaleBySizeEntity(Entity* entity, CL_Vec2<float>* size, bool keepAspect, bool fit)
{
    if (!entity || !size)
        return;
    const CL_Vec2<float> current = GetSize2DEntity(entity);
    // Protects the divisions below. An entity without a size yet keeps its scale, and the caller's
    // size stays unchanged, so call this once the size is known.
    if (current.x == 0.0f || current.y == 0.0f)
        return;
    const float aspect = current.x / current.y;
    if (keepAspect) {
        // The entity's own aspect decides which side gives way. For a 100 x 50 entity (aspect 2)
        // and a wanted 200 x 200, fit keeps the width and gives 200 x 100; without fit the height
        // is kept and the result is 400 x 200.
        if (fit) {
            if (aspect > 1.0f)
                size->y = size->x / aspect;
            else
                size->x = aspect * size->y;
        } else {
            if (aspect >= 1.0f)
                size->x = aspect * size->y;
            else
                size->y = size->x / aspect;
        }
    }
    const CL_Vec2<float> scale = GetScale2DEntity(entity);
    // Multiplying keeps the scale already contained in size2d: an entity 100 wide at scale 0.5
    // that should be 200 wide gets 200 / 100 * 0.5 = 1.
    SetScale2DEntity(entity, {size->x / current.x * scale.x, size->y / current.y * scale.y});
}

// Joins the entity's rectangle with those of its children, depth first. With ignorePosition the
// entity lies at (0, 0), the origin its children's positions refer to; the recursion passes false
// because there the positions matter. sizeOut may be null.
CL_Rect<float> MeasureEntityAndChildren(Entity* entity, CL_Vec2<float>* sizeOut, bool ignorePosition)
{
    if (!entity)
        return {};
    const CL_Vec2<float> size = GetSize2DEntity(entity);
    CL_Vec2<float> pos = GetPos2DEntity(entity);
    const uint32_t alignment = entity->GetVar("alignment")->GetUint32();
    // Moves from the anchor point to the top left corner; for top left alignment the two are the
    // same.
    if (alignment != kAlignTopLeft)
        pos -= GetAlignmentOffset(alignment, size);
    CL_Rect<float> rect = ignorePosition ? CL_Rect<float>(0.0f, 0.0f, size.x, size.y)
                                         : CL_Rect<float>(pos.x, pos.y, pos.x + size.x, pos.y + size.y);
    for (Entity* child : entity->GetChildren()) {
        // Children on their way out are still in the list but no longer count.
        if (child->IsTaggedForDeletion())
            continue;
        const CL_Rect<float> childRect = MeasureEntityAndChildren(child, sizeOut, false);
        const CL_Rect<float> both(std::min(rect.left, childRect.left), std::min(rect.top, childRect.top),
                                  std::max(rect.right, childRect.right), std::max(rect.bottom, childRect.bottom));
        // An empty rectangle is replaced by the child's, so that its bare position does not
        // stretch the result. sizeOut then gets the difference of the sizes: from an empty one at
        // (0, 0) and a child from (10, 20) to (60, 50) it becomes (60 - 50, 50 - 30) = (10, 20).
        // It is written nowhere else, so the caller has to initialise it.
        if (rect.right - rect.left == 0.0f && rect.bottom - rect.top == 0.0f) {
            if (sizeOut)
                *sizeOut = {(both.right - both.left) - (childRect.right - childRect.left),
                            (both.bottom - both.top) - (childRect.bottom - childRect.top)};
            rect = childRect;
            continue;
        }
        rect = both;
    }
    return rect;
}

// Carries a point given relative to the entity up to the root by adding each level's top left
// corner: offset (5, 5), entity corner (10, 20) and parent corner (100, 50) give (115, 75). Scales
// are not applied. A null entity gives (0, 0) and drops the offset.
CL_Vec2<float> GetScreenPositionEntity(Entity* entity, CL_Vec2<float> offset)
{
    if (!entity)
        return {0.0f, 0.0f};
    for (; entity; entity = entity->GetParent()) {
        CL_Vec2<float> corner = GetPos2DEntity(entity);
        RemoveAlignmentOffset(&corner, entity);
        offset += corner;
    }
    return offset;
}

void AddEntityAndParentPositions(Entity* entity, CL_Vec2<float>* pos)
{
    AddPos2DOfAncestors(entity, pos);
}

// Converts a layout made for 480 x 320 to one of the listed screens. False means that nothing was
// changed, because the entity is null or the screen is not listed. The new values are computed
// from the present ones, so a second call would move the entity again; call it once for each
// entity.
bool AdjustEntityForScreenSize(Entity* entity, bool adjustPosition, bool adjustScale, bool includeTablet,
                               bool keepAspect)
{
    if (!entity)
        return false;
    const int32_t width = GetScreenWidth();
    const int32_t height = GetScreenHeight();
    const bool known = std::any_of(std::begin(kFixedScreens), std::end(kFixedScreens), [&](const FixedScreen& s) {
        return s.width == width && s.height == height && (!s.tablet || includeTablet);
    });
    if (!known)
        return false;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    if (adjustPosition) {
        const CL_Vec2<float> pos = GetPos2DEntity(entity);
        // Each axis has its own factor, and fractions are cut off: on 1024 x 768 the position
        // (100, 100) becomes (213, 240), from 213.33 and 240.
        SetPos2DEntity(entity, {static_cast<float>(TruncateToInt(w * pos.x / 480.0f)),
                                static_cast<float>(TruncateToInt(h * pos.y / 320.0f))});
    }
    if (!adjustScale)
        return true;
    const bool smallScreen = (width == 400 && height == 320) || (width == 320 && height == 480);
    const CL_Vec2<float> scale = GetScale2DEntity(entity);
    // The larger screens double the present scale, whatever their exact ratio to 480 x 320, and
    // ignore keepAspect.
    if (!smallScreen) {
        SetScale2DEntity(entity, scale * 2.0f);
        return true;
    }
    const CL_Vec2<float> factors(w / 480.0f, h / 320.0f);
    if (keepAspect) {
        // The smaller factor keeps the picture inside both axes: 400 x 320 has the factors 0.83
        // and 1 and gets 0.83 for both, 320 x 480 has 0.67 and 1.5 and gets 0.67. On these screens
        // the scale is replaced, not multiplied, so one set earlier is lost.
        const float uniform = std::min(factors.x, factors.y);
        SetScale2DEntity(entity, {uniform, uniform});
        return true;
    }
    SetScale2DEntity(entity, factors);
    return true;
}
