// The tribute texts; see PlayerTribute.h.
#include "items/PlayerTribute.h"

#include "engine/core/Log.h"
#include "engine/util/FieldMover.h"

#include <algorithm>
#include <limits>

void PlayerTribute::Clear()
{
    for (std::string& text : texts)
        text.clear();
}

bool PlayerTribute::Load(const uint8_t* data, size_t size)
{
    // Only the two texts are read, so a longer buffer is measured as far as an int reaches.
    const int bufferSize = static_cast<int>(std::min(size, static_cast<size_t>(std::numeric_limits<int>::max())));
    PlayerTribute read;
    int offset = 0;
    // Reading never writes to the buffer; the mover takes one pointer for both directions.
    if (!read.Serialize(const_cast<uint8_t*>(data), bufferSize, &offset, false)) {
        LogMessage("Player tribute refused: its texts run past the end of its %zu bytes", size);
        return false;
    }
    texts = std::move(read.texts);
    return true;
}

bool PlayerTribute::Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write)
{
    FieldMover f(buffer, bufferSize, offset, write);
    for (std::string& text : texts)
        f.Text(text);
    return f.Ok();
}
