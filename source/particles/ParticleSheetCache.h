// The burst sheets of one particle manager by id: each file is asked of the application's surface
// cache once, the first time a particle wants it, and remembered (a file that cannot be loaded is
// remembered as missing), so giving a particle a sheet costs no lookup by name and no allocation.
// The surfaces belong to the application's cache, which keeps them for the rest of the run.
#pragma once

#include "source/particles/ParticleSheets.h"

#include <array>
#include <cstdint>

class SurfaceAnim;

class ParticleSheetCache {
public:
    // The sheet's surface as the cache holds it (no grid or sampling changed); null when missing.
    SurfaceAnim* Get(ParticleSheetId id);
    // The same file drawn as 3-D quads.
    SurfaceAnim* Get3D(ParticleSheetId id);

private:
    enum class State : uint8_t { kUnasked, kLoaded, kMissing };

    struct Entry {
        SurfaceAnim* surface = nullptr;
        State state = State::kUnasked;
    };

    static SurfaceAnim* Resolve(Entry& entry, ParticleSheetId id, bool as3D);

    std::array<Entry, kParticleSheetCount> m_sheets{};
    std::array<Entry, kParticleSheetCount> m_sheets3D{};
};
