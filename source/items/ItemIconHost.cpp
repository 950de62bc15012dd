// See ItemIconHost.h.
#include "items/ItemIconHost.h"

namespace {

ItemIconHost* g_itemIconHost = nullptr;

}  // namespace

void SetItemIconHost(ItemIconHost* host) { g_itemIconHost = host; }

ItemIconHost& GetItemIconHost()
{
    // Built on the first call, so callers get a valid reference even before a host is installed.
    static ItemIconHost defaults;
    return g_itemIconHost ? *g_itemIconHost : defaults;
}
