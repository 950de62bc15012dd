// Outside text as the profile service's answers (a lookup's profiles, a profile's account data, the populations of
// a space): the readers take what they can or refuse the text, and never read outside it, whatever it holds.
#include "corservices/services/profile/PopulationsAnswer.h"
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
        Vector<PopulationInfo> populations;
        String error;
        const bool answered = PopulationsAnswer::readAnswer(String(text.c_str()), populations, error);
        if (answered != error.isEmpty())
            std::abort();
        for (const PopulationInfo& population : populations) {
            if (population.m_name.isEmpty() || population.m_subject.isEmpty())
                std::abort();
        }
    }
    fuzzhost::checkJsonNodesReturned();
    return 0;
}
