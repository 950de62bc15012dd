// A single pass over the text: each name is tested where it ends, and the value after it is copied or masked.
#include "corservices/core/log/SecretMask.h"

#include "corservices/core/types/AsciiCase.h"

#include <corservices/core/containers/BasicString.h>

#include <string_view>

namespace corservices {

namespace {

constexpr std::string_view kMask = "***";
constexpr std::string_view kSecretParts[] = {"ticket", "password", "passwd", "secret",
                                             "token",  "authorization", "credential"};

bool containsNoCase(std::string_view text, std::string_view part)
{
    if (part.size() > text.size())
        return false;
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
        std::size_t i = 0;
        while (i < part.size() && toLowerAscii(text[at + i]) == part[i])
            ++i;
        if (i == part.size())
            return true;
    }
    return false;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isHeaderNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// The end of the JSON string that starts at `open` (its opening quote): the position after its closing quote, or
// the end of the text when it is not closed.
std::size_t endOfJsonString(std::string_view text, std::size_t open)
{
    std::size_t at = open + 1;
    while (at < text.size() && text[at] != '"')
        at += text[at] == '\\' ? 2 : 1;
    return at < text.size() ? at + 1 : text.size();
}

// The end of a JSON number or literal starting at `at`.
std::size_t endOfJsonScalar(std::string_view text, std::size_t at)
{
    while (at < text.size() && text[at] != ',' && text[at] != '}' && text[at] != ']' && !isBlank(text[at]))
        ++at;
    return at;
}

class Masker {
public:
    explicit Masker(std::string_view text) : m_text(text) {}

    BasicString<char> run()
    {
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (c == '"') {
                jsonString();
            } else if (isHeaderNameChar(c) && (m_at == 0 || m_text[m_at - 1] == '\n')) {
                headerOrWord();
            } else if (isHeaderNameChar(c) && (m_text[m_at - 1] == '?' || m_text[m_at - 1] == '&' ||
                                               isBlank(m_text[m_at - 1]))) {
                parameterOrWord();
            } else {
                m_out += c;
                ++m_at;
            }
        }
        return std::move(m_out);
    }

private:
    // A string; when it is a member name of a credential, its value is masked.
    void jsonString()
    {
        const std::size_t end = endOfJsonString(m_text, m_at);
        const std::string_view name = m_text.substr(m_at + 1, end - m_at - (end > m_at + 1 ? 2 : 1));
        copyTo(end);
        std::size_t colon = end;
        while (colon < m_text.size() && isBlank(m_text[colon]))
            ++colon;
        if (colon >= m_text.size() || m_text[colon] != ':' || !isSecretName(name.data(), name.size()))
            return;
        std::size_t value = colon + 1;
        while (value < m_text.size() && isBlank(m_text[value]))
            ++value;
        copyTo(value);
        if (value >= m_text.size() || m_text[value] == '{' || m_text[value] == '[')
            return;
        const bool quoted = m_text[value] == '"';
        const std::size_t valueEnd = quoted ? endOfJsonString(m_text, value) : endOfJsonScalar(m_text, value);
        m_out += '"';
        m_out += kMask;
        m_out += '"';
        m_at = valueEnd;
    }

    // "Name: value" at the start of a line; otherwise a word, which may still be a parameter name.
    void headerOrWord()
    {
        std::size_t end = m_at;
        while (end < m_text.size() && isHeaderNameChar(m_text[end]))
            ++end;
        if (end < m_text.size() && m_text[end] == ':' && isSecretName(m_text.data() + m_at, end - m_at)) {
            copyTo(end + 1);
            while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t'))
                m_out += m_text[m_at++];
            m_out += kMask;
            while (m_at < m_text.size() && m_text[m_at] != '\r' && m_text[m_at] != '\n')
                ++m_at;
            return;
        }
        parameterOrWord();
    }

    // "name=value" after "?", "&", a blank or the start of a line.
    void parameterOrWord()
    {
        std::size_t end = m_at;
        while (end < m_text.size() && isHeaderNameChar(m_text[end]))
            ++end;
        const bool secret = end < m_text.size() && m_text[end] == '=' && isSecretName(m_text.data() + m_at, end - m_at);
        copyTo(end);
        if (!secret)
            return;
        copyTo(end + 1);
        m_out += kMask;
        if (m_at < m_text.size() && m_text[m_at] == '"') {
            m_at = endOfJsonString(m_text, m_at);
            return;
        }
        while (m_at < m_text.size() && m_text[m_at] != '&' && m_text[m_at] != '"' && !isBlank(m_text[m_at]))
            ++m_at;
    }

    void copyTo(std::size_t end)
    {
        m_out.append(m_text.substr(m_at, end - m_at));
        m_at = end;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    BasicString<char> m_out;
};

}  // namespace

bool isSecretName(const char* name, std::uint64_t length)
{
    const std::string_view text(name, static_cast<std::size_t>(length));
    for (std::string_view part : kSecretParts) {
        if (containsNoCase(text, part))
            return true;
    }
    return text.size() >= 3 && toLowerAscii(text[text.size() - 3]) == 'k' && toLowerAscii(text[text.size() - 2]) == 'e' &&
           toLowerAscii(text[text.size() - 1]) == 'y';
}

String maskSecrets(const String& text)
{
    return String(Masker(text.getUtf8()).run());
}

String quoteMasked(const String& text)
{
    return maskSecrets(text.getLength() > kLongestQuotedText ? text.truncateTo(kLongestQuotedText) : text);
}

}  // namespace corservices
