/*
 * Runs a grid of coloured cells whose brightness falls steadily and is raised again by the current
 * pattern. Reset sizes the grid, fills the two parallel cell lists and calls ChoosePattern; Update
 * fades the cells and either relights them one by one or steps a line across the grid. Render
 * recomputes the grid from the screen size and rebuilds it if the cell count no longer matches.
 * The cell lists are row-major, so row and column become row * m_columns + column.
 */
#include "source/backgrounds/Background_Party.h"

#include "engine/core/EngineColor.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>

namespace {

uint32_t RandomPartyColor()
{
    const uint32_t red = static_cast<uint32_t>(RandomRangeInt(64, 255));
    const uint32_t green = static_cast<uint32_t>(RandomRangeInt(64, 255));
    const uint32_t blue = static_cast<uint32_t>(RandomRangeInt(64, 255));
    // Alpha is left at zero because Render adds the cell's brightness to that byte.
    return MakeColor(red, green, blue, 0);
}

bool IsTwinkleMode(int32_t mode)
{
    return mode == 0 || mode == 5;
}

}  // namespace

Background_Party::Background_Party()
{
    m_fadeAlpha = 1.0f;
}

// Cells are square and two pixels larger than an even split, so the columns reach past the right
// edge. A screen of 1024 by 768 with 8 columns gives cells of 130 and 6 rows.
void Background_Party::ComputeGrid()
{
    const float width = Host().GetCameraScreenSize().x;
    const float height = Host().GetCameraScreenSize().y;
    m_columns = m_columnCount;
    m_cellWidth = m_cellHeight = static_cast<int32_t>(width / static_cast<float>(m_columns)) + 2;
    m_rows = static_cast<int32_t>(height / static_cast<float>(m_cellWidth)) + 1;
}

void Background_Party::Reset(bool rebuild)
{
    if (!rebuild)
        return;
    m_cellColors.clear();
    m_cellBrightness.clear();
    SetWorldRectFromMap();
    // With no screen width there is nothing to divide. The lists stay empty while m_rows and
    // m_columns keep their old values, which is why other methods check an index against the list
    // size.
    if (Host().GetCameraScreenSize().x == 0.0f)
        return;
    m_columnCount = RandomRangeInt(5, 13);
    m_rebuildTimer = RandomRangeFloat(20.0f, 60.0f);
    // Must come before ChoosePattern, which takes the wobble range and the starting line from the
    // grid.
    ComputeGrid();
    for (int32_t i = 0; i < m_rows * m_columns; ++i) {
        m_cellColors.push_back(RandomPartyColor());
        m_cellBrightness.push_back(RandomRangeFloat(0.0f, 1.0f));
    }
    m_timeSpeed = 0.5f;
    m_wobbleX = m_wobbleY = 0.0f;
    ChoosePattern();
    for (float& channel : m_fill)
        channel = RandomRangeFloat(0.0f, 1.0f);
    for (float& channel : m_fillTarget)
        channel = RandomRangeFloat(0.0f, 1.0f);
}

void Background_Party::ChoosePattern()
{
    m_mode = RandomRangeInt(0, 8);
    if (RandomInt(10) == 0)
        m_mode = 0;
    m_wobbleXTarget = RandomRangeFloat(0.0f, static_cast<float>(m_cellWidth) * 0.25f);
    m_timeSpeedTarget = RandomRangeFloat(0.1f, 1.0f);
    m_wobbleYTarget = RandomRangeFloat(0.0f, static_cast<float>(m_cellWidth) * 0.25f);
    if (RandomInt(8) == 0)
        m_wobbleXTarget = m_wobbleYTarget = 0.0f;
    m_bTintSweepCells = RandomInt(2) != 0;
    if (IsTwinkleMode(m_mode)) {
        if (m_mode == 5)
            m_waveColor = RandomPartyColor();
        m_modeTimer = RandomRangeFloat(1.0f, 10.0f);
        m_fadeRate = RandomRangeFloat(0.1f, 2.0f);
        return;
    }
    // A long limit, since a sweep normally ends when Update sees the line leave the grid.
    m_modeTimer = 100.0f;
    m_waveColor = RandomPartyColor();
    m_stepInterval = m_stepTimer = RandomRangeFloat(0.3f, 1.0f);
    switch (m_mode) {
    // Modes 3, 4 and 7 count down, so they begin at their last column, row or ring. For 9 columns
    // and 6 rows there are min(5, 3) = 3 rings, and mode 7 starts at ring 2, the innermost.
    case 3: m_line = m_columns - 1; break;
    case 4: m_line = m_rows - 1; break;
    case 7: m_line = std::min((m_columns + 1) / 2, (m_rows + 1) / 2) - 1; break;
    default: m_line = 0; break;
    }
    m_fadeRate = RandomRangeFloat(0.05f, 1.0f);
    LightLine();
}

// Gives the limit for the rising modes 1, 2 and 6; the falling ones end below zero and don't use
// it.
int32_t Background_Party::SweepEnd() const
{
    switch (m_mode) {
    case 1: return m_columns;
    case 2: return m_rows;
    case 6: return std::min((m_columns + 1) / 2, (m_rows + 1) / 2);
    default: return -1;
    }
}

// Sets a cell to full brightness, and recolours it if this pattern tints its cells; otherwise the
// cell keeps its own colour.
void Background_Party::LightCell(int32_t row, int32_t column)
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return;
    const size_t index = static_cast<size_t>(row * m_columns + column);
    if (index >= m_cellColors.size())
        return;
    if (m_bTintSweepCells)
        m_cellColors[index] = m_waveColor;
    m_cellBrightness[index] = 1.0f;
}

