// The host's facade: its registration with the instance and its forwarding to the implementation.
#include <corservices/Facade.h>

#include "corservices/core/errors/FatalError.h"
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/helpers/FacadesManager.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/memory/MakeOwned.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/core/helpers/InstancesManager.h>

namespace corservices {

namespace {

constexpr const char* kConstructor = "corservices::Facade::Facade";
constexpr const char* kDestructor = "corservices::Facade::~Facade";

// The result of a session operation of a Facade made without a library instance.
AsyncResult<void*> refused(const char* description)
{
    AsyncResultInternal<void*> result(description);
    result.setToComplete(ErrorDetails(1, "Instance manager couldn't be retrieved.", CORSERVICES_HERE));
    return result;
}

}  // namespace

Facade::Facade()
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core, kConstructor << " " << "Creating");
    InstancesManager* instance = InstancesManager::getInstance();
    if (!instance)
        return;
    FacadeInternal* implementation = makeOwned<FacadeInternal>();
    m_facadeInternal = SmartPtr<FacadeInternal>(implementation);
    implementation->setOwnerFacade(this);
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core,
                    kConstructor << " " << "m_facadeInternal Ptr: " << static_cast<const void*>(implementation)
                                 << " Count: " << implementation->getRefCount());
    if (instance->getFacadesManager().registerInstance(m_facadeInternal)) {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core,
                        kConstructor << " " << "Leaving m_facadeInternal Ptr: " << static_cast<const void*>(implementation)
                                     << " Count: " << implementation->getRefCount());
    } else {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Core,
                        "Unable to register facade to the FacadesManager: " << static_cast<const void*>(this));
    }
}

Facade::~Facade()
{
    FacadeInternal* implementation = m_facadeInternal.getPtr();
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core,
                    kDestructor << " " << "Deleting m_facadeInternal Ptr: " << static_cast<const void*>(implementation)
                                << " Count: " << (implementation ? implementation->getRefCount() : 0));
    InstancesManager* instance = InstancesManager::getInstance();
    CORSERVICES_CHECK(instance != nullptr || !implementation,
                      "Facade deletion should happen before CorServices::uninitializeSdk is called", "false");
    if (instance && implementation && implementation->isValid()) {
        implementation->cancelEventClientRequests();
        if (!instance->getFacadesManager().unregisterInstance(m_facadeInternal)) {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::Core,
                            "Failed to unregister this facade from the facadesManager: " << static_cast<const void*>(this));
        }
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core,
                        kDestructor << " " << "Leaving m_facadeInternal Ptr: " << static_cast<const void*>(implementation)
                                    << " Count: " << implementation->getRefCount());
    }
    if (implementation)
        implementation->setOwnerFacade(nullptr);
}

FacadeInternal* Facade::getFacadeInternal() const
{
    return m_facadeInternal.getPtr();
}

FacadeInternal& Facade::implementation() const
{
    FacadeInternal* implementation = m_facadeInternal.getPtr();
    if (!implementation)
        fatalError("a Facade made before configureSdk was used");
    return *implementation;
}

AsyncResult<void*> Facade::createSession(const PlayerCredentialsBase& credentials, const SessionConfig& config)
{
    if (!m_facadeInternal.isValid())
        return refused("FacadeInternal::createSession");
    return m_facadeInternal->createSession(credentials, config);
}

AsyncResult<void*> Facade::deleteSession()
{
    if (!m_facadeInternal.isValid())
        return refused("FacadeInternal::deleteSession");
    return m_facadeInternal->deleteSession();
}

HttpClient& Facade::getHttpClient()
{
    return implementation().getHttpClient();
}

AuthenticationClient& Facade::getAuthenticationClient()
{
    return implementation().getAuthenticationClient();
}

const AuthenticationClient& Facade::getAuthenticationClient() const
{
    return implementation().getAuthenticationClient();
}

ConfigurationClient& Facade::getConfigurationClient()
{
    return implementation().getConfigurationClient();
}

const ConfigurationClient& Facade::getConfigurationClient() const
{
    return implementation().getConfigurationClient();
}

RemoteLogClient& Facade::getRemoteLogClient()
{
    return implementation().getRemoteLogClient();
}

NotificationClient& Facade::getNotificationClient()
{
    return implementation().getNotificationClient();
}

ProfileClient& Facade::getProfileClient()
{
    return implementation().getProfileClient();
}

FriendClient& Facade::getFriendClient()
{
    return implementation().getFriendClient();
}

ApplicationClient& Facade::getApplicationClient()
{
    return implementation().getApplicationClient();
}

SocialFeedClient& Facade::getSocialFeedClient()
{
    return implementation().getSocialFeedClient();
}

NewsClient& Facade::getNewsClient()
{
    return implementation().getNewsClient();
}

MobileExtensionClient& Facade::getMobileExtensionClient()
{
    return implementation().getMobileExtensionClient();
}

LeaderboardClient& Facade::getLeaderboardClient()
{
    return implementation().getLeaderboardClient();
}

ClubClient& Facade::getClubClient()
{
    return implementation().getClubClient();
}

StatsClient& Facade::getStatsClient()
{
    return implementation().getStatsClient();
}

EntityClient& Facade::getEntityClient()
{
    return implementation().getEntityClient();
}

EventClient& Facade::getEventClient()
{
    return implementation().getEventClient();
}

SecondaryStoreClient& Facade::getSecondaryStoreClient()
{
    return implementation().getSecondaryStoreClient();
}

PrimaryStoreClient& Facade::getPrimaryStoreClient()
{
    return implementation().getPrimaryStoreClient();
}

}  // namespace corservices
