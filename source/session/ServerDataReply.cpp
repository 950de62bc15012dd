// The server-data reply and addresses; see ServerDataReply.h.
#include "source/session/ServerDataReply.h"

#include "engine/util/LineTextParser.h"
#include "engine/util/OutsideNumberReads.h"

#include <charconv>

namespace {

constexpr size_t kMaxHostNameLength = 253;
constexpr size_t kMaxHostLabelLength = 63;
constexpr int32_t kMaxPort = 65535;
constexpr uint32_t kHttpPort = 80;
constexpr uint32_t kHttpsPort = 443;

// The read is noted (OutsideNumberReads.h) by its key, with the function that reads the entry.
int32_t ReplyInteger(const std::string& text, const NumberSource& source = {})
{
    NoteOutsideNumberRead(source);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

ServerDataEntry ReadReplyEntry(const LineTextParser& parser, const std::string& prefix)
{
    ServerDataEntry entry;
    entry.server = parser.FindFieldByKey(prefix + "server", 1, "|");
    entry.port = ReplyInteger(parser.FindFieldByKey(prefix + "port", 1, "|"), prefix + "port");
    entry.maintenance = parser.FindFieldByKey(prefix + "maint", 1, "|");
    entry.type = ReplyInteger(parser.FindFieldByKey(prefix + "type", 1, "|"), prefix + "type");
    return entry;
}

bool IsHostLabelCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// Labels of letters, digits and inner hyphens separated by single dots; also covers IPv4 addresses.
bool IsHostName(const std::string& host)
{
    if (host.empty() || host.size() > kMaxHostNameLength)
        return false;
    size_t labelStart = 0;
    for (size_t i = 0; i <= host.size(); ++i) {
        if (i < host.size() && host[i] != '.') {
            if (!IsHostLabelCharacter(host[i]))
                return false;
            continue;
        }
        const size_t length = i - labelStart;
        if (length == 0 || length > kMaxHostLabelLength || host[labelStart] == '-' || host[i - 1] == '-')
            return false;
        labelStart = i + 1;
    }
    return true;
}

bool IsLoopbackHost(const std::string& host) { return host == "127.0.0.1" || host == "localhost"; }

}  // namespace

ServerDataReply ParseServerDataReply(const std::string& text)
{
    const LineTextParser parser = LineTextParser::FromText(text);
    ServerDataReply reply;
    reply.plain = ReadReplyEntry(parser, "");
    reply.beta = ReadReplyEntry(parser, "beta_");
    reply.beta2 = ReadReplyEntry(parser, "beta2_");
    reply.meta = parser.FindFieldByKey("meta", 1, "|");
    reply.type2 = ReplyInteger(parser.FindFieldByKey("type2", 1, "|"), "type2");
    return reply;
}

bool IsAcceptableGameServer(const std::string& host, int32_t port)
{
    return port >= 1 && port <= kMaxPort && IsHostName(host);
}

bool ParseServerDataAddress(const std::string& text, ServerDataAddress* address, std::string* error)
{
    ServerDataAddress parsed;
    std::string rest;
    if (text.rfind("https://", 0) == 0) {
        parsed.secure = true;
        parsed.port = kHttpsPort;
        rest = text.substr(8);
    } else if (text.rfind("http://", 0) == 0) {
        parsed.port = kHttpPort;
        rest = text.substr(7);
    } else {
        *error = "the server-data address must start with http:// or https://";
        return false;
    }
    const size_t slash = rest.find('/');
    std::string hostPort = rest.substr(0, slash);
    parsed.path = slash == std::string::npos ? "/" : rest.substr(slash);
    if (parsed.path.back() != '/')
        parsed.path += '/';
    const size_t colon = hostPort.find(':');
    if (colon != std::string::npos) {
        const std::string portText = hostPort.substr(colon + 1);
        const int32_t port = ReplyInteger(portText);
        if (port < 1 || port > kMaxPort) {
            *error = "the server-data address has no port from 1 to 65535";
            return false;
        }
        parsed.port = static_cast<uint32_t>(port);
        hostPort.resize(colon);
    }
    parsed.host = hostPort;
    if (!IsHostName(parsed.host)) {
        *error = "the server-data address names no host";
        return false;
    }
    if (!parsed.secure && !IsLoopbackHost(parsed.host)) {
        *error = "plain http is only used on the loopback interface; the server-data address needs https";
        return false;
    }
    *address = parsed;
    return true;
}
