// The easy handle of one try: options first, then the callbacks libcurl calls while it runs the transfer.
#include "corservices/core/http/HttpRequestCurl.h"

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/http/HttpBinaryEntity.h"
#include "corservices/core/http/HttpEngineCurl.h"
#include "corservices/core/http/HttpErrors.h"
#include "corservices/core/http/HttpMethodSafety.h"
#include "corservices/core/http/HttpStreamEntity.h"
#include "corservices/core/http/HttpStreamingComponent.h"
#include "corservices/core/http/URLInfo.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/http/HttpRequest.h>
#include <corservices/core/memory/Allocation.h>

#include <openssl/ssl.h>

#include <sys/socket.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace corservices {

namespace {

// Carries out one try of a request on a libcurl easy handle. setUp configures a handle taken from
// the engine; while the transfer runs, libcurl calls the static callbacks, which forward to the
// member functions of the object they were given. These share the read and write offsets, the
// pause mark and m_failure, where a callback leaves its reason before it makes libcurl stop. A
// stream with no buffer ready pauses the transfer until resume queues it and resumeIfReady lets it
// go on. finish then turns all of this into one result.
constexpr const char* kUserAgent = "corservices/" CORSERVICES_VERSION_TEXT;

// A URL of the plain scheme, in any case, opens no TLS session (redirects are not followed): its request needs no
// certificate checks. Any other URL gets them.
bool isPlainHttp(const String& url)
{
    constexpr char kPlain[] = "http://";
    const char* text = url.getUtf8();
    // Compares the seven characters before the array's closing zero. A shorter text stops the loop
    // at its own end, since its zero differs from the letter expected there: "http" fails at index
    // 4, where ':' is due.
    for (std::size_t i = 0; i + 1 < sizeof(kPlain); ++i) {
        const char lower = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (lower != kPlain[i])
            return false;
    }
    return true;
}

struct ResultMapping {
    CURLcode curlCode;
    Errors::ErrorCode code;
};

// How libcurl's outcomes map to the HTTP layer's codes; anything else is a transfer failure.
constexpr ResultMapping kResultMappings[] = {
    {CURLE_COULDNT_RESOLVE_HOST, HttpErrors::NAME_RESOLUTION_FAILED},
    {CURLE_COULDNT_RESOLVE_PROXY, HttpErrors::NAME_RESOLUTION_FAILED},
    {CURLE_COULDNT_CONNECT, HttpErrors::CONNECTION_FAILED},
    {CURLE_OPERATION_TIMEDOUT, HttpErrors::TIMED_OUT},
    {CURLE_SSL_CONNECT_ERROR, HttpErrors::TLS_FAILED},
    {CURLE_PEER_FAILED_VERIFICATION, HttpErrors::TLS_FAILED},
    {CURLE_SSL_CERTPROBLEM, HttpErrors::TLS_FAILED},
    {CURLE_SSL_CIPHER, HttpErrors::TLS_FAILED},
    {CURLE_SSL_CACERT_BADFILE, HttpErrors::TLS_FAILED},
    {CURLE_SSL_ISSUER_ERROR, HttpErrors::TLS_FAILED},
    {CURLE_SSL_PINNEDPUBKEYNOTMATCH, HttpErrors::TLS_FAILED},
    {CURLE_SSL_INVALIDCERTSTATUS, HttpErrors::TLS_FAILED},
    {CURLE_FILESIZE_EXCEEDED, HttpErrors::RESPONSE_TOO_LARGE},
};

// A line break inside a field would start a new header line, and a zero byte would cut the line
// short where libcurl reads it as C text. The loop runs by length, so it sees zeros that a C
// string function would stop at.
bool hasLineBreakOrZero(const String& text)
{
    const char* bytes = text.getUtf8();
    for (std::uint64_t i = 0; i < text.getLength(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n' || bytes[i] == '\0')
            return true;
    }
    return false;
}

bool isSuccessStatus(std::uint32_t status)
{
    return status >= 200 && status <= 299;
}

}  // namespace

HttpRequestCurl::HttpRequestCurl(HttpEngineCurl& engine, const SmartPtr<HttpRequestContext>& context,
                                 const HttpEngineConfigHandle& config)
    : m_engine(&engine),
      m_context(context),
      m_config(config),
      m_handle(nullptr),
      m_headerList(nullptr),
      m_headerParser(config.getConfig().m_httpConfig.m_maxResponseHeaderBytes),
      m_streamingResponse(false),
      m_readOffset(0),
      m_writeOffset(0),
      m_failure(Errors::SUCCESS),
      m_abandonCode(Errors::SUCCESS),
      m_paused(false),
      m_resolving(false),
      m_sends(0),
      m_errorText()
{
}

HttpRequestCurl::~HttpRequestCurl()
{
    // A try destroyed while its name is still being resolved must report the end, or the engine
    // would go on counting it.
    endResolution();
    releaseHandle();
}

void HttpRequestCurl::releaseHandle()
{
    // The handle goes back before the list is freed, because libcurl does not copy a header list
    // but keeps pointing at it. Clearing both members makes a second call do nothing.
    if (m_handle)
        m_engine->recycleHandle(m_handle);
    m_handle = nullptr;
    curl_slist_free_all(m_headerList);
    m_headerList = nullptr;
}

Errors::ErrorCode HttpRequestCurl::setUp()
{
    m_handle = m_engine->takeHandle();
    if (!m_handle)
        return HttpErrors::TRANSFER_FAILED;
    const String& url = m_context->getRequest().getUrl();
    // libcurl takes the URL as C text, so a zero byte inside would make it request only the part
    // before it, a different URL from the one the request holds.
    if (std::strlen(url.getUtf8()) != url.getLength()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::HttpEngine, "Refused a request URL with a zero byte");
        return HttpErrors::TRANSFER_FAILED;
    }
    // Each result is folded into one flag, so a single refused option fails the whole set-up at
    // the test below.
    bool ok = true;
    // Leads from a bare easy handle back to this object, through CURLINFO_PRIVATE.
    ok &= setOption(CURLOPT_PRIVATE, this);
    ok &= setOption(CURLOPT_URL, url.getUtf8());
    // The URL is sent as it is held: signatures cover it byte for byte.
    ok &= setOption(CURLOPT_PATH_AS_IS, 1L);
    // Any other scheme that libcurl was built with, such as file or ftp, is refused.
    ok &= setOption(CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which would not be safe in a process with
    // several threads.
    ok &= setOption(CURLOPT_NOSIGNAL, 1L);
    ok &= setOption(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    ok &= setOption(CURLOPT_TCP_KEEPALIVE, 1L);
    // libcurl writes into this member while the transfer runs, so the object has to outlive the
    // handle's use of it.
    ok &= setOption(CURLOPT_ERRORBUFFER, m_errorText);
    // Keeps a proxy's reply to CONNECT away from the header callback, so the parser sees only
    // header blocks of the target server.
    ok &= setOption(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    ok &= setOption(CURLOPT_HEADERFUNCTION, &HttpRequestCurl::headerCallback);
    ok &= setOption(CURLOPT_HEADERDATA, this);
    ok &= setOption(CURLOPT_WRITEFUNCTION, &HttpRequestCurl::writeCallback);
    ok &= setOption(CURLOPT_WRITEDATA, this);
    // Works as a pair with the open-socket callback below: this one marks the start of a name
    // resolution, the other its end.
    ok &= setOption(CURLOPT_RESOLVER_START_FUNCTION, &HttpRequestCurl::resolverStartCallback);
    ok &= setOption(CURLOPT_RESOLVER_START_DATA, this);
    ok &= setOption(CURLOPT_OPENSOCKETFUNCTION, &HttpRequestCurl::openSocketCallback);
    ok &= setOption(CURLOPT_OPENSOCKETDATA, this);
    ok &= setOption(CURLOPT_PREREQFUNCTION, &HttpRequestCurl::prerequestCallback);
    ok &= setOption(CURLOPT_PREREQDATA, this);
    // libcurl sends a request again by itself, on a new connection, when a reused one dies before the reply: one
    // the server may have carried out already never rides a reused connection, so a dying connection fails it and
    // the retry rule decides. It costs such a request a connection (and a TLS handshake) of its own.
    if (!isRepeatSafe(m_context->getRequest()))
        ok &= setOption(CURLOPT_FRESH_CONNECT, 1L);
    if (!ok)
        return HttpErrors::TRANSFER_FAILED;
    // The steps run in turn, and the first that fails ends the set-up with its code.
    for (Errors::ErrorCode (HttpRequestCurl::*step)() :
         {&HttpRequestCurl::setUpBody, &HttpRequestCurl::setUpHeaders, &HttpRequestCurl::setUpProxy}) {
        const Errors::ErrorCode code = (this->*step)();
        if (code != Errors::SUCCESS)
            return code;
    }
    if (!isPlainHttp(url)) {
        const Errors::ErrorCode code = setUpTls();
        if (code != Errors::SUCCESS)
            return code;
    }
    // Done last, so that a try whose set-up failed never becomes the stream's resumer.
    if (HttpStreamContextData* stream = m_context->getStream())
        stream->setResumer(SmartPtr<HttpStreamResumer>(this));
    return Errors::SUCCESS;
}

Errors::ErrorCode HttpRequestCurl::setUpBody()
{
    const HttpRequest& request = m_context->getRequest();
    const curl_off_t length = request.getBody()->getContentLength();
    bool ok = true;
    // The seek callback goes with the read callback because libcurl has to rewind the body when it
    // sends the request again.
    const auto sendBody = [&]() {
        ok &= setOption(CURLOPT_READFUNCTION, &HttpRequestCurl::readCallback);
        ok &= setOption(CURLOPT_READDATA, this);
        ok &= setOption(CURLOPT_SEEKFUNCTION, &HttpRequestCurl::seekCallback);
        ok &= setOption(CURLOPT_SEEKDATA, this);
    };
    switch (request.getMethodId()) {
    case HttpRequest::Get:
        ok &= setOption(CURLOPT_HTTPGET, 1L);
        break;
    case HttpRequest::Head:
        // Besides sending HEAD, this tells libcurl not to wait for a body, whatever length the
        // reply announces.
        ok &= setOption(CURLOPT_NOBODY, 1L);
        break;
    case HttpRequest::Post:
        // No POSTFIELDS pointer is given, so libcurl fetches the body through the read callback;
        // the size set next gives it the Content-Length.
        ok &= setOption(CURLOPT_POST, 1L);
        ok &= setOption(CURLOPT_POSTFIELDSIZE_LARGE, length);
        sendBody();
        break;
    case HttpRequest::Put:
        // Upload mode is what makes libcurl send PUT. With the size known, the body goes out with
        // a Content-Length instead of in chunks.
        ok &= setOption(CURLOPT_UPLOAD, 1L);
        ok &= setOption(CURLOPT_INFILESIZE_LARGE, length);
        sendBody();
        break;
    case HttpRequest::Delete:
        // Replaces only the method word on the request line. When there is a body, the POST option
        // below supplies the sending, and the word stays DELETE.
        ok &= setOption(CURLOPT_CUSTOMREQUEST, "DELETE");
        if (length != 0) {
            ok &= setOption(CURLOPT_POST, 1L);
            ok &= setOption(CURLOPT_POSTFIELDSIZE_LARGE, length);
            sendBody();
        }
        break;
    default:
        return HttpErrors::TRANSFER_FAILED;
    }
    // A streamed reply is not held in memory and gets no limit. For the others libcurl can refuse
    // early by the announced length, while onWrite counts the bytes that really arrive.
    if (!request.getResponseEntity().isValid())
        ok &= setOption(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_config.getConfig().m_httpConfig.m_maxResponseBodyBytes));
    return ok ? Errors::SUCCESS : HttpErrors::TRANSFER_FAILED;
}

Errors::ErrorCode HttpRequestCurl::setUpHeaders()
{
    const HttpRequest& request = m_context->getRequest();
    const HttpHeader& headers = request.getHeaders();
    const auto append = [this](const String& line) {
        // On failure curl_slist_append returns null and leaves the old list intact, so
        // m_headerList is replaced only on success and releaseHandle can still free it.
        curl_slist* grown = curl_slist_append(m_headerList, line.getUtf8());
        if (grown)
            m_headerList = grown;
        return grown != nullptr;
    };
    for (const auto& [name, value] : headers) {
        if (hasLineBreakOrZero(name) || hasLineBreakOrZero(value)) {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::HttpEngine,
                            "Refused a request header field with a line break or a zero byte: " << name);
            return HttpErrors::TRANSFER_FAILED;
        }
        // libcurl's form of a field sent without a value.
        if (!append(value.isEmpty() ? name + ";" : name + ": " + value))
            return HttpErrors::TRANSFER_FAILED;
    }
    // No "Expect: 100-continue" round trip before a body; no form content type made up for a POST body (libcurl's
    // default) when the request names none.
    bool ok = (headers.contains("Expect") || append("Expect:")) &&
              (headers.contains("User-Agent") || append(String("User-Agent: ") + kUserAgent));
    // Must name the same cases in which setUpBody turns on CURLOPT_POST, since that option is what
    // brings in libcurl's default form type.
    const bool formStyleBody = request.getMethodId() == HttpRequest::Post ||
                               (request.getMethodId() == HttpRequest::Delete && request.getBody()->getContentLength() != 0);
    if (formStyleBody && !headers.contains("Content-Type"))
        ok = ok && append("Content-Type:");
    // libcurl keeps the pointer to the list, which therefore stays allocated until releaseHandle.
    return ok && curl_easy_setopt(m_handle, CURLOPT_HTTPHEADER, m_headerList) == CURLE_OK ? Errors::SUCCESS
                                                                                        : HttpErrors::TRANSFER_FAILED;
}

Errors::ErrorCode HttpRequestCurl::setUpProxy()
{
    const HttpProxyConfig& proxy = m_config.getProxyConfig();
    bool ok = true;
    if (m_config.isProxyIgnored() || proxy.isEmpty()) {
        // An empty proxy also keeps libcurl from taking one from the environment.
        ok &= setOption(CURLOPT_PROXY, "");
        return ok ? Errors::SUCCESS : HttpErrors::TRANSFER_FAILED;
    }
    ok &= setOption(CURLOPT_PROXY, proxy.m_host.getUtf8());
    ok &= setOption(CURLOPT_PROXYPORT, static_cast<long>(proxy.m_port));
    ok &= setOption(CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
    // Every request goes through a CONNECT tunnel, so the proxy sees no request, only the target's host and port.
    ok &= setOption(CURLOPT_HTTPPROXYTUNNEL, 1L);
    // Without a user name no credentials are set, and a password on its own is ignored.
    if (!proxy.m_user.isEmpty()) {
        ok &= setOption(CURLOPT_PROXYUSERNAME, proxy.m_user.getUtf8());
        ok &= setOption(CURLOPT_PROXYPASSWORD, proxy.m_password.getUtf8());
    }
    return ok ? Errors::SUCCESS : HttpErrors::TRANSFER_FAILED;
}

Errors::ErrorCode HttpRequestCurl::setUpTls()
{
    const HttpEngineConfig& config = m_config.getConfig();
    const String& url = m_context->getRequest().getUrl();
    bool ok = true;
    // Chain and host name are verified for every host.
    ok &= setOption(CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 is the one that demands a certificate issued for the host in the URL.
    ok &= setOption(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!config.m_caFile.isEmpty()) {
        ok &= setOption(CURLOPT_CAINFO, config.m_caFile.getUtf8());
        // Drops the default certificate directory as well, so that only the authorities in the
        // configured file count.
        ok &= setOption(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    m_validator = SmartPtr<OpenSSLCertificateValidator>(
        newObject<OpenSSLCertificateValidator>(CORSERVICES_HERE, url, config.getSslPinningKeys(url)));
    if (!m_validator.isValid())
        return HttpErrors::TRANSFER_FAILED;
    // With no validation enabled the callback is left out, and libcurl's own checks of chain and
    // host name decide alone.
    if (m_validator->isValidationEnabled()) {
        ok &= setOption(CURLOPT_SSL_CTX_FUNCTION, &HttpRequestCurl::sslContextCallback);
        ok &= setOption(CURLOPT_SSL_CTX_DATA, this);
    }
    return ok ? Errors::SUCCESS : HttpErrors::TRANSFER_FAILED;
}

// Only records the code and does not stop libcurl itself. finish ranks it above a callback's
// failure and above libcurl's result.
void HttpRequestCurl::abandon(Errors::ErrorCode code)
{
    m_abandonCode = code;
}

void HttpRequestCurl::resumeIfReady()
{
    // A resume can arrive when the transfer is not paused, or no longer is; it is then ignored.
    if (!m_paused)
        return;
    // Any room at all counts as ready for a download, although onWrite needs space for a whole
    // block; if that is still short, it asks for a buffer and pauses again.
    const bool ready = m_streamingResponse ? m_responseBody->getAvailableSize(m_writeOffset) != 0
                                           : m_context->getRequest().getBody()->getAvailableSize(m_readOffset) != 0;
    if (!ready)
        return;
    // Unpausing may call the callbacks at once, which may pause again.
    m_paused = false;
    curl_easy_pause(m_handle, CURLPAUSE_CONT);
}

HttpTransferResult HttpRequestCurl::finish(CURLcode result)
{
    // A try whose name was never resolved opened no socket, so its resolution is still counted and
    // ends here.
    endResolution();
    HttpTransferResult outcome;
    outcome.m_context = m_context;
    // The order keeps the most exact reason. A body over the limit makes onWrite return 0, which
    // libcurl reports as a write error; m_failure still says RESPONSE_TOO_LARGE where mapResult
    // would give TRANSFER_FAILED.
    outcome.m_code = m_abandonCode != Errors::SUCCESS ? m_abandonCode
                     : m_failure != Errors::SUCCESS   ? m_failure
                                                      : mapResult(result);
    long requestBytes = 0;
    // The request line and header fields pass through none of the callbacks, so their bytes join
    // the traffic here.
    if (curl_easy_getinfo(m_handle, CURLINFO_REQUEST_SIZE, &requestBytes) == CURLE_OK && requestBytes > 0)
        addTraffic(static_cast<std::uint64_t>(requestBytes), 0);
    // Once its request line went out, a request broken off or timed out may have been carried out: a caller
    // that must not send it twice is told so, not that it failed. The request size also counts a proxy's CONNECT,
    // so a request counts as sent only once its transfer began, past the tunnel and the TLS handshake: one whose
    // tunnel was refused or never answered did not leave, and fails as any request that never reached the server.
    curl_off_t untilTransfer = 0;
    const bool sent = requestBytes > 0 &&
                      curl_easy_getinfo(m_handle, CURLINFO_PRETRANSFER_TIME_T, &untilTransfer) == CURLE_OK &&
                      untilTransfer > 0;
    outcome.m_sent = sent;
    // Only these two codes leave open what the server did. A POST that times out after it was sent
    // becomes OUTCOME_UNKNOWN, while a GET in the same place stays TIMED_OUT and a failed
    // connection stays CONNECTION_FAILED.
    const bool brokenOff = outcome.m_code == HttpErrors::TRANSFER_FAILED || outcome.m_code == HttpErrors::TIMED_OUT;
    if (brokenOff && sent && !isRepeatSafe(m_context->getRequest())) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::HttpEngine,
                        "A request unsafe to repeat ended with error " << outcome.m_code
                                                                       << " after it was sent; its outcome is unknown");
        outcome.m_code = HttpErrors::OUTCOME_UNKNOWN;
    }
    const bool streamedUpload = m_context->getRequest().getBody()->getKind() == HttpEntity::Stream;
    // For an upload this is what libcurl took from the stream, not what the server confirmed; a
    // request with no stream reports 0.
    outcome.m_streamOffset = streamedUpload ? m_readOffset : (m_streamingResponse ? m_writeOffset : 0);
    if (outcome.m_code != Errors::SUCCESS) {
        if (m_abandonCode == Errors::SUCCESS)
            logFailure(result, outcome.m_code);
        return outcome;
    }
    // The status does not affect the code here: a complete 404 reply leaves as SUCCESS, with 404
    // in its response.
    long status = 0;
    curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
    // A streamed body is left out because its bytes already went to the stream. A reply that
    // brought no body has an empty pointer here too.
    outcome.m_response = HttpResponse(static_cast<std::uint32_t>(status), m_headerParser.getHeaders(),
                                      m_streamingResponse ? SmartPtr<HttpEntity>() : m_responseBody);
    return outcome;
}

// An easy handle must not be used by two threads at once, so the caller's thread only queues the
// wish and leaves unpausing to resumeIfReady.
void HttpRequestCurl::resume()
{
    m_engine->queueResume(SmartPtr<HttpRequestCurl>(this));
}

// An outcome missing from the table, such as CURLE_RECV_ERROR, becomes TRANSFER_FAILED.
Errors::ErrorCode HttpRequestCurl::mapResult(CURLcode result) const
{
    if (result == CURLE_OK)
        return Errors::SUCCESS;
    for (const ResultMapping& mapping : kResultMappings) {
        if (mapping.curlCode == result)
            return mapping.code;
    }
    return HttpErrors::TRANSFER_FAILED;
}

void HttpRequestCurl::logFailure(CURLcode result, Errors::ErrorCode code) const
{
    const String url = URLInfo::getLoggableUrl(m_context->getRequest().getUrl());
    // A plain http request never gets a validator, hence the first test. The mismatch has its own
    // line because libcurl's result alone does not name it as the cause.
    if (m_validator.isValid() && m_validator->hasPinMismatch()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::HttpEngine,
                        "No certificate of the chain presented for " << url << " has a pinned key");
    }
    CORSERVICES_LOG(LogLevel::Error, LogCategory::HttpEngine,
                    "HTTP request to " << url << " failed with error " << code << " (libcurl " << result << ": "
                                       << curl_easy_strerror(result) << (m_errorText[0] ? " - " : "") << m_errorText
                                       << ")");
}

// Called when a socket opens, when the transfer finishes and on destruction; the flag makes sure
// the engine hears of one end for each start.
void HttpRequestCurl::endResolution()
{
    if (!m_resolving)
        return;
    m_resolving = false;
    m_engine->onResolutionEnded();
}

void HttpRequestCurl::addTraffic(std::uint64_t sent, std::uint64_t received)
{
    // Also moves the time of last activity, so every block counted here shows that the transfer is
    // alive.
    m_context->addTraffic(HttpTrafficStats{sent, received}, ClockSteady::getTimeMilli());
}

std::size_t HttpRequestCurl::onHeader(const char* data, std::size_t length)
{
    addTraffic(0, length);
    // Returning a count other than the one given makes libcurl end the transfer, so once a failure
    // is stored no further data is taken.
    if (m_failure != Errors::SUCCESS)
        return 0;
    switch (m_headerParser.addLine(data, length)) {
    case HttpResponseHeaderParser::TooLarge:
        CORSERVICES_LOG(LogLevel::Error, LogCategory::HttpEngine, "A reply's header block is over its limit");
        m_failure = HttpErrors::RESPONSE_TOO_LARGE;
        return 0;
    case HttpResponseHeaderParser::HeadersComplete:
        return onHeadersComplete() == Errors::SUCCESS ? length : 0;
    default:
        return length;
    }
}

Errors::ErrorCode HttpRequestCurl::onHeadersComplete()
{
    const SmartPtr<HttpEntity>& streamEntity = m_context->getRequest().getResponseEntity();
    // Only a 2xx reply goes to the stream. The body of an error reply is collected in memory like
    // that of an ordinary request, so the stream never receives error text as content.
    if (streamEntity.isValid() && isSuccessStatus(m_headerParser.getStatusCode())) {
        // A refusal, for instance of a reply without a length, lands in m_failure, and onHeader
        // then stops the transfer.
        m_failure = HttpStreamingComponent::startDownload(m_headerParser,
                                                          static_cast<HttpStreamEntity&>(*streamEntity).getStream());
        m_streamingResponse = m_failure == Errors::SUCCESS;
        if (m_streamingResponse)
            m_responseBody = streamEntity;
        return m_failure;
    }
    std::uint64_t length = 0;
    // Stops before any body byte is taken when the announced length is over the limit; a length
    // equal to it passes. A reply that announces none is left to the count in onWrite.
    if (m_headerParser.getContentLength(length) && length > m_config.getConfig().m_httpConfig.m_maxResponseBodyBytes) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::HttpEngine, "A reply's body is over its limit");
        m_failure = HttpErrors::RESPONSE_TOO_LARGE;
    }
    return m_failure;
}

