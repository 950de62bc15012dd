// The resume of one facade after a suspension: its notification connection is closed, its session checked (and
// renewed when it is no longer valid), and what the suspension stopped is restarted: the periodic session
// renewal, the periodic event sending, the notification connection; then its store and populations are
// refreshed. A facade without a session has nothing to resume; one whose session check fails is left as it is.
#pragma once

#include "corservices/core/tasks/JobManager.h"
#include "corservices/core/tasks/JobSequence.h"
#include "corservices/services/FacadeInterface.h"

#include <corservices/core/notifications/ListenerHandler.h>
#include <corservices/services/authentication/AuthenticationNotification.h>

#include <cstdint>

namespace corservices {

class JobResumeSingleFacade : public JobSequence<void*>, public FacadeInterface {
public:
    JobResumeSingleFacade(AsyncResultInternal<void*>& result, FacadeInternal& facade,
                          std::uint64_t suspendedNanoseconds, bool restartEventSending);

private:
    void checkSessionCreated();
    void terminateConnection();
    void createUpdateSession();
    void createUpdateSessionResult();
    void applyDynamicUpdates();
    void restartSessionExtension();
    void restartEventSending();
    void restartMessaging();
    void logAndSend(LogLevel::Enum level, LogCategory::Enum category, const String& text);

    std::uint64_t m_suspendedNanoseconds;
    bool m_restartEventSending;
    AsyncResultInternal<void*> m_sessionCheck;
    JobManager m_jobManager;
    ListenerHandler<AuthenticationNotification> m_authenticationListener;
    AsyncResult<void*> m_connectionTermination;
};

}  // namespace corservices
