// The server-data script's reply and the addresses around it: the reply's key|value lines read into
// one record (the first line of each key wins), the check of the game server it names before the
// client connects, and the configured address of the script itself (http only to the loopback
// interface, https elsewhere).
#pragma once

#include <cstdint>
#include <string>

// One server entry of the reply: plain, beta or beta2.
struct ServerDataEntry {
    std::string server;
    int32_t port = 0;
    std::string maintenance;
    int32_t type = 0;
};

struct ServerDataReply {
    ServerDataEntry plain;
    ServerDataEntry beta;
    ServerDataEntry beta2;
    std::string meta;
    int32_t type2 = 0;
};

// Lines split at line feeds (carriage returns removed), each "key|value"; a missing key reads as
// empty or 0, an integer that is no number as 0.
ServerDataReply ParseServerDataReply(const std::string& text);

// Whether the client may connect to the server a reply names: a host name (letters, digits, "-" and
// "." in labels of 1 to 63 characters, at most 253 in all) or an IPv4 address, and a port of 1 to
// 65535. A reply is outside data: anything else is refused before a connection is made.
bool IsAcceptableGameServer(const std::string& host, int32_t port);

// The server-data script's address, from "http://host[:port][/path]" or "https://...". The path is
// the folder the script "bramblia/server_data.php" sits under ("/" when none is given).
struct ServerDataAddress {
    bool secure = false;
    std::string host;
    uint32_t port = 0;
    std::string path;
};

// False, with `error` saying why, for an address that is not http(s), names no acceptable host or
// port, or asks for plain http to a host other than the loopback interface (127.0.0.1, "localhost").
[[nodiscard]] bool ParseServerDataAddress(const std::string& text, ServerDataAddress* address, std::string* error);
