#include "platform/system/LinuxMachineInfo.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netpacket/packet.h>
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

namespace platform {

namespace {

constexpr size_t kMachineIdDigits = 32;
// A machine id file holds one line; anything much longer is not one.
constexpr std::streamsize kMachineIdFileLimit = 64;

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string LocaleFromEnvironment()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && value[0] != '\0')
            return value;
    }
    return {};
}

// A resolver configuration much longer than this is not one.
constexpr std::streamsize kResolverFileLimit = 64 * 1024;

std::optional<std::string> ReadSmallFile(const std::string& path, std::streamsize limit)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string text(static_cast<size_t>(limit), '\0');
    file.read(text.data(), limit);
    text.resize(static_cast<size_t>(file.gcount()));
    return text;
}

std::string ReadSmallFile(const std::string& path) { return ReadSmallFile(path, kMachineIdFileLimit).value_or(""); }

std::string AddressText(const in_addr& address)
{
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof(text));
    return text;
}

}  // namespace

LinuxMachineInfo::LinuxMachineInfo() : LinuxMachineInfo({"/etc/machine-id", "/var/lib/dbus/machine-id"}) {}

LinuxMachineInfo::LinuxMachineInfo(std::vector<std::string> machineIdFiles, std::string resolverFile)
    : m_machineIdFiles(std::move(machineIdFiles)), m_resolverFile(std::move(resolverFile))
{
}

LocaleNames LinuxMachineInfo::SystemLocale() const { return ParseLocaleName(LocaleFromEnvironment()); }

std::optional<uint32_t> LinuxMachineInfo::MachineSerial() const
{
    for (const std::string& path : m_machineIdFiles) {
        if (std::optional<uint32_t> serial = SerialFromMachineId(ReadSmallFile(path)))
            return serial;
    }
    return std::nullopt;
}

std::optional<std::string> LinuxMachineInfo::MachineGuid() const
{
    for (const std::string& path : m_machineIdFiles) {
        std::optional<std::string> text = ReadSmallFile(path, kMachineIdFileLimit);
        if (!text)
            continue;
        while (!text->empty() && (text->back() == '\n' || text->back() == '\r'))
            text->pop_back();
        return SerialFromMachineId(*text) ? *text : std::string();
    }
    return std::nullopt;
}

std::array<uint32_t, 4> LinuxMachineInfo::ProcessorIdWords() const
{
    std::array<uint32_t, 4> words{};
#if defined(__x86_64__) || defined(__i386__)
    unsigned int a = 0;
    unsigned int b = 0;
    unsigned int c = 0;
    unsigned int d = 0;
    if (__get_cpuid(0, &a, &b, &c, &d) != 0)
        words = {a, b, c, d};
#endif
    return words;
}

std::vector<NetworkAdapter> LinuxMachineInfo::NetworkAdapters() const
{
    std::vector<NetworkAdapter> adapters;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return adapters;
    const std::string nameServer = FirstNameServer(ReadSmallFile(m_resolverFile, kResolverFileLimit).value_or(""));
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        // The first IPv4 address of each adapter counts.
        bool listed = false;
        for (const NetworkAdapter& adapter : adapters)
            listed = listed || adapter.friendlyName == entry->ifa_name;
        if (listed)
            continue;
        NetworkAdapter adapter;
        adapter.friendlyName = entry->ifa_name;
        adapter.description = entry->ifa_name;
        const in_addr address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
        adapter.address = address.s_addr;
        adapter.addressText = AddressText(address);
        if ((entry->ifa_flags & IFF_LOOPBACK) == 0)
            adapter.dnsServerText = nameServer;
        adapters.push_back(adapter);
    }
    // Hardware addresses come with the packet-family entries of the same adapters.
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET)
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        if (link->sll_halen < 6)
            continue;
        for (NetworkAdapter& adapter : adapters) {
            if (adapter.friendlyName != entry->ifa_name)
                continue;
            std::memcpy(adapter.mac.data(), link->sll_addr, adapter.mac.size());
            adapter.macText = FormatMacText(adapter.mac);
        }
    }
    freeifaddrs(list);
    return adapters;
}

std::string LinuxMachineInfo::FirstNameServer(const std::string& resolverText)
{
    std::istringstream lines(resolverText);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string keyword;
        std::string address;
        words >> keyword >> address;
        in_addr parsed{};
        if (keyword == "nameserver" && inet_pton(AF_INET, address.c_str(), &parsed) == 1)
            return address;
    }
    return {};
}

LocaleNames LinuxMachineInfo::ParseLocaleName(const std::string& name)
{
    const std::string base = name.substr(0, name.find_first_of(".@"));
    const size_t underscore = base.find('_');
    if (underscore == std::string::npos)
        return {base, {}};
    return {base.substr(0, underscore), base.substr(underscore + 1)};
}

std::optional<uint32_t> LinuxMachineInfo::SerialFromMachineId(const std::string& text)
{
    std::string digits = text;
    if (!digits.empty() && digits.back() == '\n')
        digits.pop_back();
    if (digits.size() != kMachineIdDigits)
        return std::nullopt;
    uint32_t serial = 0;
    for (size_t word = 0; word < kMachineIdDigits / 8; ++word) {
        uint32_t value = 0;
        for (size_t i = word * 8; i < word * 8 + 8; ++i) {
            const int digit = HexDigitValue(digits[i]);
            if (digit < 0)
                return std::nullopt;
            value = (value << 4) | static_cast<uint32_t>(digit);
        }
        serial ^= value;
    }
    return serial;
}

}  // namespace platform
