// Reading the network interfaces and the routing and resolver facts.
#include "platform/system/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <netinet/in.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// Finds the record with this name or appends an empty one, because getifaddrs gives one entry per
// address and an interface can therefore turn up several times. The reference points into the
// vector, so it holds only until the next append.
NetworkInterface& Entry(std::vector<NetworkInterface>& list, const char* name)
{
    auto found = std::find_if(list.begin(), list.end(), [&](const NetworkInterface& entry) { return entry.name == name; });
    if (found != list.end())
        return *found;
    list.push_back({});
    list.back().name = name;
    return list.back();
}

}  // namespace

std::vector<NetworkInterface> ReadNetworkInterfaces()
{
    std::vector<NetworkInterface> list;
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0)
        return list;
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        // An interface without an address of any family has a null ifa_addr, which must be skipped
        // before its family is read.
        if (!entry->ifa_name || !entry->ifa_addr)
            continue;
        const int family = entry->ifa_addr->sa_family;
        if (family == AF_INET) {
            NetworkInterface& adapter = Entry(list, entry->ifa_name);
            // Later IPv4 addresses of the same interface are ignored.
            if (!adapter.hasIPv4) {
                adapter.hasIPv4 = true;
                adapter.ipv4 = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr;
            }
        } else if (family == AF_PACKET) {
            NetworkInterface& adapter = Entry(list, entry->ifa_name);
            const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
            // Some link types have hardware addresses longer than six bytes; those are cut to fit
            // mac.
            const size_t length = std::min<size_t>(link->sll_halen, adapter.mac.size());
            // Loopback reports an all-zero address, which counts as none. A length of 0 ends the
            // same way, since all_of is true for an empty range.
            const bool allZero = std::all_of(link->sll_addr, link->sll_addr + length, [](uint8_t b) { return b == 0; });
            adapter.macLength = allZero ? 0 : length;
            std::copy(link->sll_addr, link->sll_addr + adapter.macLength, adapter.mac.begin());
        }
    }
    freeifaddrs(first);
    return list;
}

std::vector<std::string> ReadDefaultRouteInterfaces(const std::string& routeTable)
{
    std::vector<std::string> names;
    std::ifstream file(routeTable);
    std::string line;
    std::getline(file, line);  // the column titles
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string name;
        std::string destination;
        // The table writes addresses as eight hexadecimal digits, so the default destination is
        // all zeros. An interface with two default routes is listed once.
        if (fields >> name >> destination && destination == "00000000" &&
            std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

std::string ReadFirstIPv4Nameserver(const std::string& resolverConfig)
{
    std::ifstream file(resolverConfig);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string keyword;
        std::string address;
        in_addr parsed{};
        // inet_pton with AF_INET rejects IPv6 text, so "nameserver ::1" is passed over and the
        // search goes on to the next line.
        if (fields >> keyword >> address && keyword == "nameserver" && inet_pton(AF_INET, address.c_str(), &parsed) == 1)
            return address;
    }
    return {};
}

NetworkFacts ReadNetworkFacts()
{
    // The values are matched to the members of NetworkFacts by position.
    return {ReadNetworkInterfaces(), ReadDefaultRouteInterfaces(), ReadFirstIPv4Nameserver()};
}

}  // namespace platform
