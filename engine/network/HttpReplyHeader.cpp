// Reading an HTTP reply header.
#include "engine/network/HttpReplyHeader.h"

#include "engine/network/URLUtils.h"
#include "engine/util/OutsideNumberReads.h"
#include "engine/util/TextUtils.h"

#include <cstdlib>

namespace {

// The line without its line end and carriage returns.
std::string CleanLine(const std::string& text, size_t begin, size_t end)
{
    std::string line;
    line.reserve(end - begin);
    for (size_t i = begin; i < end; ++i) {
        // Drops every carriage return in the line, not just one at its end.
        if (text[i] != '\r')
            line.push_back(text[i]);
    }
    return line;
}

// Decimal text after leading blanks, as the C library reads it; saturates at the int64 ends. The read is
// noted (OutsideNumberReads.h).
int64_t ParseLength(const std::string& text, const NumberSource& source = {})
{
    NoteOutsideNumberRead(source);
    // Text without leading digits gives 0, and a minus sign is accepted, so the result can be
    // negative.
    return static_cast<int64_t>(std::strtoll(text.c_str(), nullptr, 10));
}

}  // namespace

// Bare line feeds are tried only if the CRLF form occurs nowhere in the data. A result of 0 means
// that the header is not complete yet.
size_t FindHttpHeaderEnd(const uint8_t* data, size_t size)
{
    size_t end = 0;
    if (FindBytesInBuffer(data, size, "\r\n\r\n", 4, &end) || FindBytesInBuffer(data, size, "\n\n", 2, &end))
        return end;
    return 0;
}

// Reads the first line as the status line and the rest as fields. The first Content-Length and the
// first Location win, and later duplicates are ignored.
HttpReplyHeader ParseHttpReplyHeader(const std::string& header)
{
    HttpReplyHeader parsed;
    bool firstLine = true;
    bool lengthFound = false;
    bool locationFound = false;
    size_t begin = 0;
    while (begin < header.size()) {
        size_t end = header.find('\n', begin);
        // A last line without a line end is still read; begin then moves past the size and ends
        // the loop.
        if (end == std::string::npos)
            end = header.size();
        const std::string line = CleanLine(header, begin, end);
        begin = end + 1;
        if (firstLine) {
            // In "HTTP/1.1 200 OK" the second field between spaces is 200.
            parsed.status = StringToInt(GetDelimitedField(line, 1, ' '), "status");
            firstLine = false;
            continue;
        }
        if (!lengthFound && GetDelimitedField(line, 0, ':') == "Content-Length") {
            // The blank after the colon stays in the field and is skipped by the number parser, so
            // " 512" gives 512.
            parsed.contentLength = ParseLength(GetDelimitedField(line, 1, ':'), "Content-Length");
            // A length of "-5" is kept as -5 and flagged here.
            parsed.badLength = parsed.contentLength < 0;
            lengthFound = true;
        } else if (!locationFound && GetDelimitedField(line, 0, ' ') == "Location:") {
            // Split at blanks rather than colons, so the colon inside an absolute URL does not cut
            // it short.
            parsed.location = GetDelimitedField(line, 1, ' ');
            locationFound = true;
        }
    }
    return parsed;
}
