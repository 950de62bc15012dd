// The steps of a profile entity's update.
#include "corservices/services/entity/jobs/JobUpdateProfileEntityWithFeedback.h"

#include "corservices/core/http/URLInfo.h"
#include "corservices/services/entity/EntityBody.h"
#include "corservices/services/entity/EntityErrorHandler.h"
#include "corservices/services/entity/EntityErrors.h"

#include <corservices/core/http/HttpPut.h>

namespace corservices {

// Updates a profile entity with one conditional PUT and reports the entity the service sends back.
// The whole request is built during construction, and m_request stays null if the entity cannot be
// turned into one. startRequest is where that null becomes the job's error, since a constructor
// has no outcome to report. Otherwise it sends the request, and reportOutcome parses the reply.
JobUpdateProfileEntityWithFeedback::JobUpdateProfileEntityWithFeedback(AsyncResultInternal<EntityProfile>& result,
                                                                       const FacadeInterface& facade,
                                                                       const EntityProfile& entity,
                                                                       ExtendedStorageProvider::Enum provider,
                                                                       const String& fileExtension)
    : JobCorservicesCall<EntityProfile>(result, facade, Job::Step(), kInitialWaitMilliseconds),
      m_request(buildUpdateRequest(entity, provider, fileExtension))
{
}

JobUpdateProfileEntityWithFeedback::~JobUpdateProfileEntityWithFeedback()
{
    // The request belongs to the job and is kept until the job itself goes.
    deleteObject(m_request, CORSERVICES_HERE);
}

// Runs from the constructor's initializer list while m_request is being set. The base class is
// ready by then, so its address and header calls work, but m_request must not be read here.
HttpRequest* JobUpdateProfileEntityWithFeedback::buildUpdateRequest(const EntityProfile& entity,
                                                                    ExtendedStorageProvider::Enum provider,
                                                                    const String& fileExtension) const
{
    // Trimmed for the test only: a type of blanks alone is refused, while an accepted type is sent
    // as the entity holds it.
    if (entity.getType().trim().isEmpty()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Entity,
                        "Entity type is invalid (It must contain at least one character)");
        return nullptr;
    }
    // Kept in a local because the fields take a pointer to it; it has to live until
    // buildEntityBody has run.
    const std::uint32_t revision = entity.getRevision();
    EntityBodyFields fields;
    fields.profileId = entity.getProfileId();
    fields.spaceId = entity.getSpaceId();
    fields.type = entity.getType();
    fields.name = entity.getName();
    fields.tags = entity.getTags();
    fields.jsonData = entity.getJsonData();
    fields.revision = &revision;
    fields.provider = provider;
    fields.fileExtension = fileExtension;
    String body;
    // A body that cannot be built gives no request, which startRequest later reports as invalid
    // parameters.
    if (!EntityBodyPrivate::buildEntityBody(fields, body))
        return nullptr;
    // The id is escaped so that it stays one segment of the path. The address and the headers are
    // those of the moment the job is created, not of the moment it starts.
    const String url = getResourceUrl(ResourceId::AllProfilesEntities) + "/" +
                       URLInfo::encodePathSegment(static_cast<const String&>(entity.getEntityId()));
    HttpPut* request = newObject<HttpPut>(CORSERVICES_HERE, url, getRestHeaders(), body);
    // The service applies the update only over the revision it carries.
    if (request)
        request->setConditional(true);
    return request;
}

void JobUpdateProfileEntityWithFeedback::startRequest()
{
    // Covers every way the building can end without a request, such as a blank type or a failed
    // body. The caller gets the same error for them; a blank type also leaves its own log line.
    if (m_request == nullptr) {
        const char* text = "Couldn't update an entity with the given parameters";
        log(LogLevel::Error, LogCategory::Entity, text);
        reportError(ErrorDetails(EntityErrors::kInvalidParameters, text, CORSERVICES_HERE));
        return;
    }
    getAsyncResultRest() = sendRequest(*m_request, LogCategory::Entity, "JobUpdateProfileEntity", 2);
    // The wait is given the same request object that was sent, together with a new handler for
    // entity errors.
    waitAsyncRest(&JobUpdateProfileEntityWithFeedback::reportOutcome,
                  "JobUpdateProfileEntityWithFeedback::reportOutcome", *m_request,
                  newObject<EntityErrorHandler>(CORSERVICES_HERE));
}

void JobUpdateProfileEntityWithFeedback::reportOutcome()
{
    const String body = getAsyncResultRest().getResult().getBodyAsString();
    EntityProfile updated;
    // The entity reported is the one read from the reply, not the one the caller passed in, so a
    // reply that cannot be parsed fails the job even though the request itself went through.
    if (!updated.parseJson(Json(body))) {
        const String text = "Update of profile entity failed. Invalid JSON in response's body: " + quoteMasked(body);
        log(LogLevel::Error, LogCategory::Entity, text);
        reportError(ErrorDetails(LibraryErrors::kBadReply, text, CORSERVICES_HERE));
        return;
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), updated);
}

}  // namespace corservices
