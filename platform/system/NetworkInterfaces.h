// The machine's network interfaces as the system lists them (getifaddrs), and the two facts Linux
// keeps apart from them: which interfaces carry the IPv4 default route (/proc/net/route) and the
// first IPv4 name server (/etc/resolv.conf). Linux has no name server per interface.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct NetworkInterface {
    std::string name;
    // The first IPv4 address, in network byte order; none when hasIPv4 is false.
    bool hasIPv4 = false;
    uint32_t ipv4 = 0;
    // The hardware address; macLength 0 when the interface has none.
    std::array<uint8_t, 6> mac{};
    size_t macLength = 0;
};

// In the order the system lists them (each interface where it first appears).
std::vector<NetworkInterface> ReadNetworkInterfaces();

// The names of the interfaces whose IPv4 route has destination 0.0.0.0; empty when the file cannot
// be read.
std::vector<std::string> ReadDefaultRouteInterfaces(const std::string& routeTable = "/proc/net/route");

// The address text of the first "nameserver" line with an IPv4 address; empty when there is none.
std::string ReadFirstIPv4Nameserver(const std::string& resolverConfig = "/etc/resolv.conf");

// The three facts together, as the machine's adapter list is built from them.
struct NetworkFacts {
    std::vector<NetworkInterface> interfaces;
    std::vector<std::string> defaultRouteInterfaces;
    std::string nameserver;
};

// This machine's facts, from the system's files above.
NetworkFacts ReadNetworkFacts();

}  // namespace platform
