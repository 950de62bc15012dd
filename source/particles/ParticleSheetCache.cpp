/*
 * Turns a sheet id into a surface through two tables, one for flat sheets and one for 3-D ones,
 * which Resolve fills on the first request.
 */
#include "source/particles/ParticleSheetCache.h"

SurfaceAnim* ParticleSheetCache::Get(ParticleSheetId id)
{
    // An id of kCount, as a reset particle carries, ends here and never indexes the table.
    if (id >= ParticleSheetId::kCount)
        return nullptr;
    return Resolve(m_sheets[static_cast<size_t>(id)], id, false);
}

SurfaceAnim* ParticleSheetCache::Get3D(ParticleSheetId id)
{
    if (id >= ParticleSheetId::kCount)
        return nullptr;
    return Resolve(m_sheets3D[static_cast<size_t>(id)], id, true);
}

SurfaceAnim* ParticleSheetCache::Resolve(Entry& entry, ParticleSheetId id, bool as3D)
{
    if (entry.state == State::kUnasked) {
        entry.surface = LoadParticleSurface(GetParticleSheetFile(id), as3D);
        entry.state = entry.surface ? State::kLoaded : State::kMissing;
    }
    return entry.surface;
}
