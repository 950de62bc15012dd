// Outside text as the profiles service's lookup answer and as the account data of a profile: the readers take
// what they can or refuse the text, and never read outside it, whatever the profiles hold.
#include "corservices/services/profile/ProfilesLookupHelper.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/types/StringStream.h>
#include <corservices/services/profile/ProfileInfoExternal.h>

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
        Vector<Map<String, String>> profiles;
        StringStream message;
        const bool read = ProfilesLookupHelper::readProfiles(String(text.c_str()), profiles, message);
        // A refusal always says why; an answer that was read has no reason to give.
        if (read != message.getContent().isEmpty())
            std::abort();
        ProfileInfoExternal external;
        if (external.parseJson(Json(text.c_str())) && !external.m_dateOfBirth.isValid())
            std::abort();
    }
    fuzzhost::checkJsonNodesReturned();
    return 0;
}
