// The trust matrix every TLS client of the library must pass: which certificate a loopback server shows, under
// which host name it is reached, which keys the library pins, and whether the connection must succeed. The HTTP
// and the websocket engines run the same table.
#pragma once

#include "tests/support/client-sdk/TestPki.h"

#include <vector>

namespace cstest {

enum class PinChoice { None, ServicesLeaf, Intermediate, Unrelated };

inline std::vector<Pin> pinsFor(PinChoice choice)
{
    switch (choice) {
    case PinChoice::ServicesLeaf:
        return {TestPki::get().services.pin};
    case PinChoice::Intermediate:
        return {TestPki::get().authority.intermediatePin()};
    case PinChoice::Unrelated:
        return {unrelatedPin()};
    default:
        return {};
    }
}

struct TrustCase {
    const char* name;
    const TestCertificate* certificate;
    const char* host;
    PinChoice pins;
    bool succeeds;
};

inline std::vector<TrustCase> trustCases()
{
    const TestPki& pki = TestPki::get();
    return {
        {"services leaf pinned", &pki.services, "localhost", PinChoice::ServicesLeaf, true},
        {"intermediate pinned", &pki.services, "localhost", PinChoice::Intermediate, true},
        {"only an unrelated key pinned", &pki.services, "localhost", PinChoice::Unrelated, false},
        {"other domain, pins do not apply", &pki.storage, "127.0.0.1", PinChoice::Unrelated, true},
        {"untrusted chain with a pinned leaf", &pki.rogue, "localhost", PinChoice::ServicesLeaf, false},
        {"untrusted chain, other domain", &pki.rogue, "127.0.0.1", PinChoice::None, false},
        {"wrong host name", &pki.wrongName, "localhost", PinChoice::None, false},
        {"expired", &pki.expired, "localhost", PinChoice::None, false},
    };
}

}  // namespace cstest
