// The network adapters of the machine, one fixed-size zero-filled record each, for the login's
// machine identifiers: the primary adapter's hardware address is sent as the machine's.
//
// The primary adapter is the first listed that has a DNS server. Linux keeps no DNS server per
// adapter, so an adapter is given the machine's first IPv4 name server (/etc/resolv.conf) when it
// carries the IPv4 default route (/proc/net/route): the adapter the machine reaches the internet
// through. Without a default route or an IPv4 name server no adapter is primary.
#pragma once

#include "platform/system/NetworkInterfaces.h"

#include <cstdint>
#include <string>
#include <vector>

struct NetworkAdapterInfo {
    char friendlyName[129];
    // Dotted decimal.
    char ipAddressText[40];
    // "aa:bb:cc:dd:ee:ff", empty without a hardware address.
    char macText[24];
    // As the system reports it (network byte order).
    uint32_t ipAddress;
    uint8_t mac[6];
    char description[257];
    // The adapter's first IPv4 DNS server, empty when it has none.
    char dnsServerText[40];
};

// A list of records ended by a null pointer; the caller frees it with FreeNetworkAdapters. Only
// adapters with an IPv4 address are listed, in the system's order.
NetworkAdapterInfo** GetNetworkAdapters();
// The same from the given facts (GetNetworkAdapters takes them from the installed machine info).
NetworkAdapterInfo** BuildNetworkAdapters(const std::vector<platform::NetworkInterface>& interfaces,
                                          const std::vector<std::string>& defaultRouteInterfaces,
                                          const std::string& nameserver);
// The first record with a DNS server; null when there is none or the list is null.
NetworkAdapterInfo* GetPrimaryAdapter(NetworkAdapterInfo** list);
// -1 for a null list, else 0.
int FreeNetworkAdapters(NetworkAdapterInfo** list);
