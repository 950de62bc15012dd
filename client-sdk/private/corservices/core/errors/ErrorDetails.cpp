// Error details and their printed form.
#include <corservices/core/errors/ErrorDetails.h>

#include "corservices/core/log/Debug.h"

#include <corservices/core/types/StringStream.h>

#include <cstdio>

namespace corservices {

ErrorDetails::ErrorDetails() : m_code(Errors::NOT_SET), m_message("N/A"), m_file(nullptr), m_line(NO_LINE) {}

ErrorDetails::ErrorDetails(Errors::ErrorCode code, const String& message, const char* file, std::uint32_t line)
    : m_code(code), m_message(message), m_file(file), m_line(line)
{
}

// A move copies: the source keeps its values.
ErrorDetails::ErrorDetails(ErrorDetails&& other) : ErrorDetails(static_cast<const ErrorDetails&>(other)) {}

ErrorDetails& ErrorDetails::operator=(ErrorDetails&& other)
{
    return *this = static_cast<const ErrorDetails&>(other);
}

StringStream& operator<<(StringStream& stream, const ErrorDetails& details)
{
    if (details.m_file)
        stream << "Error Details Filename: " << Debug::getFileName(String(details.m_file)) << " (Line #" << dec
               << details.m_line << "), ";
    // The code in hexadecimal without a base prefix, whatever the stream's flags.
    char code[16];
    std::snprintf(code, sizeof(code), "%x", details.m_code);
    stream << "Error Details: " << details.m_message << " [" << code << "]" << dec;
    return stream;
}

}  // namespace corservices
