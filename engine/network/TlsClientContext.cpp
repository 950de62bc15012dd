// The process's TLS client context.
#include "engine/network/TlsClientContext.h"

#include "engine/core/Log.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <memory>

namespace {

struct TlsContextFree {
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};

struct TlsClientTrust {
    std::string extraFile;
    // Connections hold their own reference, so a context replaced here lives on until they end.
    std::unique_ptr<SSL_CTX, TlsContextFree> context;
};

TlsClientTrust& ClientTrust()
{
    static TlsClientTrust trust;
    return trust;
}

SSL_CTX* MakeTlsClientContext(const std::string& extraFile)
{
    ERR_clear_error();
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    // The system's authorities are looked up in its hashed certificate folder as a chain needs them,
    // not all parsed up front from its bundle file, which takes long enough to stall a frame.
    if (!context || SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION) != 1 ||
        SSL_CTX_set_default_verify_dir(context) != 1) {
        const char* reason = ERR_reason_error_string(ERR_get_error());
        LogMessage("Could not set up TLS: %s", reason ? reason : "no reason given");
        SSL_CTX_free(context);
        ERR_clear_error();
        return nullptr;
    }
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    if (!extraFile.empty() && SSL_CTX_load_verify_locations(context, extraFile.c_str(), nullptr) != 1)
        LogMessage("Could not read the trusted authorities in %s", extraFile.c_str());
    ERR_clear_error();
    return context;
}

}  // namespace

void SetTlsExtraTrustFile(const std::string& pemFile)
{
    TlsClientTrust& trust = ClientTrust();
    if (pemFile == trust.extraFile)
        return;
    trust.extraFile = pemFile;
    trust.context.reset();
}

std::string GetTlsExtraTrustFile() { return ClientTrust().extraFile; }

SSL_CTX* GetTlsClientContext()
{
    TlsClientTrust& trust = ClientTrust();
    if (!trust.context)
        trust.context.reset(MakeTlsClientContext(trust.extraFile));
    return trust.context.get();
}
