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

// The most bytes one unpacking may produce, whatever the data claims. Packed files: the largest
// resource the engine reads, a texture of 8192 x 8192 RGBA pixels with all its mip levels (about
// 342 MiB), fits. Compressed data from the server (the item database): a few megabytes in practice.
inline constexpr uint32_t kMaxUnpackedFileSize = uint32_t{512} << 20;
inline constexpr uint32_t kMaxUnpackedServerDataSize = uint32_t{64} << 20;

// Whether the data begins with the six magic bytes.
bool IsPackedFile(const uint8_t* data, size_t size);

// Inflates the stream of a packed file held in memory. Returns unpacked-size + 1 bytes, the last
// one 0, and writes the unpacked size to `unpackedSize` when given; null (with a log line) when
// the data is shorter than its header, the header claims more packed bytes than follow it, the
// unpacked size is beyond kMaxUnpackedFileSize, or the stream is damaged.
std::unique_ptr<uint8_t[]> DecompressPackedFile(const uint8_t* data, size_t size,
                                                int32_t* unpackedSize);

// Inflates one zlib stream of `packedSize` bytes that must give exactly `unpackedSize` bytes, at
// most `limit` (kMaxUnpackedFileSize or kMaxUnpackedServerDataSize, by where the data comes from).
// Returns unpackedSize + 1 bytes, the last one 0; null (with a log line) for a damaged stream, one
// that ends short of the stated size, or a size beyond the limit or beyond what the stream could
// possibly reach. Output stops at the stated size. The stated size is only a claim: the output
// grows as the stream really inflates, so memory follows the data.
std::unique_ptr<uint8_t[]> InflateToMemory(const uint8_t* data, uint32_t packedSize,
                                           uint32_t unpackedSize, uint32_t limit);
