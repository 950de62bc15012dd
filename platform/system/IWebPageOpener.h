// Hands a web address to whatever shows web pages on this machine.
#pragma once

#include <string>

namespace platform {

enum class WebOpenResult {
    Opened,         // handed to the opener
    Refused,        // not a web address; nothing was started
    OpenerMissing,  // the desktop has no opener program
    Failed,         // the opener could not be started
};

class IWebPageOpener {
public:
    virtual ~IWebPageOpener() = default;
    virtual WebOpenResult Open(const std::string& address) = 0;
};

}  // namespace platform
