// The error value of every asynchronous result of the library: a code, a message and the source position where
// the error was made.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/errors/Errors.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

class StringStream;

struct CORSERVICES_API ErrorDetails {
    // The line of details that name no source position.
    static constexpr std::uint32_t NO_LINE = 0xFFFFFFFFu;

    // Not set: code 0x7FFFFFFF, message "N/A", no file, line NO_LINE.
    ErrorDetails();
    // `file` is borrowed: a constant text that outlives every copy.
    ErrorDetails(Errors::ErrorCode code, const String& message, const char* file, std::uint32_t line);
    ErrorDetails(const ErrorDetails& other) = default;
    ErrorDetails(ErrorDetails&& other);
    ErrorDetails& operator=(const ErrorDetails& other) = default;
    ErrorDetails& operator=(ErrorDetails&& other);
    ~ErrorDetails() = default;

    Errors::ErrorCode m_code;
    String m_message;
    const char* m_file;
    std::uint32_t m_line;
};

// "Error Details Filename: <file name> (Line #<line>), " when there is a file, then
// "Error Details: <message> [<code in hexadecimal>]". The stream is left in decimal.
CORSERVICES_API StringStream& operator<<(StringStream& stream, const ErrorDetails& details);

}  // namespace corservices
