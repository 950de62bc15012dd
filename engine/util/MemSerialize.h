// Serialisation primitives of the world and item formats: one call serves both directions with a
// running byte offset. Writing with a null buffer only advances the offset, so a first pass
// measures the size. Strings are a little-endian u16 length and the bytes, no terminator.
//
// Every call is told `bufferSize`, the bytes the buffer holds: a read or write that would reach
// past it (or an offset outside it) does nothing, leaves the offset and the target as they were
// and reports failure, so data from a peer can never make a reader run off its buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The longest string the u16 length field can carry; longer strings are written cut to it.
inline constexpr size_t kMaxSerializedStringLength = 0xFFFF;

// Moves one string; returns its length as stored, or -1 on failure (see above).
int MemSerializeString(std::string& text, uint8_t* buffer, int bufferSize, int* offset, bool write);

// Moves `count` raw bytes between `variable` and the buffer; false on failure. Count 0 does
// nothing at all; a null buffer only advances the offset, in either direction.
bool MemSerializeRaw(void* variable, uint8_t* buffer, int bufferSize, int count, int* offset,
                     bool write);

// As MemSerializeString, but each string byte is XORed with the key, starting at key position
// keyStart modulo the key's length (a negative keyStart counts back from the end) and wrapping.
// The length field is not XORed. An empty key leaves the bytes as they are.
int MemSerializeStringXor(std::string& text, uint8_t* buffer, int bufferSize, int* offset,
                          bool write, int keyStart, std::string_view key);

// Appends the length as a little-endian u32 and the bytes; always true.
bool WriteStringU32(const std::string& text, std::vector<uint8_t>& out);
