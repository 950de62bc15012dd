// The HTTP client's text routines.
#include "engine/network/URLUtils.h"

#include "engine/util/TextUtils.h"

#include <algorithm>

namespace {

constexpr char kUrlHexDigits[] = "0123456789ABCDEF";
// The sizeof of these prefixes counts the closing zero, hence the "- 1" where they are erased.
constexpr char kHttpScheme[] = "http://";
constexpr char kHttpsScheme[] = "https://";
constexpr int32_t kHttpDefaultPort = 80;
constexpr int32_t kHttpsDefaultPort = 443;
constexpr char kWorldWideWeb[] = "www.";

bool IsAsciiAlphanumeric(uint8_t byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

}  // namespace

// Punctuation is encoded too: "a -/" becomes "a+%2D%2F", where 0x2F splits into 2 and 15, the
// digits "2" and "F".
void URLEncode(const uint8_t* bytes, size_t length, std::string* output)
{
    for (size_t i = 0; i < length; ++i) {
        const uint8_t byte = bytes[i];
        if (IsAsciiAlphanumeric(byte)) {
            output->push_back(static_cast<char>(byte));
        } else if (byte == ' ') {
            output->push_back('+');
        } else {
            output->push_back('%');
            output->push_back(kUrlHexDigits[byte >> 4]);
            output->push_back(kUrlHexDigits[byte & 0x0F]);
        }
    }
}

bool BreakDownURLIntoPieces(const std::string& url, std::string* host, std::string* request, int32_t* port,
                            bool* secure)
{
    std::string text = url;
    const bool isHttps = StringStartsWith(text, kHttpsScheme);
    if (isHttps && !secure)
        return false;
    if (isHttps)
        text.erase(0, sizeof(kHttpsScheme) - 1);
    else if (StringStartsWith(text, kHttpScheme))
        text.erase(0, sizeof(kHttpScheme) - 1);
    else if (GetDomainFromURL(text).find("://") != std::string::npos || StringStartsWith(text, "//"))
        return false;
    if (StringStartsWith(text, kWorldWideWeb))
        text.erase(0, sizeof(kWorldWideWeb) - 1);

    int32_t foundPort = isHttps ? kHttpsDefaultPort : kHttpDefaultPort;
    const std::string hostPart = GetDomainFromURL(text);
    const size_t colon = hostPart.find(':');
    if (colon != std::string::npos) {
        const std::string digits = hostPart.substr(colon + 1);
        if (digits.empty() || digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        foundPort = StringToInt(digits);
        if (foundPort < 1 || foundPort > 65535)
            return false;
        // The colon goes with the digits: for "host:8443/a" five characters are erased, leaving
        // "host/a".
        text.erase(colon, digits.size() + 1);
    }

    *host = GetDomainFromURL(text);
    // An address without a host, such as "/a", still returns true, with host and request both
    // empty, so callers must check the host.
    const size_t slash = text.find('/');
    *request = !host->empty() && slash != std::string::npos ? text.substr(slash + 1) : std::string();
    *port = foundPort;
    if (secure)
        *secure = isHttps;
    return true;
}

std::string GetDomainFromURL(const std::string& text)
{
    // Without a slash, find returns npos, which substr takes as "to the end".
    return text.substr(0, text.find('/'));
}

bool FindBytesInBuffer(const uint8_t* buffer, size_t size, const char* pattern, size_t patternLength, size_t* end)
{
    // std::search reports an empty pattern as found at the start, so that case is turned away
    // first.
    if (patternLength == 0 || size < patternLength)
        return false;
    const uint8_t* first = reinterpret_cast<const uint8_t*>(pattern);
    const uint8_t* found = std::search(buffer, buffer + size, first, first + patternLength);
    if (found == buffer + size)
        return false;
    // For "bc" in "abcd" the match starts at 1 and *end becomes 3.
    if (end)
        *end = static_cast<size_t>(found - buffer) + patternLength;
    return true;
}

std::string SizeToString(uint64_t value)
{
    return std::to_string(value);
}
