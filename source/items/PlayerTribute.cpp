// The tribute texts; see PlayerTribute.h.
#include "items/PlayerTribute.h"

#include "engine/core/Log.h"
#include "engine/util/MemSerialize.h"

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
    // Reading never writes to the buffer; the serialiser takes one pointer for both directions.
    auto* buffer = const_cast<uint8_t*>(data);
    std::array<std::string, 2> read;
    int offset = 0;
    for (std::string& text : read) {
        if (MemSerializeString(text, buffer, bufferSize, &offset, false) < 0) {
            LogMessage("Player tribute refused: its texts run past the end of its %zu bytes", size);
            return false;
        }
    }
    texts = std::move(read);
    return true;
}
