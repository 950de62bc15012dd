// Reading requests (Content-Length or chunked bodies), routing, and writing scripted replies.
#include "tests/support/client-sdk/LoopbackHttpServer.h"

#include "tests/support/client-sdk/SocketStream.h"

#include <openssl/ssl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace cstest {

namespace {

constexpr std::size_t kMaxHeadBytes = 64 * 1024;

bool equalsNoCase(const std::string& left, const std::string& right)
{
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                  std::tolower(static_cast<unsigned char>(b)); });
}

std::string trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

const char* reasonPhrase(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 300: return "Multiple Choices";
    case 301: return "Moved Permanently";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "Status";
    }
}

// Reads until `pending` holds at least `count` bytes; false when the connection ended first.
bool fill(SocketStream& stream, std::string& pending, std::size_t count)
{
    char buffer[16384];
    while (pending.size() < count) {
        const long got = stream.read(buffer, sizeof(buffer));
        if (got <= 0)
            return false;
        pending.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

// Reads through the line end at or after `from`; the position after it, or npos when the connection ended.
std::size_t readLine(SocketStream& stream, std::string& pending, std::size_t from)
{
    for (;;) {
        const std::size_t end = pending.find("\r\n", from);
        if (end != std::string::npos)
            return end + 2;
        if (pending.size() > kMaxHeadBytes || !fill(stream, pending, pending.size() + 1))
            return std::string::npos;
    }
}

}  // namespace

std::string ReceivedRequest::path() const
{
    return target.substr(0, target.find('?'));
}

bool ReceivedRequest::hasHeader(const std::string& name) const
{
    return std::any_of(headers.begin(), headers.end(), [&](const auto& field) { return equalsNoCase(field.first, name); });
}

std::string ReceivedRequest::header(const std::string& name) const
{
    for (const auto& [field, value] : headers) {
        if (equalsNoCase(field, name))
            return value;
    }
    return "";
}

ScriptedResponse ScriptedResponse::withBody(int status, std::string body)
{
    ScriptedResponse response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

void ReplyHold::release()
{
    std::lock_guard lock(m_mutex);
    m_released = true;
    m_changed.notify_all();
}

void ReplyHold::cut()
{
    std::lock_guard lock(m_mutex);
    m_cut = true;
    m_released = true;
    m_changed.notify_all();
}

bool ReplyHold::isCut() const
{
    std::lock_guard lock(m_mutex);
    return m_cut;
}

bool ReplyHold::waitForHeld(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_held >= count; });
}

bool ReplyHold::holdUntilReleased(const LoopbackListener& listener)
{
    // The hold is looked at a slice at a time so that a stop ends the wait however the test left the hold.
    constexpr std::chrono::milliseconds kSlice{10};
    std::unique_lock lock(m_mutex);
    ++m_held;
    m_changed.notify_all();
    while (!m_changed.wait_for(lock, kSlice, [&] { return m_released; })) {
        if (listener.isStopping())
            return false;
    }
    return true;
}

LoopbackHttpServer::LoopbackHttpServer(LoopbackListener::Start start)
    : m_tls(nullptr), m_connections(0), m_closedDuringReply(0), m_failedHandshakes(0)
{
    m_listener = std::make_unique<LoopbackListener>([this](int fd) { serve(fd); }, start);
}

