// The progression items of a space: one GET of the player's actions, every item read as the first kind that
// accepts it; badges and unreadable items are left out with an Info line.
#include "corservices/services/club/jobs/JobRequestProgressionsHelper.h"

#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/club/ProgressionReaders.h"
#include "corservices/services/club/jobs/ClubListQuery.h"

namespace corservices {

JobRequestProgressionsHelper::JobRequestProgressionsHelper(AsyncResultInternal<ClubProgressions>& result,
                                                           const FacadeInterface& facade, const SpaceId& spaceId)
    : JobClubCall<ClubProgressions>(result, facade),
      m_spaceId(spaceId),
      m_imageBaseUrl(getClubServicesUrl("MovieBaseUrl", getSessionInfo().getEnvironmentCode()))
{
}

void JobRequestProgressionsHelper::startRequest()
{
    sendClubGet(ResourceId::ProfilesActions,
                "fields=requiredForActions,requiredForRewards,requiredSpace&" + clubListQuery(*this, m_spaceId) +
                    "&includeHidden=true",
                "JobRequestProgressions", &JobRequestProgressionsHelper::getItemsJson,
                "JobRequestProgressionsHelper::getItemsJson");
}

void JobRequestProgressionsHelper::getItemsJson()
{
    const String body = responseBody();
    const Json answer(body);
    const Json actions = answer.isValid() && answer.isTypeObject() ? answer["actions"] : Json();
    if (!actions.isValid() || !actions.isTypeArray()) {
        reportError(ErrorDetails(LibraryErrors::kBadReply,
                                 "Request action failed. Invalid JSON in response's body: " + quoteMasked(body),
                                 CORSERVICES_HERE));
        return;
    }
    m_items = actions.getItems();
    setToWaiting(kInitialWaitMilliseconds);
    setStep(Job::Step(&JobRequestProgressionsHelper::parseProgressions, "JobRequestProgressionsHelper::parseProgressions"));
}

void JobRequestProgressionsHelper::parseProgressions()
{
    ClubProgressions progressions;
    for (const Json& item : m_items) {
        ActionXp xp;
        if (ActionXpPrivate::extractData(item, m_imageBaseUrl, xp)) {
            progressions.m_actionsXp.push_back(xp);
            continue;
        }
        ActionUnit unit;
        if (ActionUnitPrivate::extractData(item, m_imageBaseUrl, unit)) {
            progressions.m_actionsUnit.push_back(unit);
            continue;
        }
        ConditionInfo condition;
        if (ConditionInfoPrivate::extractData(item, m_imageBaseUrl, condition)) {
            progressions.m_conditions.push_back(condition);
            continue;
        }
        CORSERVICES_LOG(LogLevel::Info, LogCategory::Club,
                        "Unexpected JSON format. Ignoring progression: "
                            << quoteMasked(item.renderContent(Json::Unformatted)));
    }
    reportSuccess(clubListOutcome(m_items.size(), "JobRequestProgressions"), progressions);
}

}  // namespace corservices
