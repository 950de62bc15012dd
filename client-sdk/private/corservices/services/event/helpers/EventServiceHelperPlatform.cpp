// The device's id in telemetry, from the adapters getifaddrs lists and the default route of /proc/net/route.
#include "corservices/services/event/helpers/EventServiceHelperPlatform.h"

#include "corservices/core/crypto/Hmac.h"
#include "corservices/core/crypto/Sha256.h"
#include "corservices/core/log/LogStatement.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace corservices {

namespace {

constexpr std::uint32_t kMacAddressLength = 6;
constexpr std::uint32_t kMachineIdBytes = 6;
constexpr std::array<std::array<std::uint8_t, 3>, 7> kVirtualMachinePrefixes = {{
    {0x00, 0x50, 0x56},
    {0x00, 0x05, 0x69},
    {0x00, 0x0C, 0x29},
    {0x00, 0x1C, 0x14},
    {0x00, 0x03, 0xFF},
    {0x00, 0x0F, 0x4B},
    {0x00, 0x16, 0x3E},
}};

// The interface of the default route: the first route of /proc/net/route whose destination is 0.0.0.0.
std::string defaultRouteInterface()
{
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line);
    while (std::getline(routes, line)) {
        std::istringstream fields(line);
        std::string name;
        std::string destination;
        if (fields >> name >> destination && destination == "00000000")
            return name;
    }
    return std::string();
}

// The link-layer address of each adapter getifaddrs lists, in list order, until `take` accepts one.
template <class Take>
Vector<std::uint8_t> firstAdapterAddress(Take take)
{
    ifaddrs* adapters = nullptr;
    if (getifaddrs(&adapters) != 0)
        return Vector<std::uint8_t>();
    Vector<std::uint8_t> found;
    for (const ifaddrs* adapter = adapters; adapter != nullptr; adapter = adapter->ifa_next) {
        if (adapter->ifa_addr == nullptr || adapter->ifa_addr->sa_family != AF_PACKET)
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(adapter->ifa_addr);
        if (take(*adapter, link->sll_addr, link->sll_halen)) {
            found.assign(link->sll_addr, link->sll_addr + link->sll_halen);
            break;
        }
    }
    freeifaddrs(adapters);
    return found;
}

}  // namespace

bool isValidMacAddress(const std::uint8_t* address, std::uint32_t length)
{
    if (length != kMacAddressLength)
        return false;
    for (const auto& prefix : kVirtualMachinePrefixes) {
        if (std::memcmp(address, prefix.data(), prefix.size()) == 0)
            return false;
    }
    return (address[0] & 0x03) == 0;
}

Vector<std::uint8_t> EventServiceHelperPlatform::getMacAddressOfBestInterface()
{
    const std::string routed = defaultRouteInterface();
    if (routed.empty()) {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Event, "Unable to retrieve best interface for address0.0.0.0");
        return Vector<std::uint8_t>();
    }
    Vector<std::uint8_t> address = firstAdapterAddress(
        [&routed](const ifaddrs& adapter, const std::uint8_t*, std::uint32_t) { return routed == adapter.ifa_name; });
    if (address.size() != kMacAddressLength) {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Event, "Interface's MAC address is empty");
        return Vector<std::uint8_t>();
    }
    return address;
}

Vector<std::uint8_t> EventServiceHelperPlatform::getMacAddressOfAdapters()
{
    return firstAdapterAddress([](const ifaddrs& adapter, const std::uint8_t* address, std::uint32_t length) {
        return (adapter.ifa_flags & IFF_LOOPBACK) == 0 && isValidMacAddress(address, length);
    });
}

String EventServiceHelperPlatform::hashMachineAddress(const Vector<std::uint8_t>& address, const String& salt)
{
    const Vector<unsigned char> mac =
        hmac<Sha256>(address.data(), address.size(), reinterpret_cast<const std::uint8_t*>(salt.getUtf8()),
                     salt.getLength());
    char digits[kMachineIdBytes * 2 + 1] = {};
    for (std::uint32_t index = 0; index < kMachineIdBytes; ++index)
        std::snprintf(digits + index * 2, 3, "%02x", mac[index]);
    return String(digits);
}

String EventServiceHelperPlatform::getMachineId(const String& salt)
{
    Vector<std::uint8_t> address = getMacAddressOfBestInterface();
    if (address.empty()) {
        CORSERVICES_LOG(LogLevel::Info, LogCategory::Event,
                        "Unable to get MAC address from interface. Trying GetAdaptersAddresses");
        address = getMacAddressOfAdapters();
    }
    if (address.empty()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Event, "Unable to get MachineId");
        return String();
    }
    return hashMachineAddress(address, salt);
}

}  // namespace corservices
