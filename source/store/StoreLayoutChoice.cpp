// The store layout choice; see StoreLayoutChoice.h.
#include "source/store/StoreLayoutChoice.h"

#include "source/session/ServerProtocolVersion.h"

#include <cstdint>

namespace {

// Keeps one tabs switch for the whole program, on until set; with it on, protocol 91 gives the
// classic layout, 92 the tabbed.
constexpr int32_t kFirstTabbedStoreProtocol = 92;
bool g_storeTabsEnabled = true;

}  // namespace

bool UseNewStoreButtons() { return g_storeTabsEnabled && GetServerProtocolVersion() >= kFirstTabbedStoreProtocol; }

void SetStoreTabsEnabled(bool enabled) { g_storeTabsEnabled = enabled; }
