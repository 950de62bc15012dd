// The scroll area entity; see Scroll.h.
#include "engine/gui/Scroll.h"

#include "engine/gui/FilterInputForScrollComponent.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/HorizontalScrollBar.h"
#include "engine/gui/RenderScissorComponent.h"
#include "engine/gui/ScrollBar.h"
#include "engine/gui/ScrollComponent.h"
#include "engine/gui/TouchHandlerComponent.h"

namespace {

// The scroll bars' colour.
constexpr uint32_t kBarColor = 0xFFE1A4FF;

}  // namespace

Scroll::Scroll(const ScrollParams* params) : Scroll("scroll", params) {}

Scroll::Scroll(const std::string& name, const ScrollParams* params) : Entity(name)
{
    const ScrollParams defaults;
    if (!params)
        params = &defaults;
    m_bFollowParent = params->followParent;
    GetVar("color")->SetUint32(kBarColor);
    GetVar("pos2d")->SetVector2(params->pos);
    GetVar("size2d")->SetVector2(params->size);
    GetVar("offset2d")->SetVector2({0.0f, 0.0f});

    m_pScrollComponent = AddComponent(MakeScrollComponent());
    m_pBoundsRect = m_pScrollComponent->GetVar("boundsRect");
    m_scrollComponentDeleted = m_pScrollComponent->GetFunction("OnDelete")->sig_function.connect(
        kGuiHandlerGroup, boost::bind(&Scroll::OnScrollComponentDeleted, this, boost::placeholders::_1));
    if (m_pBoundsRect->GetType() == kVariantUnset)
        m_pBoundsRect->SetRect({});
    if (params->fingerTracking)
        m_pScrollComponent->GetVar("fingerTracking")->SetUint32(1);
    if (params->useScrollWidth)
        GetVar("useScrollWidth")->SetUint32(1);
    m_pFilter = AddComponent(MakeFilterInputForScrollComponent());
    m_pTouchHandler = AddComponent(MakeTouchHandlerComponent());
    Entity* clipped = params->clipEntity ? params->clipEntity : this;
    m_pScissor = clipped->AddComponent(MakeRenderScissorComponent());
    m_pScrollChild = AddEntity(new Entity("scroll_child"));
    m_pVerticalBar = ScrollBar::CreateScrollBar(params->reverseBar);
    AddEntity(m_pVerticalBar);
    m_pHorizontalBar = HorizontalScrollBar::CreateHorizontalScrollBar(params->reverseBar);
    AddEntity(m_pHorizontalBar);
}

void Scroll::OnAdded()
{
    if (!m_bFollowParent)
        return;
    Entity* parent = GetParent();
    GuiConnectChange(parent->GetVar("pos2d"), this, &Scroll::FollowPosition);
    GuiConnectChange(parent->GetVar("size2d"), this, &Scroll::FollowSize);
    if (m_pVerticalBar)
        GuiConnectChange(m_pVerticalBar->GetVar("size2d"), this, &Scroll::FollowSize);
    FollowPosition(nullptr);
    FollowSize(nullptr);
}

void Scroll::FollowPosition(Variant*)
{
    const CL_Vec2<float> pos = GetParent()->GetVar("pos2d")->GetVector2();
    GetVar("pos2d")->SetVector2({pos.x, pos.y + m_margin});
}

void Scroll::FollowSize(Variant*)
{
    const CL_Vec2<float> size = GetParent()->GetVar("size2d")->GetVector2();
    GetVar("size2d")->SetVector2({size.x, size.y - 2.0f * m_margin});
}

void Scroll::OnScrollComponentDeleted(VariantList*)
{
    m_pScrollComponent = nullptr;
    m_pBoundsRect = nullptr;
}

void Scroll::SetBoundsRect(const CL_Rect<float>& rect)
{
    if (m_pBoundsRect)
        m_pBoundsRect->SetQuietly(VariantFromRect(rect));
}

CL_Rect<float> Scroll::GetBoundsRect() const
{
    return m_pBoundsRect ? m_pBoundsRect->GetRect() : CL_Rect<float>();
}
