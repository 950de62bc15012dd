// Status lines start a block, a blank line ends it, "Name: value" lines fill it; everything is measured first.
#include "corservices/core/http/HttpResponseHeaderParser.h"

#include "corservices/core/log/LogStatement.h"

#include <limits>
#include <string_view>

namespace corservices {

namespace {

constexpr std::string_view kStatusLinePrefix = "HTTP/";

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// RFC 9110 token characters.
bool isTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// "HTTP/<version> <three digits>[ reason]"; 0 when the line is not of that form.
std::uint32_t readStatusCode(std::string_view line)
{
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos || line.size() < space + 4)
        return 0;
    std::uint32_t code = 0;
    for (std::size_t i = space + 1; i < space + 4; ++i) {
        if (line[i] < '0' || line[i] > '9')
            return 0;
        code = code * 10 + static_cast<std::uint32_t>(line[i] - '0');
    }
    if (line.size() > space + 4 && line[space + 4] != ' ')
        return 0;
    return code;
}

}  // namespace

HttpResponseHeaderParser::HttpResponseHeaderParser(std::uint32_t maxHeaderBytes)
    : m_maxHeaderBytes(maxHeaderBytes), m_blockBytes(0), m_statusCode(0), m_complete(false)
{
}

HttpResponseHeaderParser::Result HttpResponseHeaderParser::addLine(const char* line, std::size_t length)
{
    std::string_view text(line, length);
    if (text.starts_with(kStatusLinePrefix)) {
        startBlock(readStatusCode(text.substr(0, text.find_first_of("\r\n"))));
        m_blockBytes = length;
        return m_blockBytes > m_maxHeaderBytes ? TooLarge : MoreLines;
    }
    m_blockBytes += length;
    if (m_blockBytes > m_maxHeaderBytes)
        return TooLarge;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    if (text.empty()) {
        // An interim reply's block is followed by another; the final one ends once.
        if ((m_statusCode >= 100 && m_statusCode < 200) || m_complete)
            return MoreLines;
        m_complete = true;
        return HeadersComplete;
    }
    addField(text.data(), text.size());
    return MoreLines;
}

bool HttpResponseHeaderParser::isChunked() const
{
    return m_headers.getValue("Transfer-Encoding").findSubstringNoCase("chunked") != String::npos;
}

bool HttpResponseHeaderParser::getContentLength(std::uint64_t& length) const
{
    if (!m_headers.contains("Content-Length"))
        return false;
    const String text = m_headers.getValue("Content-Length");
    const std::string_view digits(text.getUtf8(), text.getLength());
    if (digits.empty())
        return false;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9' || value > (std::numeric_limits<std::uint64_t>::max() - 9) / 10)
            return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    length = value;
    return true;
}

void HttpResponseHeaderParser::startBlock(std::uint32_t statusCode)
{
    m_statusCode = statusCode;
    m_headers = HttpHeader();
    m_lastFieldName = String();
    m_complete = false;
}

void HttpResponseHeaderParser::addField(const char* line, std::size_t length)
{
    const std::string_view text(line, length);
    if (isBlank(text.front())) {
        // A folded continuation of the previous field.
        if (m_lastFieldName.isEmpty())
            return;
        String& value = m_headers[m_lastFieldName];
        const std::string_view more = trimBlanks(text);
        value += " ";
        value += String(more.data(), more.size());
        return;
    }
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::HttpEngine, "Dropped a reply header line without a field name");
        return;
    }
    const std::string_view name = text.substr(0, colon);
    for (const char c : name) {
        if (!isTokenChar(c)) {
            CORSERVICES_LOG(LogLevel::Debug, LogCategory::HttpEngine, "Dropped a reply header line with an invalid field name");
            return;
        }
    }
    const std::string_view value = trimBlanks(text.substr(colon + 1));
    m_lastFieldName = String(name.data(), name.size());
    const bool repeated = m_headers.contains(m_lastFieldName);
    String& stored = m_headers[m_lastFieldName];
    if (repeated)
        stored += ", ";
    stored += String(value.data(), value.size());
}

}  // namespace corservices
