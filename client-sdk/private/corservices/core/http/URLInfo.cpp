// scheme "://" [userinfo "@"] host [":" port] then path, query or fragment (RFC 3986), checked byte by byte.
#include "corservices/core/http/URLInfo.h"

#include "corservices/core/encoding/HexDigit.h"
#include "corservices/core/types/AsciiCase.h"

#include <corservices/core/containers/BasicString.h>

#include <algorithm>
#include <string_view>

namespace corservices {

namespace {

// Splits an absolute URL into scheme, host, port and request target, and escapes or unescapes text
// for use in URLs. The constructor cuts the text at "://" and at the next "/", "?" or "#", and
// hands the middle to readAuthority, which answers a malformed authority with an empty host. A
// failed check leaves the members not yet set at their defaults, so an empty host is the sign that
// the URL cannot be used. The character tests compare plain ASCII ranges and do not depend on the
// locale.
bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isUnreserved(char c)
{
    return isAsciiLetter(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// The characters of a registered name: unreserved, sub-delims and percent-escapes.
bool isHostChar(char c)
{
    return isUnreserved(c) || std::string_view("!$&'()*+,;=%").find(c) != std::string_view::npos;
}

// The first character must be a letter as well, which the URLInfo constructor checks.
bool isSchemeChar(char c)
{
    return isAsciiLetter(c) || isDigit(c) || c == '+' || c == '-' || c == '.';
}

String lowerCased(std::string_view text)
{
    BasicString<char> lower;
    lower.reserve(text.size());
    for (const char c : text)
        lower += toLowerAscii(c);
    return String(std::move(lower));
}

// Empty (no port given, read as 0) or a number up to 65535; false otherwise.
bool readPort(std::string_view text, std::uint16_t& port)
{
    // Five digits are enough for a port, and the bound keeps the sum below at 99999 or less, well
    // within 32 bits.
    if (text.size() > 5)
        return false;
    std::uint32_t value = 0;
    for (const char c : text) {
        if (!isDigit(c))
            return false;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    // 70000 has five digits and gets this far, but would be cut off in 16 bits.
    if (value > 0xFFFF)
        return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

struct Authority {
    std::string_view host;
    std::uint16_t port = 0;
};

// The host and port of an authority ("user@host:port"); an empty host when the authority is malformed.
Authority readAuthority(std::string_view authority)
{
    // The last "@" ends the user info: "a@b@host" gives "host", not "b@host".
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return {};
        // Nothing or a port may follow the bracket: "[::1]:8443" gives "::1" and 8443, while
        // "[::1]x" is malformed.
        const std::string_view rest = authority.substr(close + 1);
        std::uint16_t port = 0;
        if (!rest.empty() && (rest.front() != ':' || !readPort(rest.substr(1), port)))
            return {};
        const std::string_view literal = authority.substr(1, close - 1);
        for (const char c : literal) {
            if (hexDigitValue(c) < 0 && c != ':' && c != '.')
                return {};
        }
        return {literal, port};
    }
    // Without brackets the first colon has to start the port: in "a:b:80" the port text is "b:80",
    // which readPort refuses.
    const std::size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    std::uint16_t port = 0;
    if (colon != std::string_view::npos && !readPort(authority.substr(colon + 1), port))
        return {};
    for (const char c : host) {
        if (!isHostChar(c))
            return {};
    }
    return {host, port};
}

}  // namespace

URLInfo::URLInfo(const String& url)
{
    const std::string_view text(url.getUtf8(), url.getLength());
    const std::size_t separator = text.find("://");
    if (separator == std::string_view::npos || separator == 0 || !isAsciiLetter(text.front()))
        return;
    const std::string_view scheme = text.substr(0, separator);
    for (const char c : scheme) {
        if (!isSchemeChar(c))
            return;
    }
    const std::string_view rest = text.substr(separator + 3);
    // With none of the three characters the search gives npos, which min turns into the end of the
    // text.
    const std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    const Authority authority = readAuthority(rest.substr(0, authorityEnd));
    m_scheme = lowerCased(scheme);
    m_host = lowerCased(authority.host);
    // The scheme is already set here, while the port stays 0 and the request target empty.
    if (m_host.isEmpty())
        return;
    m_port = authority.port;
    std::string_view target = rest.substr(authorityEnd);
    target = target.substr(0, target.find('#'));
    m_requestTarget = target.empty() || target.front() != '/' ? String("/") + String(target.data(), target.size())
                                                              : String(target.data(), target.size());
}

String URLInfo::bracketedHost(const String& host)
{
    return host.findSubstringCase(":") != String::npos ? "[" + host + "]" : host;
}

String URLInfo::getLoggableUrl(const String& url)
{
    const std::uint64_t end = std::min(url.findSubstringCase("?"), url.findSubstringCase("#"));
    return end == String::npos ? url : url.truncateTo(end);
}

bool URLInfo::isLoopback() const
{
    if (m_host == "localhost" || m_host == "::1")
        return true;
    // An IPv4 literal of 127.0.0.0/8: "127." and three more numbers.
    const std::string_view host(m_host.getUtf8(), m_host.getLength());
    // The digits-only test refuses names such as "127.a.b.c", which could resolve to another
    // machine.
    return host.starts_with("127.") && std::count(host.begin(), host.end(), '.') == 3 &&
           host.find_first_not_of("0123456789.") == std::string_view::npos;
}

String URLInfo::escapeEncoding(const String& text)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    BasicString<char> escaped;
    escaped.reserve(text.getLength());
    const char* bytes = text.getUtf8();
    for (std::uint64_t i = 0; i < text.getLength(); ++i) {
        // Unsigned, because a byte above 0x7F may be a negative char and would give a negative
        // index into kHex. The bytes C3 A9 become "%C3%A9".
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (isUnreserved(static_cast<char>(byte))) {
            escaped += static_cast<char>(byte);
            continue;
        }
        escaped += '%';
        escaped += kHex[byte >> 4];
        escaped += kHex[byte & 0x0F];
    }
    return String(std::move(escaped));
}

String URLInfo::unescapeEncoding(const String& text)
{
    const std::string_view bytes(text.getUtf8(), text.getLength());
    BasicString<char> unescaped;
    unescaped.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Both digits must lie within the text, so a "%4" at its end is kept as it is.
        if (bytes[i] == '%' && i + 2 < bytes.size() && hexDigitValue(bytes[i + 1]) >= 0 &&
            hexDigitValue(bytes[i + 2]) >= 0) {
            unescaped += static_cast<char>(hexDigitValue(bytes[i + 1]) * 16 + hexDigitValue(bytes[i + 2]));
            // Steps over the digits, so nothing is decoded twice: "%2541" gives "%41", not "A".
            i += 2;
            continue;
        }
        unescaped += bytes[i];
    }
    return String(std::move(unescaped));
}

String URLInfo::encodePathSegment(const String& value)
{
    const String escaped = escapeEncoding(value);
    // Dots are unreserved and pass the escaping unchanged, so these two values need their own
    // step: ".." becomes "%2E%2E", while "a.b" stays. A slash is "%2F" by now, so "../x" is no
    // longer a step up.
    if (escaped == String(".") || escaped == String(".."))
        return escaped.replaceAll(".", "%2E");
    return escaped;
}

}  // namespace corservices