std::size_t HttpRequestCurl::onWrite(const char* data, std::size_t length)
{
    if (m_failure != Errors::SUCCESS)
        return 0;
    if (m_streamingResponse) {
        // A block is taken whole or not at all, because libcurl delivers the entire block again
        // after a pause. If 16000 bytes arrive with room for 4000, nothing is copied and
        // m_writeOffset stays put; taking the 4000 would write them twice.
        if (m_responseBody->getAvailableSize(m_writeOffset) < length) {
            static_cast<HttpStreamEntity&>(*m_responseBody).getStream().requestBuffer();
            m_paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        // One block may span several lent buffers, so each round fills the view it gets and asks
        // for the next at the advanced offset.
        for (std::size_t done = 0; done < length;) {
            const HttpEntityBuffer view = m_responseBody->getWriteBuffer(
                m_writeOffset + static_cast<std::uint32_t>(done), static_cast<std::uint32_t>(length - done));
            // Ends the transfer without setting m_failure, so finish reports libcurl's write error
            // as TRANSFER_FAILED.
            if (view.isEmpty())
                return 0;
            std::memcpy(view.m_data, data + done, view.m_size);
            done += view.m_size;
        }
    } else {
        // Adds in 64 bits so the sum cannot wrap. With a limit of 1000 and 900 bytes held, a block
        // of 200 makes 1100 and is refused before anything is copied.
        if (std::uint64_t(m_writeOffset) + length > m_config.getConfig().m_httpConfig.m_maxResponseBodyBytes) {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::HttpEngine, "A reply's body is over its limit");
            m_failure = HttpErrors::RESPONSE_TOO_LARGE;
            return 0;
        }
        // Made when the first bytes arrive, so a reply without a body never gets an entity.
        if (!m_responseBody.isValid())
            m_responseBody = SmartPtr<HttpEntity>(newObject<HttpBinaryEntity>(CORSERVICES_HERE));
        const HttpEntityBuffer view = m_responseBody.isValid()
                                          ? m_responseBody->getWriteBuffer(m_writeOffset, static_cast<std::uint32_t>(length))
                                          : HttpEntityBuffer();
        // Also catches an entity that could not be allocated, since its view is empty; both cases
        // end as RESPONSE_TOO_LARGE.
        if (view.m_size != length) {
            m_failure = HttpErrors::RESPONSE_TOO_LARGE;
            return 0;
        }
        std::memcpy(view.m_data, data, length);
    }
    m_writeOffset += static_cast<std::uint32_t>(length);
    addTraffic(0, length);
    return length;
}

