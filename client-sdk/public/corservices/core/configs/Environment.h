// The services' environments (development, acceptance, certification, production, load test, each also in the
// China region, and preflight), their names and the prefix each puts in front of the services' host names.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API Environment {
    enum Enum : std::uint8_t {
        Automatic = 0,
        AutomaticCn = 1,
        Dev = 2,
        Uat = 3,
        Cert = 4,
        Cert2 = 5,
        Prod = 6,
        Lt = 7,
        DevCn = 8,
        UatCn = 9,
        CertCn = 10,
        Cert2Cn = 11,
        ProdCn = 12,
        LtCn = 13,
        Preflight = 14,
    };

    // The environment's name; a value without one (preflight and anything above) is logged as an error and named
    // "prod".
    static String getString(Enum environment);
    // The host-name prefix ("dev-", "cn-", ...; empty for the production hosts). A value above Preflight is logged
    // as an error and gets the production prefix.
    static String getUrlPrefix(Enum environment);
    static const char* getUrlPrefix2(Enum environment);

    // Set by the host (never by the library): the built-in services URL becomes the acceptance host over plain
    // HTTP, the same for every environment.
    static bool s_forceNonSecure;

    Environment& operator=(const Environment&) { return *this; }
    Environment& operator=(Environment&&) { return *this; }
};

// Set by the host (never by the library): each flag sends one built-in resource to the preflight environment, in
// the order applications, users, policies, profiles/external, sessions.
extern CORSERVICES_API bool g_forcePreflightURL[5];

}  // namespace corservices
