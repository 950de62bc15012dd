// The session's command-line options.
#include "source/session/CommandLineParms.h"

#include "source/App.h"

#include <cstdlib>

void ApplyCommandLineParms(App& app)
{
    for (const std::string& word : app.GetCommandLineParms()) {
        const size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : word.substr(equals + 1);
        if (name == "server")
            app.SetServerOverride(value);
        else if (name == "port")
            app.SetServerPort(std::atoi(value.c_str()));
        else if (name == "protocol" && value == "tcp")
            app.SetUseTCP(true);
        else if (word == "tcplog")
            app.SetLogTCP(true);
    }
}

void ResetPacketSettings() {}

void SendPacket(int, const std::string&) {}
