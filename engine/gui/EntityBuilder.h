// Base of the widget builders with which dialogs, menus and store screens create one widget and
// then dress it up: its font by a size word, its colour from a text, any variable of it or of one
// of its components, and the handler of its button. A builder lives on the stack of the code that
// builds a screen and only points at the entity it made, which belongs to the entity tree. Every
// operation does nothing while the builder holds no entity (its create operation failed).
#pragma once

#include <cstdint>
#include <string>

class Entity;
class Variant;
class VariantList;

using VariableHandler = void (*)(Variant* changed);
using ButtonHandler = void (*)(VariantList* list);

class EntityBuilder {
public:
    EntityBuilder() = default;
    virtual ~EntityBuilder() = default;

    Entity* GetEntity() const { return m_pEntity; }

    // Font and scale of whatever text component the widget has.
    virtual void SetFont(uint32_t fontId, float scale);
    // "large" (13 lines a screen), "medium" (20), "small" (27), "tiny" (39); any other word 27.
    void SetFontSize(const std::string& sizeWord);
    // The font and scale of 20 lines a screen.
    void GetDefaultFont(uint32_t* fontIdOut, float* scaleOut) const;
    // Four comma-separated decimal fields a, b, c, d give "color" = c·2²⁴ + b·2¹⁶ + a·2⁸ + d and
    // "alpha" d / 255; fewer fields change nothing.
    void SetColorFromString(const std::string& text);
    void SetVar(const std::string& name, const Variant& value);
    void SetComponentVar(const std::string& componentName, const std::string& varName, const Variant& value);
    void ConnectComponentVarChanged(const std::string& componentName, const std::string& varName,
                                    VariableHandler handler);
    // Connects the handler to the widget's "OnButtonSelected".
    void SetOnButtonSelected(ButtonHandler handler);

protected:
    Entity* m_pEntity = nullptr;
};
