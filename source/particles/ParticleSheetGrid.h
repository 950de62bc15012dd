// A particle's cut of a sheet into cells. The sheets come from the application's surface cache and
// are shared with every other user of the same file (the tile sheets, other bursts), each of which
// cuts the surface its own way; so a particle keeps its cut to itself and lays it on the surface
// only while it draws (ScopedParticleGrid), putting the surface's own cut back at once.
#pragma once

#include <cstdint>

class SurfaceAnim;

class ParticleSheetGrid {
public:
    // No cut of its own: the surface is drawn as it is cut.
    ParticleSheetGrid() = default;
    // Cells of that many pixels, or that many columns and rows, as SurfaceAnim cuts them.
    static ParticleSheetGrid BySize(int32_t cellWidth, int32_t cellHeight) { return {Kind::kBySize, cellWidth, cellHeight}; }
    static ParticleSheetGrid ByCount(int32_t columns, int32_t rows) { return {Kind::kByCount, columns, rows}; }

    bool IsSet() const { return m_kind != Kind::kNone; }
    // Cuts the surface so.
    void ApplyTo(SurfaceAnim& sheet) const;

    friend bool operator==(const ParticleSheetGrid&, const ParticleSheetGrid&) = default;

private:
    enum class Kind : uint8_t { kNone, kBySize, kByCount };

    ParticleSheetGrid(Kind kind, int32_t a, int32_t b) : m_kind(kind), m_a(a), m_b(b) {}

    Kind m_kind = Kind::kNone;
    int32_t m_a = 0;
    int32_t m_b = 0;
};

// For its lifetime, the surface is cut by the grid (when it has one and the surface is not cut so
// already); then the surface's own cut is back as it was.
class ScopedParticleGrid {
public:
    ScopedParticleGrid(SurfaceAnim* sheet, const ParticleSheetGrid& grid);
    ~ScopedParticleGrid();
    ScopedParticleGrid(const ScopedParticleGrid&) = delete;
    ScopedParticleGrid& operator=(const ScopedParticleGrid&) = delete;

private:
    SurfaceAnim* m_pSheet = nullptr;  // null: nothing to put back
    int32_t m_framesX = 0;
    int32_t m_framesY = 0;
    float m_frameWidth = 0.0f;
    float m_frameHeight = 0.0f;
};
