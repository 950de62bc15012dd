// One IPv4 network adapter of the machine, as the game identifies the machine by it: its name, its
// first IPv4 address, its hardware (MAC) address and the first IPv4 DNS server it uses.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace platform {

struct NetworkAdapter {
    std::string friendlyName;
    // Dotted decimal.
    std::string addressText;
    // Six lower-case two-digit hexadecimal numbers joined by ":"; empty without a hardware address.
    std::string macText;
    // Network byte order, as the system reports it.
    uint32_t address = 0;
    std::array<uint8_t, 6> mac{};
    std::string description;
    // Dotted decimal; empty when the adapter has no DNS server.
    std::string dnsServerText;
};

// "0a:1b:2c:3d:4e:5f".
std::string FormatMacText(const std::array<uint8_t, 6>& mac);

}  // namespace platform
