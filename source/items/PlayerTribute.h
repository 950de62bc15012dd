// The two texts of the "Player Tribute" menu, as the server sends them and the client caches them in
// "player_tribute.dat": two strings, each a little-endian u16 length and its bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class PlayerTribute {
public:
    // Empties both texts; the hash stays.
    void Clear();
    // Reads the two texts from the start of `data`; bytes after them are ignored. Data that ends
    // inside a text is refused with a log line and leaves both texts as they were.
    [[nodiscard]] bool Load(const uint8_t* data, size_t size);
    // The two texts in the direction of the call at `*offset` of a buffer of `bufferSize` bytes;
    // writing with a null buffer measures them (FieldMover.h). False when a text does not fit.
    bool Serialize(uint8_t* buffer, int bufferSize, int* offset, bool write);

    // The menu's body and its smaller sub text; "<CR>" stands for a line break in both.
    std::array<std::string, 2> texts;
    // The hash of the tribute data the server announced at connect; 0 when it has none.
    int32_t hash = 0;
};
