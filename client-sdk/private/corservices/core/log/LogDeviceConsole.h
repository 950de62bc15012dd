// A device that writes each line and a line feed to the debugger output and to the standard output.
#pragma once

#include "corservices/core/log/LogDevice.h"

namespace corservices {

class LogDeviceConsole : public LogDevice {
public:
    void output(const String& text, std::uint32_t level, const String& file, std::uint32_t line) override;
};

}  // namespace corservices
