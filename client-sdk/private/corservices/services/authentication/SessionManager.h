// The session state of one facade, which every job reaches through its facade view: the current session and the
// shared snapshot of it that views take, the player the facade is bound to, the configuration the session took
// with its feature switches, the time of the last failed session creation, and the jobs that keep the session
// alive (the periodic extension) and connected (the notification connection).
//
// The session, its snapshot, the configuration and the bound player are guarded by a leaf lock of their own; the
// snapshot and the configuration are published whole, so a reader keeps the copy it took while a new one
// replaces it.
#pragma once

#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/configuration/ConfigInfo.h"
#include "corservices/services/club/SessionManagerClub.h"
#include "corservices/services/primaryStore/SessionManagerStore.h"
#include "corservices/services/profile/SessionManagerProfile.h"

#include <corservices/core/configs/Environment.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/services/authentication/SessionInfo.h>
#include <corservices/services/configuration/FeatureSwitch.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class FacadeInternal;

class SessionManager : public RefCountedObject {
public:
    explicit SessionManager(FacadeInternal& facade);
    ~SessionManager() override;
    SessionManager(const SessionManager&) = delete;
    SessionManager& operator=(const SessionManager&) = delete;

    // The current session (a handle sharing its record).
    SessionInfo getSessionInfo() const;
    // The snapshot the facade's views take: replaced whenever the session is set, reset or configured.
    SmartPtr<SessionInfo> getSharedSessionInfo() const;
    // Installs a session that carries credentials, keeping the configured mark of the current one; binds its
    // profile when valid, tells the listeners (SessionInfoUpdated) and, with `restartExtension`, restarts the
    // periodic extension.
    void setSessionInfo(const SessionInfo& sessionInfo, bool restartExtension);
    // A new, not valid session in place of the current one, with its configured mark.
    void resetSessionInfo();
    // resetSessionInfo, and the running extension is cancelled.
    void invalidateSession();
    // A new deadline for the current, valid session; the periodic extension restarts from it.
    void setSessionExpiry(std::uint64_t steadyMilliseconds);
    bool hasValidSessionInfoInternal() const;
    ProfileId getBoundProfileId() const;
    SmartPtr<PlayerCredentials> getPlayerCredentials() const;
    void setPlayerCredentials(const PlayerCredentials& credentials);

    // Restarts the periodic extension of a valid session (when ExtendSession is on), due before its deadline.
    void restartExtendSessionJob();
    void reportSessionExtensionFailure();

    // True once a configuration has been taken.
    bool isReady() const;
    SmartPtr<ConfigInfo> getConfigInfo() const;
    // Takes a configuration: its switches, the remote-log settings, the ready mark.
    void setConfig(const ConfigInfo& config);
    void resetConfig();
    // Checks readiness (a failed check before it, the defaults are given all the same).
    FeatureSwitch& getFeatureSwitch();
    const FeatureSwitch& getFeatureSwitch() const;
    // Without the check: for the jobs' switch tests and the remote logger.
    const FeatureSwitch& getFeatureSwitchInternal() const { return m_featureSwitch; }
    // Without the check, for taking a configuration's switches.
    FeatureSwitch& getFeatureSwitchDirect() { return m_featureSwitch; }
    void setFeatureSwitch(const FeatureSwitch& featureSwitch);
    // The session's environment while it is valid, else the instance's; prod, with an Error line, without one.
    Environment::Enum getEnvironment() const;

    // The last failed or cancelled session creation, for the rest period of the next one.
    void startCreateSessionRestPeriod();
    std::uint64_t getNanosecondsSinceLastFailure() const;

    // Set once the event client has handed out its unsent events at the end of the game.
    bool isEventSystemStopped() const { return m_eventSystemStopped.load(); }
    void setEventSystemStopped() { m_eventSystemStopped.store(true); }

    // Opens the notification connection after a login, with the authentication client's parameters, or after a
    // resume, with the connection client's current ones.
    void initWebSocketOnLogin();
    void initWebSocketOnResume();

    SessionManagerStore& getStore() { return m_store; }
    SessionManagerClub& getSessionManagerClub() { return m_club; }
    SessionManagerProfile& getSessionManagerProfile() { return m_profile; }

private:
    void publishSessionInfo();
    void replaceConfigInfo(const ConfigInfo& config);
    void checkReady() const;
    void launchWebSocketJob(bool onLogin);

    FacadeInternal& m_facade;
    AsyncResultInternal<void*> m_webSocketResult;
    JobManager m_webSocketJobManager;
    std::atomic<std::uint64_t> m_lastFailureTime;
    mutable CriticalSection m_sessionLock;
    SmartPtr<SessionInfo> m_sharedSessionInfo;
    SessionInfo m_sessionInfo;
    ProfileId m_boundProfileId;
    SmartPtr<ConfigInfo> m_configInfo;
    FeatureSwitch m_featureSwitch;
    JobManager m_extendJobManager;
    AsyncResultInternal<void*> m_extendResult;
    std::atomic<bool> m_eventSystemStopped;
    SessionManagerStore m_store;
    SessionManagerClub m_club;
    SessionManagerProfile m_profile;
    SmartPtr<PlayerCredentials> m_playerCredentials;
};

}  // namespace corservices
