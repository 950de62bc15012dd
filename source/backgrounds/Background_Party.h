// A dance floor behind the world (background id 18): a grid of coloured squares that light up and
// fade under changing light patterns (twinkling, bars sweeping across columns or rows, rings moving
// in or out) over a drifting fill colour; the grid wobbles, and every 20 to 60 seconds the floor is
// rebuilt with a new number of columns and new colours.
#pragma once

#include "source/backgrounds/Background.h"

#include <array>
#include <vector>

class Background_Party : public Background {
public:
    Background_Party();

    void Render(const CL_Vec2<float>& cameraPos, float detail) override;
    void Reset(bool rebuild) override;
    void Update() override;

    int32_t m_columnCount = 6;
    float m_rebuildTimer = 0.0f;
    int32_t m_mode = 0;
    float m_modeTimer = 0.0f;
    float m_stepTimer = 0.0f;
    float m_stepInterval = 0.0f;
    float m_fadeRate = 0.0f;
    float m_wobbleX = 0.0f;
    float m_wobbleY = 0.0f;
    float m_timeSpeed = 0.5f;
    float m_wobbleXTarget = 0.0f;
    float m_wobbleYTarget = 0.0f;
    float m_timeSpeedTarget = 0.0f;
    float m_wobbleClock = 0.0f;
    bool m_bTintSweepCells = false;
    uint32_t m_waveColor = 0;
    int32_t m_line = 0;
    std::array<float, 3> m_fill{};
    std::array<float, 3> m_fillTarget{};
    int32_t m_columns = 0;
    int32_t m_rows = 0;
    int32_t m_cellWidth = 0;
    int32_t m_cellHeight = 0;
    std::vector<uint32_t> m_cellColors;
    std::vector<float> m_cellBrightness;

    void ChoosePattern();

private:
    // The end of a sweep: the line count of the mode (columns, rows or rings).
    int32_t SweepEnd() const;
    void LightLine();
    void LightCell(int32_t row, int32_t column);
    void ComputeGrid();
};
