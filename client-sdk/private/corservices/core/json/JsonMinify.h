// Strips a JSON text in place of what only people read: blanks (space, tab, CR, LF) between tokens, line comments
// from two slashes to the end of the line and block comments. String literals, escapes included, are kept as they
// are. The request signer uses it to sign exactly the bytes a server will see.
#pragma once

namespace corservices {

// The text stays terminated; null does nothing. It stops at the terminator, also inside an unterminated comment or
// string.
void cJSON_Minify(char* text);

}  // namespace corservices
