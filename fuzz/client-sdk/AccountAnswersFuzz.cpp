// Outside text as the account service's answers: the legal texts and the complaints of a creation data check. The
// readers take an answer or refuse it and never read outside the text; legal texts they take have their key.
#include "corservices/services/user/ValidationReports.h"

#include <corservices/core/json/Json.h>
#include <corservices/services/user/LegalOptIns.h>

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
        const Json answer(text.c_str());
        LegalOptIns texts;
        if (texts.parseJson(answer) && !answer.isTypeObject())
            std::abort();
        Vector<UserInfoError> errors;
        ValidationReports::read(answer, errors);
        if (!errors.empty() && !answer.isTypeObject())
            std::abort();
    }
    fuzzhost::checkJsonNodesReturned();
    return 0;
}
