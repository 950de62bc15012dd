// The batches of a request of profile entities by id.
#include "corservices/services/entity/jobs/JobRequestEntitiesProfile.h"

#include "corservices/core/http/URLInfo.h"

namespace corservices {

// Fetches profile entities for a list of ids, batch after batch, and reports them together once at
// the end. startRequest and reportOutcome alternate: the first takes the next ids from m_cursor
// onwards, the second adds the parsed entities to m_entities and goes back while ids remain. A
// failure in one batch ends the job with an error, without handing over the entities gathered
// before.
JobRequestEntitiesProfile::JobRequestEntitiesProfile(AsyncResultInternal<Vector<EntityProfile>>& result,
                                                     const FacadeInterface& facade, const Vector<EntityId>& entityIds)
    : JobEntityRead<Vector<EntityProfile>>(result, facade), m_entityIds(entityIds), m_cursor(0)
{
    CORSERVICES_CHECK(isSwitchEnabled(FeatureSwitchId::EntitiesProfile), "Requirement missing",
                      "FacadeInterface::isSwitchEnabled(FeatureSwitchId::EntitiesProfile)");
    CORSERVICES_CHECK(!m_entityIds.empty(), "Requirement missing", "entities.size() > 0");
}

void JobRequestEntitiesProfile::startRequest()
{
    const String resourceUrl = getResourceUrl(ResourceId::AllProfilesEntities);
    // The cursor test also catches an empty id list, where 0 is not below a size of 0.
    if (resourceUrl.isEmpty() || m_cursor >= m_entityIds.size()) {
        failEntityArguments("Couldn't retrieve the entities resource url or no entity id left",
                            "Couldn't send a request with given parameters");
        return;
    }
    // Ids are sent as the host gave them, each escaped so that none can end the list or the query.
    String ids;
    // The cursor moves as the ids are taken, before the reply arrives. With 120 ids the batches
    // hold 50, 50 and 20, and m_cursor stands at 50, 100 and 120 after them.
    for (std::size_t taken = 0; taken < kIdsPerRequest && m_cursor < m_entityIds.size(); ++taken, ++m_cursor)
        ids += (taken == 0 ? "" : ",") + URLInfo::escapeEncoding(static_cast<const String&>(m_entityIds[m_cursor]));
    sendEntityRequest(resourceUrl + "?entityIds=" + ids, "JobRequestEntity", &JobRequestEntitiesProfile::reportOutcome,
                      "JobRequestEntitiesProfile::reportOutcome");
}

void JobRequestEntitiesProfile::reportOutcome()
{
    const String body = replyBody();
    const Json answer(body);
    if (!answer.isTypeObject()) {
        failEntityReply("Request entity failed. Invalid JSON in response's body: " + quoteMasked(body));
        return;
    }
    for (const Json& member : answer.getItems()) {
        // Other members are skipped. A reply object without an entities array adds nothing and
        // does not fail the batch.
        if (member.getKey() != "entities" || !member.isTypeArray())
            continue;
        for (const Json& element : member.getItems()) {
            EntityProfile entity;
            if (entity.parseJson(element))
                m_entities.push_back(entity);
            else
                log(LogLevel::Warning, LogCategory::Entity,
                    "Unexpected JSON format. Ignoring EntityProfile: " + element.renderContent(Json::Unformatted));
        }
    }
    // m_cursor equals the size once the last batch has been sent, so this ends the loop between
    // the two steps.
    if (m_cursor < m_entityIds.size()) {
        setStep(&JobRequestEntitiesProfile::startRequest, "JobRequestEntitiesProfile::startRequest");
        return;
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_entities);
}

}  // namespace corservices
