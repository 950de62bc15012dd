// Fuzzes the store's product list (the pack-list reply): whatever the text, nothing may crash, and
// merging the same reply a second time changes nothing, so a refused or half-read reply cannot
// leave the table in a state the next identical reply would alter.
#include "fuzz/engine/QuietLog.h"
#include "source/store/IAPManager.h"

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
    IAPManager manager;
    manager.ParseProductList(R"([{"id":"gem_bag","currency_iso":"USD","price":"0.99"}])");
    manager.ParseProductList(text);
    const IAPManager::ProductTable once = manager.GetProducts();
    manager.ParseProductList(text);
    if (manager.GetProducts() != once || once.count("gem_bag") == 0)
        std::abort();
    return 0;
}
