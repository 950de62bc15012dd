// The parts of a URL that the library decides on (its scheme, host, port and request target), and the escaping of
// query values. URLs
// come from downloaded configuration and service replies: parsing never trusts them, and a text that is not an
// absolute URL with an authority gives an empty host.
#pragma once

#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

class URLInfo {
public:
    explicit URLInfo(const String& url);

    // Lower-cased; empty when the text has none.
    const String& getScheme() const { return m_scheme; }
    // Lower-cased, without the brackets of an IPv6 literal; empty when the text has none.
    const String& getHost() const { return m_host; }
    // The port the authority names; 0 when it names none (or the text has no valid authority).
    std::uint16_t getPort() const { return m_port; }
    // What a request line asks for: the path and query as written, without the fragment; "/" when the path is
    // empty; empty when the text has no valid authority.
    const String& getRequestTarget() const { return m_requestTarget; }

    // Whether the URL's host is this machine: "localhost", an address of 127.0.0.0/8 or "::1".
    bool isLoopback() const;

    // The URL without its query and fragment, for log lines: a query may carry tokens.
    static String getLoggableUrl(const String& url);
    // The host as an authority writes it: an IPv6 literal (any host with a ":") goes in brackets.
    static String bracketedHost(const String& host);
    // Keeps the unreserved characters A-Z a-z 0-9 - . _ ~ and writes every other byte as %XX (upper-case hex).
    static String escapeEncoding(const String& text);
    // Each "%" followed by two hexadecimal digits becomes the byte they give; everything else is kept.
    static String unescapeEncoding(const String& text);
    // One segment of a request's path made from a caller's value: escaped as escapeEncoding does, and a whole "." or
    // ".." written with %2E, so that no value can leave its segment or move a request up the path.
    static String encodePathSegment(const String& value);

private:
    String m_scheme;
    String m_host;
    std::uint16_t m_port = 0;
    String m_requestTarget;
};

}  // namespace corservices
