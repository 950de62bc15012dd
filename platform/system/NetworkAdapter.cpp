/*
 * Prints six bytes as colon-joined hexadecimal.
 */
#include "platform/system/NetworkAdapter.h"

#include <cstdio>

namespace platform {

std::string FormatMacText(const std::array<uint8_t, 6>& mac)
{
    // Six digit pairs, five colons and the terminating null make 18.
    char text[18];
    std::snprintf(text, sizeof(text), "%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return text;
}

}  // namespace platform