std::size_t HttpRequestCurl::onRead(char* data, std::size_t length)
{
    if (m_failure != Errors::SUCCESS)
        return CURL_READFUNC_ABORT;
    HttpEntity& body = *m_context->getRequest().getBody();
    // The unsigned difference cannot wrap: reads are cut to what remains, and onSeek refuses
    // offsets past the end.
    const std::uint32_t remaining = body.getContentLength() - m_readOffset;
    // Returning 0 tells libcurl that the body is complete, so it must not be used for "nothing
    // ready yet"; that case pauses below.
    if (remaining == 0)
        return 0;
    const HttpEntityBuffer view =
        body.getReadBuffer(m_readOffset, static_cast<std::uint32_t>(std::min<std::size_t>(length, remaining)));
    if (view.isEmpty()) {
        // A body held in memory will not gain bytes by waiting, so an empty view there ends the
        // transfer. A stream is asked for its next buffer instead.
        if (body.getKind() != HttpEntity::Stream)
            return CURL_READFUNC_ABORT;
        static_cast<HttpStreamEntity&>(body).getStream().requestBuffer();
        m_paused = true;
        return CURL_READFUNC_PAUSE;
    }
    std::memcpy(data, view.m_data, view.m_size);
    m_readOffset += view.m_size;
    addTraffic(view.m_size, 0);
    // May be less than libcurl asked for; it calls again for the rest, and the advanced offset
    // carries on from there.
    return view.m_size;
}

