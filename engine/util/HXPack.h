// The engine's packed files ("HXPACK" header and one zlib stream) and the in-memory inflater that
// also serves compressed data from the server.
//
// Header, little-endian: 0 magic "HXPACK" (6 bytes); 6 unused (2); 8 packed size u32; 12 unpacked
// size u32; 16 unused (16); 32 the zlib stream, packed-size bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

inline constexpr size_t kPackedFileHeaderSize = 32;

// Whether the data begins with the six magic bytes.
bool IsPackedFile(const uint8_t* data, size_t size);

// Inflates the stream of a packed file held in memory. Returns unpacked-size + 1 bytes, the last
// one 0, and writes the unpacked size to `unpackedSize` when given; null (with a log line) when
// the data is shorter than its header, the header claims more packed bytes than follow it, the
// unpacked size does not fit an int32, or the stream is damaged.
std::unique_ptr<uint8_t[]> DecompressPackedFile(const uint8_t* data, size_t size,
                                                int32_t* unpackedSize);

// Inflates one zlib stream of `packedSize` bytes that must give exactly `unpackedSize` bytes.
// Returns unpackedSize + 1 bytes, the last one 0; null (with a log line) for a damaged stream,
// one that ends short of the stated size, or a size the stream could not possibly reach. Output
// stops at the stated size.
std::unique_ptr<uint8_t[]> InflateToMemory(const uint8_t* data, uint32_t packedSize,
                                           uint32_t unpackedSize);
