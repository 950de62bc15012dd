// A reply head from a websocket server or a proxy, byte by byte and in one piece, through the head reader and the
// upgrade check: both feeds agree, the head never grows past its limit, the bytes kept after the head are exactly
// the rest of the input, and only a 101 with our key's accept value is ever accepted.
#include "corservices/core/network/ResponseHeadReader.h"
#include "corservices/core/websocket/WebSocketHandshake.h"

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
    constexpr std::uint32_t kLimit = 2048;
    const char* text = reinterpret_cast<const char*>(data);
    ResponseHeadReader whole(kLimit);
    ResponseHeadReader bytewise(kLimit);
    whole.feed(text, size);
    std::size_t consumed = 0;
    while (consumed < size && bytewise.getState() == ResponseHeadReader::NeedMore)
        bytewise.feed(text + consumed++, 1);
    if (whole.getState() != bytewise.getState() || whole.getStatusCode() != bytewise.getStatusCode())
        std::abort();
    if (whole.getState() != ResponseHeadReader::Complete)
        return 0;
    if (consumed > kLimit)
        std::abort();
    const Vector<unsigned char>& rest = whole.getRemainder();
    if (rest.size() != size - consumed || (!rest.empty() && std::memcmp(rest.data(), data + consumed, rest.size()) != 0))
        std::abort();
    const String key("dGhlIHNhbXBsZSBub25jZQ==");
    const WebSocketHandshake::Verdict verdict = WebSocketHandshake::check(whole.getStatusCode(), whole.getHeaders(), key);
    if (verdict == WebSocketHandshake::Verdict::Accepted &&
        (whole.getStatusCode() != 101 ||
         whole.getHeaders().getValue("Sec-WebSocket-Accept").trim() != WebSocketHandshake::computeAccept(key)))
        std::abort();
    return 0;
}
