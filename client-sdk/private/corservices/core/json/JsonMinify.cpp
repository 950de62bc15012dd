// Minifying a JSON text in place; the write position never passes the read position.
#include "corservices/core/json/JsonMinify.h"

namespace corservices {

namespace {

// Copies the string literal at `in` (opening quote included) to `out`; returns the read position behind it.
const char* copyStringLiteral(const char* in, char*& out)
{
    *out++ = *in++;
    while (*in && *in != '"') {
        if (*in == '\\' && in[1])
            *out++ = *in++;
        *out++ = *in++;
    }
    if (*in == '"')
        *out++ = *in++;
    return in;
}

}  // namespace

void cJSON_Minify(char* text)
{
    if (!text)
        return;
    const char* in = text;
    char* out = text;
    while (*in) {
        if (*in == ' ' || *in == '\t' || *in == '\r' || *in == '\n') {
            ++in;
        } else if (in[0] == '/' && in[1] == '/') {
            while (*in && *in != '\n')
                ++in;
        } else if (in[0] == '/' && in[1] == '*') {
            in += 2;
            while (*in && !(in[0] == '*' && in[1] == '/'))
                ++in;
            if (*in)
                in += 2;
        } else if (*in == '"') {
            in = copyStringLiteral(in, out);
        } else {
            *out++ = *in++;
        }
    }
    *out = '\0';
}

}  // namespace corservices
