// The parental lock's password as it is kept in "parentalpass": a random salt from the system's
// random source and a SHA-256 digest over the salt and the password, never the password itself.
#pragma once

#include <string>

// "sha256$<salt hex>$<digest hex>" for a new salt; empty for an empty password or when the system
// gives no random bytes (which stores no password, with a log line).
std::string HashParentalPassword(const std::string& password);
// Whether `password` hashes to `stored` with the salt kept in it; the digests are compared in
// constant time. False for a stored value of any other form.
bool VerifyParentalPassword(const std::string& stored, const std::string& password);
