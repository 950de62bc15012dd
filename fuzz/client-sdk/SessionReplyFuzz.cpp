// Outside text as the sessions service's reply: the reader takes what it can or refuses the reply, and never reads
// outside the text, whatever the fields hold.
#include "corservices/services/authentication/SessionInfoData.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/memory/Allocation.h>

#include "FuzzHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace corservices;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzhost::installWithJson();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        const SmartPtr<SessionInfoData> session(newObject<SessionInfoData>(CORSERVICES_HERE, nullptr, false));
        const Json reply(text.c_str());
        if (session->parseJson(reply) && session->getFields().ticket.isEmpty() && !reply["ticket"].isTypeString())
            std::abort();
    }
    fuzzhost::checkJsonNodesReturned();
    return 0;
}
