// Where finished log lines go. The log owns its device and replaces it as a whole.
#pragma once

#include <corservices/core/memory/RootObject.h>

#include <cstdint>

namespace corservices {

class String;

class LogDevice : public RootObject {
public:
    virtual ~LogDevice() = default;
    // `level` is the LogLevel value of the statement; `file` and `line` are its source position.
    virtual void output(const String& text, std::uint32_t level, const String& file, std::uint32_t line) = 0;

protected:
    LogDevice() = default;
};

}  // namespace corservices