int HttpRequestCurl::onSeek(curl_off_t offset, int origin)
{
    const HttpEntity& body = *m_context->getRequest().getBody();
    // Only offsets from the start are taken, and one equal to the length is valid: nothing is then
    // left to send.
    if (origin != SEEK_SET || offset < 0 || offset > body.getContentLength())
        return CURL_SEEKFUNC_FAIL;
    // A stream's bytes are gone once sent.
    if (body.getKind() == HttpEntity::Stream && offset != m_readOffset)
        return CURL_SEEKFUNC_CANTSEEK;
    // The next onRead starts here: after a rewind to 0, a body held in memory is sent again from
    // its first byte.
    m_readOffset = static_cast<std::uint32_t>(offset);
    return CURL_SEEKFUNC_OK;
}

std::size_t HttpRequestCurl::headerCallback(char* data, std::size_t size, std::size_t count, void* self)
{
    return static_cast<HttpRequestCurl*>(self)->onHeader(data, size * count);
}

std::size_t HttpRequestCurl::writeCallback(char* data, std::size_t size, std::size_t count, void* self)
{
    return static_cast<HttpRequestCurl*>(self)->onWrite(data, size * count);
}

std::size_t HttpRequestCurl::readCallback(char* data, std::size_t size, std::size_t count, void* self)
{
    return static_cast<HttpRequestCurl*>(self)->onRead(data, size * count);
}

