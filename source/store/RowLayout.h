// A cursor that lays entities out in rows of a grid: each row goes left to right at a fixed column
// step from the row's x, and the next row starts a fixed row step lower. The hotkey settings menu
// places its rows of a label and two key boxes with it.
#pragma once

#include <vector>

class Entity;

struct RowLayout {
    float startX = 0.0f;
    float startY = 0.0f;
    float columnStep = 0.0f;
    float rowStep = 0.0f;
    float rowX = 0.0f;
    float rowY = 0.0f;

    // Moves entity i of the row to (row x + i * column step, row y) at once (a null entity keeps its
    // column), then moves the cursor down one row step.
    void PlaceRow(const std::vector<Entity*>& entities);
};