LoopbackHttpServer::LoopbackHttpServer(const TestCertificate& certificate)
    : m_tls(makeServerTlsContext(certificate)), m_connections(0), m_closedDuringReply(0), m_failedHandshakes(0)
{
    m_listener = std::make_unique<LoopbackListener>([this](int fd) { serve(fd); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    stop();
    SSL_CTX_free(m_tls);
}

void LoopbackHttpServer::open()
{
    m_listener->open();
}

void LoopbackHttpServer::stop()
{
    m_listener->stop();
}

std::string LoopbackHttpServer::url(const std::string& path, const std::string& host) const
{
    return std::string(m_tls ? "https://" : "http://") + host + ":" + std::to_string(port()) + path;
}

void LoopbackHttpServer::route(const std::string& path, std::vector<ScriptedResponse> replies)
{
    std::lock_guard lock(m_mutex);
    Route& route = m_routes[path];
    route.replies.clear();
    for (ScriptedResponse& reply : replies)
        route.replies.push_back(std::make_shared<const ScriptedResponse>(std::move(reply)));
    route.handler = nullptr;
    route.hits = 0;
}

void LoopbackHttpServer::route(const std::string& path, Handler handler)
{
    std::lock_guard lock(m_mutex);
    Route& route = m_routes[path];
    route.replies.clear();
    route.handler = std::move(handler);
    route.hits = 0;
}

std::vector<ReceivedRequest> LoopbackHttpServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<ReceivedRequest> LoopbackHttpServer::requestsOf(const std::string& method, const std::string& path) const
{
    std::vector<ReceivedRequest> found;
    for (const ReceivedRequest& request : requests()) {
        if (request.method == method && request.path() == path)
            found.push_back(request);
    }
    return found;
}

std::size_t LoopbackHttpServer::hits(const std::string& path) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_routes.find(path);
    return found == m_routes.end() ? 0 : found->second.hits;
}

bool LoopbackHttpServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

std::size_t LoopbackHttpServer::closedDuringReply() const
{
    std::lock_guard lock(m_mutex);
    return m_closedDuringReply;
}

bool LoopbackHttpServer::waitForClosedDuringReply(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_closedDuringReply >= count; });
}

std::size_t LoopbackHttpServer::failedHandshakes() const
{
    std::lock_guard lock(m_mutex);
    return m_failedHandshakes;
}

void LoopbackHttpServer::serve(int fd)
{
    SocketStream stream(fd, m_tls);
    if (!stream.handshake()) {
        std::lock_guard lock(m_mutex);
        ++m_failedHandshakes;
        return;
    }
    std::size_t connection;
    {
        std::lock_guard lock(m_mutex);
        connection = ++m_connections;
    }
    std::string pending;
    for (;;) {
        ReceivedRequest request;
        request.serverName = stream.serverName();
        request.connection = connection;
        if (!readRequest(stream, pending, request))
            return;
        const SharedResponse response = answer(request);
        if (!reply(stream, *response) || equalsNoCase(request.header("Connection"), "close"))
            return;
    }
}

bool readRequestHead(SocketStream& stream, std::string& pending, ReceivedRequest& request)
{
    std::size_t lineEnd = readLine(stream, pending, 0);
    if (lineEnd == std::string::npos)
        return false;
    const std::string requestLine = pending.substr(0, lineEnd - 2);
    const std::size_t firstSpace = requestLine.find(' ');
    const std::size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    if (firstSpace == std::string::npos || secondSpace == std::string::npos)
        return false;
    request.method = requestLine.substr(0, firstSpace);
    request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    for (std::size_t start = lineEnd;;) {
        lineEnd = readLine(stream, pending, start);
        if (lineEnd == std::string::npos)
            return false;
        const std::string line = pending.substr(start, lineEnd - 2 - start);
        start = lineEnd;
        if (line.empty())
            break;
        const std::size_t colon = line.find(':');
        request.headers.emplace_back(line.substr(0, colon), colon == std::string::npos ? "" : trim(line.substr(colon + 1)));
    }
    pending.erase(0, lineEnd);
    return true;
}

bool LoopbackHttpServer::readRequest(SocketStream& stream, std::string& pending, ReceivedRequest& request)
{
    if (!readRequestHead(stream, pending, request))
        return false;
    if (equalsNoCase(request.header("Expect"), "100-continue"))
        stream.writeAll("HTTP/1.1 100 Continue\r\n\r\n");
    if (equalsNoCase(request.header("Transfer-Encoding"), "chunked")) {
        for (;;) {
            const std::size_t sizeEnd = readLine(stream, pending, 0);
            if (sizeEnd == std::string::npos)
                return false;
            const std::size_t size = std::strtoul(pending.c_str(), nullptr, 16);
            pending.erase(0, sizeEnd);
            if (!fill(stream, pending, size + 2))
                return false;
            request.body.append(pending, 0, size);
            pending.erase(0, size + 2);
            if (size == 0)
                break;
        }
    } else if (request.hasHeader("Content-Length")) {
        const std::size_t length = std::strtoul(request.header("Content-Length").c_str(), nullptr, 10);
        if (!fill(stream, pending, length))
            return false;
        request.body = pending.substr(0, length);
        pending.erase(0, length);
    }
    return true;
}

