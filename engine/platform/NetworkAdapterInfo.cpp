// Building the adapter list from the system's interfaces.
#include "engine/platform/NetworkAdapterInfo.h"

#include "platform/system/IMachineInfo.h"
#include "platform/system/SystemServices.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

template <size_t N>
void CopyText(char (&field)[N], const std::string& text)
{
    const size_t length = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), length);
    field[length] = 0;
}

}  // namespace

NetworkAdapterInfo** BuildNetworkAdapters(const std::vector<platform::NetworkInterface>& interfaces,
                                          const std::vector<std::string>& defaultRouteInterfaces,
                                          const std::string& nameserver)
{
    const size_t count = static_cast<size_t>(std::count_if(interfaces.begin(), interfaces.end(),
                                                           [](const platform::NetworkInterface& i) { return i.hasIPv4; }));
    auto** list = new NetworkAdapterInfo*[count + 1]();
    size_t next = 0;
    for (const platform::NetworkInterface& adapter : interfaces) {
        if (!adapter.hasIPv4)
            continue;
        auto* record = new NetworkAdapterInfo{};
        record->ipAddress = adapter.ipv4;
        in_addr address{};
        address.s_addr = adapter.ipv4;
        inet_ntop(AF_INET, &address, record->ipAddressText, sizeof(record->ipAddressText));
        if (adapter.macLength > 0) {
            std::copy(adapter.mac.begin(), adapter.mac.end(), record->mac);
            std::snprintf(record->macText, sizeof(record->macText), "%02x:%02x:%02x:%02x:%02x:%02x", record->mac[0],
                          record->mac[1], record->mac[2], record->mac[3], record->mac[4], record->mac[5]);
        }
        const bool routesOut = std::find(defaultRouteInterfaces.begin(), defaultRouteInterfaces.end(), adapter.name) !=
                               defaultRouteInterfaces.end();
        if (routesOut)
            CopyText(record->dnsServerText, nameserver);
        CopyText(record->friendlyName, adapter.name);
        CopyText(record->description, adapter.name);
        list[next++] = record;
    }
    return list;
}

NetworkAdapterInfo** GetNetworkAdapters()
{
    const platform::NetworkFacts facts = platform::GetSystemServices().machine->Network();
    return BuildNetworkAdapters(facts.interfaces, facts.defaultRouteInterfaces, facts.nameserver);
}

NetworkAdapterInfo* GetPrimaryAdapter(NetworkAdapterInfo** list)
{
    if (!list)
        return nullptr;
    for (NetworkAdapterInfo** entry = list; *entry; ++entry) {
        if ((*entry)->dnsServerText[0] != 0)
            return *entry;
    }
    return nullptr;
}

int FreeNetworkAdapters(NetworkAdapterInfo** list)
{
    if (!list)
        return -1;
    for (NetworkAdapterInfo** entry = list; *entry; ++entry)
        delete *entry;
    delete[] list;
    return 0;
}
