// The text-entry builder; see InputTextBuilder.h.
#include "engine/gui/InputTextBuilder.h"

#include "engine/core/Variant.h"
#include "engine/gui/EntityCreation.h"

namespace {

// Creates a one-line entry and can switch it into a field that shows the name of a captured key,
// by setting variables on its "InputTextRender" component.
constexpr uint32_t kKeyCaptureStyle = 2;

}  // namespace

void InputTextBuilder::Create(Entity* parent, const std::string& name, float x, float y, const std::string& text,
                              float width, float height, const std::string& unused1, int32_t unused2,
                              const std::string& unused3)
{
    m_pEntity = CreateInputTextEntity(parent, name, x, y, text, width, height, unused1, unused2, unused3);
}

void InputTextBuilder::SetupKeyCapture(InputTextBuilder& builder, uint32_t keyCode, VariableHandler handler)
{
    builder.SetFont(0, 1.0f);
    builder.SetComponentVar("InputTextRender", "useRawInput", VariantFromUint32(1));
    // Set before "lastKeyPressed", so that change already displays a key name.
    builder.SetComponentVar("InputTextRender", "visualStyle", VariantFromUint32(kKeyCaptureStyle));
    builder.SetComponentVar("InputTextRender", "lastKeyPressed", VariantFromUint32(keyCode));
    // Connected after the starting key code is set, so the handler does not hear that first value.
    builder.ConnectComponentVarChanged("InputTextRender", "lastKeyPressed", handler);
}
