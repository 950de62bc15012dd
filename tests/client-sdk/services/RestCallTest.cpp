// A REST call as every service job makes it, against the services test server over HTTPS, in a configured session:
// the signed POST's headers against an HMAC computed here with OpenSSL, the retries of 5xx replies under the
// session's retry settings, and the service error that ends the call.
#include "tests/client-sdk/services/ServicesTestSupport.h"
#include "tests/support/client-sdk/OpenSslBase64.h"
#include "tests/support/client-sdk/TestHost.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/core/json/JsonNodesPoolManager.h"
#include "corservices/core/json/JsonParser.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/http/HttpGet.h>
#include <corservices/core/http/HttpPost.h>
#include <corservices/core/memory/Allocation.h>

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <regex>
#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::ScriptedResponse;
using cstest::ServicesTestServer;

constexpr const char* kProbePath = "/v1/probe";
// A service's default code for the probe's category.
constexpr Errors::ErrorCode kProbeDefaultCode = 4242;

// One POST of the session's facade, signed or not, mapped by a default handler.
class JobPostProbe : public JobCorservicesCall<void*> {
public:
    JobPostProbe(AsyncResultInternal<void*>& result, FacadeInternal& facade, const String& url, const String& body,
                 bool sign)
        : JobCorservicesCall<void*>(result, facade, Job::Step(&JobPostProbe::send, "JobPostProbe::send"), 0),
          m_url(url),
          m_body(body),
          m_sign(sign)
    {
    }
    JobPostProbe(AsyncResultInternal<void*>& result, const FacadeInterface& view, const String& url, const String& body,
                 bool sign)
        : JobCorservicesCall<void*>(result, view, Job::Step(&JobPostProbe::send, "JobPostProbe::send"), 0),
          m_url(url),
          m_body(body),
          m_sign(sign)
    {
    }

private:
    void send()
    {
        HttpPost request(m_url, getRestHeaders(), m_body);
        if (m_sign) {
            const SessionInfo session = getSessionInfo();
            ASSERT_TRUE(signRequest(request, session.getProfileId(), session.getSessionId(), session.getSessionKey()));
        }
        getAsyncResultRest() = sendRequest(request, LogCategory::Test, "JobPostProbe", 2);
        waitAsyncRest(&JobPostProbe::done, "JobPostProbe::done", request,
                      newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, kProbeDefaultCode, LogCategory::Test));
    }

    void done() { reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE)); }
    void onError(const String& stepName, const ErrorDetails&) override { s_failedStep = stepName.getUtf8(); }

public:
    // The step name the last failed request was reported with.
    static inline std::string s_failedStep;

private:

    String m_url;
    String m_body;
    bool m_sign;
};

// One GET whose JSON body the shared parse step reads: the value "ok" is the job's value; a body without it is the
// job's own error 77.
class JobReadProbe : public JobCorservicesCall<int> {
public:
    JobReadProbe(AsyncResultInternal<int>& result, FacadeInternal& facade, const String& url)
        : JobCorservicesCall<int>(result, facade, Job::Step(), kInitialWaitMilliseconds), m_url(url)
    {
    }

private:
    void startRequest() override
    {
        const HttpGet request(m_url, getRestHeaders());
        getAsyncResultRest() = sendRequest(request, LogCategory::Test, "JobReadProbe", 2);
        waitAsyncRest(request, newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, kProbeDefaultCode, LogCategory::Test));
    }

    bool reportOutcomeJson(const Json& body) override
    {
        const Json ok = body["ok"];
        if (!ok.isTypeNumber()) {
            reportError(ErrorDetails(77, "no ok", CORSERVICES_HERE));
            return false;
        }
        setCallerResult(static_cast<int>(ok.getValueInteger()));
        return true;
    }

    String m_url;
};

