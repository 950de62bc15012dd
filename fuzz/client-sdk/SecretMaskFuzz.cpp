// Outside bodies, headers and URLs through the credential mask: whatever the bytes (unterminated strings,
// escapes at the end, names without values), the scan never reads past the text.
#include "corservices/core/log/SecretMask.h"

#include "FuzzHost.h"

#include <cstddef>
#include <cstdint>

using namespace corservices;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzhost::install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const String text(reinterpret_cast<const char*>(data), size);
    maskSecrets(text);
    return 0;
}
