// The engine's small HTTP/1.0 client: one GET, POST or PUT request over the non-blocking socket,
// plain or over TLS (https), the reply collected without ever blocking the game thread, 301 and 302
// redirects followed, the body delivered in memory or into a file. The owner drives it:
// Reset(true), Setup, AddPostData as needed, Start, optionally SetFileOutput, then Update every
// frame until the state is kStateFinished or kStateError.
//
// A reply ends at its Content-Length; without one, in mode 0 at the end marker the server appends,
// in mode 1 at an empty line or when the server closes. The reply is examined at most three times a
// second (on the tick source); the time-outs run on the system tick count (GetTickCountMs): 25 s
// without any traffic, or a whole 25 s window in which less than kMinBytesPerWindow arrived, ends
// the request. Replies are bounded (64 MiB in memory unless set otherwise, kMaxHeaderBytes of
// header), at most kMaxRedirects redirects are followed, and a redirect from https to plain http is
// refused (the body and the address would go on readable to anyone on the way).
//
// Over TLS the server's certificate is checked against the trusted authorities
// (TlsClientContext.h) and against the host; a failed check ends the request with
// kErrorSecureConnection and a log line saying why, never a fallback to plain HTTP. A TLS
// connection that breaks off before the reply is complete ends it at once with kErrorConnection.
// Game thread only.
#pragma once

#include "engine/network/INetSocket.h"
#include "engine/network/NetHTTPDownloadFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class NetHTTP {
public:
    // Milliseconds of the clock the reply checks are spaced on.
    using TickSource = std::function<uint32_t()>;

    enum State : int32_t {
        kStateIdle = 0,
        kStateActive = 1,
        kStateFinished = 2,
        kStateError = 4,
    };

    enum Error : int32_t {
        kErrorNone = 0,
        // The connection failed, or the reply ended before a header arrived.
        kErrorConnection = 1,
        kErrorTimedOut = 2,
        // The output file cannot be made, written or saved (flushed, closed and put in place).
        kErrorOutputFile = 3,
        kErrorNotFound = 4,
        // The server answered with a 5xx status.
        kErrorServer = 5,
        // The reply is larger than allowed or gives a length that is not a length.
        kErrorBadReply = 6,
        // Too many redirects, or a redirect to an address this client does not fetch (another
        // scheme, or plain http after https).
        kErrorRedirect = 7,
        // The TLS handshake failed: the server's certificate or name was refused, or the server
        // speaks no TLS this client accepts. (8 is the HTTP component's own code.)
        kErrorSecureConnection = 9,
    };

    static constexpr const char* kEndMarker = "HXENDMARKERBS1001";
    static constexpr size_t kEndMarkerLength = 17;
    static constexpr int32_t kDefaultTimeoutMs = 25000;
    static constexpr uint32_t kCheckIntervalMs = 333;
    static constexpr size_t kDefaultMaxReplyBytes = size_t{64} << 20;
    static constexpr size_t kMaxHeaderBytes = size_t{64} << 10;
    static constexpr int kMaxRedirects = 10;
    static constexpr size_t kMinBytesPerWindow = 1024;

    // Without a tick source the checks run on the application's active timing system, or on the
    // system tick count while there is no application. Without a socket the client makes its own.
    explicit NetHTTP(TickSource ticks = {}, std::unique_ptr<INetSocket> socket = nullptr);
    // An unfinished output file is dropped.
    virtual ~NetHTTP();
    NetHTTP(const NetHTTP&) = delete;
    NetHTTP& operator=(const NetHTTP&) = delete;

    // Where the request goes: the query is the path and query without the leading slash; `secure`
    // sends it over TLS (https).
    void Setup(const std::string& host, int32_t port, const std::string& query, int32_t endOfDataMode,
               bool secure = false);
    // Appends "name=value" in form encoding (joined by "&"); a length of -1 reads the value up to its
    // terminating zero. An empty name makes the request a PUT whose body is the value itself.
    bool AddPostData(const std::string& name, const char* value, int32_t valueLength = -1);
    // Writes the reply's body into the file instead of memory; false (error 3) when it cannot be
    // opened. The body goes to a temporary file beside it, which replaces the file only when the
    // download finishes and is safely on disk; until then, and after any failure, a file already
    // there keeps its old content.
    bool SetFileOutput(const std::string& fileName);
    // Connects and sends the request; false (error 1) when the connection fails.
    bool Start();
    void Update();
    // Back to idle: an unfinished output file is dropped, the reply and query too; the body
    // and method too when asked. Host, port and the last header stay.
    void Reset(bool clearBody);

    int32_t GetState() const { return state; }
    int32_t GetError() const { return error; }
    int32_t GetExpectedBytes() const { return expectedLength; }
    int32_t GetDownloadedBytes() const;
    // The body of a finished in-memory download followed by a zero byte; null while there is none.
    const uint8_t* GetDownloadedData() const { return downloadData.empty() ? nullptr : downloadData.data(); }
    const std::string& GetHeader() const { return header; }
    const std::string& GetHost() const { return host; }
    int32_t GetPort() const { return port; }
    bool IsSecure() const { return secure; }
    // The request text Start sends.
    std::string BuildRequestHeader() const;
    // The largest body kept in memory; a longer reply ends with kErrorBadReply.
    void SetMaxReplyBytes(size_t bytes);

private:
    // Start without counting down the redirects still allowed.
    bool Begin();
    uint32_t Now() const;
    // Looks at what has arrived: the header, the end of the body, the size limits. False when that
    // ended this update's work (finished, failed or redirected).
    bool ExamineReply();
    // Reads the header; the status it gave.
    int32_t ParseHeader();
    void FollowRedirect(const std::string& target);
    void FinishDownload();
    void Fail(Error code);
    // Writes the bytes to the output file; false (and error 3) when it takes fewer.
    [[nodiscard]] bool WriteToFile(const uint8_t* bytes, size_t count);
    // Where the end marker starts in the receive buffer, at or after `from`; npos when absent.
    size_t FindEndMarker(size_t from) const;
    // Whether the end marker has arrived; each call searches only what arrived since the last.
    bool EndMarkerArrived();
    bool CheckReceivedAmount(uint32_t now);

    std::string host;
    std::string query;
    int32_t port = 80;
    bool secure = false;
    int32_t endOfDataMode = 0;
    std::unique_ptr<INetSocket> socket;
    int32_t state = kStateIdle;
    int32_t error = kErrorNone;
    std::vector<uint8_t> downloadData;
    std::string header;
    int32_t expectedLength = 0;
    std::string body;
    uint32_t nextCheckTime = 0;
    int32_t timeout = kDefaultTimeoutMs;
    NetHTTPDownloadFile outputFile;
    int32_t writtenTotal = 0;
    std::string outputFileName;
    std::string methodOverride;

    TickSource ticks;
    int redirectsFollowed = 0;
    // The receive window of the slow-reply time-out: when it began and the bytes received by then.
    uint32_t windowStart = 0;
    uint64_t windowStartBytes = 0;
    uint64_t receivedBytes = 0;
    // Where the next search for the end marker begins in the receive buffer.
    size_t markerSearchStart = 0;
    size_t maxReplyBytes = kDefaultMaxReplyBytes;
};
