// The population update's steps.
#include "corservices/services/profile/jobs/JobUpdatePopulation.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"

#include <corservices/core/http/HttpPut.h>
#include <corservices/core/json/JsonWriter.h>

namespace corservices {

namespace {

constexpr Errors::ErrorCode kMissingPopulationParams = 1794;

}  // namespace

JobUpdatePopulation::JobUpdatePopulation(AsyncResultInternal<Vector<PopulationInfo>>& result,
                                         const FacadeInterface& facade, const SpaceId& spaceId,
                                         const SmartPtr<PopulationsCache>& cache, bool clearCache,
                                         const DynamicPopulationCustomParams& params, const Json& data)
    : JobPopulationCall<JobUpdatePopulation>(
          result, facade,
          Job::Step(&JobUpdatePopulation::requestPopulations, "JobUpdatePopulation::requestPopulations"), cache,
          clearCache),
      m_spaceId(spaceId),
      m_params(params),
      m_data(data)
{
}

String JobUpdatePopulation::buildBody(const SpaceId& spaceId, const Json& data)
{
    JsonWriter body(JsonWriterType::Object);
    body["spaceId"] = static_cast<const String&>(spaceId);
    body["data"] = data;
    return body.renderContent(JsonWriter::Unformatted);
}

void JobUpdatePopulation::requestPopulations()
{
    if (!readyToSend())
        return;
    String body;
    if (m_params.hasCustomParams() && m_params.getSpaceId().isValid()) {
        log(LogLevel::Debug, LogCategory::Population, "Update population using provided DynamicPopulationParams");
        m_spaceId = m_params.getSpaceId();
        body = buildBody(m_spaceId, m_params.getJson());
    } else if (m_data.isTypeObject() && m_data.renderContent(Json::Unformatted).getLength() > 2 && m_spaceId.isValid()) {
        log(LogLevel::Debug, LogCategory::Population,
            "Update population using provided Json: " + m_data.renderContent(Json::Unformatted));
        body = buildBody(m_spaceId, m_data);
    } else {
        const char* text = "Missing or invalid population params.";
        log(LogLevel::Error, LogCategory::Population, text);
        releaseSlot();
        reportError(ErrorDetails(kMissingPopulationParams, text, CORSERVICES_HERE));
        return;
    }
    log(LogLevel::Debug, LogCategory::Population, "Population Custom Data JSON: " + body);
    const HttpPut request(concatUrl(getResourceUrl(ResourceId::Populations), "data"), getRestHeaders(), body);
    noteUpdateSent();
    getAsyncResultRest() = sendRequest(request, LogCategory::Population, "JobRequestAbtesting/PUT", 2);
    waitAsyncRest(&JobUpdatePopulation::reportOutcome, "JobUpdatePopulation::reportOutcome", request,
                  newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::Population));
}

void JobUpdatePopulation::reportOutcome()
{
    reportAnswer(&m_spaceId);
}

}  // namespace corservices
