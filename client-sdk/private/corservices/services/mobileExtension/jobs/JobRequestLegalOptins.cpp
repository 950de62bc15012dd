// The request of the legal texts.
#include "corservices/services/mobileExtension/jobs/JobRequestLegalOptins.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/core/http/URLInfo.h"

#include <corservices/core/http/HttpGet.h>
#include <corservices/services/configuration/FeatureSwitch.h>

namespace corservices {

namespace {

constexpr const char* kLegalOptinsInvalidText = "JobRequestLegalOptins: JSON returned by server is invalid";

}  // namespace

JobRequestLegalOptins::JobRequestLegalOptins(AsyncResultInternal<LegalOptIns>& result, const FacadeInterface& facade,
                                             const String& country, const String& language, LegalOptIns::Format format)
    : JobCorservicesCall<LegalOptIns>(result, facade, Job::Step(), kInitialWaitMilliseconds),
      m_country(country),
      m_language(language),
      m_format(format)
{
}

const char* JobRequestLegalOptins::getFormatText(LegalOptIns::Format format)
{
    switch (format) {
    case LegalOptIns::Plain: return "plain";
    case LegalOptIns::Html: return "html";
    case LegalOptIns::PlainMobile: return "plain-mobile";
    default: return "markdown";
    }
}

void JobRequestLegalOptins::startRequest()
{
    if (!isSwitchEnabled(FeatureSwitchId::UsersLegalOptins)) {
        const String text = FeatureSwitch::getSwitchOffErrorMessage(FeatureSwitchId::UsersLegalOptins);
        log(LogLevel::Warning, LogCategory::User, text);
        reportError(ErrorDetails(LibraryErrors::kSwitchedOff, text, CORSERVICES_HERE));
        return;
    }
    // The codes come from the caller: escaped, so that none can change the resource or the query.
    const HttpGet request(getResourceUrl(ResourceId::Policies) + "/" + URLInfo::encodePathSegment(m_country) +
                              "?languageCode=" + URLInfo::escapeEncoding(m_language) +
                              "&contentFormat=" + getFormatText(m_format),
                          getRestHeaders());
    getAsyncResultRest() = sendRequest(request, LogCategory::User, "JobRequestLegalOptins", 2);
    waitAsyncRest(&JobRequestLegalOptins::reportOutcome, "JobRequestLegalOptins::reportOutcome", request,
                  newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::User));
}

void JobRequestLegalOptins::reportOutcome()
{
    const Json answer(getAsyncResultRest().getResult().getBodyAsString());
    if (!answer.isTypeObject()) {
        CORSERVICES_LOG(LogLevel::Info, LogCategory::User, kLegalOptinsInvalidText);
        reportError(ErrorDetails(LibraryErrors::kBadReply, "Invalid JSON returned by server", CORSERVICES_HERE));
        return;
    }
    LegalOptIns texts;
    if (!texts.parseJson(answer)) {
        log(LogLevel::Error, LogCategory::User, kLegalOptinsInvalidText);
        reportError(ErrorDetails(LibraryErrors::kBadReply, kLegalOptinsInvalidText, CORSERVICES_HERE));
        return;
    }
    texts.m_country = m_country;
    texts.m_language = m_language;
    texts.m_format = m_format;
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), texts);
}

}  // namespace corservices
