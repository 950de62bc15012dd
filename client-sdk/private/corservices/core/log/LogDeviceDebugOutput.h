// A device that writes each line to the debugger output, followed by a line feed of its own.
#pragma once

#include "corservices/core/log/LogDevice.h"

namespace corservices {

class LogDeviceDebugOutput : public LogDevice {
public:
    void output(const String& text, std::uint32_t level, const String& file, std::uint32_t line) override;
};

}  // namespace corservices
