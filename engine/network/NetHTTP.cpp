// The HTTP client.
#include "engine/network/NetHTTP.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Log.h"
#include "engine/network/HttpReplyHeader.h"
#include "engine/network/NetSocket_Common.h"
#include "engine/network/URLUtils.h"
#include "engine/platform/SystemTime.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Runs one request at a time over an INetSocket, from connecting to a body in memory or in a file.
// Begin connects and queues the request; Update then pumps the socket and, at intervals, lets
// ExamineReply judge what the socket's receive buffer holds. That buffer is the shared state: an
// in-memory reply keeps its header at the front until FinishDownload, while a reply going to a
// file has it erased once parsed. FinishDownload and Fail set the two final states, and a followed
// redirect goes back through Begin.
constexpr char kHexDigits[] = "0123456789ABCDEF";

// The query as the request line carries it: blanks as "+", and control bytes (a line end would
// start a header line of the server's choosing) percent-encoded; everything else as it is.
std::string RequestLineQuery(const std::string& query)
{
    std::string encoded;
    encoded.reserve(query.size());
    for (const char c : query) {
        // Unsigned, because a signed char from 0x80 up would be negative and count as a control
        // byte; this way UTF-8 bytes pass unchanged.
        const auto byte = static_cast<uint8_t>(c);
        if (byte == ' ') {
            encoded.push_back('+');
        } else if (byte < 0x20 || byte == 0x7F) {
            encoded.push_back('%');
            // High half first: a line feed, 0x0A, gives digits 0 and 10 and so becomes "%0A".
            encoded.push_back(kHexDigits[byte >> 4]);
            encoded.push_back(kHexDigits[byte & 0x0F]);
        } else {
            encoded.push_back(c);
        }
    }
    return encoded;
}

}  // namespace

NetHTTP::NetHTTP(TickSource ticks, std::unique_ptr<INetSocket> socket)
    : socket(socket ? std::move(socket) : std::make_unique<NetSocket_Common>()), ticks(std::move(ticks))
{
    Reset(true);
    SetMaxReplyBytes(kDefaultMaxReplyBytes);
}

void NetHTTP::SetMaxReplyBytes(size_t bytes)
{
    // ExamineReply compares against the same sum, so the two must change together: a socket that
    // stopped reading at a lower limit would never show it a buffer large enough to refuse. By
    // default that is 67108864 + 65536 = 67174400 bytes.
    maxReplyBytes = bytes;
    socket->SetReceiveLimit(bytes + kMaxHeaderBytes);
}

NetHTTP::~NetHTTP() = default;

uint32_t NetHTTP::Now() const
{
    if (ticks)
        return ticks();
    return GetBaseApp() ? GetTick(GetTiming()) : GetTickCountMs();
}

// Only stores the values; BuildRequestHeader and Begin read them later. It has to come after
// Reset, which clears the query and the mode.
void NetHTTP::Setup(const std::string& newHost, int32_t newPort, const std::string& newQuery, int32_t mode,
                    bool useTls)
{
    host = newHost;
    port = newPort;
    secure = useTls;
    query = newQuery;
    endOfDataMode = mode;
}

bool NetHTTP::AddPostData(const std::string& name, const char* value, int32_t valueLength)
{
    if (!body.empty())
        body += "&";
    if (name.empty()) {
        // Any text here selects PUT in BuildRequestHeader; the word itself is not sent. It lasts
        // until Reset(true), and the assignment below replaces pairs added before.
        methodOverride = "put";
        body = value ? value : "";
        return true;
    }
    URLEncode(reinterpret_cast<const uint8_t*>(name.data()), name.size(), &body);
    body += "=";
    // Null is tested first, so strlen never sees it: a null value adds just "name=".
    const size_t length = !value ? 0 : valueLength < 0 ? std::strlen(value) : static_cast<size_t>(valueLength);
    URLEncode(reinterpret_cast<const uint8_t*>(value), length, &body);
    return true;
}

bool NetHTTP::SetFileOutput(const std::string& fileName)
{
    outputFileName = fileName;
    if (!outputFile.Open(fileName)) {
        LogMessage("Could not create a download file beside %s", fileName.c_str());
        Fail(kErrorOutputFile);
        return false;
    }
    return true;
}

