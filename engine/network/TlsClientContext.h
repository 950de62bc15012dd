// The one TLS client context of the process, shared by every secure connection of the engine's
// sockets: TLS 1.2 or later, the server's certificate always verified against the system's store of
// authorities and, when one is set, a PEM file of further authorities (a private authority, or the
// tests' own). Nothing turns the verification off. Game thread only.
#pragma once

#include <string>

typedef struct ssl_ctx_st SSL_CTX;

// Trusts the authorities in this PEM file besides the system's store, from the next connection on;
// an empty name goes back to the system's store alone.
void SetTlsExtraTrustFile(const std::string& pemFile);
std::string GetTlsExtraTrustFile();

// The context, made on first use; null, with a log line, when OpenSSL cannot make one. A trust file
// that cannot be read is left out with a log line (its authorities are then not trusted).
SSL_CTX* GetTlsClientContext();
