// Fuzzes the tribute texts' reader: nothing is read past the data, refused data keeps the previous
// texts, and accepted texts fit inside the data with their two length words.
#include "items/PlayerTribute.h"

#include "fuzz/engine/QuietLog.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InstallQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlayerTribute tribute;
    tribute.texts = {"previous", "texts"};
    if (!tribute.Load(data, size)) {
        if (tribute.texts[0] != "previous" || tribute.texts[1] != "texts")
            std::abort();
        return 0;
    }
    if (4 + tribute.texts[0].size() + tribute.texts[1].size() > size)
        std::abort();
    return 0;
}
