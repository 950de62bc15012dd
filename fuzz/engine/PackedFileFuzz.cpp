// Fuzzes the packed-file reader and the inflater that also takes compressed data from the server:
// whatever the header claims, nothing is read past the data, the output never grows past the stated
// size, and an accepted result ends in its terminating zero.
#include "engine/util/HXPack.h"
#include "engine/util/LittleEndian.h"
#include "fuzz/engine/QuietLog.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (IsPackedFile(data, size)) {
        int32_t unpacked = -1;
        std::unique_ptr<uint8_t[]> out = DecompressPackedFile(data, size, &unpacked);
        if (out && (unpacked < 0 || out[static_cast<size_t>(unpacked)] != 0))
            std::abort();
        return 0;
    }

    // Otherwise the input is server data: a stated unpacked size, then the compressed bytes.
    if (size < 4)
        return 0;
    const uint32_t unpackedSize = ReadU32LE(data);
    std::unique_ptr<uint8_t[]> out =
        InflateToMemory(data + 4, static_cast<uint32_t>(size - 4), unpackedSize, kMaxUnpackedServerDataSize);
    if (out && out[unpackedSize] != 0)
        std::abort();
    return 0;
}
