// The process-wide choice of the platform store; see IPurchaseStore.h.
#include "platform/store/IPurchaseStore.h"
#include "platform/store/NoPaymentStore.h"

namespace platform::store {

namespace {

IPurchaseStore& DefaultStore()
{
    static NoPaymentStore store;
    return store;
}

IPurchaseStore* g_installed = nullptr;

}  // namespace

IPurchaseStore& GetPurchaseStore() { return g_installed ? *g_installed : DefaultStore(); }

IPurchaseStore* InstallPurchaseStore(IPurchaseStore* store)
{
    IPurchaseStore* previous = g_installed;
    g_installed = store;
    return previous;
}

}  // namespace platform::store
