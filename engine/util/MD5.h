// MD5 digests (RFC 1321) and their upper-case hexadecimal text, as the login and the server's
// dialogs use them.
#pragma once

#include <cstdint>
#include <string>

struct MD5Context {
    // Bits fed so far, low word first.
    uint32_t bitCount[2];
    // The chaining values A, B, C, D.
    uint32_t state[4];
    // The start of a block that is not complete yet.
    uint8_t buffer[64];
};

void MD5Init(MD5Context* context);
// Feeds `length` bytes; a length of 0 or less feeds nothing.
void MD5Update(MD5Context* context, const uint8_t* data, int32_t length);
// Pads, appends the bit count and writes the 16-byte digest. The context is left as padded, not
// cleared.
void MD5Final(uint8_t digest[16], MD5Context* context);

// The digest of the text's bytes as 32 upper-case hexadecimal digits; an empty text gives an empty
// string, not the digest of no bytes.
std::string MD5HexOfText(const std::string& text);
