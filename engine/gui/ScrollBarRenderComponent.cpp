// The vertical scroll bar's drawing and press; see ScrollBarRenderComponent.h.
#include "engine/gui/ScrollBarRenderComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/Scroll.h"
#include "engine/gui/ScrollComponent.h"
#include "engine/renderer/RenderUtils.h"
#include "engine/renderer/ResourceManager.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/ScreenUtils.h"

#include <algorithm>

namespace {

// Draws the thumb from the area's scrolling state and feeds presses on it back into that state.
// OnAdd hooks the component to the area's render and hover events and to the bar entity's input,
// then binds it to a scrolling logic; Draw shows nothing while unbound. Each completed Draw works
// out the thumb from the limits and the progress and stores its rectangle, which the bar entity
// reports and the scrolling logic subtracts from the view to get the free track. When the
// scrolling logic is deleted, the component unbinds itself.
constexpr float kDefaultAlpha = 0.3f;
constexpr float kHoverAlpha = 0.6f;
constexpr uint32_t kFadeInMs = 100;
constexpr uint32_t kFadeOutMs = 1000;
constexpr double kInvisibleAlpha = 0.07;
constexpr uint32_t kDefaultColor = 0x82BCE0FF;
constexpr float kBarScreenEdgeGap = 8.0f;

}  // namespace

ScrollBarRenderComponent::ScrollBarRenderComponent(bool reverse) : ScrollBarRenderComponent(reverse, 1, 2) {}

ScrollBarRenderComponent::ScrollBarRenderComponent(bool reverse, int32_t columns, int32_t rows)
    : m_columns(columns), m_rows(rows), m_bReverse(reverse)
{
    SetName("ScrollBarRender");
}

void ScrollBarRenderComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    // The bar entity must already have its parent here: without one nothing is connected and
    // m_pArea stays null, which Draw and OnInput test.
    m_pArea = entity->GetParent();
    if (!m_pArea)
        return;
    m_pViewPos = m_pArea->GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}));
    m_pViewSize = m_pArea->GetVarWithDefault("size2d", VariantFromVector2({0.0f, 0.0f}));
    m_pArea->GetVarWithDefault("scale2d", VariantFromFloat(1.0f));
    m_pAlpha = m_pArea->GetVarWithDefault("alpha", VariantFromFloat(kDefaultAlpha));
    m_pColor = m_pArea->GetVarWithDefault("color", VariantFromUint32(kDefaultColor));
    m_pColorMod = m_pArea->GetVarWithDefault("colorMod", VariantFromUint32(0xFFFFFFFF));
    m_pDisableRender = GetVarWithDefault("disableRender", VariantFromUint32(0));
    m_pPreservedHeight = m_pArea->GetVarWithDefault("preservedHeight", VariantFromFloat(-1.0f));
    m_pFileName = GetVar("fileName");

    // Draw is virtual, so connecting it through a member pointer still reaches a subclass's
    // version.
    GuiConnectFunction(m_pArea->GetFunction("OnRender"), this, &ScrollBarRenderComponent::Draw);
    GuiConnectFunction(m_pArea->GetFunction("OnOverStart"), this, &ScrollBarRenderComponent::OnAreaOverStart);
    GuiConnectFunction(m_pArea->GetFunction("OnOverEnd"), this, &ScrollBarRenderComponent::OnAreaOverEnd);
    GuiConnectFunction(entity->GetFunction("OnInput"), this, &ScrollBarRenderComponent::OnInput);
    // The handler is connected before the name is set, so that setting the name loads the image
    // through OnFileNameChanged.
    GuiConnectChange(m_pFileName, this, &ScrollBarRenderComponent::OnFileNameChanged);
    m_pFileName->SetString(kCapsFileName);

    if (EntityComponent* scroll = m_pArea->GetComponentByName("Scroll")) {
        Bind(scroll);
    } else if (EntityComponent* own = entity->GetComponentByName("Scroll")) {
        Bind(own);
        m_pViewSize = entity->GetVarWithDefault("size2d", VariantFromVector2({0.0f, 0.0f}));
        m_pArea->GetVarWithDefault("SetPreservedHeight", VariantFromInt32(0));
        // False means the search is still open: Draw repeats LookForInventoryHeight until that
        // finds the component and sets the flag to true. A bar bound to the area's own scrolling
        // logic keeps the initial true and does not search.
        m_bLookForInventoryHeight = false;
    }
    const Scroll* area = dynamic_cast<const Scroll*>(m_pArea);
    Variant* useScrollWidth = area ? m_pArea->GetShared()->GetVarIfExists("useScrollWidth") : nullptr;
    m_bUseScrollWidth = useScrollWidth && useScrollWidth->GetUint32() == 1;
    // OnFileNameChanged has split the image 1 x 2; a subclass that passed another grid gets its
    // own split here.
    if (m_pImage)
        m_pImage->SetupAnim(m_columns, m_rows);
}

