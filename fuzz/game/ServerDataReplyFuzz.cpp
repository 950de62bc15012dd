// Fuzzes the server-data reply and the address checks: the reply's lines read into entries, each
// named server checked, and the text taken as a server-data address. Nothing may crash or read past
// the text, and nothing the check accepts may hold a byte outside a host name.
#include "source/session/ServerDataReply.h"

#include <cstdlib>
#include <string>

namespace {

void ExpectHostBytes(const std::string& host)
{
    for (char c : host) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                             c == '.';
        if (!allowed)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ServerDataReply reply = ParseServerDataReply(text);
    for (const ServerDataEntry* entry : {&reply.plain, &reply.beta, &reply.beta2}) {
        if (IsAcceptableGameServer(entry->server, entry->port))
            ExpectHostBytes(entry->server);
    }
    ServerDataAddress address;
    std::string error;
    if (ParseServerDataAddress(text, &address, &error))
        ExpectHostBytes(address.host);
    return 0;
}
