// Ready-made composite widgets: a checkbox with its label, a text box inside its own scroll area,
// and a slider with its track, three captions and a knob. Like the basic creators they place their
// entities under the given parent, add components before setting variables, and keep trailing
// arguments that are not used. A failure gives null, and whatever was made by then is tagged for
// deletion.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class Entity;
class SliderComponent;

// The box image "interface/checkbox.hxtex" is two frames side by side (unchecked, checked), shown
// as a square twice the height of a capital letter of the font, with the label (name + "_text")
// right of it as its child; "size2d" covers both, so touching the label works the box. A plain box
// is not clickable; otherwise each press toggles it. Kind tag 3.
Entity* CreateCheckboxEntity(Entity* parent, const std::string& name, const std::string& labelText, float x,
                             float y, bool checked, uint32_t font, float fontScale, bool plain,
                             const std::string& unused1 = {}, int32_t unused2 = 0, const std::string& unused3 = {});
// The text entity (named `name`) inside a new scroll area of that position and size under the
// parent (required); the scroll limits follow the text's height.
Entity* CreateScrollingTextBoxEntity(Entity* parent, const std::string& name, const CL_Vec2<float>& pos,
                                     const CL_Vec2<float>& size, const std::string& text, float fontScale,
                                     uint32_t textAlignment, const std::string& unused1 = {}, int32_t unused2 = 0,
                                     const std::string& unused3 = {});
// A slider `baseName` ("SliderEnt" when empty) at (x, y) of that width under the parent (required):
// a white 3-pixel track baseName + "sliderBackground", captions baseName + "txt1", "txt2", "txt3"
// above its left end, middle and right end, and the knob "sliderButton" (the image, silent) as the
// slider's child. The slider's component.
SliderComponent* CreateSliderEntity(Entity* parent, float x, float y, float width, const std::string& buttonFileName,
                                    const std::string& leftText, const std::string& middleText,
                                    const std::string& rightText, const std::string& unused1, int32_t unused2,
                                    const std::string& unused3, const std::string& baseName);
