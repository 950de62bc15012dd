// The button builder; see ButtonBuilder.h.
#include "engine/gui/ButtonBuilder.h"

#include "engine/gui/BackgroundRect.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/FontFitting.h"
#include "engine/util/ScreenUtils.h"

namespace {

// Creates a text button, keeps it in m_pEntity and then styles that same entity, so
// CreateTextButton has to run before the styling calls. The large and small variants only choose a
// line count for StyleMenuButton, which fits a font to it and gives the same font and scale to the
// text and to the box behind it.
constexpr uint32_t kMenuButtonColor = 0xCCB887FFu;
constexpr float kMenuButtonPadding = 20.0f;
// Black at alpha 150.
constexpr uint32_t kMenuButtonShadow = 150;
constexpr float kLargeMenuLines = 13.0f;
constexpr float kSmallMenuLines = 20.0f;

}  // namespace

void ButtonBuilder::CreateTextButton(Entity* parent, const std::string& name, const std::string& text,
                                     const CL_Vec2<float>& pos, bool underline, uint32_t buttonId,
                                     const std::string& unused1, int32_t unused2, const std::string& unused3,
                                     int32_t unused4, bool unused5)
{
    m_pEntity = CreateTextButtonEntity(parent, name, pos.x, pos.y, text, underline, buttonId, unused1, unused2, unused3,
                                       unused4, unused5);
}

void ButtonBuilder::SetButtonStyle(uint32_t style)
{
    SetButtonStyleEntity(m_pEntity, style);
}

void ButtonBuilder::StyleMenuButton(ButtonHandler handler, float lines)
{
    // Without an entity there is nothing to style. SetButtonStyle needs no such test, because
    // SetButtonStyleEntity accepts null.
    if (!m_pEntity)
        return;
    uint32_t fontId = 0;
    float scale = 1.0f;
    // More lines mean smaller text: 20 lines leave each one a twentieth of the screen height, 13
    // lines a thirteenth.
    FitFontToLinesPerScreenHeight(&fontId, &scale, lines);
    SetFont(fontId, scale);
    AddBGRectBehindEntity(m_pEntity, kMenuButtonColor, kMenuButtonColor, MapYFrom768(kMenuButtonPadding), true, scale,
                          fontId);
    SetOnButtonSelected(handler);
    SetTextShadowColorEntity(m_pEntity, kMenuButtonShadow);
}

void ButtonBuilder::StyleMenuButtonLarge(ButtonHandler handler)
{
    StyleMenuButton(handler, kLargeMenuLines);
}

void ButtonBuilder::StyleMenuButtonSmall(ButtonHandler handler)
{
    StyleMenuButton(handler, kSmallMenuLines);
}
