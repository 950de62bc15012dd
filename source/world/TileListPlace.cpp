// See TileListPlace.h.
#include "world/TileListPlace.h"

#include "engine/util/FieldMover.h"

// Moves x first, because its value, just read or about to be written, decides whether y follows.
bool TileListPlace::Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write)
{
    FieldMover f(buffer, bufferSize, offset, write);
    f.Value(x);
    if (f.Ok() && !IsEnd())
        f.Value(y);
    return f.Ok();
}
