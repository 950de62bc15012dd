// The generator of the game folder, run by the build after the client is linked, with the
// program's folder as the argument: the interface fonts rasterised from DejaVu Sans, every picture
// and sound the client loads by name, and the renderer kit's shader files (GameDataManifest.h
// lists them). Nothing of it is kept in the repository.
#include "tools/gamedata/GameDataWriter.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <game folder>\n", argv[0]);
        return 2;
    }
    return WriteGameData(argv[1], {BRAMBLIA_DEJAVU_SANS, BRAMBLIA_DEJAVU_SANS_BOLD}) ? 0 : 1;
}
