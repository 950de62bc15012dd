// Fuzzes the reader of the server's id-value list texts (transmutation links) with any bytes: no
// input may read outside the text, and a refused text must leave the second map and number alone.
#include "fuzz/engine/QuietLog.h"
#include "source/avatar/IdValueLists.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    IdValueMap second{{-1, -1}};
    int32_t number = -1;
    const IdValueMap first = ParseIdValueLists(text, ',', ':', ';', '|', &second, &number);
    const bool untouched = second.size() == 1 && second.count(-1) == 1 && number == -1;
    // Only a list read whole may change the outputs, and its count is never negative.
    if (!untouched && number < 0)
        std::abort();
    if (first.size() + second.size() > kMaxIdValuePairs + 1)
        std::abort();
    return 0;
}
