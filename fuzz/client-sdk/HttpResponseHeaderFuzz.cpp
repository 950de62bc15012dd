// A reply's header block from a server, line by line as libcurl hands it over, through the header collector:
// whatever the bytes (no status line, interim replies, folded or nameless fields, zero bytes, no line ends), it
// never reads past a line, never keeps more than its limit, and the length and chunking reads stay consistent.
#include "corservices/core/http/HttpResponseHeaderParser.h"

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
    constexpr std::uint32_t kLimit = 4096;
    HttpResponseHeaderParser parser(kLimit);
    const char* text = reinterpret_cast<const char*>(data);
    std::size_t start = 0;
    for (std::size_t at = 0; at < size; ++at) {
        if (text[at] != '\n' && at + 1 != size)
            continue;
        if (parser.addLine(text + start, at + 1 - start) == HttpResponseHeaderParser::TooLarge)
            break;
        start = at + 1;
    }
    std::uint64_t length = 0;
    parser.getContentLength(length);
    parser.isChunked();
    std::uint64_t kept = 0;
    for (const auto& [name, value] : parser.getHeaders())
        kept += name.getLength() + value.getLength();
    if (kept > kLimit)
        std::abort();
    return 0;
}