LoopbackHttpServer::SharedResponse LoopbackHttpServer::answer(const ReceivedRequest& request)
{
    Handler handler;
    SharedResponse response = std::make_shared<const ScriptedResponse>(ScriptedResponse::withBody(404, "no route"));
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
        const auto found = m_routes.find(request.path());
        if (found != m_routes.end()) {
            Route& route = found->second;
            if (route.handler)
                handler = route.handler;
            else if (!route.replies.empty())
                response = route.replies[std::min(route.hits, route.replies.size() - 1)];
            ++route.hits;
        }
        m_changed.notify_all();
    }
    return handler ? std::make_shared<const ScriptedResponse>(handler(request)) : response;
}

bool LoopbackHttpServer::reply(SocketStream& stream, const ScriptedResponse& response)
{
    if (response.hang) {
        char buffer[4096];
        while (stream.read(buffer, sizeof(buffer)) > 0) {
        }
        if (!m_listener->isStopping())
            noteClosedDuringReply();
        return false;
    }
    if (response.hold && !response.hold->holdUntilReleased(*m_listener))
        return false;
    if (response.delayBeforeHeaders.count() > 0 && !m_listener->pause(response.delayBeforeHeaders))
        return false;
    if (response.dropWithoutReply || (response.hold && response.hold->isCut())) {
        stream.drop();
        return false;
    }
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + reasonPhrase(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    switch (response.framing) {
    case ScriptedResponse::Framing::ContentLength:
        head += "Content-Length: " +
                std::to_string(response.declaredLength >= 0 ? static_cast<std::size_t>(response.declaredLength)
                                                            : response.body.size()) +
                "\r\n";
        break;
    case ScriptedResponse::Framing::Chunked:
        head += "Transfer-Encoding: chunked\r\n";
        break;
    case ScriptedResponse::Framing::UntilClose:
        head += "Connection: close\r\n";
        break;
    }
    if (!stream.writeAll(head + "\r\n")) {
        noteClosedDuringReply();
        return false;
    }
    const std::size_t pieceSize = response.pieceSize == 0 ? std::max<std::size_t>(response.body.size(), 1) : response.pieceSize;
    for (std::size_t sent = 0; sent < response.body.size();) {
        std::size_t piece = std::min(pieceSize, response.body.size() - sent);
        const bool dropHere = response.dropAfterBodyBytes >= 0 &&
                              sent + piece >= static_cast<std::size_t>(response.dropAfterBodyBytes);
        if (dropHere)
            piece = static_cast<std::size_t>(response.dropAfterBodyBytes) - sent;
        bool written;
        if (response.framing == ScriptedResponse::Framing::Chunked && piece > 0) {
            char size[32];
            std::snprintf(size, sizeof(size), "%zx\r\n", piece);
            written = stream.writeAll(size + response.body.substr(sent, piece) + "\r\n");
        } else {
            written = stream.writeAll(response.body.data() + sent, piece);
        }
        if (!written) {
            noteClosedDuringReply();
            return false;
        }
        sent += piece;
        if (dropHere) {
            stream.drop();
            return false;
        }
        if (sent < response.body.size() && response.pauseBetweenPieces.count() > 0 &&
            !m_listener->pause(response.pauseBetweenPieces))
            return false;
    }
    if (response.framing == ScriptedResponse::Framing::Chunked && !stream.writeAll("0\r\n\r\n"))
        return false;
    return response.framing != ScriptedResponse::Framing::UntilClose &&
           (response.declaredLength < 0 || static_cast<std::size_t>(response.declaredLength) == response.body.size());
}

void LoopbackHttpServer::noteClosedDuringReply()
{
    std::lock_guard lock(m_mutex);
    ++m_closedDuringReply;
    m_changed.notify_all();
}

}  // namespace cstest
