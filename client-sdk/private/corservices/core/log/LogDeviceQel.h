// The default device: every line goes to the host's log interface, which decides where it ends up.
#pragma once

#include "corservices/core/log/LogDevice.h"

namespace corservices {

class LogDeviceQel : public LogDevice {
public:
    void output(const String& text, std::uint32_t level, const String& file, std::uint32_t line) override;

    // The host's severity of a level: 1 for Debug and Info, 2 for Warning, 4 for Error and Always, 0 otherwise.
    static std::uint32_t getSeverity(std::uint32_t level);
};

}  // namespace corservices
