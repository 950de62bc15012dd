// The generator of the game folder, run by the build after the client is linked, with the
// program's folder as the argument: the interface fonts rasterised from DejaVu Sans, every picture
// and sound the client loads by name, and the renderer kit's shader files (GameDataManifest.h
// lists them). Nothing of it is kept in the repository. `--labels` writes the developer's look of
// the pictures instead, numbered cells and pictures that show their file's name, for reading which
// cell the game draws.
#include "tools/gamedata/GameDataWriter.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const bool labelled = argc == 3 && std::strcmp(argv[1], "--labels") == 0;
    if (argc != 2 && !labelled) {
        std::fprintf(stderr, "usage: %s [--labels] <game folder>\n", argv[0]);
        return 2;
    }
    return WriteGameData(argv[argc - 1], {BRAMBLIA_DEJAVU_SANS, BRAMBLIA_DEJAVU_SANS_BOLD}, labelled) ? 0 : 1;
}
