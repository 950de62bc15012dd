// The news of a facade: the news published for the player (profile news) or for a space (space news), cached per
// space and market for the lifetime of their resource.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/localization/CountryName.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/news/NewsInfo.h>

namespace corservices {

class EventInfoBase;
class FacadeInternal;
class Json;
class NewsCaches;

class CORSERVICES_API NewsClient : public RootObject {
public:
    ~NewsClient();
    NewsClient(const NewsClient&) = delete;
    NewsClient& operator=(const NewsClient&) = delete;

    // The default space id stands for the game's own space; country NotSpecified: the player's market, when known.
    AsyncResult<Vector<NewsInfo>> requestProfileNews(const SpaceId& spaceId, CountryName::Enum country);
    AsyncResult<Vector<NewsInfo>> requestSpaceNews(const SpaceId& spaceId, CountryName::Enum country);

    // Telemetry of the news the player saw and acted on, pushed to the facade's event client: true when the event
    // was taken (queued, or left out by the events configuration).
    bool reportNewsAction(const String& newsId, const String& placement, const String& actionName,
                          const String& customData);
    bool reportNewsAction(const String& newsId, const String& placement, const String& actionName,
                          const Json& customData);
    bool reportNewsImpression(const String& newsId, const String& placement, unsigned int duration,
                              const String& customData);
    bool reportNewsImpression(const String& newsId, const String& placement, unsigned int duration,
                              const Json& customData);

    // The library's own.
    CORSERVICES_INTERNAL explicit NewsClient(FacadeInternal& facade);
    // The caches, for the news proxy.
    CORSERVICES_INTERNAL NewsCaches& getCaches() { return *m_caches; }

private:
    CORSERVICES_INTERNAL AsyncResult<Vector<NewsInfo>> requestNews(const SpaceId& spaceId, bool profileNews,
                                                                   CountryName::Enum country);
    CORSERVICES_INTERNAL bool reportNewsEvent(const EventInfoBase& event, const char* failureText);

    FacadeInternal& m_facade;
    NewsCaches* m_caches;
};

}  // namespace corservices
