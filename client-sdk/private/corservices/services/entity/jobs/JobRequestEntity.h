// One entity of a profile or of a space, by id.
#pragma once

#include "corservices/core/http/URLInfo.h"
#include "corservices/services/entity/jobs/JobEntityRead.h"

#include <type_traits>

namespace corservices {

// Reads a single entity by id and reports it, with one template serving both profile and space
// entities. startRequest puts the id into the path of the matching resource, and reportOutcome
// parses the reply into a Record. An unusable reply ends the job with an error that quotes the
// reply through quoteMasked.
template <class Record>
class JobRequestEntity : public JobEntityRead<Record> {
    // Settled at compile time; it selects the feature switch, the resource and the texts for each
    // kind of record.
    static constexpr bool kProfile = std::is_same_v<Record, EntityProfile>;

public:
    JobRequestEntity(AsyncResultInternal<Record>& result, const FacadeInterface& facade, const EntityId& entityId)
        : JobEntityRead<Record>(result, facade), m_entityId(entityId)
    {
        if constexpr (kProfile) {
            // The base class depends on Record, so its members need this-> to be found by the
            // compiler; the same holds throughout the class.
            CORSERVICES_CHECK(this->isSwitchEnabled(FeatureSwitchId::EntitiesProfile), "Requirement missing",
                              "FacadeInterface::isSwitchEnabled(FeatureSwitchId::EntitiesProfile)");
        } else {
            CORSERVICES_CHECK(this->isSwitchEnabled(FeatureSwitchId::EntitiesSpace), "Requirement missing",
                              "FacadeInterface::isSwitchEnabled(FeatureSwitchId::EntitiesSpace)");
            // Only the space variant checks the id's validity here.
            CORSERVICES_CHECK(m_entityId.isValid(), "Requirement missing", "m_entityId.isValid()");
        }
    }

private:
    void startRequest() override
    {
        const String resourceUrl =
            this->getResourceUrl(kProfile ? ResourceId::AllProfilesEntities : ResourceId::AllSpacesEntities);
        // Without this test an empty address would leave a request to just "/" and the id.
        if (resourceUrl.isEmpty()) {
            this->failEntityArguments("Couldn't retrieve the entities resource url. Cannot request the entity",
                                      "Couldn't send a request with given parameters");
            return;
        }
        // The id escaped, so that it stays one segment of the path whatever it holds.
        this->sendEntityRequest(resourceUrl + "/" + URLInfo::encodePathSegment(static_cast<const String&>(m_entityId)),
                                "JobRequestEntity", &JobRequestEntity::reportOutcome,
                                kProfile ? "JobRequestEntityProfile::reportOutcome"
                                         : "JobRequestEntitySpace::reportOutcome");
    }

    void reportOutcome()
    {
        const String body = this->replyBody();
        const Json answer(body);
        // Only malformed JSON is refused at this point. Whether the value has the shape of an
        // entity is decided by readEntity below, which gets its own error text.
        if (!answer.isValid()) {
            this->failEntityReply("Request entity failed. Invalid JSON in response's body: " + quoteMasked(body));
            return;
        }
        Record entity;
        if (!readEntity(answer, entity)) {
            // The profile text quotes the body as received, the space text quotes the parsed
            // answer rendered again without formatting.
            this->failEntityReply(kProfile ? "Request entity failed. Unexpected JSON in response's body: " +
                                                 quoteMasked(body)
                                           : "Request entity failed. Unexpected JSON in response's body:" +
                                                 quoteMasked(answer.renderContent(Json::Unformatted)));
            return;
        }
        this->reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), entity);
    }

    EntityId m_entityId;
};

using JobRequestEntityProfile = JobRequestEntity<EntityProfile>;
using JobRequestEntitySpace = JobRequestEntity<EntitySpace>;

}  // namespace corservices