void ScrollBarRenderComponent::Bind(EntityComponent* scroll)
{
    m_bBound = true;
    m_pBoundsRect = scroll->GetVar("boundsRect");
    m_pProgress2d = scroll->GetVar("progress2d");
    // Both variants come from the scrolling logic, so its deletion has to clear the pointers
    // before a later draw could read them.
    GuiConnectFunction(scroll->GetFunction("OnDelete"), this, &ScrollBarRenderComponent::OnScrollDeleted);
}

void ScrollBarRenderComponent::OnScrollDeleted(VariantList*)
{
    m_bBound = false;
    m_pBoundsRect = nullptr;
    m_pProgress2d = nullptr;
}

void ScrollBarRenderComponent::OnFileNameChanged(Variant* changed)
{
    m_pImage = nullptr;
    ResourceManager* resources = GetResourceManager();
    m_pImage = resources ? resources->GetSurfaceAnim(changed->GetString()) : nullptr;
    if (!m_pImage) {
        LogMessage("ScrollBarRenderComponent: Can't load scroll bar pieces");
        return;
    }
    m_pImage->SetupAnim(1, 2);
}

void ScrollBarRenderComponent::OnAreaOverStart(VariantList*)
{
    // The fade works on the area, because Prepare takes the bar's alpha from there.
    FadeEntity(m_pArea, false, kHoverAlpha, kFadeInMs, 0, false);
}

void ScrollBarRenderComponent::OnAreaOverEnd(VariantList*)
{
    FadeEntity(m_pArea, false, kDefaultAlpha, kFadeOutMs, 0, false);
}

void ScrollBarRenderComponent::LookForInventoryHeight()
{
    Entity* content = GetParent()->GetEntityByName("scroll_child");
    EntityComponent* inventory = content ? content->GetComponentByName("Inventory") : nullptr;
    if (!inventory)
        return;
    m_pPreservedHeight = inventory->GetVarWithDefault("preservedHeight", VariantFromFloat(0.0f));
    m_bLookForInventoryHeight = true;
}

bool ScrollBarRenderComponent::Prepare()
{
    const float alpha = m_pAlpha->GetFloat();
    if (static_cast<double>(alpha) <= kInvisibleAlpha || !m_pImage)
        return false;
    m_drawColor = CombineColors(m_pColor->GetUint32(), m_pColorMod->GetUint32(), alpha);
    m_pImage->SetupAnim(m_columns, m_rows);
    return true;
}

CL_Rect<float> ScrollBarRenderComponent::Bounds()
{
    return m_pBoundsRect->GetRect();
}

CL_Vec2<float> ScrollBarRenderComponent::Progress()
{
    return m_pProgress2d->GetVector2();
}

CL_Vec2<float> ScrollBarRenderComponent::Offset(VariantList* list)
{
    return list ? list->Get(0).GetVector2() : CL_Vec2<float>();
}

// Needs a bound scrolling logic, as Bounds reads through its pointer. With limits from -300 to 0
// and a view 100 high, the result is (300 + 100) / 100 = 4. Limits without range give exactly 1,
// which Draw takes as nothing to scroll.
float ScrollBarRenderComponent::GetContentRatio()
{
    const float height = ViewSize().y;
    if (height <= 0.0f)
        return 0.0f;
    const CL_Rect<float> bounds = Bounds();
    return (bounds.bottom - bounds.top + height) / height;
}

