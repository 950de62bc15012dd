// The freely placed elements of a dialog: custom buttons (an image or an item or team icon) and
// images placed by options ("key:value" pairs split by ";"), custom labels placed against another
// element, custom text boxes with an optional item icon, the cursor commands and the tab strip
// above the dialog.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstddef>
#include <string>

class Entity;

Entity* AddCustomButton(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& name,
                        const std::string& options);
void AddCustomImage(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& options);
Entity* AddCustomLabel(Entity* parent, const std::string& text, const std::string& options);
Entity* AddCustomTextbox(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& text,
                         const std::string& options);
void AddCustomBreak(Entity* parent, CL_Vec2<float>* cursor);
void AddCustomMargin(CL_Vec2<float>* cursor, const std::string& options);
void AddCustomSpacer(const CL_Vec2<float>& area, CL_Vec2<float>* cursor, const std::string& options);
// A dialog shows one strip of tabs, rarely two; more are refused.
inline constexpr size_t kMaxDialogTabStrips = 4;
// The transparent strip "DialogTabs" beside the open dialog, placed above it; null without a dialog
// or when the dialog has kMaxDialogTabStrips already (with a log line at a limited rate).
Entity* StartCustomTabs(Entity* target);
