// The library's SHA-1, SHA-256 and HMAC-SHA256 beside OpenSSL's over the same buffers (64 bytes and 1 MiB), so one
// run shows the ratio of the two. OpenSSL's methods and contexts are made once, outside the timed loop, as ours need
// nothing made beforehand: the small inputs then measure hashing, not OpenSSL's set-up.
//
// Both sides pick their code by the processor's features. BRAMBLIA_SHA_VARIANT names the form of our block
// functions to measure instead ("sha-extensions", "avx2-bmi2", "portable"), as on a processor that has only the
// features that form uses; OpenSSL is then held to the same features through its OPENSSL_ia32cap mask, which it
// reads when it is loaded, so the program starts itself once more with the mask set.
#include "corservices/core/crypto/Hmac.h"
#include "corservices/core/crypto/Sha1.h"
#include "corservices/core/crypto/Sha256.h"
#include "corservices/core/crypto/ShaCompress.h"

#include "BenchHost.h"
#include "BenchMain.h"

#include <benchmark/benchmark.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace {

constexpr std::int64_t kSmall = 64;
constexpr std::int64_t kLarge = 1 << 20;
const std::uint8_t kKey[32] = "a request-signing key of 32 B..";

std::vector<std::uint8_t> buffer(std::size_t size)
{
    std::vector<std::uint8_t> data(size);
    std::uint32_t x = 0x12345678;
    for (std::uint8_t& byte : data) {
        x = x * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(x >> 24);
    }
    return data;
}

template <class Hash>
void ours(const std::vector<std::uint8_t>& data, std::uint8_t* digest)
{
    Hash hash;
    hash.add(data.data(), data.size());
    hash.getHash(digest);
}

