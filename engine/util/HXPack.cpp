// Packed files and the inflater; see HXPack.h.
#include "engine/util/HXPack.h"

#include "engine/core/Log.h"
#include "engine/util/LittleEndian.h"

#include <zlib.h>

#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr char kPackedMagic[6] = {'H', 'X', 'P', 'A', 'C', 'K'};

// Deflate cannot expand a byte of input into more than 1032 bytes of output, so a stated size
// beyond that is refused before anything is allocated for it.
constexpr uint64_t kMaxInflateRatio = 1032;

}  // namespace

bool IsPackedFile(const uint8_t* data, size_t size)
{
    return data != nullptr && size >= sizeof(kPackedMagic) &&
           std::memcmp(data, kPackedMagic, sizeof(kPackedMagic)) == 0;
}

std::unique_ptr<uint8_t[]> DecompressPackedFile(const uint8_t* data, size_t size,
                                                int32_t* unpackedSize)
{
    if (size < kPackedFileHeaderSize) {
        LogMessage("Packed file is shorter than its header (%zu bytes)", size);
        return nullptr;
    }
    const uint32_t packed = ReadU32LE(data + 8);
    const uint32_t unpacked = ReadU32LE(data + 12);
    if (packed > size - kPackedFileHeaderSize) {
        LogMessage("Packed file claims %u bytes of data but holds %zu", packed,
                   size - kPackedFileHeaderSize);
        return nullptr;
    }
    if (unpacked >= static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
        LogMessage("Packed file claims an unpacked size of %u bytes", unpacked);
        return nullptr;
    }
    std::unique_ptr<uint8_t[]> out = InflateToMemory(data + kPackedFileHeaderSize, packed, unpacked);
    if (out && unpackedSize != nullptr)
        *unpackedSize = static_cast<int32_t>(unpacked);
    return out;
}

std::unique_ptr<uint8_t[]> InflateToMemory(const uint8_t* data, uint32_t packedSize,
                                           uint32_t unpackedSize)
{
    if (unpackedSize > uint64_t{packedSize} * kMaxInflateRatio) {
        LogMessage("Compressed data of %u bytes cannot unpack to %u bytes", packedSize, unpackedSize);
        return nullptr;
    }

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return nullptr;

    std::unique_ptr<uint8_t[]> out(new (std::nothrow) uint8_t[size_t{unpackedSize} + 1]);
    if (!out) {
        inflateEnd(&stream);
        return nullptr;
    }
    out[unpackedSize] = 0;

    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = packedSize;
    stream.next_out = out.get();
    stream.avail_out = unpackedSize;
    const int result = inflate(&stream, Z_NO_FLUSH);
    const uLong produced = stream.total_out;
    inflateEnd(&stream);

    if (result != Z_OK && result != Z_STREAM_END) {
        LogMessage("Unable to inflate compressed data (zlib error %d)", result);
        return nullptr;
    }
    // Data that ends short of the stated size would leave the rest of the buffer undefined.
    if (produced != unpackedSize) {
        LogMessage("Compressed data unpacked to %lu bytes instead of %u", produced, unpackedSize);
        return nullptr;
    }
    return out;
}
