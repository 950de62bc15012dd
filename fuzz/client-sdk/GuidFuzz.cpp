// Outside text as a GUID: validation and the binary record never read outside the text, and every valid text
// survives the trip through its binary record.
#include <corservices/core/types/Guid.h>

#include "FuzzHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace corservices;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzhost::install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Guid guid{String(reinterpret_cast<const char*>(data), size)};
    const GuidBinary binary = guid.getBinary();
    if (guid.isValid() && Guid(binary) != guid) {
        std::abort();
    }
    return 0;
}
