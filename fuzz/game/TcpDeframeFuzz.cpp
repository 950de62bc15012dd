// Fuzzes the cutting of the game's TCP stream into messages: however the bytes are split into reads,
// the same messages come out in the same order with the same bytes left waiting, no message is
// longer than what was fed, and the bytes waiting never exceed the bound.
#include "source/session/TcpFrameReader.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr size_t kMaxPending = 4096;

struct Result {
    std::vector<std::vector<uint8_t>> messages;
    std::string pending;
    bool refused = false;
};

// Feeds `data` in reads of `chunk` bytes; a refusal ends the stream.
Result Cut(const uint8_t* data, size_t size, size_t chunk, bool textsEndWithZeroByte)
{
    TcpFrameReader reader(textsEndWithZeroByte, kMaxPending);
    Result result;
    for (size_t offset = 0; offset < size && !result.refused; offset += chunk) {
        const size_t count = std::min(chunk, size - offset);
        result.refused = !reader.Feed(data + offset, count, &result.messages);
        if (reader.Pending().size() > kMaxPending)
            std::abort();
    }
    result.pending = reader.Pending();
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t chunk = data[0] % 17 + 1;
    const bool texts = (data[0] & 0x80) != 0;
    const Result whole = Cut(data + 1, size - 1, size, texts);
    for (const std::vector<uint8_t>& message : whole.messages) {
        if (message.empty() || message.size() > size)
            std::abort();
    }
    if (whole.refused)
        return 0;
    const Result pieces = Cut(data + 1, size - 1, chunk, texts);
    if (pieces.refused || pieces.messages != whole.messages || pieces.pending != whole.pending)
        std::abort();
    return 0;
}
