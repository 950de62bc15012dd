// One try of one request on a libcurl easy handle: its options (method, body, header fields, proxy, TLS trust and
// pinning), the callbacks that collect the reply's header block and body or move a streamed body through the
// host's buffers, and the outcome once libcurl is done with it. Lives on the executor thread, except resume(),
// which the host's thread calls when it lends a buffer to a paused stream.
#pragma once

#include "corservices/core/http/HttpEngineConfigHandle.h"
#include "corservices/core/http/HttpRequestContext.h"
#include "corservices/core/http/HttpResponseHeaderParser.h"
#include "corservices/core/http/HttpStreamResumer.h"
#include "corservices/core/http/HttpTransferResult.h"
#include "corservices/core/network/OpenSSLCertificateValidator.h"

#include <corservices/core/errors/Errors.h>
#include <corservices/core/memory/SmartPtr.h>

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>

namespace corservices {

class HttpEngineCurl;
class HttpEntity;

class HttpRequestCurl : public HttpStreamResumer {
public:
    HttpRequestCurl(HttpEngineCurl& engine, const SmartPtr<HttpRequestContext>& context,
                    const HttpEngineConfigHandle& config);
    ~HttpRequestCurl() override;
    HttpRequestCurl(const HttpRequestCurl&) = delete;
    HttpRequestCurl& operator=(const HttpRequestCurl&) = delete;

    // Makes the easy handle; on failure the code the try ends with.
    Errors::ErrorCode setUp();
    CURL* getHandle() const { return m_handle; }
    const SmartPtr<HttpRequestContext>& getContext() const { return m_context; }

    // The try ends with `code` as soon as libcurl lets go of it: a try that is resolving its host name fails at
    // its connection instead of being torn down while the resolver runs.
    void abandon(Errors::ErrorCode code);
    bool isAbandoned() const { return m_abandonCode != Errors::SUCCESS; }
    bool isResolving() const { return m_resolving; }
    // Goes on with a paused stream once the host has lent what it waits for.
    void resumeIfReady();
    // The outcome once libcurl has finished with the handle (`result` is its code); the handle is out of the
    // multi handle by then.
    HttpTransferResult finish(CURLcode result);
    // Gives the easy handle back, on the executor thread, even while the stream still refers to this try.
    void releaseHandle();

    void resume() override;

private:
    template <class T>
    bool setOption(CURLoption option, T value)
    {
        return curl_easy_setopt(m_handle, option, value) == CURLE_OK;
    }
    Errors::ErrorCode setUpBody();
    Errors::ErrorCode setUpHeaders();
    Errors::ErrorCode setUpProxy();
    Errors::ErrorCode setUpTls();
    Errors::ErrorCode mapResult(CURLcode result) const;
    void logFailure(CURLcode result, Errors::ErrorCode code) const;
    void endResolution();
    void addTraffic(std::uint64_t sent, std::uint64_t received);

    std::size_t onHeader(const char* data, std::size_t length);
    Errors::ErrorCode onHeadersComplete();
    std::size_t onWrite(const char* data, std::size_t length);
    std::size_t onRead(char* data, std::size_t length);
    int onSeek(curl_off_t offset, int origin);

    static std::size_t headerCallback(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t writeCallback(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t readCallback(char* data, std::size_t size, std::size_t count, void* self);
    static int seekCallback(void* self, curl_off_t offset, int origin);
    static CURLcode sslContextCallback(CURL* handle, void* sslContext, void* self);
    static int resolverStartCallback(void* resolverState, void* reserved, void* self);
    static curl_socket_t openSocketCallback(void* self, curlsocktype purpose, curl_sockaddr* address);
    static int prerequestCallback(void* self, char* remoteAddress, char* localAddress, int remotePort,
                                  int localPort);

    SmartPtr<HttpEngineCurl> m_engine;
    SmartPtr<HttpRequestContext> m_context;
    HttpEngineConfigHandle m_config;
    CURL* m_handle;
    curl_slist* m_headerList;
    SmartPtr<OpenSSLCertificateValidator> m_validator;
    HttpResponseHeaderParser m_headerParser;
    // The reply body: kept in memory, or the stream of a streamed download once its reply has been accepted.
    SmartPtr<HttpEntity> m_responseBody;
    bool m_streamingResponse;
    std::uint32_t m_readOffset;
    std::uint32_t m_writeOffset;
    // Set by a callback that refused what libcurl handed it.
    Errors::ErrorCode m_failure;
    Errors::ErrorCode m_abandonCode;
    bool m_paused;
    bool m_resolving;
    // The request's sends in this try: libcurl sends it again by itself on a fresh connection when a reused one
    // dies before any reply.
    std::uint32_t m_sends;
    char m_errorText[CURL_ERROR_SIZE];
};

}  // namespace corservices
