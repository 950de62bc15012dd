// Conversion between UTF-8 byte strings and strings of 16-bit code units, and the repair step that
// turns any byte string into valid UTF-8. Text from the server or from old files may be in the
// Windows Latin-1 code page or carry stray bytes; the bitmap font draws 16-bit units.
#pragma once

#include <string>

// Each 16-bit unit is encoded on its own in one to three bytes; surrogate units are not paired.
std::string WideToUTF8(const std::u16string& text);

// Repairs the text with SanitizeUTF8, then decodes it. Code points above 0xFFFF become two units.
std::u16string UTF8ToWide(const std::string& text);

// Keeps valid UTF-8 sequences (overlong forms and encoded surrogates included), drops control
// bytes other than tab, line feed and carriage return, and reads every byte that starts no valid
// sequence as a Latin-1 character (0x80 as the euro sign).
std::string SanitizeUTF8(const std::string& text);
