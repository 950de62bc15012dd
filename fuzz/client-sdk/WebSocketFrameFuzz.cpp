// Bytes from a websocket server through the client's frame parser, fed whole and fed cut at a point the input
// chooses: both give the same events; nothing follows a close or a failure; no message is over the limit; text
// messages are UTF-8; failures carry one of the protocol's close codes; nothing is kept beyond what came in.
#include "corservices/core/types/Utf8Validation.h"
#include "corservices/core/websocket/WebSocketFrameParser.h"

#include "FuzzHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace corservices;

namespace {

constexpr std::uint64_t kLimit = 4096;

Vector<WebSocketFrameParser::Event> parse(const std::uint8_t* data, std::size_t size, std::size_t cut)
{
    WebSocketFrameParser parser(kLimit);
    Vector<WebSocketFrameParser::Event> events;
    parser.feed(data, cut, events);
    parser.feed(data + cut, size - cut, events);
    return events;
}

void check(const Vector<WebSocketFrameParser::Event>& events, std::size_t size)
{
    std::uint64_t kept = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const WebSocketFrameParser::Event& event = events[i];
        kept += event.payload.size();
        const bool ends = event.kind == WebSocketFrameParser::Event::Close || event.kind == WebSocketFrameParser::Event::Failure;
        if (ends && i + 1 != events.size())
            std::abort();
        if (event.payload.size() > kLimit)
            std::abort();
        if (event.kind == WebSocketFrameParser::Event::Message && event.messageKind == WebSocketFrame::Text &&
            !isValidUtf8(event.payload.data(), event.payload.size()))
            std::abort();
        if (event.kind == WebSocketFrameParser::Event::Failure && event.closeCode != 1002 && event.closeCode != 1007 &&
            event.closeCode != 1009)
            std::abort();
    }
    if (kept > size)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzhost::install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t cut = data[0] % size;
    const Vector<WebSocketFrameParser::Event> whole = parse(data + 1, size - 1, 0);
    const Vector<WebSocketFrameParser::Event> split = parse(data + 1, size - 1, cut > 0 ? cut - 1 : 0);
    check(whole, size);
    if (whole.size() != split.size())
        std::abort();
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (whole[i].kind != split[i].kind || whole[i].payload != split[i].payload || whole[i].closeCode != split[i].closeCode)
            std::abort();
    }
    return 0;
}