// The body's presence decides both the method and the two content headers, so all AddPostData
// calls must precede Start. A query "a b" without a body starts the request with "GET /a+b
// HTTP/1.0".
std::string NetHTTP::BuildRequestHeader() const
{
    const char* method = !methodOverride.empty() ? "PUT" : body.empty() ? "GET" : "POST";
    std::string request = std::string(method) + " /" + RequestLineQuery(query) + " HTTP/1.0\r\n";
    request += "Accept: */*\r\n";
    request += "Host: " + host + "\r\n";
    if (!body.empty()) {
        request += "Content-Type: application/x-www-form-urlencoded\r\n";
        request += "Content-Length: " + SizeToString(body.size()) + "\r\n";
    }
    request += "\r\n";
    return request;
}

bool NetHTTP::Start()
{
    // Reset here and not in Begin, since FollowRedirect calls Begin too: a circle of redirects
    // would otherwise never reach kMaxRedirects.
    redirectsFollowed = 0;
    return Begin();
}

bool NetHTTP::Begin()
{
    writtenTotal = 0;
    error = kErrorNone;
    downloadData.clear();
    // An empty header is how ExamineReply knows that it still has to look for one, so text left
    // from an earlier reply would be taken for this one's.
    header.clear();
    expectedLength = 0;
    markerSearchStart = 0;
    const std::string request = BuildRequestHeader();
    // Must precede Connect, which decides there whether to set up TLS.
    socket->SetSecure(secure);
    if (!socket->Connect(host, port)) {
        Fail(kErrorConnection);
        return false;
    }
    state = kStateActive;
    windowStart = GetTickCountMs();
    // receivedBytes runs on across requests; only its growth since this mark counts.
    windowStartBytes = receivedBytes;
    // Queued after Connect, because connecting empties the send queue. An empty body adds nothing.
    socket->Write(request);
    socket->Write(body);
    return true;
}

void NetHTTP::Reset(bool clearBody)
{
    outputFile.Abandon();
    timeout = kDefaultTimeoutMs;
    endOfDataMode = 0;
    state = kStateIdle;
    error = kErrorNone;
    nextCheckTime = 0;
    expectedLength = 0;
    downloadData.clear();
    query.clear();
    writtenTotal = 0;
    // FollowRedirect passes false, so the redirected request repeats the same method and body.
    if (clearBody) {
        methodOverride.clear();
        body.clear();
    }
}

int32_t NetHTTP::GetDownloadedBytes() const
{
    // A committed file is no longer open, so a nonzero total is what still marks a download that
    // went to a file.
    if (outputFile.IsOpen() || writtenTotal != 0)
        return writtenTotal;
    // Leaves out the zero FinishDownload appends: a 5-byte body is held as 6 bytes and reported as
    // 5. Until the download finishes, this is 0 for an in-memory reply.
    return downloadData.empty() ? 0 : static_cast<int32_t>(downloadData.size() - 1);
}

// Kill empties the receive buffer and clears the socket's flags, so callers return at once and
// leave the buffer alone. The header stays readable through GetHeader.
void NetHTTP::Fail(Error code)
{
    outputFile.Abandon();
    error = code;
    state = kStateError;
    socket->Kill();
}

bool NetHTTP::WriteToFile(const uint8_t* bytes, size_t count)
{
    if (outputFile.Write(bytes, count))
        return true;
    LogMessage("Could not write the download to %s", outputFileName.c_str());
    Fail(kErrorOutputFile);
    return false;
}

size_t NetHTTP::FindEndMarker(size_t from) const
{
    const std::vector<uint8_t>& buffer = socket->GetBuffer();
    size_t end = 0;
    if (from > buffer.size() || !FindBytesInBuffer(buffer.data() + from, buffer.size() - from, kEndMarker, kEndMarkerLength, &end))
        return std::string::npos;
    // The search reports the position just past the match. With from = 100 and a marker 20 bytes
    // further on, end is 37 and the result 100 + 37 - 17 = 120.
    return from + end - kEndMarkerLength;
}

bool NetHTTP::EndMarkerArrived()
{
    if (FindEndMarker(markerSearchStart) != std::string::npos)
        return true;
    // A marker may begin in the last bytes searched and end in bytes still to come.
    const size_t size = socket->GetBuffer().size();
    // With 50 bytes searched the next search starts at 34, so the last 16 bytes, one fewer than a
    // marker, are looked at again.
    markerSearchStart = size > kEndMarkerLength ? size - kEndMarkerLength + 1 : 0;
    return false;
}

