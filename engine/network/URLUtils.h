// Text routines of the HTTP client: form encoding, taking a URL apart, finding bytes in a buffer,
// and the decimal text of a size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Appends the form encoding of the bytes: ASCII letters and digits as they are, a blank as "+",
// every other byte as "%" and two upper-case hexadecimal digits.
void URLEncode(const uint8_t* bytes, size_t length, std::string* output);

// Takes an address apart into host, request text (the path and query without the leading slash)
// and port (80, or 443 for https, unless the host part names one). A leading "http://" or
// "https://" and then a leading "www." are dropped; `secure` (when given) gets whether it was
// https. False, with the outputs untouched, for an address of any other scheme, for an https one
// when the caller takes no `secure` (it would be fetched over plain HTTP), or with a port outside
// 1 to 65535.
bool BreakDownURLIntoPieces(const std::string& url, std::string* host, std::string* request, int32_t* port,
                            bool* secure = nullptr);

// The text before the first "/", or the whole text.
std::string GetDomainFromURL(const std::string& text);

// Whether the pattern occurs in the buffer; *end (when given) gets the position just past its first
// occurrence. An empty pattern is not found.
bool FindBytesInBuffer(const uint8_t* buffer, size_t size, const char* pattern, size_t patternLength,
                       size_t* end = nullptr);

std::string SizeToString(uint64_t value);
