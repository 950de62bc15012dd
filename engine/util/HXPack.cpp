// Packed files and the inflater; see HXPack.h.
#include "engine/util/HXPack.h"

#include "engine/core/Log.h"
#include "engine/util/LittleEndian.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr char kPackedMagic[6] = {'H', 'X', 'P', 'A', 'C', 'K'};

// Deflate cannot expand a byte of input into more than 1032 bytes of output, so a stated size
// beyond that is refused before anything is allocated for it.
constexpr uint64_t kMaxInflateRatio = 1032;
// The first output buffer holds this many bytes, or four times the packed size when that is
// more (typical data packs to a quarter or less), but never more than the stated size.
constexpr size_t kFirstOutputSize = size_t{64} << 10;
constexpr size_t kFirstOutputRatio = 4;

static_assert(kMaxUnpackedFileSize < uint32_t{std::numeric_limits<int32_t>::max()},
              "unpacked sizes travel as int32");

// Output of `capacity` bytes plus the terminating zero, the first `used` bytes kept from `old`.
std::unique_ptr<uint8_t[]> Regrow(std::unique_ptr<uint8_t[]> old, size_t used, size_t capacity)
{
    std::unique_ptr<uint8_t[]> grown(new (std::nothrow) uint8_t[capacity + 1]);
    if (grown && used > 0)
        std::memcpy(grown.get(), old.get(), used);
    return grown;
}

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
    std::unique_ptr<uint8_t[]> out =
        InflateToMemory(data + kPackedFileHeaderSize, packed, unpacked, kMaxUnpackedFileSize);
    if (out && unpackedSize != nullptr)
        *unpackedSize = static_cast<int32_t>(unpacked);
    return out;
}

std::unique_ptr<uint8_t[]> InflateToMemory(const uint8_t* data, uint32_t packedSize,
                                           uint32_t unpackedSize, uint32_t limit)
{
    if (unpackedSize > limit) {
        LogMessage("Compressed data claims %u bytes unpacked, more than the %u allowed", unpackedSize, limit);
        return nullptr;
    }
    if (unpackedSize > uint64_t{packedSize} * kMaxInflateRatio) {
        LogMessage("Compressed data of %u bytes cannot unpack to %u bytes", packedSize, unpackedSize);
        return nullptr;
    }

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return nullptr;

    size_t capacity = std::min<size_t>(unpackedSize, std::max(kFirstOutputSize, kFirstOutputRatio * packedSize));
    std::unique_ptr<uint8_t[]> out(new (std::nothrow) uint8_t[capacity + 1]);
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = packedSize;
    int result = Z_OK;
    while (out) {
        stream.next_out = out.get() + stream.total_out;
        stream.avail_out = static_cast<uInt>(capacity - stream.total_out);
        result = inflate(&stream, Z_NO_FLUSH);
        // Done at the end of the stream, on an error, when the input ran out, or once the stated
        // size is reached (a longer stream is cut there).
        if (result != Z_OK || stream.avail_out > 0 || capacity == unpackedSize)
            break;
        capacity = std::min<size_t>(unpackedSize, 2 * capacity);
        out = Regrow(std::move(out), stream.total_out, capacity);
    }
    const uLong produced = stream.total_out;
    inflateEnd(&stream);

    if (!out) {
        LogMessage("No memory to unpack %u bytes of compressed data", unpackedSize);
        return nullptr;
    }
    if (result != Z_OK && result != Z_STREAM_END) {
        LogMessage("Unable to inflate compressed data (zlib error %d)", result);
        return nullptr;
    }
    // Data that ends short of the stated size would leave the rest of the buffer undefined.
    if (produced != unpackedSize) {
        LogMessage("Compressed data unpacked to %lu bytes instead of %u", produced, unpackedSize);
        return nullptr;
    }
    out[unpackedSize] = 0;
    return out;
}
