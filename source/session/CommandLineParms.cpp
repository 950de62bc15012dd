// The session's command-line options.
#include "source/session/CommandLineParms.h"

#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/session/KeyValueGetters.h"
#include "source/session/LogonFlow.h"
#include "source/session/ServerDataReply.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace {

// Why `value` is not acceptable for the word's name, or "" when it is.
using SessionWordValueCheck = std::string (*)(const std::string& value);

struct SessionWordRule {
    std::string_view name;
    SessionWordValueCheck check;
};

std::string CheckSessionServerValue(const std::string& value)
{
    return value.empty() ? "server= needs a host name or address" : "";
}

std::string CheckSessionPortValue(const std::string& value)
{
    uint32_t port = 0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, port);
    if (value.empty() || error != std::errc() || stop != end || port < 1 || port > 65535)
        return "port= needs a whole number from 1 to 65535, not \"" + value + "\"";
    return "";
}

std::string CheckSessionProtocolValue(const std::string& value)
{
    return value == "tcp" ? "" : "protocol= takes only \"tcp\", not \"" + value + "\"";
}

std::string CheckSessionServerDataValue(const std::string& value)
{
    ServerDataAddress address;
    std::string error;
    return ParseServerDataAddress(value, &address, &error) ? "" : "serverdata=: " + error;
}

// A value after "tcplog=" is ignored, as the session reads the word.
std::string AcceptAnySessionValue(const std::string&) { return ""; }

constexpr std::array<SessionWordRule, 5> kSessionWordRules = {{
    {"server", &CheckSessionServerValue},
    {"port", &CheckSessionPortValue},
    {"protocol", &CheckSessionProtocolValue},
    {"tcplog", &AcceptAnySessionValue},
    {"serverdata", &CheckSessionServerDataValue},
}};

}  // namespace

void ParseCommandLine(App& app)
{
    for (const std::string& word : app.GetCommandLineParms()) {
        const std::string name = GetDelimitedField(word, 0, '=');
        const std::string value = GetDelimitedField(word, 1, '=');
        if (name == "server")
            app.SetServerOverride(value);
        else if (name == "port")
            app.SetServerPort(ParseLeadingInt(value));
        else if (name == "protocol" && value == "tcp")
            app.SetUseTCP(true);
        else if (name == "tcplog")
            app.SetLogTCP(true);
        else if (name == "serverdata")
            SetServerDataAddress(word.substr(word.find('=') + 1));
    }
}

std::string CheckCommandLineWord(const std::string& word)
{
    const std::string name = GetDelimitedField(word, 0, '=');
    for (const SessionWordRule& rule : kSessionWordRules) {
        if (rule.name == name)
            return rule.check(GetDelimitedField(word, 1, '='));
    }
    return "unknown option \"" + word + "\"";
}
