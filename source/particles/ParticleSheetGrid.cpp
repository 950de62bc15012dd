#include "source/particles/ParticleSheetGrid.h"

#include "engine/renderer/SurfaceAnim.h"

namespace {

struct Cut {
    int32_t framesX;
    int32_t framesY;
    float frameWidth;
    float frameHeight;

    bool operator==(const Cut&) const = default;
};

Cut CutOf(const SurfaceAnim& sheet)
{
    return {sheet.GetFramesX(), sheet.GetFramesY(), sheet.GetFrameWidth(), sheet.GetFrameHeight()};
}

}  // namespace

void ParticleSheetGrid::ApplyTo(SurfaceAnim& sheet) const
{
    switch (m_kind) {
    case Kind::kNone: return;
    case Kind::kBySize: sheet.SetupAnimBySize(m_a, m_b); return;
    case Kind::kByCount: sheet.SetupAnim(m_a, m_b); return;
    }
}

ScopedParticleGrid::ScopedParticleGrid(SurfaceAnim* sheet, const ParticleSheetGrid& grid)
{
    if (!sheet || !grid.IsSet())
        return;
    const Cut own = CutOf(*sheet);
    grid.ApplyTo(*sheet);
    if (CutOf(*sheet) == own)
        return;
    m_pSheet = sheet;
    m_framesX = own.framesX;
    m_framesY = own.framesY;
    m_frameWidth = own.frameWidth;
    m_frameHeight = own.frameHeight;
}

ScopedParticleGrid::~ScopedParticleGrid()
{
    if (!m_pSheet)
        return;
    // A surface is only ever cut by a count or by a size, and one of the two gives its cut back
    // whole; the cell size, which picks the pixels of a cell, is the one kept in any case.
    const Cut own{m_framesX, m_framesY, m_frameWidth, m_frameHeight};
    if (own.framesX >= 1 && own.framesY >= 1) {
        m_pSheet->SetupAnim(own.framesX, own.framesY);
        if (CutOf(*m_pSheet) == own)
            return;
    }
    if (own.frameWidth >= 1.0f && own.frameHeight >= 1.0f)
        m_pSheet->SetupAnimBySize(static_cast<int32_t>(own.frameWidth), static_cast<int32_t>(own.frameHeight));
}
