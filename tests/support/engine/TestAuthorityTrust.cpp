// Trusting the tests' certificate authority; see TestAuthorityTrust.h.
#include "tests/support/engine/TestAuthorityTrust.h"

#include "engine/network/TlsClientContext.h"
#include "tests/support/client-sdk/TestPki.h"

namespace testsupport {

TestAuthorityTrust::TestAuthorityTrust()
{
    SetTlsExtraTrustFile(cstest::TestPki::get().authority.rootFile());
}

TestAuthorityTrust::~TestAuthorityTrust()
{
    SetTlsExtraTrustFile("");
}

}  // namespace testsupport
