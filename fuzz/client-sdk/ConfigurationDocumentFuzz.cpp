// Outside text as the configuration document the services send: the reader takes it or refuses it, clamps what it
// takes, and never reads outside the text, whatever the blocks hold.
#include "corservices/services/configuration/ConfigInfo.h"

#include <corservices/core/json/Json.h>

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
        ConfigInfo config;
        ConfigInfo::parseJson(config, Json(text.c_str()));
        // A copy of whatever was read is whole.
        const ConfigInfo copy(config);
        if (copy.m_resources.size() != config.m_resources.size())
            std::abort();
    }
    fuzzhost::checkJsonNodesReturned();
    return 0;
}