// A GET whose service errors go to the handler it is given, which may be none.
class JobGetProbe : public JobCorservicesCall<void*> {
public:
    JobGetProbe(AsyncResultInternal<void*>& result, FacadeInternal& facade, const String& url, bool withHandler)
        : JobCorservicesCall<void*>(result, facade, Job::Step(&JobGetProbe::send, "JobGetProbe::send"), 0),
          m_url(url),
          m_withHandler(withHandler)
    {
    }

private:
    void send()
    {
        const HttpGet request(m_url, getRestHeaders());
        getAsyncResultRest() = sendRequest(request, LogCategory::Test, "JobGetProbe", 0);
        waitAsyncRest(&JobGetProbe::done, "JobGetProbe::done", request,
                      m_withHandler ? newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, kProbeDefaultCode, LogCategory::Test)
                                    : nullptr);
    }

    void done() { reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE)); }

    String m_url;
    bool m_withHandler;
};

std::string hmacSha256Base64(const std::string& key, const std::string& message)
{
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macLength = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), mac, &macLength);
    return cstest::base64Of(mac, macLength);
}

class RestCallTest : public ::testing::Test {
protected:
    explicit RestCallTest(const cstest::ConfigurationFixture& configuration = cstest::ConfigurationFixture())
    {
        m_session.sessionKey = "MDEyMzQ1Njc4OWFiY2RlZg==";
        m_services.serve(m_session, configuration);
    }

    void SetUp() override
    {
        ASSERT_EQ(m_library.result(), ConfigureResult::Success);
        const AsyncResult<void*> created = cstest::createTestSession(m_facade);
        ASSERT_TRUE(created.hasSucceeded()) << created.getError().m_message.getUtf8();
    }

    AsyncResult<void*> post(const std::string& body, bool sign)
    {
        AsyncResultInternal<void*> result("RestCallTest::post");
        result.startTask(SmartPtr<Job>(newObject<JobPostProbe>(CORSERVICES_HERE, result, *m_facade.getFacadeInternal(),
                                                               String(url().c_str()), String(body.c_str()), sign)));
        EXPECT_TRUE(result.wait(cstest::kCallDeadlineMs));
        return result;
    }

    std::string url() const { return m_services.base() + kProbePath; }

    cstest::SessionFixture m_session;
    ServicesTestServer m_services;
    cstest::ConfiguredServices m_library{m_services};
    Facade m_facade;
};

