// Outside text through String's operations (searches, splits, replacements, cuts, case, number parsing) and
// outside numbers through the JSON printer's number writers into buffers of exactly the size they are given:
// nothing is read or written out of bounds, and the results keep the rules callers rely on.
#include <corservices/core/types/String.h>

#include "corservices/core/helpers/NumberText.h"

#include "FuzzHost.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using namespace corservices;

namespace {

int signOf(int value)
{
    return (value > 0) - (value < 0);
}

void checkTextOperations(const std::uint8_t* data, std::size_t size)
{
    const String text(reinterpret_cast<const char*>(data), size);
    const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
    const String head(reinterpret_cast<const char*>(data), std::min<std::size_t>(split, 4));
    const String tail(reinterpret_cast<const char*>(data) + split, size - split);
    const std::string reference(text.getUtf8(), size);
    const std::string needle(head.getUtf8());

    const std::uint64_t found = text.findSubstringCase(head);
    if (!needle.empty() && found != reference.find(needle))
        std::abort();
    for (std::uint64_t at : {found, text.findSubstringNoCase(head), text.rfindSubstringNoCase(head)}) {
        if (at != String::npos && at + needle.size() > size)
            std::abort();
    }
    if (text.rfindSubstringCase(head) != reference.rfind(needle))
        std::abort();

    const std::uint64_t maxParts = size == 0 ? 0 : data[size - 1] % 8;
    if (text.splitText(head, maxParts).size() > maxParts)
        std::abort();
    text.replace(head, tail);
    text.replaceAll(head, tail.truncateTo(3));
    if (signOf(text.caseInsensitiveCompare(tail)) != -signOf(tail.caseInsensitiveCompare(text)))
        std::abort();
    text.isEqualCaseInsensitive(tail);
    text.substr(split, size);
    text.truncateFrom(split);
    text.truncateTo(split);
    text.trim();
    text.convertToUpperCase();
    String::convertToInt(tail);
    String::convertToInt64(tail);
    String::convertToUInt64(tail);
}

void checkNumberWriters(const std::uint8_t* data, std::size_t size)
{
    if (size < 11)
        return;
    double value;
    std::memcpy(&value, data, sizeof(value));
    const int bufferSize = 1 + data[8] % 80;
    const int decimals = data[9] % 70;
    const bool keepTrailingZeros = data[10] & 1;
    // Exactly the size given, so a single byte too far is an overflow.
    const auto buffer = std::make_unique<char[]>(static_cast<std::size_t>(bufferSize));
    std::memset(buffer.get(), '#', static_cast<std::size_t>(bufferSize));
    char* end = DoubleToText(value, buffer.get(), bufferSize, decimals, keepTrailingZeros);
    if (end < buffer.get() || end >= buffer.get() + bufferSize)
        std::abort();
    if (*end == '\0' && std::strlen(buffer.get()) != static_cast<std::size_t>(end - buffer.get()))
        std::abort();

    int integer;
    std::memcpy(&integer, data, sizeof(integer));
    IntToText(integer, buffer.get(), static_cast<unsigned int>(bufferSize));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzhost::install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Replacing before every byte grows with the square of the input; longer inputs teach nothing more.
    if (size > 4096)
        return 0;
    checkTextOperations(data, size);
    checkNumberWriters(data, size);
    return 0;
}
