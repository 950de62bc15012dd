// Packed-file images for tests; see PackedFile.h.
#include "tests/support/engine/PackedFile.h"

#include "engine/util/LittleEndian.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace testsupport {

std::vector<uint8_t> ZlibCompress(const std::string& data)
{
    // The worst-case size for this input. compress takes it as the room available and replaces it
    // with the length written, to which the buffer is then cut.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<uint8_t> out(size);
    if (compress(out.data(), &size, reinterpret_cast<const Bytef*>(data.data()),
                 static_cast<uLong>(data.size())) != Z_OK)
        throw std::runtime_error("zlib compress failed");
    out.resize(size);
    return out;
}

// The sizes are written as given and not compared with the stream, so a test can make a header
// that disagrees with its contents.
std::vector<uint8_t> MakePackedImage(const std::vector<uint8_t>& stream, uint32_t packedSize,
                                     uint32_t unpackedSize)
{
    std::vector<uint8_t> out(32 + stream.size(), 0);
    const char magic[] = "HXPACK";
    // Copies the six letters without the closing zero; the unused header bytes keep the zeros the
    // vector was made with.
    std::copy(magic, magic + 6, out.begin());
    WriteU32LE(out.data() + 8, packedSize);
    WriteU32LE(out.data() + 12, unpackedSize);
    std::copy(stream.begin(), stream.end(), out.begin() + 32);
    return out;
}

std::vector<uint8_t> MakePackedFile(const std::string& data)
{
    const std::vector<uint8_t> stream = ZlibCompress(data);
    // The packed size counts the stream alone, without the 32-byte header.
    return MakePackedImage(stream, static_cast<uint32_t>(stream.size()),
                           static_cast<uint32_t>(data.size()));
}

}  // namespace testsupport
