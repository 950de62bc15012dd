// The bar rows of a dialog: a title over a left text, a bar and a right text, for the plain
// progress bar and the player and fish level panels.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class Entity;

// The panels that show a level against a value.
enum class DialogLevelPanel { Player, PlayerSmall, Fish };

struct DialogBarTexts {
    std::string left;
    std::string right;
    // The bar's fill against its frame: 0 for a maximum of 0 or a negative value, and at most 100
    // times the frame, so no mark-up divides by zero or asks for an endless rectangle.
    float fraction = 0.0f;
};

float DialogBarFraction(int32_t value, int32_t maximum);
// "Level " + level and "(value/needed)", or "(MAX!)" with a full bar once the panel's rule says so
// (the player panel by `protocol`).
DialogBarTexts DialogLevelTexts(DialogLevelPanel panel, int32_t level, int32_t value, int32_t needed,
                                int32_t protocol);

// Build at (cx, cy) and move the cursor down past the row; nothing moves when a part cannot be made.
void AddDialogProgressBar(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& title,
                          const std::string& size, int32_t value, int32_t maximum, const std::string& left,
                          const std::string& right);
void AddDialogPlayerInfo(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& name,
                         int32_t level, int32_t value, int32_t needed);
void AddDialogPlayerInfoSmall(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area,
                              const std::string& name, int32_t level, int32_t value, int32_t needed);
void AddDialogFishInfo(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& name,
                       int32_t level, int32_t value, int32_t needed);