int HttpRequestCurl::seekCallback(void* self, curl_off_t offset, int origin)
{
    return static_cast<HttpRequestCurl*>(self)->onSeek(offset, origin);
}

CURLcode HttpRequestCurl::sslContextCallback(CURL*, void* sslContext, void* self)
{
    // The validator exists by now, because setUpTls creates it before it installs this callback.
    OpenSSLCertificateValidator& validator = *static_cast<HttpRequestCurl*>(self)->m_validator;
    // The error code returned on failure is in the mapping table, so the request ends as
    // TLS_FAILED and never connects without the validator in place.
    return validator.installInto(static_cast<SSL_CTX*>(sslContext)) ? CURLE_OK : CURLE_SSL_CERTPROBLEM;
}

int HttpRequestCurl::resolverStartCallback(void*, void*, void* self)
{
    auto* request = static_cast<HttpRequestCurl*>(self);
    // libcurl may start more than one resolution in a try; the flag has the engine count them as
    // one until endResolution.
    if (!request->m_resolving) {
        request->m_resolving = true;
        request->m_engine->onResolutionStarted();
    }
    return 0;
}

// Once per send of the request, just before it goes: from the second on, the one before may have reached the
// service.
int HttpRequestCurl::prerequestCallback(void* self, char*, char*, int, int)
{
    auto* request = static_cast<HttpRequestCurl*>(self);
    if (++request->m_sends > 1)
        request->m_context->noteUnsettledTry();
    return CURL_PREREQFUNC_OK;
}

curl_socket_t HttpRequestCurl::openSocketCallback(void* self, curlsocktype, curl_sockaddr* address)
{
    auto* request = static_cast<HttpRequestCurl*>(self);
    // A socket is opened only once an address is known, so the resolution is over. Further
    // sockets, for other addresses of the host, find the flag already cleared.
    request->endResolution();
    // An abandoned try gets no new connection: the bad socket makes libcurl's connect fail.
    if (request->isAbandoned())
        return CURL_SOCKET_BAD;
    // SOCK_CLOEXEC keeps the connection from being inherited by a program the process starts with
    // exec.
    return socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

}  // namespace corservices
