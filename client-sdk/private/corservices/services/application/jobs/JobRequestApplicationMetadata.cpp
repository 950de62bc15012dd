// The request of an application's information.
#include "corservices/services/application/jobs/JobRequestApplicationMetadata.h"

#include "corservices/core/http/HttpHelper.h"
#include "corservices/core/http/URLInfo.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/SystemCountryCode.h"
#include "corservices/services/application/ApplicationErrorHandler.h"

#include <corservices/core/http/HttpGet.h>

namespace corservices {

JobRequestApplicationMetadata::JobRequestApplicationMetadata(AsyncResultInternal<ApplicationInfo>& result,
                                                             FacadeInternal& facade, const ApplicationId& applicationId)
    : JobCorservicesCall<ApplicationInfo>(result, facade, Job::Step(), kInitialWaitMilliseconds), m_appId(applicationId)
{
    CORSERVICES_CHECK(isSwitchEnabled(FeatureSwitchId::ApplicationInformation), "Missing requirement",
                      "FacadeInterface::isSwitchEnabled(FeatureSwitchId::ApplicationInformation)");
    CORSERVICES_CHECK(m_appId.isValid(), "Missing requirement", "m_appId.isValid()");
}

void JobRequestApplicationMetadata::startRequest()
{
    const String url = HttpHelper::generateQuery(
        concatUrl(getResourceUrl(ResourceId::ApplicationsMetadata), URLInfo::encodePathSegment(m_appId)), "country", URLInfo::escapeEncoding(getSystemCountryCode()));
    const HttpGet request(url, getRestHeaders());
    getAsyncResultRest() = sendRequest(request, LogCategory::ApplicationInformation, "JobRequestApplicationMetadata", 2);
    waitAsyncRest(&JobRequestApplicationMetadata::reportOutcome, "JobRequestApplicationMetadata::reportOutcome", request,
                  newObject<ApplicationErrorHandler>(CORSERVICES_HERE));
}

void JobRequestApplicationMetadata::failWith(const String& text)
{
    log(LogLevel::Error, LogCategory::ApplicationInformation, text);
    reportError(ErrorDetails(LibraryErrors::kBadReply, text, CORSERVICES_HERE));
}

void JobRequestApplicationMetadata::reportOutcome()
{
    const String body = getAsyncResultRest().getResult().getBodyAsString();
    const Json answer(body);
    if (!answer.isTypeObject()) {
        failWith("Request application information failed. Invalid JSON in response's body: " + quoteMasked(body));
        return;
    }
    ApplicationInfo application;
    if (!application.parseJson(answer)) {
        failWith("Request application information failed. Unexpected JSON in response's body: " +
                 quoteMasked(answer.renderContent(Json::Unformatted)));
        return;
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), application);
}

}  // namespace corservices
