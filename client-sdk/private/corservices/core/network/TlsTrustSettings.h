// What the library's TLS connections trust: the certificate authorities (the system's store unless a CA file is
// named), the domain of the library's own services, and the keys pinned for that domain (SHA-256 digests of a
// certificate's DER SubjectPublicKeyInfo; a chain is accepted when one of its certificates has one of them).
// The built-in values are deployment settings; tests install their own.
#pragma once

#include <corservices/core/types/String.h>

#include <array>
#include <cstddef>

namespace corservices {

// Whether the URL's host is `domain` or a name below it. The host is compared, not the text, so a URL that merely
// mentions the domain in its path or query is not in it.
bool isUrlInDomain(const String& url, const char* domain);
// Whether credentials may go to the URL: a host of `domain` reached over TLS ("https" or "wss"), so that nobody on
// the way reads them.
bool mayCarryCredentials(const String& url, const char* domain);

struct TlsTrustSettings {
    using PinningKey = std::array<unsigned char, 32>;

    const char* m_officialDomain;
    // Null: the system's store.
    const char* m_caFile;
    const PinningKey* m_pinningKeys;
    std::size_t m_pinningKeyCount;

    // The settings in force: the built-in ones unless replaced.
    static const TlsTrustSettings& get();
    // Puts `settings` in force until the next call; null restores the built-in ones. `settings` must outlive
    // its use. Call while no engine is being set up.
    static void replace(const TlsTrustSettings* settings);

    bool isOfficialUrl(const String& url) const { return isUrlInDomain(url, m_officialDomain); }
    bool acceptsCredentials(const String& url) const { return mayCarryCredentials(url, m_officialDomain); }
};

}  // namespace corservices
