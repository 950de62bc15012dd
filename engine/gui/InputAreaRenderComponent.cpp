// The multi-line text entry; see InputAreaRenderComponent.h.
#include "engine/gui/InputAreaRenderComponent.h"

#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/renderer/HXFont.h"
#include "engine/renderer/TextReplacementDictionary.h"
#include "engine/util/TextUtils.h"

#include <algorithm>

namespace {

// The height of a box that grows with its text: as good as no limit.
constexpr float kUnlimitedHeight = 999999.0f;

}  // namespace

InputAreaRenderComponent::InputAreaRenderComponent()
{
    SetName("InputAreaRender");
}

void InputAreaRenderComponent::OnAdd(Entity* entity)
{
    // The base class creates the shared variables and connects their changes to UpdateDisplayText,
    // which is virtual, so they reach the override below.
    InputTextRenderComponent::OnAdd(entity);
    m_pMinLineCount = GetVarWithDefault("minLineCount", VariantFromUint32(1));
    m_pLineHeight = GetVarWithDefault("lineHeight", VariantFromFloat(30.0f));
}

std::string InputAreaRenderComponent::FilterText(const std::string& text)
{
    return ::FilterText(text, m_pFiltering->GetUint32() == 0, true);
}

void InputAreaRenderComponent::UpdateDisplayText(Variant*)
{
    Entity* entity = GetParent();
    CL_Vec2<float> area = m_pSize2d->GetVector2();
    const bool expanding = m_pTruncateTextIfNeeded->GetUint32() == 0;
    if (expanding)
        area.y = kUnlimitedHeight;

    int lines = 1;
    const std::string& text = m_pText->GetString();
    // Without a font the text is shown unwrapped and counted as one line.
    std::string wrapped = text;
    size_t fitting = text.size();
    if (HXFont* font = GetFont()) {
        wrapped.clear();
        fitting = font->WrapTextToBox(&wrapped, area, text, &lines, m_pScale2d->GetVector2().x);
    }
    // The smaller limit wins: 90 bytes fitting under a maximum of 100 keep 90. Set quietly, as a
    // change signal would run this method again.
    m_pText->SetQuietly(VariantFromString(CutToLength(text, std::min<size_t>(fitting, m_pInputLengthMax->GetUint32()))));

    if (expanding) {
        // A negative count is raised to 0 before the cast, which would otherwise make it huge. Two
        // lines with a minimum of 3 and a line height of 24 give a height of 72.
        const uint32_t lineCount = std::max(static_cast<uint32_t>(std::max(lines, 0)), m_pMinLineCount->GetUint32());
        m_pSize2d->SetVector2({m_pSize2d->GetVector2().x, static_cast<float>(lineCount) * m_pLineHeight->GetFloat()});
        VariantList list = VariantListFromOne(VariantFromEntity(entity));
        GetFunction("OnSizeChanged")->Call(&list);
    }

    m_displayText = wrapped;
    // Replacements touch only what is shown; "text" keeps what was typed.
    if (m_pActivateEmoticons->GetUint32() == 1)
        m_displayText = ApplyTextReplacements(GetTextReplacementDictionary(), m_displayText, true);
    // Comes last because it measures m_displayText.
    FinishDisplayText();
}

std::unique_ptr<InputAreaRenderComponent> MakeInputAreaRenderComponent()
{
    return std::make_unique<InputAreaRenderComponent>();
}
