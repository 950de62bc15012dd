// The news request's steps.
#include "corservices/services/news/jobs/JobRequestNews.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/core/http/HttpHelper.h"
#include "corservices/core/localization/CountryCodeHelper.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/profile/jobs/JobRequestOwnUserLocalization.h"

#include <corservices/core/http/HttpGet.h>

namespace corservices {

// The base starts with an empty step because the first one depends on the country; the body sets
// it.
JobRequestNews::JobRequestNews(AsyncResultInternal<Vector<NewsInfo>>& result, const FacadeInterface& facade,
                               const SpaceId& spaceId, std::int32_t kind, CountryName::Enum country)
    : JobCorservicesCall<Vector<NewsInfo>>(result, facade, Job::Step(), kInitialWaitMilliseconds),
      m_localization("JobRequestNews/requestUserLocalization"),
      m_spaceId(spaceId),
      m_kind(kind),
      m_country(country)
{
    CORSERVICES_CHECK(isSwitchEnabled(FeatureSwitchId::News), "Missing requirement",
                      "FacadeInterface::isSwitchEnabled(FeatureSwitchId::News)");
    CORSERVICES_CHECK(m_spaceId.isValid(), "Missing requirement", "m_spaceId.isValid()");
    // With a country given, the account is not asked and m_localization is never started, which
    // sendRequest relies on to keep that country.
    if (m_country != CountryName::NotSpecified)
        setStep(&JobRequestNews::sendRequest, "JobRequestNews::sendRequest");
    else
        setStep(&JobRequestNews::dectectMarket, "JobRequestNews::dectectMarket");
}

void JobRequestNews::dectectMarket()
{
    // The switch being off does not fail the request: it goes on with m_country still
    // NotSpecified.
    if (!isSwitchEnabled(FeatureSwitchId::Users)) {
        log(LogLevel::Warning, LogCategory::News,
            "Cannot retrieve the user information because of feature switch. No market is set.");
        setStep(&JobRequestNews::sendRequest, "JobRequestNews::sendRequest");
        return;
    }
    // sendRequest runs next and itself handles both outcomes of the lookup, so a failed one does
    // not end this job.
    launchAndWait<JobRequestOwnUserLocalization>(&JobRequestNews::sendRequest, "JobRequestNews::sendRequest",
                                                 m_localization);
}

void JobRequestNews::sendRequest()
{
    // Only kind 1 selects the space news resource; any other value asks for profile news.
    const String url = HttpHelper::generateQuery(getResourceUrl(m_kind == 1 ? ResourceId::SpacesNews : ResourceId::News),
                                                 "spaceId", m_spaceId);
    HttpHeader headers = getRestHeaders();
    // Neither branch is taken when the lookup was never started, and m_country then keeps the
    // constructor's value. After a successful lookup, an account country of "FR" is turned into
    // the enum here and back into "FR" for the header.
    if (m_localization.hasSucceeded()) {
        const String country = m_localization.getResult().m_country;
        m_country = CountryCodeHelper::getCountryNameFromISO31661Alpha2(country.getUtf8());
    } else if (m_localization.hasFailed()) {
        log(LogLevel::Warning, LogCategory::Localization,
            "Couldn't retrieve the country from the club account information. No market is set");
        m_country = CountryName::NotSpecified;
    }
    const String market = CountryCodeHelper::getISO31661Alpha2FromCountryName(m_country);
    // Without a market the header is left out altogether instead of being sent empty.
    if (!market.isEmpty())
        headers["Cor-Market"] = market;
    const HttpGet request(url, headers);
    // The base class has to be named: this class's own sendRequest step, which takes no arguments,
    // hides the inherited one.
    getAsyncResultRest() = JobCorservicesCall::sendRequest(request, LogCategory::News, "JobRequestNews", 2);
    waitAsyncRest(&JobRequestNews::reportOutcome, "JobRequestNews::reportOutcome", request,
                  newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::News));
}

void JobRequestNews::reportOutcome()
{
    const String body = getAsyncResultRest().getResult().getBodyAsString();
    const Json answer(body);
    // A body that is not a JSON object fails the whole request; the return keeps the success
    // report below from following the error.
    if (!answer.isTypeObject()) {
        const String text = "Request news failed. Invalid JSON in response's body: " + quoteMasked(body);
        log(LogLevel::Error, LogCategory::News, text);
        reportError(ErrorDetails(LibraryErrors::kBadReply, text, CORSERVICES_HERE));
        return;
    }
    Vector<NewsInfo> news;
    for (const Json& element : answer["news"].getValueArray()) {
        // A fresh item for each element matters, because parseJson does not reset every field and
        // links are appended.
        NewsInfo item;
        if (!item.parseJson(element)) {
            log(LogLevel::Warning, LogCategory::News,
                "Unexpected JSON format. Ignoring NewsInfo: " + quoteMasked(element.renderContent(Json::Unformatted)));
            // A bad item costs only itself: of three items with the second lacking "locale", two
            // are reported, in the order of the answer. Even if all are dropped, the request
            // succeeds with an empty list.
            continue;
        }
        news.push_back(item);
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), news);
}

}  // namespace corservices
