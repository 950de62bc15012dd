// Outside text through the UTF-8, UTF-16 and Latin-1 converters: no read past the input, and every 16-bit text
// survives the trip through UTF-8.
#include "corservices/core/types/StringEncoding_BF.h"

#include <corservices/core/types/StringEncoding.h>

#include "FuzzHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace corservices;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzhost::install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const BasicString<char> utf8(reinterpret_cast<const char*>(data), size);
    BasicString<char16_t> utf16;
    StringEncoding_BF::convertUtf8ToUtf16(utf8, utf16);
    StringEncoding::getAnsiFromUtf8(utf8);
    StringEncoding::getUtf16FromAnsi(utf8);

    BasicString<char16_t> units(size / 2, u'\0');
    if (!units.empty()) {
        std::memcpy(units.data(), data, units.size() * 2);
    }
    const BasicString<char> encoded = StringEncoding::getUtf8FromUtf16(units);
    if (StringEncoding::getUtf16FromUtf8(encoded) != units) {
        std::abort();
    }
    StringEncoding::getAnsiFromUtf16(units);
    return 0;
}
