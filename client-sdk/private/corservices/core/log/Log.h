// The line writer under the event log: an owned output format decorates each line and an owned device writes it.
// Device and format are replaced as a whole; replace them while no other thread writes lines.
#pragma once

#include <cstdint>

namespace corservices {

class LogDevice;
class OutputFormat;
class String;

class Log {
public:
    virtual ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    OutputFormat& getOutputFormat();
    // Takes `format`, which must come from the library's object allocation, and deletes the one held before.
    void setOutputFormat(OutputFormat& format);
    // Takes `device` (null switches output off) and deletes the one held before.
    void setLogDevice(LogDevice* device);

    // printf-style text, whatever its length, to the debugger output and to the standard output. A percent sign
    // in an argument is written as it is.
    static void print(const char* format, ...) __attribute__((format(printf, 1, 2)));

protected:
    // The host's device and a format with no tag shown.
    Log();

    // Prefixes, indentation and the text, handed to the device; nothing without a device or a format.
    void outputImpl(const String& text, std::uint32_t level, const String& file, std::uint32_t line);

private:
    LogDevice* m_logDevice;
    OutputFormat* m_outputFormat;
};

}  // namespace corservices
