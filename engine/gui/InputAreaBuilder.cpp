// The multi-line entry builder; see InputAreaBuilder.h.
#include "engine/gui/InputAreaBuilder.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityGuiUtils.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/GuiServices.h"
#include "engine/gui/InputAreaRenderComponent.h"
#include "engine/gui/Scroll.h"
#include "engine/gui/TouchHandlerComponent.h"
#include "engine/renderer/HXFont.h"
#include "engine/util/TextUtils.h"

namespace {

// Builds the entry in steps that share m_pEntity and m_pComponent. Create makes the entity and
// fills in its variables, AddBackground puts a frame behind it, and MakeScrollable moves it into a
// scroll area. The steps take their height from GetAreaSize, so entry, frame and scroll area
// agree. After the build, OnAreaSizeChanged keeps the scroll limits in line with the growing text.
constexpr CL_Vec2<float> kMargin{10.0f, 10.0f};
constexpr CL_Vec2<float> kFrameExtra{20.0f, 20.0f};
constexpr CL_Vec2<float> kScrollExtra{20.0f, 0.0f};
constexpr uint32_t kFrameFill = 0x9F7D27A0;
constexpr uint32_t kFrameBorder = 0xCCB887FF;
constexpr const char* kFrameImage = "game/gui_box_white.hxtex";
constexpr uint32_t kMultiLineInput = 3;
constexpr uint32_t kPrintableFilter = 1;

}  // namespace

void InputAreaBuilder::Create(Entity* parent, const std::string& name, const CL_Vec2<float>& position,
                              const CL_Vec2<float>& size, uint32_t maxLength, uint32_t minLines,
                              const std::string& text)
{
    // Cleared first, so a builder used a second time does not keep the earlier entry when this
    // Create fails; the later steps test m_pComponent.
    m_pEntity = nullptr;
    m_pComponent = nullptr;
    if (!parent)
        return;
    m_pEntity = parent->AddEntity(new Entity(name));
    if (!m_pEntity)
        return;
    m_text = text;
    m_pComponent = m_pEntity->AddComponent(MakeInputAreaRenderComponent());
    m_pEntity->AddComponent(MakeTouchHandlerComponent());
    SetPos2DEntity(m_pEntity, position + kMargin);
    // Must come before ApplySize, as must the font: the height is computed from "minLineCount",
    // the font and the scale.
    ApplyDefaults(maxLength, minLines);
    uint32_t fontId = 0;
    float scale = 1.0f;
    GetDefaultFont(&fontId, &scale);
    SetFont(fontId, scale);
    ApplySize(size);
    // Set last, because this wraps and cuts the text at once. Before ApplyDefaults the length
    // limit would still be the default of 10 bytes.
    m_pComponent->GetVar("text")->SetString(TextWithLineBreaks());
}

void InputAreaBuilder::ApplyDefaults(uint32_t maxLength, uint32_t minLines)
{
    m_pComponent->GetVar("inputType")->SetUint32(kMultiLineInput);
    m_pComponent->GetVar("filtering")->SetUint32(kPrintableFilter);
    m_pComponent->GetVar("activateEmoticons")->SetUint32(1);
    m_pComponent->GetVar("inputLengthMax")->SetUint32(maxLength);
    m_pComponent->GetVar("minLineCount")->SetUint32(minLines);
    // The box starts with a fixed height and cuts what does not fit; MakeScrollable switches this
    // off.
    m_pComponent->GetVar("truncateTextIfNeeded")->SetUint32(1);
}

void InputAreaBuilder::SetFont(uint32_t fontId, float scale)
{
    if (!m_pComponent)
        return;
    m_pComponent->GetVar("font")->SetUint32(fontId);
    // A scale of 0 keeps the scale the entity already has.
    if (scale != 0.0f)
        SetScale2DEntity(m_pEntity, {scale, scale});
}

CL_Vec2<float> InputAreaBuilder::GetAreaSize(const CL_Vec2<float>& size)
{
    const HXFont* font = GetGuiFont(m_pComponent->GetVar("font")->GetUint32());
    const float lineHeight = font ? font->GetLineHeight(GetScale2DEntity(m_pEntity).x) : 0.0f;
    // A line height of 24 and 3 lines give 72; without a font the height is 0.
    return {size.x, lineHeight * static_cast<float>(m_pComponent->GetVar("minLineCount")->GetUint32())};
}