void NetHTTP::Update()
{
    std::vector<uint8_t>& buffer = socket->GetBuffer();
    const size_t before = buffer.size();
    // Runs in every state. The buffer's growth across this call is what the slow-reply check
    // counts; over TLS that means decrypted bytes.
    socket->Update();
    if (buffer.size() > before)
        receivedBytes += buffer.size() - before;
    if (state != kStateActive)
        return;

    // A TLS connection that failed gets no more bytes: what came before the failure is examined at
    // once, and a reply it leaves unfinished ends the request.
    const INetSocket::Failure failure = socket->GetFailure();
    const uint32_t now = Now();
    if (nextCheckTime < now || failure != INetSocket::Failure::kNone) {
        nextCheckTime = now + kCheckIntervalMs;
        // After a followed redirect the state already belongs to the new connection. Going on
        // would hold the old connection's failure, copied above, against the new request.
        if (!ExamineReply())
            return;
    }
    if (failure != INetSocket::Failure::kNone) {
        Fail(failure == INetSocket::Failure::kHandshake ? kErrorSecureConnection : kErrorConnection);
        return;
    }

    // The idle test catches silence, the other a reply that trickles in. Both use the system tick
    // count, the clock on which the socket's ticks and the window start were taken.
    if (socket->GetIdleTicks() > static_cast<uint32_t>(timeout) || !CheckReceivedAmount(GetTickCountMs()))
        Fail(kErrorTimedOut);
}

bool NetHTTP::ExamineReply()
{
    std::vector<uint8_t>& buffer = socket->GetBuffer();
    if (header.empty()) {
        const size_t headerEnd = FindHttpHeaderEnd(buffer.data(), buffer.size());
        if (headerEnd > 0) {
            header.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(headerEnd));
            const int32_t status = ParseHeader();
            // A followed redirect has reconnected and emptied the buffer, so headerEnd no longer
            // describes its content.
            if (status == 301 || status == 302 || state == kStateError)
                return false;
            if (outputFile.IsOpen()) {
                // From here the buffer holds body bytes alone, so positions in it shift and the
                // marker search starts over.
                buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(headerEnd));
                markerSearchStart = 0;
            } else if (expectedLength > 0) {
                // The whole reply (and the zero after it) in one allocation, not regrown and
                // copied again and again while it arrives.
                buffer.reserve(headerEnd + static_cast<size_t>(expectedLength) + 1);
            }
        } else if (buffer.size() > kMaxHeaderBytes) {
            LogMessage("HTTP reply from %s has no end to its header", host.c_str());
            Fail(kErrorBadReply);
            return false;
        }
    }

    if (expectedLength != 0) {
        if (outputFile.IsOpen()) {
            // Bytes beyond the stated length are dropped: with 1000 expected, 900 written and 150
            // waiting, 100 are written and the other 50 go with the clear.
            const size_t wanted = static_cast<size_t>(expectedLength - writtenTotal);
            const size_t count = std::min(buffer.size(), wanted);
            if (count > 0 && !WriteToFile(buffer.data(), count))
                return false;
            writtenTotal += static_cast<int32_t>(count);
            buffer.clear();
            if (writtenTotal >= expectedLength) {
                FinishDownload();
                return false;
            }
        } else if (buffer.size() >= header.size() + static_cast<size_t>(expectedLength)) {
            // In memory the header still counts: 200 bytes of header and a length of 1000 finish
            // at 1200 bytes.
            FinishDownload();
            return false;
        }
    } else if ((endOfDataMode == 0 && EndMarkerArrived()) ||
               (endOfDataMode == 1 && (FindBytesInBuffer(buffer.data(), buffer.size(), "\n\n", 2) || socket->WasDisconnected()))) {
        FinishDownload();
        return false;
    }

    // Tested last, so a reply completed by the bytes that reach the limit is still accepted.
    if (buffer.size() >= maxReplyBytes + kMaxHeaderBytes) {
        LogMessage("HTTP reply from %s is larger than %zu bytes", host.c_str(), maxReplyBytes);
        Fail(kErrorBadReply);
        return false;
    }
    return true;
}

bool NetHTTP::CheckReceivedAmount(uint32_t now)
{
    // The window starts only once the whole request has gone out.
    if (socket->GetSendQueueSize() > 0) {
        windowStart = now;
        windowStartBytes = receivedBytes;
        return true;
    }
    if (now - windowStart <= static_cast<uint32_t>(timeout))
        return true;
    // 1023 bytes in an overrun window end the request; 1024 open the next window.
    if (receivedBytes - windowStartBytes < kMinBytesPerWindow)
        return false;
    windowStart = now;
    windowStartBytes = receivedBytes;
    return true;
}

