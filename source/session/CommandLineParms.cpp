// The session's command-line options.
#include "source/session/CommandLineParms.h"

#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/session/KeyValueGetters.h"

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
    }
}