void Background_Party::LightLine()
{
    if (m_mode == 1 || m_mode == 3) {
        for (int32_t row = 0; row < m_rows; ++row)
            LightCell(row, m_line);
    } else if (m_mode == 2 || m_mode == 4) {
        for (int32_t column = 0; column < m_columns; ++column)
            LightCell(m_line, column);
    } else if (m_mode == 6 || m_mode == 7) {
        const int32_t c = m_line;
        for (int32_t i = 0; i < m_rows; ++i) {
            for (int32_t j = 0; j < m_columns; ++j) {
                // Ring c is the outline of the grid shrunk by c cells on each side, so ring 0 is
                // the outer border.
                const bool side = (j == c || j == m_columns - c - 1) && c <= i && i <= m_rows - c - 1;
                const bool edge = (i == c || i == m_rows - c - 1) && c <= j && j <= m_columns - c - 1;
                if (side || edge)
                    LightCell(i, j);
            }
        }
    }
}

void Background_Party::Update()
{
    const float t = FrameSeconds();
    if (t == 0.0f)
        return;
    m_rebuildTimer -= t;
    if (m_rebuildTimer <= 0.0f)
        Reset(true);
    m_wobbleClock += t * 1000.0f * m_timeSpeed;
    MoveTowards(&m_timeSpeed, m_timeSpeedTarget, 0.25f * t);
    MoveTowards(&m_wobbleX, m_wobbleXTarget, static_cast<float>(m_cellWidth) * 0.125f * t);
    MoveTowards(&m_wobbleY, m_wobbleYTarget, static_cast<float>(m_cellWidth) * 0.125f * t);
    bool reached = true;
    for (size_t i = 0; i < 3; ++i) {
        // A channel needs ten seconds to cross its full range. New targets are drawn when all
        // three have arrived.
        MoveTowards(&m_fill[i], m_fillTarget[i], t / 10.0f);
        reached = reached && std::fabs(m_fill[i] - m_fillTarget[i]) <= 0.001f;
    }
    if (reached) {
        for (float& channel : m_fillTarget)
            channel = RandomRangeFloat(0.0f, 1.0f);
    }
    for (int32_t column = 0; column < m_columns; ++column) {
        for (int32_t row = 0; row < m_rows; ++row) {
            const size_t index = static_cast<size_t>(row * m_columns + column);
            if (index >= m_cellBrightness.size())
                continue;
            float& brightness = m_cellBrightness[index];
            brightness = std::max(0.0f, brightness - t * m_fadeRate);
            // The clamp above yields exactly zero, so the equality test is reliable. A new
            // brightness may exceed 1, and Render caps it: 1.5 at a fade rate of 0.5 stays fully
            // opaque for one second and then fades over two.
            if (brightness == 0.0f && IsTwinkleMode(m_mode)) {
                m_cellColors[index] = m_mode == 0 ? RandomPartyColor() : m_waveColor;
                brightness = RandomRangeFloat(0.5f, 1.5f);
            }
        }
    }
    m_modeTimer -= t;
    if (m_modeTimer <= 0.0f) {
        ChoosePattern();
        return;
    }
    if (IsTwinkleMode(m_mode))
        return;
    m_stepTimer -= t;
    if (m_stepTimer > 0.0f)
        return;
    // Adding the interval instead of assigning it keeps the overshoot, so the sweep holds its
    // average pace.
    m_stepTimer += m_stepInterval;
    const bool rising = m_mode == 1 || m_mode == 2 || m_mode == 6;
    m_line += rising ? 1 : -1;
    // Clearing the timer makes the next Update choose a new pattern.
    if ((rising && m_line >= SweepEnd()) || (!rising && m_line < 0))
        m_modeTimer = 0.0f;
    else
        LightLine();
}

void Background_Party::Render(const CL_Vec2<float>&, float)
{
    Fill(MakeColor(static_cast<uint32_t>(255.0f * m_fill[0]), static_cast<uint32_t>(255.0f * m_fill[1]),
                   static_cast<uint32_t>(255.0f * m_fill[2]), 255));
    if (Host().GetSettingFloat("graphic_detail") < 0.1f)
        return;
    if (Host().GetCameraScreenSize().x > 0.0f)
        ComputeGrid();
    if (m_cellColors.size() != static_cast<size_t>(m_rows * m_columns))
        Reset(true);
    // Reset may return early on a zero width and leave the lists empty, so the sizes are compared
    // again before indexing.
    if (m_cellColors.size() != static_cast<size_t>(m_rows * m_columns))
        return;
    // Going through a 64-bit integer lets a large clock wrap; converting an out-of-range float
    // straight to 32 bits is undefined.
    const uint32_t clock = static_cast<uint32_t>(static_cast<int64_t>(m_wobbleClock));
    for (int32_t i = 0; i < m_rows; ++i) {
        for (int32_t j = 0; j < m_columns; ++j) {
            const size_t index = static_cast<size_t>(i * m_columns + j);
            int32_t alpha = std::min(static_cast<int32_t>(255.0f * m_cellBrightness[index]), 255);
            // An unlit cell still gets an alpha of 1.
            if (alpha <= 0)
                alpha = 1;
            // The first argument differs by column, so columns wobble out of step: with 8 columns
            // it runs from 2000 to 2875.
            const float x = static_cast<float>(m_cellWidth * j) +
                            SinPulse(static_cast<uint32_t>(1000 / m_columns * j + 2000), clock) * m_wobbleX;
            const float y = static_cast<float>(m_cellHeight * i) +
                            SinPulse(static_cast<uint32_t>(800 / m_rows * i + 1800), clock) * m_wobbleY;
            Host().FillRect({x, y, x + static_cast<float>(m_cellWidth), y + static_cast<float>(m_cellHeight)},
                            m_cellColors[index] + static_cast<uint32_t>(alpha));
        }
    }
    DrawFadeOverlay();
}
