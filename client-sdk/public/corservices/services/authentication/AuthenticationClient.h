// The authentication service of one facade: the session operations the facade forwards (creation and deletion),
// the current session, and the notifications of session changes (a new session installed, or the session lost
// because it could not be extended).
#pragma once

#include <corservices/Export.h>
#include <corservices/core/configs/Environment.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/notifications/ListenerHandler.h>
#include <corservices/core/notifications/NotificationSource.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/services/authentication/AuthenticationNotification.h>
#include <corservices/services/authentication/CredentialsExternalToken.h>
#include <corservices/services/authentication/ExternalSessionInfo.h>
#include <corservices/services/authentication/SessionConfig.h>
#include <corservices/services/authentication/SessionInfo.h>

#include <atomic>

namespace corservices {

class CriticalSection;
class FacadeInternal;
class JobManager;
class PlayerCredentialsBase;

class CORSERVICES_API AuthenticationClient : public RootObject {
public:
    virtual ~AuthenticationClient();
    AuthenticationClient(const AuthenticationClient&) = delete;
    AuthenticationClient& operator=(const AuthenticationClient&) = delete;

    ListenerHandler<AuthenticationNotification> createNotificationListener();
    // The current session, sharing its record with the session manager's.
    SessionInfo getSessionInfo() const;
    Environment::Enum getDetectedEnvironment() const;

    // The library's own.
    CORSERVICES_INTERNAL explicit AuthenticationClient(FacadeInternal& facade);
    // The checks of a session creation (in this order: previous events refused 2821, another player 277, already
    // created 0, rest period 280, in progress 278), then the login job.
    CORSERVICES_INTERNAL AsyncResult<void*> createSession(const PlayerCredentialsBase& credentials,
                                                          const SessionConfig& config);
    CORSERVICES_INTERNAL AsyncResult<void*> deleteSession();
    // The session query of a first-party token, without installing the session.
    CORSERVICES_INTERNAL AsyncResult<ExternalSessionInfo> getExternalSessionInfo(const CredentialsExternalToken& token);
    // Configured and valid.
    CORSERVICES_INTERNAL bool hasValidSessionInfo() const;
    CORSERVICES_INTERNAL bool isLoginProcessing() const;
    CORSERVICES_INTERNAL void pushNotification(const AuthenticationNotification& notification);
    CORSERVICES_INTERNAL void reportSessionExtensionFailure();
    CORSERVICES_INTERNAL void restartExtendSessionJob();
    // The notification parameters of the last launched creation.
    CORSERVICES_INTERNAL SessionConfig::NotificationParams getSessionNotificationParams() const;

private:
    CORSERVICES_INTERNAL static float drawRestFactor();

    JobManager* m_loginJobManager;
    JobManager* m_deleteJobManager;
    FacadeInternal& m_facade;
    CriticalSection* m_createSessionLock;
    AsyncResult<void*> m_loginResult;
    // Drawn under the create-session lock, read by the rest-period check before it.
    std::atomic<float> m_restRandomFactor;
    NotificationSource<AuthenticationNotification> m_notificationSource;
    CriticalSection* m_parametersLock;
    SessionConfig::NotificationParams m_sessionNotificationParams;
};

}  // namespace corservices
