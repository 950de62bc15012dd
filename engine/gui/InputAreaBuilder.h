// The builder of a multi-line text entry: an entity with a multi-line entry and a touch handler,
// 10 pixels in from the given position, as wide as asked and as high as its minimum number of lines
// of its font, optionally framed by a bordered box 10 pixels around it, and optionally moved into a
// scroll area of its size (20 wider for the bar) that follows it to its last line as it grows. A
// "<CR>" in the initial text is a line break. Used in the order Create, AddBackground,
// MakeScrollable, then GetEntity; every step does nothing after a failed Create.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/gui/EntityBuilder.h"

#include <cstdint>
#include <string>

class InputAreaRenderComponent;

class InputAreaBuilder : public EntityBuilder {
public:
    // Only size.x is used: the height comes from the font and minLines. Needs a parent.
    void Create(Entity* parent, const std::string& name, const CL_Vec2<float>& position, const CL_Vec2<float>& size,
                uint32_t maxLength, uint32_t minLines, const std::string& text);
    // The entry's font; a scale other than 0 becomes the entity's "scale2d".
    void SetFont(uint32_t fontId, float scale) override;
    // A frame named `name` at `position`, 20 larger than the entry, behind it.
    void AddBackground(const std::string& name, const CL_Vec2<float>& size, const CL_Vec2<float>& position);
    void MakeScrollable(const CL_Vec2<float>& size);

private:
    void ApplyDefaults(uint32_t maxLength, uint32_t minLines);
    // (size.x, the height of the minimum number of lines).
    CL_Vec2<float> GetAreaSize(const CL_Vec2<float>& size);
    void ApplySize(const CL_Vec2<float>& size);
    std::string TextWithLineBreaks() const;
    // The entry grew or shrank: the scroll limits follow, and the view goes to the end.
    static void OnAreaSizeChanged(VariantList* list);

    std::string m_text;
    InputAreaRenderComponent* m_pComponent = nullptr;
};