void InputAreaBuilder::ApplySize(const CL_Vec2<float>& size)
{
    SetSize2DEntity(m_pEntity, GetAreaSize(size));
    // One line of the font at the entity's scale (also with a minimum of no lines).
    const HXFont* font = GetGuiFont(m_pComponent->GetVar("font")->GetUint32());
    // The entry multiplies this by its line count when it grows, so it must match the font and
    // scale used for the starting height.
    m_pComponent->GetVar("lineHeight")->SetFloat(font ? font->GetLineHeight(GetScale2DEntity(m_pEntity).x) : 0.0f);
}

std::string InputAreaBuilder::TextWithLineBreaks() const
{
    // Works on a copy: m_text stays as given, since MakeScrollable converts and sets it again.
    std::string text = m_text;
    StringReplaceAll("<CR>", "\n", &text);
    return text;
}

void InputAreaBuilder::AddBackground(const std::string& name, const CL_Vec2<float>& size,
                                     const CL_Vec2<float>& position)
{
    if (!m_pComponent)
        return;
    Entity* parent = m_pEntity->GetParent();
    // The position is used as it is, while Create moved the entry in by 10. For the same position
    // (100, 50) the entry sits at (110, 60), and an entry of 200 x 72 gets a frame of 220 x 92,
    // which leaves 10 on each side.
    Entity* frame = CreateRectEntity(parent, position, GetAreaSize(size) + kFrameExtra, kFrameFill, 0);
    if (!frame)
        return;
    EntityComponent* rect = frame->GetComponentByName("RectRender");
    rect->GetVar("bmpBorderFileName")->SetString(kFrameImage);
    rect->GetVar("borderColor")->SetUint32(kFrameBorder);
    frame->SetName(name);
    // The frame was added after the entry, so the entry is moved behind it in the child order to
    // be drawn on top.
    parent->MoveChildToBack(m_pEntity);
    // A colour of 0 has no alpha, so the entry skips its own outline and only the frame's shows.
    m_pComponent->GetVar("borderColor")->SetUint32(0);
}

void InputAreaBuilder::MakeScrollable(const CL_Vec2<float>& size)
{
    if (!m_pComponent)
        return;
    const CL_Vec2<float> areaSize = GetAreaSize(size);
    ScrollParams params;
    params.pos = GetPos2DEntity(m_pEntity);
    params.size = areaSize + kScrollExtra;
    params.fingerTracking = true;
    Entity* parent = m_pEntity->GetParent();
    // Refused by a full parent, the area stays where it is, without scrolling.
    auto* scroll = static_cast<Scroll*>(parent->AddEntity(new Scroll(&params)));
    if (!scroll)
        return;
    // Taken out without being destroyed, since it is added to the scroll content next.
    parent->RemoveEntityByAddress(m_pEntity, false);
    Entity* content = scroll->GetScrollChild();
    content->AddEntity(m_pEntity);
    content->AddComponent(MakeTouchHandlerComponent());
    SetPos2DEntity(m_pEntity, {0.0f, 0.0f});
    // Must precede the text: with cutting off, setting the text grows the box to its full height.
    m_pComponent->GetVar("truncateTextIfNeeded")->SetUint32(0);
    // The whole initial text again, because Create may have cut the stored one to the fixed box.
    m_pComponent->GetVar("text")->SetString(TextWithLineBreaks());
    scroll->GetFunction("ResizeScrollBounds")->sig_function.connect(kGuiHandlerGroup, &ResizeScrollBounds);
    const VariantList resize = VariantListFromOne(VariantFromEntity(scroll));
    GetMessageManager()->CallEntityFunction(scroll, 1, "ResizeScrollBounds", &resize, GetTiming());
    // Connected after the text is set, so the initial text does not send the view to its end; only
    // later size changes do.
    m_pComponent->GetFunction("OnSizeChanged")->sig_function.connect(kGuiHandlerGroup, &InputAreaBuilder::OnAreaSizeChanged);
}

void InputAreaBuilder::OnAreaSizeChanged(VariantList* list)
{
    Entity* entry = list ? list->Get(0).GetEntity() : nullptr;
    // Two levels up: the entry's parent is the scroll content, and the content's parent is the
    // scroll area.
    Entity* area = entry && entry->GetParent() ? entry->GetParent()->GetParent() : nullptr;
    if (!area)
        return;
    VariantList resize = VariantListFromOne(VariantFromEntity(area));
    // The limits come first, so the end that the view moves to is the new one.
    ResizeScrollBounds(&resize);
    SetScrollProgressEntity(area, {1.0f, 1.0f});
}
