// Builds packed-file ("HXPACK") images and zlib streams for tests, from the header layout: magic,
// 2 unused bytes, u32 packed size, u32 unpacked size, 16 unused bytes, then the zlib stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// `data` as one zlib stream (zlib header, deflate data, Adler-32).
std::vector<uint8_t> ZlibCompress(const std::string& data);

// The 32-byte header with the given sizes followed by `stream`.
std::vector<uint8_t> MakePackedImage(const std::vector<uint8_t>& stream, uint32_t packedSize,
                                     uint32_t unpackedSize);

// A well-formed packed image of `data`.
std::vector<uint8_t> MakePackedFile(const std::string& data);

}  // namespace testsupport
