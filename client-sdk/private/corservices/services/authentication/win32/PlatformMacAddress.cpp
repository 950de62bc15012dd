// The routed adapter's MAC address: the local address the system picks for the route (a UDP socket connected,
// never sending), the interface holding that address, and that interface's link-layer address.
#include "corservices/services/authentication/win32/PlatformMacAddress.h"

#include "corservices/core/log/LogStatement.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace corservices {

namespace {

// An arbitrary port: connecting a datagram socket only asks the system for a route.
constexpr std::uint16_t kRoutePort = 9;

bool routedLocalAddress(const char* routeHost, in_addr& local)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(kRoutePort);
    bool found = ::inet_pton(AF_INET, routeHost, &remote.sin_addr) == 1 &&
                 ::connect(fd, reinterpret_cast<const sockaddr*>(&remote), sizeof(remote)) == 0;
    if (found) {
        sockaddr_in bound{};
        socklen_t length = sizeof(bound);
        found = ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length) == 0;
        local = bound.sin_addr;
    }
    ::close(fd);
    return found;
}

// The name of the interface holding `local`, and its link-layer address.
bool interfaceHardwareAddress(const in_addr& local, unsigned char (&address)[6], bool& entryFound)
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return false;
    const char* name = nullptr;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET &&
            reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr == local.s_addr) {
            name = entry->ifa_name;
            break;
        }
    }
    bool found = false;
    for (const ifaddrs* entry = list; name && entry && !found; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET || std::strcmp(entry->ifa_name, name) != 0)
            continue;
        entryFound = true;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        if (link->sll_halen == sizeof(address)) {
            std::memcpy(address, link->sll_addr, sizeof(address));
            found = true;
        }
    }
    ::freeifaddrs(list);
    return found;
}

}  // namespace

String getPlatformMacAddress(const char* routeHost)
{
    in_addr local{};
    if (!routedLocalAddress(routeHost, local)) {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Authentication,
                        "Unable to retrieve best interface for address " << routeHost);
        return String();
    }
    unsigned char address[6] = {};
    bool entryFound = false;
    if (!interfaceHardwareAddress(local, address, entryFound)) {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Authentication,
                        (entryFound ? "Interface's MAC address is empty" : "Unable to get interface Entry"));
        return String();
    }
    return String::formatText("%02x%02x%02x%02x%02x%02x", address[0], address[1], address[2], address[3], address[4],
                              address[5]);
}

}  // namespace corservices
