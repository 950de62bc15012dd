// Ready-made widgets: an image, an image button, a rectangle, a text label, a text button, a
// word-wrapped text box and a text-entry field. Each makes a new entity as the last child of
// `parent` (or a free entity, owned by the caller, for a null parent where allowed), adds its
// components and only then sets the variables, so every variable reaches a live component. A
// failure gives null. Trailing arguments marked unused keep the one call form the menus use.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class Entity;

// The kinds the creation functions write into the entity's kind tag.
inline constexpr int32_t kEntityKindTextButton = 1;
inline constexpr int32_t kEntityKindCheckBox = 3;
inline constexpr int32_t kEntityKindTextBox = 4;
inline constexpr int32_t kEntityKindImageButton = 6;

Entity* CreateOverlayEntity(Entity* parent, const std::string& name, const std::string& fileName, float x, float y);
// An image entity with a touch handler and a button.
Entity* CreateOverlayButtonEntity(Entity* parent, const std::string& name, const std::string& fileName, float x,
                                  float y, const std::string& unused1 = {}, bool unused2 = false,
                                  const std::string& unused3 = {}, bool unused4 = false, bool unused5 = false);
Entity* CreateRectEntity(Entity* parent, const CL_Vec2<float>& pos, const CL_Vec2<float>& size, uint32_t color,
                         uint32_t visualStyle = 0);
// An unnamed rectangle entity covering `rect`.
Entity* CreateRectEntity(Entity* parent, const CL_Rect<float>& rect, uint32_t color, uint32_t visualStyle = 0);
Entity* CreateTextLabelEntity(Entity* parent, const std::string& name, float x, float y, const std::string& text);
// A text label with a touch handler and a button (registered for button states of `buttonId` when
// not 0), underlined when asked.
Entity* CreateTextButtonEntity(Entity* parent, const std::string& name, float x, float y, const std::string& text,
                               bool underline = false, uint32_t buttonId = 0, const std::string& unused1 = {},
                               int32_t unused2 = 0, const std::string& unused3 = {}, int32_t unused4 = 0,
                               bool unused5 = false);
// Needs a parent. The size is set before the text, so the text wraps to the box's width.
Entity* CreateTextBoxEntity(Entity* parent, const std::string& name, const CL_Vec2<float>& pos,
                            const CL_Vec2<float>& size, const std::string& text, float fontScale = 1.0f,
                            uint32_t textAlignment = 0, const std::string& unused1 = {}, int32_t unused2 = 0,
                            const std::string& unused3 = {});
// A one-line text entry with a touch handler. A width of 0 gives ten line heights of font 0, a
// height of 0 one line height plus 20.
Entity* CreateInputTextEntity(Entity* parent, const std::string& name, float x, float y, const std::string& text,
                              float width = 0.0f, float height = 0.0f, const std::string& unused1 = {},
                              int32_t unused2 = 0, const std::string& unused3 = {});
