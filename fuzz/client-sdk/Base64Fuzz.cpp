// Outside text through the Base64 and hexadecimal readers, and every byte string through both round trips.
#include <corservices/core/encoding/Base64.h>
#include <corservices/core/encoding/BinaryHex.h>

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
    const BasicString<char> text(reinterpret_cast<const char*>(data), size);
    Base64::decode(text);
    BinaryHex::convertToBinary(text);

    const Vector<unsigned char> bytes(data, data + size);
    if (Base64::decode(Base64::encode(bytes)) != bytes) {
        std::abort();
    }
    if (BinaryHex::convertToBinary(BinaryHex::convertToHex(bytes)) != bytes) {
        std::abort();
    }
    return 0;
}
