// How one byte is written inside a JSON string: the table behind both the escaping of texts for JSON and the JSON
// printer.
#pragma once

namespace corservices {

// 0 when the byte stands for itself; else the character after the backslash: its short escape ('"', '\\', 'b',
// 'f', 'n', 'r', 't'), or 'u' for the \u00xx form that every other byte below 0x20 takes.
constexpr char jsonEscapeOf(unsigned char byte)
{
    switch (byte) {
    case '"':
        return '"';
    case '\\':
        return '\\';
    case '\b':
        return 'b';
    case '\f':
        return 'f';
    case '\n':
        return 'n';
    case '\r':
        return 'r';
    case '\t':
        return 't';
    default:
        return byte < 0x20 ? 'u' : 0;
    }
}

}  // namespace corservices
