// Decorating and writing one line, and the console's printf.
#include "corservices/core/log/Log.h"

#include "corservices/core/helpers/Helper.h"
#include "corservices/core/log/DebuggerOutput.h"
#include "corservices/core/log/LogDeviceQel.h"
#include "corservices/core/log/OutputFormat.h"

#include <corservices/core/containers/BasicString.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/core/types/String.h>
#include <corservices/core/types/StringStream.h>

#include <cstdarg>
#include <cstdio>

namespace corservices {

Log::Log()
    : m_logDevice(newObject<LogDeviceQel>(CORSERVICES_HERE)), m_outputFormat(newObject<OutputFormat>(CORSERVICES_HERE))
{
}

Log::~Log()
{
    deleteObject(m_logDevice, CORSERVICES_HERE);
    deleteObject(m_outputFormat, CORSERVICES_HERE);
}

OutputFormat& Log::getOutputFormat()
{
    return *m_outputFormat;
}

void Log::setOutputFormat(OutputFormat& format)
{
    OutputFormat* previous = m_outputFormat;
    m_outputFormat = &format;
    if (previous != &format)
        deleteObject(previous, CORSERVICES_HERE);
}

void Log::setLogDevice(LogDevice* device)
{
    LogDevice* previous = m_logDevice;
    m_logDevice = device;
    if (previous != device)
        deleteObject(previous, CORSERVICES_HERE);
}

void Log::outputImpl(const String& text, std::uint32_t level, const String& file, std::uint32_t line)
{
    if (!m_logDevice || !m_outputFormat)
        return;
    StringStream stream;
    m_outputFormat->addPrefixes(stream);
    m_outputFormat->addIndent(stream);
    m_outputFormat->addMessage(stream, text);
    m_logDevice->output(stream.getContent(), level, file, line);
}

void Log::print(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::uint64_t length = Helper::getStringWithArgsLength(format, arguments);
    // A format the runtime cannot format comes back as a negative length: there is nothing to write.
    if (static_cast<std::int64_t>(length) >= 0) {
        BasicString<char> text(static_cast<std::size_t>(length), '\0');
        std::vsnprintf(text.data(), text.size() + 1, format, arguments);
        writeDebuggerOutput(text.c_str());
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }
    va_end(arguments);
}

}  // namespace corservices
