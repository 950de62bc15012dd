// The prefixes the server puts in front of console and talk-bubble texts: "CP:<n>_" (a chat
// channel), "OID:<text>_" (an object id) and "PL:<digits>_" (a player level). Each stripper takes
// its prefix off the text and returns its value.
#pragma once

#include <cstdint>
#include <string>

// The number after "CP:" (up to the first "_"); the text loses everything through that "_".
// Without "CP:", or with nothing after it, the text stays and the result is 1.
int32_t StripCPPrefix(std::string* text);
// The text between "OID:" and the first "_" after it, cut as StripCPPrefix cuts; empty without one.
std::string StripOIDPrefix(std::string* text);
// When the first "_"-field is "PL:" followed by digits only, it and its "_" are cut and the digits
// returned; otherwise the text stays and the result is -1.
int32_t StripPLPrefix(std::string* text);
