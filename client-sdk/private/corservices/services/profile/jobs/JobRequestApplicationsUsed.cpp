// The applications-used request.
#include "corservices/services/profile/jobs/JobRequestApplicationsUsed.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/core/log/SecretMask.h"

#include <corservices/core/http/HttpGet.h>
#include <corservices/services/configuration/FeatureSwitch.h>

namespace corservices {

namespace {

constexpr Errors::ErrorCode kApplicationsUsedInvalidInput = 1794;

// The valid ids joined by ","; each invalid one is left out with a Warning naming `kind`.
template <class Id>
String joinValidIds(const Vector<Id>& ids, const char* kind, JobCorservicesCall<Vector<ApplicationUsedInfo>>& job)
{
    String joined;
    for (const Id& id : ids) {
        if (!id.isValid()) {
            job.log(LogLevel::Warning, LogCategory::ApplicationUsed,
                    String(kind) + " '" + static_cast<const String&>(id) + "' is invalid. It is not used to request application used");
            continue;
        }
        joined += (joined.isEmpty() ? "" : ",") + static_cast<const String&>(id);
    }
    return joined;
}

}  // namespace

JobRequestApplicationsUsed::JobRequestApplicationsUsed(AsyncResultInternal<Vector<ApplicationUsedInfo>>& result,
                                                       const FacadeInterface& facade,
                                                       const SmartPtr<ApplicationsUsedCache>& cache,
                                                       const Vector<ApplicationId>& applicationIds,
                                                       const Vector<ProfileId>& profileIds, bool searchAllApplications)
    : JobCorservicesCall<Vector<ApplicationUsedInfo>>(result, facade, Job::Step(), kInitialWaitMilliseconds),
      m_cache(cache),
      m_applicationIds(applicationIds),
      m_profileIds(profileIds),
      m_searchAllApplications(searchAllApplications),
      m_sentUnder(0)
{
}

String JobRequestApplicationsUsed::buildUrl()
{
    String url = getResourceUrl(m_profileIds.empty() ? ResourceId::ProfilesApplications : ResourceId::AllProfilesApplications);
    const char* separator = "?";
    if (!m_profileIds.empty()) {
        const String profiles = joinValidIds(m_profileIds, "ProfileId", *this);
        if (profiles.isEmpty()) {
            log(LogLevel::Error, LogCategory::ApplicationUsed, "No valid profileId given to request applications used");
            return String();
        }
        url += String("?profileIds=") + profiles;
        separator = "&";
    }
    if (!m_searchAllApplications && !m_applicationIds.empty()) {
        const String applications = joinValidIds(m_applicationIds, "ApplicationId", *this);
        if (applications.isEmpty()) {
            log(LogLevel::Error, LogCategory::ApplicationUsed, "No valid applicationId given to request applications used");
            return String();
        }
        url += String(separator) + "applicationIds=" + applications;
    }
    return url;
}

void JobRequestApplicationsUsed::startRequest()
{
    CORSERVICES_CHECK(!m_searchAllApplications || m_applicationIds.empty(),
                      "Search all applications requested with an application list provided?",
                      "!m_searchAllApplications || m_applicationIds.empty()");
    if (!isSwitchEnabled(FeatureSwitchId::ApplicationUsed)) {
        const String message = FeatureSwitch::getSwitchOffErrorMessage(FeatureSwitchId::ApplicationUsed);
        log(LogLevel::Warning, LogCategory::ApplicationUsed, message);
        reportError(ErrorDetails(LibraryErrors::kSwitchedOff, message, CORSERVICES_HERE));
        return;
    }
    m_url = buildUrl();
    if (m_url.isEmpty()) {
        reportError(ErrorDetails(kApplicationsUsedInvalidInput,
                                 "Request Application History failed. Invalid input parameters.", CORSERVICES_HERE));
        return;
    }
    Vector<ApplicationUsedInfo> cached;
    if (m_cache->find(m_url, cached)) {
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), cached);
        return;
    }
    const HttpGet request(m_url, getRestHeaders());
    m_sentUnder = m_cache->getGeneration();
    getAsyncResultRest() = sendRequest(request, LogCategory::ApplicationUsed, "JobRequestApplicationsUsed", 2);
    waitAsyncRest(&JobRequestApplicationsUsed::reportOutcome, "JobRequestApplicationsUsed::reportOutcome", request,
                  newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::ApplicationUsed));
}

void JobRequestApplicationsUsed::reportOutcome()
{
    const String body = getAsyncResultRest().getResult().getBodyAsString();
    const Json answer(body);
    if (!answer.isTypeObject()) {
        const String text = "Request Application History failed. Invalid JSON in response's body: " + quoteMasked(body);
        log(LogLevel::Error, LogCategory::ApplicationUsed, text);
        reportError(ErrorDetails(LibraryErrors::kBadReply, text, CORSERVICES_HERE));
        return;
    }
    log(LogLevel::Debug, LogCategory::ApplicationUsed, quoteMasked(answer.renderContent(Json::Unformatted)));
    Vector<ApplicationUsedInfo> applications;
    for (const Json& element : answer["applications"].getValueArray()) {
        ApplicationUsedInfo application;
        if (!application.parseJson(element)) {
            log(LogLevel::Warning, LogCategory::ApplicationUsed,
                "Unexpected JSON format. Ignoring ApplicationHistory: " + quoteMasked(element.renderContent(Json::Unformatted)));
            continue;
        }
        applications.push_back(application);
    }
    m_cache->store(m_url, applications, m_sentUnder);
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), applications);
}

}  // namespace corservices