TEST_F(RestCallTest, ASignedPostCarriesTheHmacOfItsFieldsUnderTheSessionAndGameKeys)
{
    m_services.http().route(kProbePath, {ScriptedResponse::withBody(200, "{}")});
    ASSERT_TRUE(post("{ \"score\" : 12,\n \"name\": \"a b\" }", true).hasSucceeded());
    const auto probes = m_services.requestsOf("POST", kProbePath);
    ASSERT_EQ(probes.size(), 1u);
    const cstest::ReceivedRequest& probe = probes[0];

    const std::string timestamp = probe.header("Cor-Signature-timestamp");
    EXPECT_TRUE(std::regex_match(timestamp, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.000Z)"))) << timestamp;
    EXPECT_EQ(probe.header("x-forwarded-url"), url());
    const std::string key = cstest::decodeBase64("MDEyMzQ1Njc4OWFiY2RlZg" + std::string(cstest::kTestSecretKey));
    const std::string signedText = "POST\n" + url() + "\n" + m_session.profileId + "\n" + timestamp + "\n" +
                                   R"({"score":12,"name":"a b"})" + "\n" + m_session.sessionId;
    EXPECT_EQ(probe.header("Cor-Signature"), hmacSha256Base64(key, signedText));
    EXPECT_EQ(probe.body, "{ \"score\" : 12,\n \"name\": \"a b\" }") << "the body goes as the caller wrote it";
}

TEST_F(RestCallTest, AnUnsignedPostCarriesNoSignature)
{
    m_services.http().route(kProbePath, {ScriptedResponse::withBody(200, "{}")});
    ASSERT_TRUE(post("{}", false).hasSucceeded());
    const auto probes = m_services.requestsOf("POST", kProbePath);
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_FALSE(probes[0].hasHeader("Cor-Signature"));
    EXPECT_EQ(probes[0].header("Authorization"), "Cor_v1 t=" + m_session.ticket);
}

// A client starts a job on a view of its facade, or hands it to a job manager that bounds its calls.
TEST_F(RestCallTest, TheLaunchTemplatesStartAJobOnTheViewOrThroughAJobManager)
{
    m_services.http().route(kProbePath, {ScriptedResponse::withBody(200, "{}")});
    const FacadeInterface view(*m_facade.getFacadeInternal());
    const String target(url().c_str());

    AsyncResultInternal<void*> launched("RestCallTest::launched");
    view.launchJob<JobPostProbe>(launched, target, String("{}"), false);
    ASSERT_TRUE(launched.wait(cstest::kCallDeadlineMs));
    EXPECT_TRUE(launched.hasSucceeded()) << launched.getError().m_message.getUtf8();

    JobManager manager(1, "RestCallTest");
    AsyncResultInternal<void*> queued("RestCallTest::queued");
    view.queueJob<JobPostProbe>(manager, queued, target, String("{}"), false);
    ASSERT_TRUE(queued.wait(cstest::kCallDeadlineMs));
    EXPECT_TRUE(queued.hasSucceeded()) << queued.getError().m_message.getUtf8();

    const auto probes = m_services.requestsOf("POST", kProbePath);
    ASSERT_EQ(probes.size(), 2u);
    for (const cstest::ReceivedRequest& probe : probes)
        EXPECT_EQ(probe.header("Authorization"), "Cor_v1 t=" + m_session.ticket) << "both carry the session";
}

// A request the HTTP layer fails (the connection drops without a reply) fails the call with the HTTP layer's own
// error, not a service's, after the job was told which step would have run: for this POST, that it may have gone
// through.
TEST_F(RestCallTest, ARequestTheHttpLayerFailsEndsTheCallWithThatLayersError)
{
    ScriptedResponse dropped;
    dropped.dropWithoutReply = true;
    m_services.http().route(kProbePath, {dropped});
    JobPostProbe::s_failedStep.clear();
    const AsyncResult<void*> result = post("{}", false);
    ASSERT_TRUE(result.hasFailed());
    EXPECT_EQ(result.getError().m_code, Errors::REQUEST_OUTCOME_UNKNOWN);
    EXPECT_EQ(std::string(result.getError().m_message.getUtf8()),
              "Failure on request after it was sent: the service may have carried it out");
    EXPECT_EQ(JobPostProbe::s_failedStep, "JobPostProbe::done");
}

// The short form of the wait hands a success's body to the job's reading, which takes its value or fails itself; a
// body that is not JSON fails the call with code 10 and the body's masked beginning, and one of more values than a
// parse may build with the code of a reply too large.
TEST_F(RestCallTest, TheSharedParseStepHandsAValidBodyToTheJobAndRefusesOneThatIsNotJson)
{
    const std::string kLongBody(kLongestQuotedText + 100, 'x');
    std::string smallValues = "[0";
    while (smallValues.size() < 2 * std::size_t{JsonMaxNodesPerParse})
        smallValues += ",0";
    smallValues += "]";
    const struct {
        const char* body;
        Errors::ErrorCode code;
        std::string message;
        int value;
    } cases[] = {
        {R"({"ok":7})", Errors::SUCCESS, "OK", 7},
        {R"({"other":1})", 77, "no ok", 0},
        {"not json", 10, "Invalid JSON in response's body: not json", 0},
        // Outside text the message quotes is masked and bounded: it reaches the host and the log.
        {R"({"ticket":"t-123", oops)", 10, R"(Invalid JSON in response's body: {"ticket":"***", oops)", 0},
        {kLongBody.c_str(), 10, "Invalid JSON in response's body: " + kLongBody.substr(0, kLongestQuotedText), 0},
        {smallValues.c_str(), Errors::REPLY_TOO_LARGE, "Reply too large: its JSON holds more than 2097152 values", 0},
        {"not json either", 10, "Invalid JSON in response's body: not json either", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        m_services.http().route(kProbePath, {ScriptedResponse::withBody(200, c.body)});
        AsyncResultInternal<int> result("RestCallTest::read");
        result.startTask(SmartPtr<Job>(
            newObject<JobReadProbe>(CORSERVICES_HERE, result, *m_facade.getFacadeInternal(), String(url().c_str()))));
        ASSERT_TRUE(result.wait(cstest::kCallDeadlineMs));
        EXPECT_EQ(result.getError().m_code, c.code);
        EXPECT_EQ(std::string(result.getError().m_message.getUtf8()), c.message);
        if (c.code == Errors::SUCCESS) {
            EXPECT_EQ(result.getResult(), c.value);
        }
    }
    EXPECT_EQ(cstest::countContaining(cstest::takeLogTexts(), "A JSON text was refused: it holds more than 2097152 values"),
              1u);
    EXPECT_LT(JsonNodesPoolManager::getNumberOfPools() * JsonNodesPoolManager::getDefaultPoolSize(),
              JsonMaxNodesPerParse / 10)
        << "the refused parse's pools went back to the host";
}

// The configuration allows two quick retries. A read is sent again after a server error; a POST that was
// answered is not, whatever the answer: the service may have acted on it.
TEST_F(RestCallTest, ServerErrorsOfAReadAreRetriedUnderTheSessionsSettingsAndTheLastOneIsMapped)
{
    struct Case {
        const char* name;
        std::vector<ScriptedResponse> replies;
        std::size_t sends;
        Errors::ErrorCode code;
    };
    const Case cases[] = {
        {"a 503 then success", {ScriptedResponse::withBody(503, "busy"), ScriptedResponse::withBody(200, "{}")}, 2, 0},
        {"a 500 and a 504 then success",
         {ScriptedResponse::withBody(500, "x"), ScriptedResponse::withBody(504, "x"), ScriptedResponse::withBody(200, "{}")},
         3,
         0},
        {"502 every time", {ScriptedResponse::withBody(502, cstest::serviceErrorJson(502, 1, "down"))}, 3, 104},
        {"the 503 of a closed service (5003) is final",
         {ScriptedResponse::withBody(503, cstest::serviceErrorJson(503, 5003, "closed"))},
         1,
         105},
        {"a 501 is not retried", {ScriptedResponse::withBody(501, cstest::serviceErrorJson(501, 1, "no"))}, 1, 103},
        {"a 400 with an unknown code gets the default", {ScriptedResponse::withBody(400, cstest::serviceErrorJson(400, 7, "no"))}, 1, kProbeDefaultCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_services.http().route(kProbePath, c.replies);
        AsyncResultInternal<void*> result("RestCallTest::read");
        result.startTask(SmartPtr<Job>(
            newObject<JobGetProbe>(CORSERVICES_HERE, result, *m_facade.getFacadeInternal(), String(url().c_str()), true)));
        ASSERT_TRUE(result.wait(cstest::kCallDeadlineMs));
        EXPECT_EQ(m_services.http().hits(kProbePath), c.sends);
        if (c.code == 0) {
            EXPECT_TRUE(result.hasSucceeded()) << result.getError().m_message.getUtf8();
        } else {
            ASSERT_TRUE(result.hasFailed());
            EXPECT_EQ(result.getError().m_code, c.code) << result.getError().m_message.getUtf8();
        }
    }
    m_services.http().route(kProbePath, {ScriptedResponse::withBody(502, cstest::serviceErrorJson(502, 1, "down")),
                                         ScriptedResponse::withBody(200, "{}")});
    const AsyncResult<void*> posted = post("{}", false);
    EXPECT_EQ(m_services.http().hits(kProbePath), 1u);
    ASSERT_TRUE(posted.hasFailed());
    EXPECT_EQ(posted.getError().m_code, 104u) << posted.getError().m_message.getUtf8();
}

}  // namespace
}  // namespace corservices

namespace corservices {
namespace {

// A configuration that asks a failing service again and again without pause.
class RestCallUnboundedRetriesTest : public RestCallTest {
protected:
    RestCallUnboundedRetriesTest() : RestCallTest(configuration()) {}

    static cstest::ConfigurationFixture configuration()
    {
        cstest::ConfigurationFixture unbounded;
        unbounded.sdkHttpParam = R"({"maxCount": 2147483647,
            "retryParam": {"initialDelayMsec": 0, "incrementFactorMsec": 0, "randomDelayMsec": 0},
            "timeoutParam": {"initialDelayMsec": 5000, "incrementFactorMsec": 0}})";
        return unbounded;
    }
};

// The session's calls keep the library's own retry settings: two retries, the first after five seconds.
TEST_F(RestCallUnboundedRetriesTest, TheSessionsCallsRetryAsTheDefaultsSay)
{
    const HttpRetryConfig retries = FacadeInterface(*m_facade.getFacadeInternal()).getHttpRetryConfig();
    EXPECT_EQ(retries.m_maxCount, 2u);
    EXPECT_EQ(retries.m_retryParam.m_initialDelayMsec, 5000u);
    EXPECT_EQ(retries.m_timeoutParam.m_initialDelayMsec, 15000u);
}

// A service error that meets no handler fails the call with a clear error instead of crashing the worker.
TEST_F(RestCallTest, AServiceErrorWithoutAHandlerFailsTheCall)
{
    m_services.http().route(kProbePath, {ScriptedResponse::withBody(404, cstest::serviceErrorJson(404, 7, "no"))});
    AsyncResultInternal<void*> result("RestCallTest::unhandled");
    result.startTask(SmartPtr<Job>(
        newObject<JobGetProbe>(CORSERVICES_HERE, result, *m_facade.getFacadeInternal(), String(url().c_str()), false)));
    ASSERT_TRUE(result.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(result.hasFailed());
    EXPECT_EQ(result.getError().m_code, LibraryErrors::kBadReply);
    EXPECT_NE(std::string(result.getError().m_message.getUtf8()).find("404"), std::string::npos)
        << result.getError().m_message.getUtf8();
    cstest::TestHost::instance().takeHostAsserts();
    cstest::TestHost::instance().takeSystemChecks();
}

// The log line of a service error quotes the request and the reply, each cut to a bound: a server's reply of any
// size makes a line of bounded size.
TEST_F(RestCallTest, AServiceErrorsLogLineIsBoundedWhateverTheReply)
{
    const std::string hugeMessage(1 << 20, 'e');
    m_services.http().route(kProbePath, {ScriptedResponse::withBody(400, cstest::serviceErrorJson(400, 7, hugeMessage))});
    cstest::takeLogTexts();
    AsyncResultInternal<void*> result("RestCallTest::bounded");
    result.startTask(SmartPtr<Job>(
        newObject<JobGetProbe>(CORSERVICES_HERE, result, *m_facade.getFacadeInternal(), String(url().c_str()), true)));
    ASSERT_TRUE(result.wait(cstest::kCallDeadlineMs));
    EXPECT_EQ(result.getError().m_code, kProbeDefaultCode);
    bool found = false;
    for (const std::string& line : cstest::takeLogTexts()) {
        if (line.find("received service error") == std::string::npos)
            continue;
        found = true;
        EXPECT_LT(line.size(), 3 * kLongestQuotedText) << "a line of " << line.size() << " bytes";
        EXPECT_NE(line.find("HttpResponse"), std::string::npos);
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace corservices
