// The wearers of an item in cells; see WearerCells.h.
#include "avatar/WearerCells.h"

#include "avatar/NetAvatar.h"

#include <cmath>

namespace {

// Cells are counted in 32 bits each way; a position further out than this is beyond any world.
constexpr float kMaxCellIndex = 1.0e9f;

CL_Vec2<float> CentreOf(const NetAvatar* avatar) { return avatar->GetRect().GetCenter(); }

// Multiplies instead of shifting so that negative columns work, and adds the signed row: column 1,
// row -1 gives 4294967295. Keys stay distinct and within 64 bits because CellOf keeps both indexes
// below a billion in size.
int64_t KeyOf(int64_t column, int64_t row) { return column * (int64_t{1} << 32) + row; }

}  // namespace

WearerCells::WearerCells(const std::vector<const NetAvatar*>& wearers, std::optional<uint8_t> state, float radius)
    : m_state(state), m_radius(radius), m_cellSize(radius + kPassMovement), m_fillCost(wearers.size())
{
    // Written as a negation so that a radius that is no number fails as well. The cells then stay
    // empty and AnyNear answers false.
    if (!(radius > 0.0f) || !std::isfinite(radius))
        return;
    for (const NetAvatar* wearer : wearers) {
        if (!Counts(wearer))
            continue;
        if (const std::optional<int64_t> cell = CellOf(CentreOf(wearer)))
            m_cells[*cell].push_back(wearer);
    }
}

bool WearerCells::Counts(const NetAvatar* wearer) const
{
    return !wearer->m_bMarkedForRemoval && (!m_state || wearer->m_renderData.m_animState == *m_state);
}

std::optional<int64_t> WearerCells::CellOf(CL_Vec2<float> point) const
{
    // Rounds down, not towards zero. With cells of 160 pixels, x = -10 falls in column -1 and x =
    // 10 in column 0; truncation would merge them into one cell of double width.
    const float column = std::floor(point.x / m_cellSize);
    const float row = std::floor(point.y / m_cellSize);
    // The negated comparisons also catch NaN, which compares false with everything.
    if (!(std::fabs(column) < kMaxCellIndex) || !(std::fabs(row) < kMaxCellIndex))
        return std::nullopt;
    return KeyOf(static_cast<int64_t>(column), static_cast<int64_t>(row));
}

bool WearerCells::AnyNear(const NetAvatar* self, CL_Vec2<float> centre, size_t* visits) const
{
    // The CellOf test also guards the conversions below, since converting NaN or a huge float to
    // an integer is undefined.
    if (m_cells.empty() || !CellOf(centre))
        return false;
    const int64_t column = static_cast<int64_t>(std::floor(centre.x / m_cellSize));
    const int64_t row = static_cast<int64_t>(std::floor(centre.y / m_cellSize));
    // One cell each way is enough. With a radius of 64 the cells are 160 wide, so a wearer now
    // within 64 pixels that has moved up to 96 since the fill was filed at most one cell away.
    for (int64_t dx = -1; dx <= 1; ++dx) {
        for (int64_t dy = -1; dy <= 1; ++dy) {
            const auto cell = m_cells.find(KeyOf(column + dx, row + dy));
            if (cell == m_cells.end())
                continue;
            for (const NetAvatar* wearer : cell->second) {
                // Counted before the tests, so `self` and rejected wearers add to the cost too.
                ++*visits;
                // Read again: the pass may have changed it since the cells were filled.
                if (wearer != self && Counts(wearer) && (CentreOf(wearer) - centre).Length() < m_radius)
                    return true;
            }
        }
    }
    return false;
}