template <class Hash>
void BM_Ours(benchmark::State& state)
{
    const std::vector<std::uint8_t> data = buffer(std::size_t(state.range(0)));
    std::uint8_t digest[Hash::DigestSize];
    for (auto _ : state) {
        ours<Hash>(data, digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// One OpenSSL digest method ("SHA1", "SHA256") with its context, made once and reused for every message.
class OpenSslDigest {
public:
    explicit OpenSslDigest(const char* algorithm)
        : m_method(EVP_MD_fetch(nullptr, algorithm, nullptr)), m_context(EVP_MD_CTX_new())
    {
    }
    ~OpenSslDigest()
    {
        EVP_MD_CTX_free(m_context);
        EVP_MD_free(m_method);
    }
    OpenSslDigest(const OpenSslDigest&) = delete;
    OpenSslDigest& operator=(const OpenSslDigest&) = delete;

    void digest(const std::vector<std::uint8_t>& data, std::uint8_t* out)
    {
        unsigned int length = 0;
        EVP_DigestInit_ex2(m_context, m_method, nullptr);
        EVP_DigestUpdate(m_context, data.data(), data.size());
        EVP_DigestFinal_ex(m_context, out, &length);
    }

private:
    EVP_MD* m_method;
    EVP_MD_CTX* m_context;
};

// OpenSSL's HMAC-SHA256 with its context made once; the key is set again for every message, as ours takes it.
class OpenSslHmacSha256 {
public:
    OpenSslHmacSha256() : m_method(EVP_MAC_fetch(nullptr, "HMAC", nullptr)), m_context(EVP_MAC_CTX_new(m_method))
    {
        char digestName[] = "SHA256";
        const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                                         OSSL_PARAM_construct_end()};
        EVP_MAC_CTX_set_params(m_context, parameters);
    }
    ~OpenSslHmacSha256()
    {
        EVP_MAC_CTX_free(m_context);
        EVP_MAC_free(m_method);
    }
    OpenSslHmacSha256(const OpenSslHmacSha256&) = delete;
    OpenSslHmacSha256& operator=(const OpenSslHmacSha256&) = delete;

    void mac(const std::vector<std::uint8_t>& data, std::uint8_t* out)
    {
        std::size_t length = 0;
        EVP_MAC_init(m_context, kKey, sizeof(kKey), nullptr);
        EVP_MAC_update(m_context, data.data(), data.size());
        EVP_MAC_final(m_context, out, &length, EVP_MAX_MD_SIZE);
    }

private:
    EVP_MAC* m_method;
    EVP_MAC_CTX* m_context;
};

void BM_OpenSSL(benchmark::State& state, const char* algorithm)
{
    const std::vector<std::uint8_t> data = buffer(std::size_t(state.range(0)));
    OpenSslDigest openSsl(algorithm);
    std::uint8_t digest[EVP_MAX_MD_SIZE];
    for (auto _ : state) {
        openSsl.digest(data, digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_OursHmacSha256(benchmark::State& state)
{
    const std::vector<std::uint8_t> data = buffer(std::size_t(state.range(0)));
    for (auto _ : state) {
        auto mac = corservices::hmac<corservices::Sha256>(data.data(), data.size(), kKey, sizeof(kKey));
        benchmark::DoNotOptimize(mac.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_OpenSSLHmacSha256(benchmark::State& state)
{
    const std::vector<std::uint8_t> data = buffer(std::size_t(state.range(0)));
    OpenSslHmacSha256 openSsl;
    std::uint8_t mac[EVP_MAX_MD_SIZE];
    for (auto _ : state) {
        openSsl.mac(data, mac);
        benchmark::DoNotOptimize(mac);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK_TEMPLATE(BM_Ours, corservices::Sha1)->Name("SHA1/ours")->Arg(kSmall)->Arg(kLarge);
BENCHMARK_CAPTURE(BM_OpenSSL, Sha1, "SHA1")->Name("SHA1/peer=OpenSSL")->Arg(kSmall)->Arg(kLarge);
BENCHMARK_TEMPLATE(BM_Ours, corservices::Sha256)->Name("SHA256/ours")->Arg(kSmall)->Arg(kLarge);
BENCHMARK_CAPTURE(BM_OpenSSL, Sha256, "SHA256")->Name("SHA256/peer=OpenSSL")->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_OursHmacSha256)->Name("HMAC-SHA256/ours")->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_OpenSSLHmacSha256)->Name("HMAC-SHA256/peer=OpenSSL")->Arg(kSmall)->Arg(kLarge);

// Every pair must agree, or the comparison means nothing.
bool sameResults()
{
    OpenSslDigest openSslSha1("SHA1");
    OpenSslDigest openSslSha256("SHA256");
    OpenSslHmacSha256 openSslHmac;
    for (std::int64_t size : {kSmall, kLarge}) {
        const std::vector<std::uint8_t> data = buffer(std::size_t(size));
        std::uint8_t mine[32];
        std::uint8_t theirs[EVP_MAX_MD_SIZE];
        ours<corservices::Sha1>(data, mine);
        openSslSha1.digest(data, theirs);
        if (std::memcmp(mine, theirs, 20) != 0) {
            return false;
        }
        ours<corservices::Sha256>(data, mine);
        openSslSha256.digest(data, theirs);
        if (std::memcmp(mine, theirs, 32) != 0) {
            return false;
        }
        const auto mac = corservices::hmac<corservices::Sha256>(data.data(), data.size(), kKey, sizeof(kKey));
        openSslHmac.mac(data, theirs);
        if (std::memcmp(mac.data(), theirs, 32) != 0) {
            return false;
        }
    }
    return true;
}

// OpenSSL's masks (processor features cleared, by CPUID bit) for a processor with only what each form uses: no SHA
// extensions; and for the portable form neither AVX2, BMI1, BMI2, AVX nor SSSE3 either.
struct OpenSslFeatures {
    const char* variant;
    const char* mask;
};
constexpr OpenSslFeatures kOpenSslFeatures[] = {
    {"avx2-bmi2", ":~0x20000000"},
    {"portable", "~0x1000020000000000:~0x20000128"},
};

// False when the program could not take the form asked for; it may start itself again meanwhile.
bool takeAskedVariant(char** argv)
{
    const char* variant = std::getenv("BRAMBLIA_SHA_VARIANT");
    if (!variant)
        return true;
    if (!corservices::ShaCompress::choose(variant)) {
        std::fprintf(stderr, "BRAMBLIA_SHA_VARIANT: no form \"%s\" runs on this processor\n", variant);
        return false;
    }
    std::fprintf(stderr, "our block functions: %s; OpenSSL's processor features: %s\n", variant,
                 std::getenv("OPENSSL_ia32cap") ? std::getenv("OPENSSL_ia32cap") : "all");
    if (std::getenv("OPENSSL_ia32cap"))
        return true;
    for (const OpenSslFeatures& features : kOpenSslFeatures) {
        if (std::strcmp(features.variant, variant) != 0)
            continue;
        setenv("OPENSSL_ia32cap", features.mask, 1);
        execv("/proc/self/exe", argv);
        std::perror("starting again with OpenSSL's features masked");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    benchhost::install();
    if (!takeAskedVariant(argv))
        return 1;
    if (!sameResults()) {
        std::fprintf(stderr, "the library's hashes differ from OpenSSL's\n");
        return 1;
    }
    return benchhost::runBenchmarks(argc, argv);
}
