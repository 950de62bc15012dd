// The input filters; see FilterInputComponent.h.
#include "engine/gui/FilterInputComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"
#include "engine/util/LayoutUtils.h"

namespace {

constexpr int kVerdictItem = 3;
constexpr uint32_t kPass = 0;
constexpr uint32_t kBlock = 1;
constexpr uint32_t kOnlyEntity = 2;
constexpr uint32_t kDefaultMode = 1;

enum FilterMode : uint32_t {
    kModeClip = 0,
    kModeRectangle = 1,
    kModeBlockAll = 2,
    kModeEntityOnly = 3,
    kModePassAll = 4,
    kModeClipEntityOnly = 5,
    kModeClipPointer = 6,
    kModeRectanglePointer = 7,
    kModeAlignedClip = 8,
    kModeThumb = 9,
};

bool IsPointerEvent(uint32_t type)
{
    return type == MESSAGE_TYPE_GUI_CLICK_START || type == MESSAGE_TYPE_GUI_CLICK_END ||
           type == MESSAGE_TYPE_GUI_CLICK_MOVE || type == MESSAGE_TYPE_GUI_MOUSEWHEEL;
}

void Block(VariantList* list)
{
    list->Get(kVerdictItem).SetUint32(kBlock);
}

}  // namespace

FilterInputComponent::FilterInputComponent()
{
    SetName("FilterInput");
}

void FilterInputComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    entity->IncrementFilterCount();
    GuiConnectFunction(entity->GetFunction("FilterOnInput"), this, &FilterInputComponent::OnFilterInput);
    m_pSize2d = entity->GetVarWithDefault("size2d", VariantFromVector2({0.0f, 0.0f}));
    m_pPos2d = entity->GetVarWithDefault("pos2d", VariantFromVector2({0.0f, 0.0f}));
    m_pAlignment = entity->GetVarWithDefault("alignment", VariantFromUint32(0));
    m_pMode = GetVarWithDefault("mode", VariantFromUint32(kDefaultMode));
    m_pClipRect = GetVarWithDefault("clipRect", VariantFromRect({}));
    m_pEntityClipRect = entity->GetVarWithDefault("clipRect", VariantFromRect({}));
}

void FilterInputComponent::OnRemove()
{
    GetParent()->DecrementFilterCount();
    EntityComponent::OnRemove();
}

CL_Vec2<float> FilterInputComponent::GetPosition()
{
    return m_pPos2d->GetVector2();
}

CL_Vec2<float> FilterInputComponent::GetSize()
{
    return m_pSize2d->GetVector2();
}

CL_Rect<float> FilterInputComponent::GetRect(const CL_Vec2<float>& origin)
{
    const CL_Vec2<float> pos = origin + GetPosition();
    const CL_Vec2<float> size = GetSize();
    return {pos.x, pos.y, pos.x + size.x, pos.y + size.y};
}

void FilterInputComponent::OnFilterInput(VariantList* list)
{
    if (!list)
        return;
    Variant& verdict = list->Get(kVerdictItem);
    if (verdict.GetType() == kVariantUnset)
        verdict.SetUint32(kPass);
    if (verdict.GetUint32() == kBlock)
        return;
    const uint32_t type = GetInputMessageType(list);
    const bool pointer = IsPointerEvent(type);
    const uint32_t mode = m_pMode->GetUint32();
    switch (mode) {
    case kModeClip:
    case kModeClipPointer:
        if (pointer && ClipTest(list))
            MarkWheel(list);
        break;
    case kModeRectangle:
        if ((type == MESSAGE_TYPE_GUI_CLICK_START || type == MESSAGE_TYPE_GUI_CLICK_MOVE ||
             type == MESSAGE_TYPE_GUI_MOUSEWHEEL) &&
            RectangleTest(list))
            MarkWheel(list);
        break;
    case kModeBlockAll: Block(list); break;
    case kModeEntityOnly: verdict.SetUint32(kOnlyEntity); break;
    case kModePassAll: break;
    case kModeClipEntityOnly:
        if (pointer && ClipTest(list))
            MarkWheel(list);
        verdict.SetUint32(kOnlyEntity);
        break;
    case kModeRectanglePointer:
        if (pointer && RectangleTest(list))
            MarkWheel(list);
        break;
    case kModeAlignedClip:
        if (pointer && AlignedClipTest(list))
            MarkWheel(list);
        break;
    case kModeThumb:
        if (type != MESSAGE_TYPE_GUI_CLICK_START && type != MESSAGE_TYPE_GUI_CLICK_END &&
            type != MESSAGE_TYPE_GUI_MOUSEWHEEL) {
            Block(list);
            break;
        }
        if (EntityClipTest(list))
            MarkWheel(list);
        break;
    default: LogError("FilterInputComponent: Unknown mode %d", static_cast<int>(mode)); break;
    }
}

bool FilterInputComponent::ClipTest(VariantList* list)
{
    Entity* parent = GetParent()->GetParent();
    const CL_Vec2<float> origin = parent ? parent->GetPos2D() : CL_Vec2<float>();
    if (m_pClipRect->GetRect().Contains(origin + list->Get(1).GetVector2()))
        return true;
    Block(list);
    return false;
}

CL_Vec2<float> FilterInputComponent::AlignedParentOrigin()
{
    CL_Vec2<float> origin;
    AddPos2DOfAncestors(GetParent()->GetParent(), &origin);
    return origin + GetAlignmentOffset(m_pAlignment->GetUint32(), GetSize());
}

bool FilterInputComponent::RectangleTest(VariantList* list)
{
    const CL_Vec2<float> origin = AlignedParentOrigin();
    if (GetRect(origin).Contains(origin + list->Get(1).GetVector2()))
        return true;
    Block(list);
    return false;
}

bool FilterInputComponent::AlignedClipTest(VariantList* list)
{
    const CL_Rect<float> clip = m_pClipRect->GetRect();
    const CL_Vec2<float> size(clip.right - clip.left, clip.bottom - clip.top);
    const CL_Vec2<float> point = list->Get(1).GetVector2() + GetAlignmentOffset(m_pAlignment->GetUint32(), size);
    const CL_Vec2<float> pos = GetPosition();
    if (CL_Rect<float>(pos.x, pos.y, pos.x + size.x, pos.y + size.y).Contains(point))
        return true;
    Block(list);
    return false;
}

bool FilterInputComponent::EntityClipTest(VariantList* list)
{
    if (m_pEntityClipRect->GetRect().Contains(AlignedParentOrigin() + list->Get(1).GetVector2()))
        return true;
    Block(list);
    return false;
}

void FilterInputComponent::MarkWheel(VariantList* list)
{
    if (GetInputMessageType(list) != MESSAGE_TYPE_GUI_MOUSEWHEEL)
        return;
    BaseApp* app = GetBaseApp();
    if (MouseInputTrackInfo* mouse = app ? app->GetMouseInputTrackInfo(0) : nullptr)
        mouse->MarkHandled(true, GetParent());
}
