// The text box builder; see TextBoxBuilder.h.
#include "engine/gui/TextBoxBuilder.h"

#include "engine/gui/EntityCreation.h"

// Makes the box through CreateTextBoxEntity and keeps the result in m_pEntity; a further call
// replaces that pointer. The last flag is dropped here, the other unused arguments are passed on.
void TextBoxBuilder::Create(Entity* parent, const std::string& name, const CL_Vec2<float>& pos,
                            const CL_Vec2<float>& size, const std::string& text, float fontScale,
                            uint32_t textAlignment, const std::string& unused1, int32_t unused2,
                            const std::string& unused3, bool)
{
    m_pEntity = CreateTextBoxEntity(parent, name, pos, size, text, fontScale, textAlignment, unused1, unused2, unused3);
}
