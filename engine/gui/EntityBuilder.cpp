// The builder base; see EntityBuilder.h.
#include "engine/gui/EntityBuilder.h"

#include "engine/core/Entity.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/FontFitting.h"
#include "engine/gui/GuiConnect.h"
#include "engine/util/TextUtils.h"

#include <vector>

namespace {

// Dresses the entity held in m_pEntity with a font, a colour, variables and handlers, and tests
// that pointer before each use. A size word is first turned into a number of text lines per screen
// height, which FitFontToLinesPerScreenHeight turns into a font id and a scale for SetFont. The
// other setters write straight to variables or signals of the entity or of one of its components,
// found by name.
struct FontSizeWord {
    const char* word;
    float lines;
};

constexpr FontSizeWord kFontSizeWords[] = {
    {"large", 13.0f},
    {"medium", 20.0f},
    {"small", 27.0f},
    {"tiny", 39.0f},
};
constexpr float kOtherWordLines = 27.0f;
constexpr float kDefaultLines = 20.0f;
constexpr size_t kColorFields = 4;

}  // namespace

void EntityBuilder::SetFont(uint32_t fontId, float scale)
{
    if (m_pEntity)
        SetupTextEntity(m_pEntity, fontId, scale);
}

void EntityBuilder::SetFontSize(const std::string& sizeWord)
{
    // The match is exact and case-sensitive, so "Large" keeps this starting value of 27 lines, the
    // same as "small".
    float lines = kOtherWordLines;
    for (const FontSizeWord& entry : kFontSizeWords) {
        if (sizeWord == entry.word)
            lines = entry.lines;
    }
    uint32_t fontId = 0;
    float scale = 1.0f;
    FitFontToLinesPerScreenHeight(&fontId, &scale, lines);
    // SetFont is virtual, so a builder that overrides it also receives the fonts chosen by size
    // word.
    SetFont(fontId, scale);
}

void EntityBuilder::GetDefaultFont(uint32_t* fontIdOut, float* scaleOut) const
{
    FitFontToLinesPerScreenHeight(fontIdOut, scaleOut, kDefaultLines);
}

void EntityBuilder::SetColorFromString(const std::string& text)
{
    std::vector<std::string> fields;
    SplitStringByChar(text, &fields, ',');
    // Fields after the fourth are ignored.
    if (!m_pEntity || fields.size() < kColorFields)
        return;
    uint32_t f[kColorFields];
    for (size_t i = 0; i < kColorFields; ++i)
        f[i] = static_cast<uint32_t>(StringToInt(fields[i]));
    // "10,20,30,255" gives 0x1E140AFF: 30 in the top byte, then 20, 10 and 255. The fields are
    // added without masking, so each must lie within 0 to 255 to stay in its own byte.
    m_pEntity->GetVar("color")->SetUint32((f[2] << 24) + (f[1] << 16) + (f[0] << 8) + f[3]);
    // The fourth field is used twice, in the low byte of "color" and as "alpha": 51 gives 0.2.
    SetAlphaEntity(m_pEntity, static_cast<float>(static_cast<int32_t>(f[3])) / 255.0f);
}

void EntityBuilder::SetVar(const std::string& name, const Variant& value)
{
    if (m_pEntity)
        m_pEntity->GetVar(name)->Set(value);
}

void EntityBuilder::SetComponentVar(const std::string& componentName, const std::string& varName,
                                    const Variant& value)
{
    EntityComponent* component = m_pEntity ? m_pEntity->GetComponentByName(componentName) : nullptr;
    // An entity without a component of that name is left unchanged, with no message.
    if (component)
        component->GetVar(varName)->Set(value);
}

void EntityBuilder::ConnectComponentVarChanged(const std::string& componentName, const std::string& varName,
                                               VariableHandler handler)
{
    EntityComponent* component = m_pEntity ? m_pEntity->GetComponentByName(componentName) : nullptr;
    if (component && handler)
        component->GetVar(varName)->GetChangedSignal()->connect(kGuiHandlerGroup, handler);
}

void EntityBuilder::SetOnButtonSelected(ButtonHandler handler)
{
    if (m_pEntity && handler)
        m_pEntity->GetFunction("OnButtonSelected")->sig_function.connect(kGuiHandlerGroup, handler);
}
