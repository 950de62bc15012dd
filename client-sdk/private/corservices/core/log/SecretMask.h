// Credentials never reach a log line in clear. Texts that may carry them (request and reply bodies, header
// blocks, URLs) pass through maskSecrets before they are logged: the value of every member, header or parameter
// whose name marks a credential is replaced by "***".
#pragma once

#include <corservices/core/types/String.h>

namespace corservices {

// A name marks a credential when, ignoring letter case, it contains "ticket", "password", "passwd", "secret",
// "token", "authorization" or "credential", or ends in "key".
bool isSecretName(const char* name, std::uint64_t length);

// `text` with the values of credential names masked, in three forms: JSON members ("name": value, a string,
// number or literal), header lines (Name: value, up to the end of the line) and URL or form parameters
// (name=value, up to the next "&", blank or quote, or a whole quoted value). Everything else is kept byte for byte.
String maskSecrets(const String& text);

// The most of an outside text (a reply or error body) that a message quotes: the message goes to the host and
// into the log.
inline constexpr std::uint64_t kLongestQuotedText = 4096;

// `text` cut to kLongestQuotedText bytes, then masked: the form in which a message quotes a body.
String quoteMasked(const String& text);

}  // namespace corservices
