// What posting, commenting and liking share: a POST of a compact JSON body to the variant's URL, answered with the
// post as it now stands. A variant whose arguments cannot make a request fails with code 770 and no request.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/services/socialFeed/WallPost.h>

namespace corservices {

class JobSendSocialStream : public JobCorservicesCall<WallPost> {
public:
    // A POST of `body` to `url`; an empty URL fails the job.
    JobSendSocialStream(AsyncResultInternal<WallPost>& result, const FacadeInterface& facade, const String& url,
                        const String& body);

protected:
    // For the variants, which build their URL and body from their arguments.
    JobSendSocialStream(AsyncResultInternal<WallPost>& result, const FacadeInterface& facade);

    virtual String buildUrl() { return m_url; }
    void setBody(const String& body) { m_body = body; }
    // Records the first argument failure: the job fails with code 770 and `text` instead of sending.
    void refuse(const char* text);

private:
    void sendRequest();
    void reportOutcome();
    void reportOutcomeError();

    String m_url;
    String m_body;
    ErrorDetails m_failure;
};

}  // namespace corservices
