// The server-data reply and the addresses around it: the first line of a key wins, carriage returns
// and malformed numbers do not leak into the values, the game server a reply names is checked before
// anything connects to it, and the script's own address keeps plain http to the loopback interface.
#include "source/session/ServerDataReply.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ServerDataReplyTest, ReadsEachEntryWithTheFirstLineOfAKeyWinning)
{
    // A bare key fills the plain entry, while the beta_ and beta2_ prefixes lead to entries of
    // their own. The server's value must come out without its carriage return, and the later
    // "port|1" must not replace 17091.
    const ServerDataReply reply = ParseServerDataReply(
        "server|10.0.0.2\r\nport|17091\nport|1\ntype|1\nbeta_server|beta.example\nbeta_port|17092\n"
        "beta2_maint|Down for a while\nmeta|abc\ntype2|1\n");
    EXPECT_EQ(reply.plain.server, "10.0.0.2");
    EXPECT_EQ(reply.plain.port, 17091);
    EXPECT_EQ(reply.plain.type, 1);
    // The text under beta2_maint belongs to the beta2 entry alone and must not turn up in the
    // plain one.
    EXPECT_EQ(reply.plain.maintenance, "");
    EXPECT_EQ(reply.beta.server, "beta.example");
    EXPECT_EQ(reply.beta.port, 17092);
    EXPECT_EQ(reply.beta2.maintenance, "Down for a while");
    EXPECT_EQ(reply.meta, "abc");
    EXPECT_EQ(reply.type2, 1);
}

TEST(ServerDataReplyTest, MissingOrMalformedNumbersReadAsZero)
{
    // The whole value has to be a number: "17091x" gives 0, not 17091, unlike GetKeyValueInt,
    // which reads "12abc" as 12. IsAcceptableGameServer refuses port 0, so a malformed port cannot
    // pass as a usable one.
    const ServerDataReply reply = ParseServerDataReply("server|a.example\nport|17091x\ntype2|\n");
    EXPECT_EQ(reply.plain.port, 0);
    EXPECT_EQ(reply.type2, 0);
    EXPECT_EQ(ParseServerDataReply("").plain.server, "");
}

TEST(ServerDataReplyTest, OnlyAHostNameOrAddressAndAPortInRangeAreConnectedTo)
{
    struct Case {
        const char* host;
        int32_t port;
        bool acceptable;
    };
    // The ports 1 and 65535 are the ends of the accepted range, with 0 and 65536 just outside it.
    // The refused hosts keep a good port, so the name alone decides: an empty one, an empty label
    // between dots, a leading hyphen, or a character such as a space, slash, line feed or percent
    // sign.
    const Case cases[] = {
        {"127.0.0.1", 17091, true},
        {"game-1.bramblia.example", 1, true},
        {"localhost", 65535, true},
        {"127.0.0.1", 0, false},
        {"127.0.0.1", 65536, false},
        {"127.0.0.1", -5, false},
        {"", 17091, false},
        {"host name", 17091, false},
        {"evil.example/../x", 17091, false},
        {"-leading.example", 17091, false},
        {"a..b", 17091, false},
        {"host\n", 17091, false},
        {"%s%s%s", 17091, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAcceptableGameServer(c.host, c.port), c.acceptable) << c.host << ":" << c.port;
    // DNS allows 253 characters for a name and 63 for a label. The first host breaks both limits.
    // The second is 72 characters in all, so just its first label, of 64, can get it refused.
    EXPECT_FALSE(IsAcceptableGameServer(std::string(254, 'a'), 17091));
    EXPECT_FALSE(IsAcceptableGameServer(std::string(64, 'a') + ".example", 17091));
}

TEST(ServerDataReplyTest, PlainHttpIsOnlyForTheLoopbackInterface)
{
    struct Case {
        const char* address;
        bool accepted;
        bool secure;
        const char* host;
        uint32_t port;
        const char* path;
    };
    // A missing port follows the scheme, 80 for http and 443 for https, and the path always ends
    // in a slash, so "/game" becomes "/game/". The same outside host is accepted over https and
    // refused over http.
    const Case cases[] = {
        {"http://127.0.0.1:17090/", true, false, "127.0.0.1", 17090, "/"},
        {"http://localhost", true, false, "localhost", 80, "/"},
        {"http://127.0.0.1/game", true, false, "127.0.0.1", 80, "/game/"},
        {"https://data.bramblia.example/", true, true, "data.bramblia.example", 443, "/"},
        {"http://data.bramblia.example/", false, false, "", 0, ""},
        {"ftp://127.0.0.1/", false, false, "", 0, ""},
        {"http://127.0.0.1:0/", false, false, "", 0, ""},
        {"http://127.0.0.1:99999/", false, false, "", 0, ""},
        {"http://:80/", false, false, "", 0, ""},
        {"127.0.0.1", false, false, "", 0, ""},
    };
    for (const Case& c : cases) {
        // Both are made anew for each row, so an error left by an earlier address cannot satisfy
        // the check for a later one.
        ServerDataAddress address;
        std::string error;
        ASSERT_EQ(ParseServerDataAddress(c.address, &address, &error), c.accepted) << c.address;
        // A refused address must say why. Its remaining columns are never compared, as the loop
        // moves on before reading the parsed fields.
        if (!c.accepted) {
            EXPECT_FALSE(error.empty()) << c.address;
            continue;
        }
        EXPECT_EQ(address.secure, c.secure) << c.address;
        EXPECT_EQ(address.host, c.host) << c.address;
        EXPECT_EQ(address.port, c.port) << c.address;
        EXPECT_EQ(address.path, c.path) << c.address;
    }
}

}  // namespace
