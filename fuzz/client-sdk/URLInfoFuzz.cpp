// URLs from configuration and service replies through the URL reader and the escaping: the host and request target
// read are parts of the text, escaping always round-trips, and unescaping never grows a text.
#include "corservices/core/http/URLInfo.h"
#include "corservices/core/network/TlsTrustSettings.h"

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
    const String text(reinterpret_cast<const char*>(data), size);
    const URLInfo info(text);
    if (info.getHost().getLength() > size || info.getScheme().getLength() > size)
        std::abort();
    // The request target is a part of the text, with a "/" put in front at most; without a host there is none.
    if (info.getRequestTarget().getLength() > size + 1 || (info.getHost().isEmpty() && !info.getRequestTarget().isEmpty()))
        std::abort();
    isUrlInDomain(text, "corservices.example");
    if (URLInfo::unescapeEncoding(URLInfo::escapeEncoding(text)) != text)
        std::abort();
    if (URLInfo::unescapeEncoding(text).getLength() > text.getLength())
        std::abort();
    return 0;
}