int32_t NetHTTP::ParseHeader()
{
    const HttpReplyHeader parsed = ParseHttpReplyHeader(header);
    // A body going to a file is not held in memory, so its bound is what the int32_t counters can
    // hold, not maxReplyBytes.
    const int64_t lengthLimit = outputFile.IsOpen() ? std::numeric_limits<int32_t>::max() : static_cast<int64_t>(maxReplyBytes);
    // Judged before the status, so a 404 with a negative length ends as kErrorBadReply, not
    // kErrorNotFound.
    if (parsed.badLength || parsed.contentLength > lengthLimit) {
        LogMessage("HTTP reply from %s gives a length of %lld", host.c_str(), static_cast<long long>(parsed.contentLength));
        Fail(kErrorBadReply);
        return parsed.status;
    }
    expectedLength = static_cast<int32_t>(parsed.contentLength);
    const int32_t status = parsed.status;
    if (status >= 500 && status <= 599) {
        Fail(kErrorServer);
        return status;
    }
    if (status == 404) {
        Fail(kErrorNotFound);
        return status;
    }
    if ((status == 301 || status == 302) && !parsed.location.empty())
        FollowRedirect(parsed.location);
    // Other statuses, 200 and 403 alike, are no error here: their body is collected as usual.
    return status;
}

void NetHTTP::FollowRedirect(const std::string& target)
{
    if (redirectsFollowed >= kMaxRedirects) {
        LogMessage("Too many HTTP redirects, not following %s", target.c_str());
        Fail(kErrorRedirect);
        return;
    }
    std::string newHost;
    std::string newRequest;
    int32_t newPort = 80;
    bool toSecure = false;
    if (!BreakDownURLIntoPieces(target, &newHost, &newRequest, &newPort, &toSecure)) {
        LogMessage("Not following the HTTP redirect to %s", target.c_str());
        Fail(kErrorRedirect);
        return;
    }
    if (secure && !toSecure) {
        LogMessage("Not following the HTTP redirect from https to plain http: %s", target.c_str());
        Fail(kErrorRedirect);
        return;
    }
    ++redirectsFollowed;
    // Saved first, because Reset drops the open file and sets the mode back to 0.
    const bool toFile = outputFile.IsOpen();
    const std::string fileName = outputFileName;
    const int32_t mode = endOfDataMode;
    Reset(false);
    if (toFile && !SetFileOutput(fileName))
        return;
    Setup(newHost, newPort, newRequest, mode, toSecure);
    // The result can be ignored: Begin records a failed connection through Fail.
    Begin();
}

void NetHTTP::FinishDownload()
{
    // The end can be seen before any header, for instance when the server closes at once in mode
    // 1.
    if (header.empty()) {
        Fail(kErrorConnection);
        return;
    }
    if (outputFile.IsOpen()) {
        const std::vector<uint8_t>& buffer = socket->GetBuffer();
        // Without a length the body waited in the buffer for the end marker.
        const size_t marker = expectedLength == 0 && endOfDataMode == 0 ? FindEndMarker(0) : std::string::npos;
        if (marker != std::string::npos) {
            if (!WriteToFile(buffer.data(), marker))
                return;
            // The body starts at position 0 here, so the marker's position is also the body's
            // length.
            writtenTotal = static_cast<int32_t>(marker);
        }
        if (!outputFile.Commit()) {
            LogMessage("Could not save the download to %s", outputFileName.c_str());
            Fail(kErrorOutputFile);
            return;
        }
        state = kStateFinished;
        return;
    }
    const size_t start = header.size();
    size_t end = start;
    if (expectedLength != 0) {
        end = start + static_cast<size_t>(expectedLength);
    } else if (endOfDataMode == 0) {
        const size_t marker = FindEndMarker(start);
        end = marker == std::string::npos ? start : marker;
    }
    // The receive buffer becomes the body: the header is moved out of its front in place, so a
    // large body is neither copied into fresh memory nor held twice.
    std::vector<uint8_t>& received = socket->GetBuffer();
    // Cut the tail before the front, since `end` counts from the start of the header. With 200
    // bytes of header, a length of 1000 and 1210 received, 1200 remain, then 1000, then 1001 with
    // the zero.
    received.resize(end);
    received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(start));
    received.push_back(0);
    downloadData = std::move(received);
    // A moved-from vector has no guaranteed content, so the socket's buffer is emptied explicitly.
    received.clear();
    state = kStateFinished;
}
