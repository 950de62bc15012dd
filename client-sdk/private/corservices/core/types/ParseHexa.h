// One group of a GUID's hexadecimal digits as an unsigned integer of T's width (16 or 32 bits), strict about its
// characters and its range. A text of the wrong length is reported as a failed check and still read.
#pragma once

#include <corservices/core/types/String.h>

#include "corservices/core/encoding/HexDigit.h"
#include "corservices/core/errors/SdkAssert.h"

namespace corservices {

// The digits from the start, up to the first byte outside '0'..'z' (the terminator included). A byte inside that
// range that is no hexadecimal digit, or a value that does not fit in T, gives 0.
template <class T>
T parseHexa(const String& hexa)
{
    CORSERVICES_CHECK(hexa.getLength() == sizeof(T) * 2, "Unexpected string length",
                      "hexa.getLength() == sizeof(T)*2");
    T value = 0;
    for (const char* at = hexa.getUtf8();; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        if (byte < '0' || byte > 'z') {
            return value;
        }
        const int digit = hexDigitValue(*at);
        if (digit < 0) {
            return 0;
        }
        const T product = T(value * 16u);
        if (T(product / 16u) != value) {
            return 0;
        }
        const T sum = T(product + unsigned(digit));
        if (sum < product) {
            return 0;
        }
        value = sum;
    }
}

}  // namespace corservices
