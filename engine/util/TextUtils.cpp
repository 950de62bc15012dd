// Byte-string helpers; see TextUtils.h.
#include "engine/util/TextUtils.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

std::vector<std::string> SplitString(const std::string& text, const std::string& delimiter)
{
    std::vector<std::string> pieces;
    if (text.empty())
        return pieces;
    if (delimiter.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    for (;;) {
        size_t found = text.find(delimiter, start);
        if (found == std::string::npos)
            break;
        pieces.push_back(text.substr(start, found - start));
        start = found + delimiter.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

void SplitStringByChar(const std::string& text, std::vector<std::string>* pieces, char delimiter)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t found = text.find(delimiter, start);
        if (found == std::string::npos) {
            pieces->push_back(text.substr(start));
            return;
        }
        pieces->push_back(text.substr(start, found - start));
        start = found + 1;
    }
}

std::string ConcatStrings(const std::vector<std::string>& pieces)
{
    std::string out;
    for (const std::string& piece : pieces)
        out += piece;
    return out;
}

void StringReplaceAll(const std::string& find, const std::string& replacement, std::string* text)
{
    if (find.empty())
        return;
    size_t pos = 0;
    while ((pos = text->find(find, pos)) != std::string::npos) {
        text->replace(pos, find.size(), replacement);
        pos += replacement.size();
    }
}

std::string PopFirstField(std::string* text, const std::string& delimiter)
{
    std::vector<std::string> pieces = SplitString(*text, delimiter);
    if (pieces.empty())
        return std::string();
    std::string rest;
    for (size_t i = 1; i < pieces.size(); ++i) {
        if (!rest.empty())
            rest += delimiter;
        rest += pieces[i];
    }
    *text = rest;
    return pieces[0];
}

std::string ToLowerCaseString(const std::string& text)
{
    std::string out = text;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool StringStartsWith(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool StringContains(const std::string& text, const std::string& sub)
{
    return text.find(sub) != std::string::npos;
}

std::string TrimLeft(const std::string& text, const std::string& set)
{
    size_t first = text.find_first_not_of(set);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first);
}

std::string TrimRight(const std::string& text, const std::string& set)
{
    size_t last = text.find_last_not_of(set);
    if (last == std::string::npos)
        return std::string();
    return text.substr(0, last + 1);
}

void TruncateString(std::string* text, size_t length)
{
    if (text->size() > length)
        text->resize(length);
}

namespace {

bool IsNameCharacter(unsigned char c)
{
    return c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
           (c >= 'a' && c <= 'z');
}

}  // namespace

std::string FilterText(const std::string& text, bool nameCharactersOnly, bool keepNewlines)
{
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        bool keep = nameCharactersOnly ? IsNameCharacter(c) : (c >= ' ' && c <= '~');
        if (keepNewlines && c == '\n')
            keep = true;
        if (keep)
            out += ch;
    }
    return out;
}

std::string JoinLines(const std::string& text)
{
    const auto isBreak = [](char c) { return c == '\n' || c == '\r'; };
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (!isBreak(text[i])) {
            out += text[i++];
            continue;
        }
        while (i < text.size() && isBreak(text[i]))
            ++i;
        const bool atAnEnd = out.empty() || i == text.size();
        if (!atAnEnd && out.back() != ' ' && text[i] != ' ')
            out += ' ';
    }
    return out;
}

std::string DropColorCodes(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '`') {
            ++i;  // the code byte goes with its back-quote
            continue;
        }
        out += text[i];
    }
    return out;
}

namespace {

// Where field `index` of `text` lies; false when the text has fewer fields.
bool FindDelimitedField(const std::string& text, int index, char delimiter, size_t* start,
                        size_t* length)
{
    if (index < 0)
        return false;
    size_t from = 0;
    for (int field = 0; field < index; ++field) {
        size_t found = text.find(delimiter, from);
        if (found == std::string::npos)
            return false;
        from = found + 1;
    }
    size_t end = text.find(delimiter, from);
    *start = from;
    *length = (end == std::string::npos ? text.size() : end) - from;
    return true;
}

}  // namespace

std::string GetDelimitedField(const std::string& text, int index, char delimiter)
{
    size_t start = 0;
    size_t length = 0;
    if (!FindDelimitedField(text, index, delimiter, &start, &length))
        return std::string();
    return text.substr(start, length);
}

bool GetDelimitedFieldToBuffer(const std::string& text, int index, char delimiter, char* buffer,
                               size_t bufferSize)
{
    if (bufferSize == 0)
        return false;
    buffer[0] = 0;
    size_t start = 0;
    size_t length = 0;
    if (!FindDelimitedField(text, index, delimiter, &start, &length) || length >= bufferSize)
        return false;
    std::memcpy(buffer, text.data() + start, length);
    buffer[length] = 0;
    return true;
}

int32_t StringToInt(const std::string& text, const NumberSource& source)
{
    NoteOutsideNumberRead(source);
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

float StringToFloat(const std::string& text, const NumberSource& source)
{
    NoteOutsideNumberRead(source);
    double value = std::strtod(text.c_str(), nullptr);
    // Narrowing a double beyond the float range is not defined; it means infinity here.
    if (value > FLT_MAX)
        return INFINITY;
    if (value < -FLT_MAX)
        return -INFINITY;
    return static_cast<float>(value);
}

bool IsByteCharacter(uint16_t code)
{
    return code < 256;
}