void ScrollBarRenderComponent::Draw(VariantList* list)
{
    if (!m_pArea || !Prepare() || !m_bBound)
        return;
    if (!m_bLookForInventoryHeight)
        LookForInventoryHeight();
    const float ratio = GetContentRatio();
    if (ratio <= 1.0f)
        return;
    const float fw = m_pImage->GetFrameWidth();
    const float fh = m_pImage->GetFrameHeight();
    const CL_Vec2<float> view = ViewPosition();
    const CL_Vec2<float> viewSize = ViewSize();
    const CL_Vec2<float> offset = Offset(list);
    // A view 200 high at ratio 4 gives a thumb of 50. At ratio 20 it would be 10, so with caps 8
    // high the minimum of 16 applies.
    const float length = std::max(viewSize.y / ratio, 2.0f * fh);
    m_barLength = length;

    float x = offset.x + view.x + viewSize.x;
    if (m_bUseScrollWidth)
        x -= 2.0f * fw;
    // The test looks at the thumb's left edge, so a bar starting exactly at the screen's right
    // edge ends up one scaled gap away from it, with its full width visible.
    if (x >= GetScreenWidthF())
        x -= MapXFrom1024(kBarScreenEdgeGap) + fw;
    float progress = Progress().y;
    // Reversing turns a progress of 0.25 into 0.75. The clamp keeps the result between 0 and 1.
    if (m_bReverse)
        progress = 1.0f - std::clamp(std::fabs(progress), 0.0f, 1.0f);
    // Only the length the thumb leaves free is multiplied by the progress, so at 1 its lower end
    // meets the view's. A view of 200 with a thumb of 50 puts it 75 down at progress 0.5.
    const float y = offset.y + view.y + (viewSize.y - length) * progress;

    m_pImage->BlitAnim(x, y, 0, 0, m_drawColor);
    m_pImage->BlitAnim(x, y + length - fh, 0, 1, m_drawColor);
    // The filled middle spans the space between the caps and has no height when the thumb is at
    // its minimum length.
    DrawFilledRectFromRect({x, y + fh, x + fw, y + length - fh}, m_drawColor);

    // For y = 100, a length of 50 and caps 8 high, the rectangle runs from 92 to 158. GetBarSize
    // therefore reports a height of 66, not the drawn 50.
    m_thumbRect = {x, y - fh, x + fw, y + length + fh};
    m_thumbPos = {x, y + fh};
    m_thumbSize = {fw, length + 2.0f * fh};
    Entity* bar = GetParent();
    if (bar->GetName() != "ScrollBar")
        return;
    // ScrollBy writes the content position into each child of its entity, which includes a bar
    // placed under it, so the bar's own values have to be set again at each draw.
    bar->GetVar("pos2d")->SetVector2(m_thumbPos);
    bar->GetVar("size2d")->SetVector2(m_thumbSize);
    bar->GetVar("clipRect")->SetRect(m_thumbRect);
}

void ScrollBarRenderComponent::OnInput(VariantList* list)
{
    if (!list || !m_pArea || !m_bBound)
        return;
    auto* scroll = dynamic_cast<ScrollComponent*>(GetScrollComponent(m_pArea));
    if (!scroll)
        return;
    // The point becomes a screen position because BarDrag later subtracts it from one; mixing the
    // two spaces would make the first drag step jump.
    m_pressPoint = list->Get(1).GetVector2();
    AddEntityAndParentPositions(m_pArea, &m_pressPoint);
    OnBarInput(list, scroll);
}

// Kept apart from OnInput so that a subclass can pass the prepared press point to a different
// handler of the scrolling logic.
void ScrollBarRenderComponent::OnBarInput(VariantList* list, ScrollComponent* scroll)
{
    scroll->OnVerticalBarInput(GetInputMessageType(list), m_pressPoint);
}
