#include "engine/platform/LaunchURL.h"

#include "engine/core/Log.h"
#include "platform/system/IWebPageOpener.h"
#include "platform/system/SystemServices.h"

namespace {

// The address as it may appear in a log line: control characters would forge or break lines.
std::string Printable(const std::string& text)
{
    std::string printable = text;
    for (char& c : printable) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            c = '?';
    }
    return printable;
}

}  // namespace

void LaunchURL(const std::string& address)
{
    switch (platform::GetSystemServices().webPageOpener->Open(address)) {
    case platform::WebOpenResult::Opened:
        return;
    case platform::WebOpenResult::Refused:
        LogMessage("LaunchURL: refused to open \"%s\": only http and https addresses are opened",
                   Printable(address).c_str());
        return;
    case platform::WebOpenResult::OpenerMissing:
        LogMessage("LaunchURL: cannot open %s: the desktop has no opener (xdg-open)", Printable(address).c_str());
        return;
    case platform::WebOpenResult::Failed:
        LogMessage("LaunchURL: cannot open %s: the desktop's opener could not be started", Printable(address).c_str());
        return;
    }
}
