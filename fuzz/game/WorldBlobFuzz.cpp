// Fuzzes the world reader with whole world blobs: whatever the header, the tile records, their
// extras and the object and weather sections claim, nothing is read past the blob, a refused blob
// leaves the previously loaded world as it was, and a loaded world holds exactly width x height
// tiles whose registry entries all point into its grid. The loaded world is then used as the game
// would: connection frames, box queries, a path search and writing it back. Half its mutations put
// the world's numbers at the ends of their types (TypeEndMutation.h).
#include "world/World.h"

#include "fuzz/engine/QuietLog.h"
#include "fuzz/game/TypeEndMutation.h"
#include "fuzz/game/WorldFuzzSupport.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <cstdlib>
#include <vector>

namespace {

const std::vector<uint8_t>& PreviousBlob()
{
    static const std::vector<uint8_t> blob = [] {
        testsupport::WorldBlobBuilder builder(3, 2);
        builder.Name("PREVIOUS").Tile(1, 1).foreground = 2;
        return builder.Build();
    }();
    return blob;
}

bool InGrid(const WorldTileMap& map, const Tile* tile)
{
    return tile == nullptr || (tile >= map.GetTileByIndex(0) && tile <= map.GetTileByIndex(map.GetTileCount() - 1));
}

// A world the reader takes, as the world's own writer writes it back, and the fields it visits.
ListedFields WorldFields(const uint8_t* data, size_t size)
{
    ListedFields listed;
    World world;
    if (!world.LoadFromMem(data, size, kFormClient))
        return listed;
    int measured = 0;
    AppendVisitedFields(listed, 0, [&] { (void)world.WriteBlob(nullptr, 0, &measured, kFormClient); });
    listed.bytes.resize(static_cast<size_t>(measured));
    int offset = 0;
    if (!world.WriteBlob(listed.bytes.data(), measured, &offset, kFormClient))
        listed.fields.clear();
    return listed;
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    return MutateTypeEnd(data, size, maxSize, seed, &WorldFields);
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    LoadFuzzItems();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    World world;
    // Twice, so that the blob is read over tiles an earlier load set aside, as every load after the
    // second is.
    for (int load = 0; load < 2; ++load)
        Check(world.LoadFromMem(PreviousBlob().data(), PreviousBlob().size(), kFormClient));
    if (!world.LoadFromMem(data, size, kFormClient)) {
        Check(world.GetName() == "PREVIOUS" && world.GetTileMap()->GetTileCount() == 6 && world.IsLoaded());
        return 0;
    }
    WorldTileMap& map = *world.GetTileMap();
    Check(map.GetTileCount() == map.GetWidth() * map.GetHeight());
    for (const Tile* tile : {world.m_mainDoorTile, world.m_worldLockTile, world.m_leaderTile6282, world.m_tile3760})
        Check(InGrid(map, tile));
    for (const Tile* tile : world.m_doorTiles)
        Check(InGrid(map, tile));
    for (const Tile* tile : world.m_linkedTiles6084)
        Check(InGrid(map, tile));

    map.UpdateAllConnections();
    world.ComputeTileGroups();
    world.FindDoorPosition("");
    std::vector<Tile*> tiles;
    map.GetBlockingTilesInBox(10.0f, 10.0f, 20.0f, 30.0f, &tiles, 1, 1, 0);
    std::vector<Tile*> first;
    std::vector<Tile*> path;
    map.FindPath(map.GetTileByIndex(0), map.GetTileByIndex(map.GetTileCount() - 1), &first, &path, false, false);

    int measured = 0;
    bool abort = false;
    Check(map.Serialize(nullptr, 0, &measured, true, kFormClient, LATEST_TILE_FORMAT_VERSION, 0, &abort));
    std::vector<uint8_t> written(static_cast<size_t>(measured));
    int offset = 0;
    Check(map.Serialize(written.data(), measured, &offset, true, kFormClient, LATEST_TILE_FORMAT_VERSION, 0, &abort));
    Check(offset == measured);
    return 0;
}
