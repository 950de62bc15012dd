// The header of an HTTP reply as the HTTP client reads it: where it ends in the received bytes, and
// the status, Content-Length and Location it gives. The header comes from the network: lines of
// any length are read without a fixed buffer, and a length that is not a number at or above 0 is
// reported as such.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct HttpReplyHeader {
    // The second blank-separated field of the first line as a number; 0 when there is none.
    int32_t status = 0;
    // From the line whose name is exactly "Content-Length" (case-sensitive, as the servers this
    // client talks to write it); 0 when there is none.
    int64_t contentLength = 0;
    // A Content-Length that is negative.
    bool badLength = false;
    // The second blank-separated field of the line whose first field is exactly "Location:".
    std::string location;
};

// The position just past the header's empty line ("\r\n\r\n", or else "\n\n"); 0 while the header is
// not complete.
size_t FindHttpHeaderEnd(const uint8_t* data, size_t size);

HttpReplyHeader ParseHttpReplyHeader(const std::string& header);
