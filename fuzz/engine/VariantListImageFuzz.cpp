// Fuzzes the reader of the VariantList image that the game server sends inside function calls: no
// input may read past the data or write outside the list, a refused image must leave the list as it
// was, and an accepted one must write back to an image that reads the same.
#include "engine/core/VariantList.h"
#include "fuzz/engine/QuietLog.h"

#include <cstdlib>
#include <vector>

namespace {

std::vector<uint8_t> ImageOf(const VariantList& list)
{
    std::vector<uint8_t> image;
    list.AppendImage(image);
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VariantList list;
    list.Get(6).SetString("sentinel");
    const std::vector<uint8_t> before = ImageOf(list);

    size_t read = 0;
    if (!list.SetFromMemory(data, size, &read)) {
        if (read != 0 || ImageOf(list) != before)
            std::abort();
        return 0;
    }
    if (read == 0 || read > size)
        std::abort();

    const std::vector<uint8_t> image = ImageOf(list);
    VariantList again;
    size_t readAgain = 0;
    if (!again.SetFromMemory(image.data(), image.size(), &readAgain) || readAgain != image.size() ||
        ImageOf(again) != image)
        std::abort();
    return 0;
}
