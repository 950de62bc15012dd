// Hexadecimal text of byte strings, both ways; the reader never reads past its text.
#include <corservices/core/encoding/BinaryHex.h>

#include "corservices/core/encoding/HexDigit.h"
#include "corservices/core/errors/SdkAssert.h"

namespace corservices {

namespace BinaryHex {

namespace {

unsigned digitValue(char c)
{
    const int value = hexDigitValue(c);
    if (value >= 0) {
        return unsigned(value);
    }
    CORSERVICES_CHECK(false, "Invalid character inside escape expression", "false");
    return 0;
}

}  // namespace

BasicString<char> convertToHex(const Vector<unsigned char>& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    BasicString<char> text;
    text.reserve(bytes.size() * 2);
    for (const unsigned char byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

Vector<unsigned char> convertToBinary(const BasicString<char>& text)
{
    Vector<unsigned char> bytes;
    bytes.reserve(text.size() / 2 + 1);
    std::size_t i = 0;
    for (; i + 1 < text.size(); i += 2) {
        const unsigned high = digitValue(text[i]);
        const unsigned low = digitValue(text[i + 1]);
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    CORSERVICES_CHECK(i == text.size(), "Hexadecimal text of odd length: its last digit is dropped",
                      "text.size() % 2 == 0");
    return bytes;
}

}  // namespace BinaryHex

}  // namespace corservices
