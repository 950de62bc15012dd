#include "engine/platform/LaunchURL.h"

#include "engine/core/Log.h"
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

platform::WebOpenResult LaunchURL(const std::string& address)
{
    const platform::WebOpenResult result = platform::GetSystemServices().webPageOpener->Open(address);
    switch (result) {
    case platform::WebOpenResult::Opened: break;
    case platform::WebOpenResult::Refused:
        LogMessage("LaunchURL: refused to open \"%s\": only http and https addresses are opened",
                   Printable(address).c_str());
        break;
    case platform::WebOpenResult::OpenerMissing:
        LogMessage("LaunchURL: cannot open %s: the desktop has no opener (xdg-open)", Printable(address).c_str());
        break;
    case platform::WebOpenResult::Failed:
        LogMessage("LaunchURL: cannot open %s: the desktop's opener could not be started", Printable(address).c_str());
        break;
    }
    return result;
}
