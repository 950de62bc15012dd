// The real debugger output: the process's standard error.
#pragma once

#include "platform/system/IDebugOutput.h"

namespace platform {

class StderrDebugOutput final : public IDebugOutput {
public:
    void Write(std::string_view text) override;
};

}  // namespace platform
