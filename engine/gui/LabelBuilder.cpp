// The label builder; see LabelBuilder.h.
#include "engine/gui/LabelBuilder.h"

#include "engine/gui/EntityCreation.h"

// Makes the text label through CreateTextLabelEntity and keeps the result in m_pEntity.
void LabelBuilder::Create(Entity* parent, const std::string& name, const CL_Vec2<float>& pos, const std::string& text)
{
    m_pEntity = CreateTextLabelEntity(parent, name, pos.x, pos.y, text);
}
