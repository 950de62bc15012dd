// The adapter list from the installed system services.
#include "engine/platform/NetworkAdapters.h"

#include "platform/system/IMachineInfo.h"
#include "platform/system/SystemServices.h"

#include <algorithm>

std::vector<NetworkAdapterInfo> GetNetworkAdapters() { return platform::GetSystemServices().machine->NetworkAdapters(); }

const NetworkAdapterInfo* GetPrimaryAdapter(const std::vector<NetworkAdapterInfo>& adapters)
{
    const auto found = std::find_if(adapters.begin(), adapters.end(),
                                    [](const NetworkAdapterInfo& adapter) { return !adapter.dnsServerText.empty(); });
    return found == adapters.end() ? nullptr : &*found;
}
