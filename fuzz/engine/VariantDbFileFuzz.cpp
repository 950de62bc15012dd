// Fuzzes the variable-file reader ("save.dat") with whole files: whatever the lengths and types
// claim, nothing is read past the data, and a file it accepts saves back to an image that reads
// again into the same table.
#include "engine/core/VariantDB.h"
#include "fuzz/engine/QuietLog.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so a byte read past the end is caught.
    const std::unique_ptr<uint8_t[]> exact(new uint8_t[size]);
    std::copy(data, data + size, exact.get());
    VariantDB db;
    if (!db.ParseFromMemory(exact.get(), size))
        return 0;

    const std::vector<uint8_t> image = db.SerializeToMemory();
    VariantDB again;
    if (!again.ParseFromMemory(image.data(), image.size()) || again.SerializeToMemory() != image)
        std::abort();
    return 0;
}
