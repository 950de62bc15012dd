// One folder and one set of certificates per test process.
#include "tests/support/client-sdk/TestPki.h"

#include "tests/support/TempDir.h"

namespace cstest {

const TestPki& TestPki::get()
{
    static testsupport::TempDir folder;
    static TestCertificateAuthority authority(folder.Path().string(), "corservices-test");
    static TestCertificateAuthority rogue(folder.Path().string(), "rogue");
    static const TestPki pki{
        authority,
        rogue,
        authority.issue("services", LeafSpec{{"localhost"}, {}, false}),
        authority.issue("storage", LeafSpec{{}, {"127.0.0.1"}, false}),
        authority.issue("wrong-name", LeafSpec{{"other.invalid"}, {}, false}),
        authority.issue("expired", LeafSpec{{"localhost"}, {"127.0.0.1"}, true}),
        rogue.issue("rogue", LeafSpec{{"localhost"}, {"127.0.0.1"}, false}),
    };
    return pki;
}

}  // namespace cstest
