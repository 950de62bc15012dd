// Dialog info panels: an achievement icon beside a title and a text (optionally a button that
// answers the dialog), the same with a frame of any 32-pixel sheet, a seed's tile icon with
// swatches of its two seed colours, and the battle clock's text box. Each places its entities at
// the cursor and moves it down past them. Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class Entity;

struct DialogAchievementPanel {
    std::string title;
    std::string text;
    uint32_t alignment = 0;
    // The name "_button_" + buttonID of a pressable icon.
    int32_t buttonID = 0;
    bool pressable = false;
};

// `achievementID` -1 shows no icon.
void AddDialogAchievement(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area,
                          const DialogAchievementPanel& panel, int32_t achievementID);
// The icon is frame (column, row) of `file` in 32-pixel frames.
void AddDialogCustomAchievement(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area,
                                const DialogAchievementPanel& panel, const std::string& file, int32_t column,
                                int32_t row);
// An even id shows the seed after it; -1 shows nothing.
void AddDialogSeedColorIcons(Entity* parent, CL_Vec2<float>* cursor, int32_t itemID);
// The text box "_clock_" that the card battle's turn clock writes into; the size flag changes
// nothing.
void AddDialogClock(Entity* parent, CL_Vec2<float>* cursor, const CL_Vec2<float>& area, const std::string& text,
                    bool big, uint32_t alignment);
