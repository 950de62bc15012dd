/*
 * Accepts an address only if it passes a control-character scan, a scheme match and a check on
 * what follows the scheme.
 */
#include "platform/system/WebAddress.h"

#include <array>
#include <cctype>

namespace platform {

namespace {

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

bool HasControlCharacter(std::string_view text)
{
    for (const char c : text) {
        // As a signed char, a UTF-8 byte above 0x7F would be negative and pass for a control
        // character.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

}  // namespace

bool IsWebAddress(std::string_view address)
{
    if (HasControlCharacter(address))
        return false;
    for (const std::string_view scheme : std::array<std::string_view, 2>{"http://", "https://"}) {
        if (!StartsWithIgnoringCase(address, scheme))
            continue;
        const std::string_view rest = address.substr(scheme.size());
        return !rest.empty() && rest.front() != '/';
    }
    return false;
}

}  // namespace platform
