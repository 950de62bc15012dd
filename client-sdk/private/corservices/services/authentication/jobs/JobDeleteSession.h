// The end of a facade's session. Its construction already does most of the work, on the creating thread: the
// DELETE request is built with the session's headers, the queued telemetry events are flushed, the remote logs are
// told, the facade's session is cleared and then the notification connection is closed. Its steps send the DELETE
// (a failed DELETE fails the job with the session handler's code) and wait for the flush and the close.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/http/HttpDelete.h>

namespace corservices {

class JobDeleteSession : public JobCorservicesCall<void*> {
public:
    JobDeleteSession(AsyncResultInternal<void*>& result, const FacadeInterface& facade);

protected:
    void cancelImpl() override;

private:
    void deleteSession();
    void closeConnection();
    void reportOutcome();

    HttpDelete m_deleteRequest;
    AsyncResult<void*> m_eventsFlush;
    AsyncResult<void*> m_connectionTermination;
};

}  // namespace corservices
