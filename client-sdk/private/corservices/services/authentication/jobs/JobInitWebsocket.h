// The opening of a session's notification connection, after a login or a resume. A connection that cannot be
// opened never fails the session: a recoverable failure starts the connection's retries, any other is only
// logged (with the line that the club's views are read from the service meanwhile), and the job always succeeds.
// A configuration that switches the notification websocket off opens none.
#pragma once

#include "corservices/core/tasks/JobSequence.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/configuration/ConfigInfoSdk.h"

#include <corservices/services/notification/NotificationParams.h>

namespace corservices {

class JobInitWebsocket : public JobSequence<void*>, public FacadeInterface {
public:
    // After a login: the session's notification parameters.
    JobInitWebsocket(AsyncResultInternal<void*>& result, FacadeInternal& facade, const ConfigInfoSdk& sdk,
                     const NotificationParams& params);
    // After a resume: the parameters the facade's connection was opened with.
    JobInitWebsocket(AsyncResultInternal<void*>& result, FacadeInternal& facade, const ConfigInfoSdk& sdk);

protected:
    void startRequest() override;
    void cancelImpl() override;

private:
    void reportOutcome();

    NotificationParams m_params;
    ConfigInfoSdk m_configInfoSdk;
    AsyncResult<void*> m_connectionResult;
};

}  // namespace corservices
