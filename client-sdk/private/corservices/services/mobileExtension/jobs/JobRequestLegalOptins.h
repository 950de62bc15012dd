// The legal texts (terms of use and of sale, privacy policy, acceptance text) of a country and language in a text
// format, with the key of their version.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/services/user/LegalOptIns.h>

namespace corservices {

class JobRequestLegalOptins : public JobCorservicesCall<LegalOptIns> {
public:
    JobRequestLegalOptins(AsyncResultInternal<LegalOptIns>& result, const FacadeInterface& facade, const String& country,
                          const String& language, LegalOptIns::Format format);

    // "plain", "html", "plain-mobile", and "markdown" for any other value.
    static const char* getFormatText(LegalOptIns::Format format);

protected:
    void startRequest() override;

private:
    void reportOutcome();

    String m_country;
    String m_language;
    LegalOptIns::Format m_format;
};

}  // namespace corservices
