// The machine's IPv4 network adapters and the primary one, whose hardware address the login uses.
#pragma once

#include "platform/system/NetworkAdapter.h"

#include <vector>

using NetworkAdapterInfo = platform::NetworkAdapter;

// The adapters that have an IPv4 address, in the system's order.
std::vector<NetworkAdapterInfo> GetNetworkAdapters();
// The first adapter with a DNS server; null when there is none.
const NetworkAdapterInfo* GetPrimaryAdapter(const std::vector<NetworkAdapterInfo>& adapters);
