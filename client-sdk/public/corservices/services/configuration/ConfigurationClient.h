// The configuration the services sent down for the session, as the host and the services read it: platform
// values, service URLs, the game's own switches and resources, the feature switches, the related populations and
// resource URLs. Every reading checks that the session's configuration is ready (a failed check before it; the
// defaults are read all the same).
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/StringKeyMap.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>
#include <corservices/services/configuration/FeatureSwitch.h>

#include <cstdint>

namespace corservices {

class CriticalSection;
class FacadeInternal;
class JobManager;
class SessionManager;
struct ConfigInfo;
struct ConfigInfoCustom;
struct ConfigInfoSdk;

class CORSERVICES_API ConfigurationClient : public RootObject {
public:
    virtual ~ConfigurationClient();
    ConfigurationClient(const ConfigurationClient&) = delete;
    ConfigurationClient& operator=(const ConfigurationClient&) = delete;

    const ApplicationId& getApplicationId() const;
    // Empty, with a Warning, for a key, name or URL key the configuration does not hold; a missing custom switch
    // is on.
    String getPlatformConfig(const String& key) const;
    String getClubServicesUrl(const String& name) const;
    String getStormUrl(const String& key) const;
    String getResourceUrl(const String& name, unsigned int version) const;
    bool getCustomFeatureSwitch(const String& name) const;
    String getCustomResource(const String& name) const;
    StringKeyMap<String> getRelatedPopulations() const;
    const FeatureSwitch& getFeatureSwitch() const;

    // The library's own.
    CORSERVICES_INTERNAL ConfigurationClient(FacadeInternal& facade, const ApplicationId& applicationId);
    CORSERVICES_INTERNAL bool isReady() const;
    CORSERVICES_INTERNAL FacadeInternal& getFacadeInternal() const { return m_facade; }
    CORSERVICES_INTERNAL String getClubGameCode() const;
    CORSERVICES_INTERNAL ConfigInfoSdk getConfigInfoSdk() const;
    CORSERVICES_INTERNAL ConfigInfoCustom getConfigInfoCustom() const;
    CORSERVICES_INTERNAL const FeatureSwitch& getSwitchCurrent() const;
    // Requests the configuration of the facade's session (one request at a time).
    CORSERVICES_INTERNAL AsyncResult<ConfigInfo> retrieveConfig();
    // Hands a configuration to the session, under the client's lock.
    CORSERVICES_INTERNAL void setConfig(const ConfigInfo& config);
    CORSERVICES_INTERNAL void setFeatureSwitch(const FeatureSwitch& featureSwitch);

private:
    // Reports a reading before the configuration is ready, with the operation's name.
    CORSERVICES_INTERNAL void checkReady(const char* operation) const;
    CORSERVICES_INTERNAL SmartPtr<ConfigInfo> readConfig(const char* operation) const;

    JobManager* m_jobManager;
    FacadeInternal& m_facade;
    SessionManager& m_session;
    ApplicationId m_applicationId;
    CriticalSection* m_lock;
};

}  // namespace corservices
