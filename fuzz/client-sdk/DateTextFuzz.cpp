// Outside text as an ISO 8601 date: the reader stays inside the text, and every valid value it gives with a year
// of four digits (all the text form holds) is written and read back unchanged.
#include <corservices/core/types/DateTimeHelper.h>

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
    const DateTime value = DateTimeHelper::parseDateISO8601(String(reinterpret_cast<const char*>(data), size));
    if (!value.isValid() || value.date.year > 9999) {
        return 0;
    }
    const String text = DateTimeHelper::formatDateISO8601(value, ISO8601_ms::Milliseconds, ISO8601_UTC::Designator);
    if (!(DateTimeHelper::parseDateISO8601(text) == value)) {
        std::abort();
    }
    return 0;
}
