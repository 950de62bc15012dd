// The server-data script's answer as a loopback HTTP server gives it (LoopbackServer::Replying): a
// whole HTTP/1.0 reply, and the body that points a client at a game server on the loopback interface.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

inline std::string HttpAnswer(const std::string& body)
{
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

inline std::string ServerDataBody(uint16_t gamePort)
{
    return "server|127.0.0.1\nport|" + std::to_string(gamePort) + "\ntype|1\nmeta|demo\n";
}

}  // namespace testsupport
