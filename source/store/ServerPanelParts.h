// The pieces the store subsystem's server-fed panels (the store, the community hub, the help and
// club rewards menus) are built from: the panel's container with its full-screen shade, framed
// rectangles, the scroll area the mark-up fills, the opening and the closing that all share, and the
// player's "in a menu" state.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "source/hud/ScreensOverWorld.h"

#include <cstdint>
#include <string>

class Entity;
class Scroll;

// The panels' colours: the panel, its border, the buttons, and the shade over the world.
inline constexpr uint32_t kPanelColor = 0x9F7D27D2;
inline constexpr uint32_t kPanelBorderColor = 0xCCB887FF;
inline constexpr uint32_t kPanelButtonColor = 0xCCB887FF;
inline constexpr uint32_t kPanelShadeColor = 0x00000028;
inline constexpr uint32_t kPanelClearColor = 0x9F7D2700;
inline constexpr const char* kPanelBorderImage = "game/gui_box_white.hxtex";
inline constexpr const char* kPanelButtonBorderImage = "game/gui_box_upwhite.hxtex";

// Stands the panel's container over the world as a screen of `kind` (which takes the inventory panel
// and the console away) and puts the local player in the menu state; called once the panel stands,
// so that a panel its full parent refuses leaves the HUD as it was.
void EnterPanelMenuState(Entity* container, OverWorldScreen kind);
// The container `name` under `parent` with its shade "Darken" fading in; null without a parent.
Entity* CreatePanelContainer(Entity* parent, const std::string& name);
// The shade "Darken" over the screen in the container, fading in or shown at once; null when refused.
Entity* AddPanelShade(Entity* container, bool fadeIn);
// A rectangle `name` (unnamed for "") with its border image in the border colour (none for null).
Entity* CreatePanelRect(Entity* parent, const std::string& name, const CL_Vec2<float>& pos, const CL_Vec2<float>& size,
                        uint32_t color, const char* borderImage);
// A scroll area in the panel (only finger tracking on, when asked); null when it cannot be made.
Scroll* AddPanelScroll(Entity* panel, const CL_Vec2<float>& pos, const CL_Vec2<float>& size, bool fingerTracking);
// The opening: panel and scroll area grow from a height of 21 to their sizes, and the opening sound.
void AnimatePanelOpening(Entity* panel, Entity* scroll);
// A side button: a framed rectangle `name` with a touch handler and a button calling `handler`, and
// its label, a text button of the same name, centred at `labelPos`.
Entity* AddPanelSideButton(Entity* parent, const std::string& name, const CL_Vec2<float>& pos,
                           const CL_Vec2<float>& size, const CL_Vec2<float>& labelPos, void (*handler)(class VariantList*),
                           uint32_t fontId, float fontScale);
// The description area's scrolling text box "DescriptionText" and its background in "TextBG" under
// the container: the box at `textPos`, the background's rectangle `background`. Returns the
// background, or null.
Entity* CreatePanelDescription(Entity* container, const CL_Vec2<float>& textPos, const CL_Vec2<float>& textSize,
                               const CL_Vec2<float>& backgroundPos, const CL_Vec2<float>& backgroundSize,
                               const std::string& initialText);
// The "DescriptionText" three levels above `entity` gets the text (with `lineBreaks`, "<CR>" a line
// break); logs "missing description textbox" when there is none.
void SetPanelDescriptionText(Entity* entity, const std::string& text, bool lineBreaks = true);
