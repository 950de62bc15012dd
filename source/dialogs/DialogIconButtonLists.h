// Labels with an icon button and the lists of them that one mark-up line builds from groups of
// item ids: the row's item icon is the button ("_button_" + name), inactive and dimmed with "off".
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>
#include <vector>

class Entity;

// The row template filled by our own code: each "%s" takes the next value (empty once they run
// out), "%%" gives "%", any other conversion is copied as it stands; at most 1,023 characters.
std::string ExpandDialogRowTemplate(const std::string& format, const std::vector<std::string>& values);

// Builds one row at the cursor and moves the cursor below it; returns the row's height.
float AddDialogLabelWithIconButton(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, bool big,
                                   const std::string& text, uint32_t alignment, int32_t iconItemId,
                                   const std::string& buttonName, const std::string& options);
// Pairs of an item and its transmuted look: a text filled with (clothing slot, item name, look
// name), both items' icons in a blue frame, and with a prefix a "Remove Transmute" button named
// prefix + item id. Pairs naming an item that does not exist are left out.
void AddDialogTransmuteList(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area,
                            const std::string& defaultTextColor, const std::string& format, const std::string& prefix,
                            const std::string& entries);
void AddDialogLabelWithIconButtonList(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, bool big,
                                      const std::string& defaultTextColor, const std::string& format,
                                      uint32_t alignment, const std::string& prefix, const std::string& entryFormat,
                                      const std::string& entries);
