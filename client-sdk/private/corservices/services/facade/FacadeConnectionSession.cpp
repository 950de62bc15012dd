// The facade's answers to its notification connection, read from the facade's current session.
#include "corservices/services/facade/FacadeConnectionSession.h"

#include "corservices/core/helpers/LocaleCodeHolder.h"
#include "corservices/core/http/HttpRequestConfig.h"
#include "corservices/core/http/HttpRetryHandler.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/RemoteLoggerHelper.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/ResourceId.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/club/ClubCacheSet.h"
#include "corservices/services/club/ClubProxy.h"
#include "corservices/services/club/SessionManagerClubProxy.h"
#include "corservices/services/configuration/ConfigInfo.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/profile/ProfileClient.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/services/configuration/ConfigurationClient.h>
#include <corservices/services/secondaryStore/SecondaryStoreClient.h>
#include <corservices/services/club/ClubClient.h>

namespace corservices {

FacadeConnectionSession::FacadeConnectionSession(FacadeInternal& facade)
    : m_facade(facade),
      m_websocketClient(m_notificationClient),
      m_connectionClient(*this, m_notificationClient, m_websocketClient)
{
}

bool FacadeConnectionSession::hasValidSession() const
{
    const SmartPtr<SessionInfo> session = m_facade.getManager().getSharedSessionInfo();
    return session.isValid() && session->isValid();
}

String FacadeConnectionSession::getNotificationResourceUrl() const
{
    return FacadeInterface::resourceUrlOf(m_facade.getManager(), ResourceId::WebsocketNotifications,
                                          Environment::Automatic);
}

HttpHeader FacadeConnectionSession::getRestHeaders() const
{
    const SmartPtr<SessionInfo> session = m_facade.getManager().getSharedSessionInfo();
    const InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    const SmartPtr<LocaleCodeHolder> localeCode = instance ? instance->getLocaleCodeHolder() : SmartPtr<LocaleCodeHolder>();
    return FacadeInterface::buildRestHeaders(
        session.getPtr(), localeCode.getPtr(),
        FacadeInterface::buildPopulationsText(m_facade.getProfileClient().getPopulations()));
}

SpaceId FacadeConnectionSession::getGameSpaceId() const
{
    return m_facade.getManager().getSessionInfo().getSpaceId();
}

AsyncResult<HttpResponse> FacadeConnectionSession::sendRequest(const HttpRequest& request, LogCategory::Enum category,
                                                               const String& description)
{
    return FacadeInterface::sendRequestThrough(
        m_facade, request, HttpRetryHandler(FacadeInterface::retryConfigOf(m_facade.getManager()), true),
        HttpRequestConfig(category, description, 0));
}

void FacadeConnectionSession::sendRemoteLog(LogLevel::Enum level, LogCategory::Enum category, const String& text)
{
    RemoteLoggerHelper::sendIfEnabled(m_facade, level, category, text);
}

bool FacadeConnectionSession::applyConfigurationUpdate(const Json& content)
{
    ConfigInfo config;
    if (!ConfigInfo::parseJson(config, content))
        return false;
    m_facade.getConfigurationClient().setConfig(config);
    return true;
}

NotificationSourceInternal<ClubNotification>& FacadeConnectionSession::getClubNotificationSource()
{
    return m_facade.getClubClient().getNotificationSource();
}

void FacadeConnectionSession::clearClubPanelUrlCache(const SpaceId& spaceId)
{
    auto& panels = m_facade.getClubClient().getCache<ClubCacheSet::DynamicPanelUrlCache>();
    if (spaceId.isValid())
        panels.clearEntry(spaceId);
    else
        panels.clearEntries(CacheAction::ClearAll);
}

void FacadeConnectionSession::invalidateClubCache(CacheUnit::Enum unit)
{
    if (unit == CacheUnit::ClubProgressions) {
        SessionManagerClubProxy::invalidateCache(m_facade.getManager().getSessionManagerClub(), unit);
        return;
    }
    ClubProxy::invalidateCache(m_facade.getClubClient(), unit);
}

NotificationSourceInternal<SecondaryStoreNotification>& FacadeConnectionSession::getSecondaryStoreNotificationSource()
{
    return m_facade.getSecondaryStoreClient().getNotificationSource();
}

}  // namespace corservices
