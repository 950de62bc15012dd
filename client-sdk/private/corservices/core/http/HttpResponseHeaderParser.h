// Reads a reply's header block as libcurl hands it over, one line per call: status lines and header fields,
// including those of interim (1xx) replies and of a proxy's CONNECT reply, each of which starts a new block, so
// only the final reply's fields remain. Replies are outside data: the bytes of one block are bounded, malformed
// lines are dropped, and repeated fields are joined with ", ".
#pragma once

#include <corservices/core/http/HttpHeader.h>

#include <cstddef>
#include <cstdint>

namespace corservices {

class HttpResponseHeaderParser {
public:
    enum Result {
        // The line was taken (or dropped as malformed); more lines follow.
        MoreLines,
        // The blank line that ends the final reply's block.
        HeadersComplete,
        // The block is over its limit; the reply must be refused.
        TooLarge,
    };

    explicit HttpResponseHeaderParser(std::uint32_t maxHeaderBytes);

    Result addLine(const char* line, std::size_t length);

    std::uint32_t getStatusCode() const { return m_statusCode; }
    const HttpHeader& getHeaders() const { return m_headers; }
    bool isComplete() const { return m_complete; }
    // Whether the final reply announces a chunked body.
    bool isChunked() const;
    // The Content-Length of the final reply; false when it has none or it is not one decimal number.
    bool getContentLength(std::uint64_t& length) const;

private:
    void startBlock(std::uint32_t statusCode);
    void addField(const char* line, std::size_t length);

    const std::uint32_t m_maxHeaderBytes;
    std::uint64_t m_blockBytes;
    std::uint32_t m_statusCode;
    HttpHeader m_headers;
    String m_lastFieldName;
    bool m_complete;
};

}  // namespace corservices
