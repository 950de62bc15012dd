// The library's SHA-1, SHA-256 and HMAC-SHA256 beside OpenSSL's over the same buffers (64 bytes and 1 MiB), so one
// run shows the ratio of the two.
#include "corservices/core/crypto/Hmac.h"
#include "corservices/core/crypto/Sha1.h"
#include "corservices/core/crypto/Sha256.h"

#include "BenchHost.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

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

void BM_OpenSSL(benchmark::State& state, const EVP_MD* (*algorithm)())
{
    const std::vector<std::uint8_t> data = buffer(std::size_t(state.range(0)));
    std::uint8_t digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        EVP_Digest(data.data(), data.size(), digest, &length, algorithm(), nullptr);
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
    std::uint8_t mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        HMAC(EVP_sha256(), kKey, sizeof(kKey), data.data(), data.size(), mac, &length);
        benchmark::DoNotOptimize(mac);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK_TEMPLATE(BM_Ours, corservices::Sha1)->Name("SHA1/ours")->Arg(kSmall)->Arg(kLarge);
BENCHMARK_CAPTURE(BM_OpenSSL, Sha1, EVP_sha1)->Name("SHA1/peer=OpenSSL")->Arg(kSmall)->Arg(kLarge);
BENCHMARK_TEMPLATE(BM_Ours, corservices::Sha256)->Name("SHA256/ours")->Arg(kSmall)->Arg(kLarge);
BENCHMARK_CAPTURE(BM_OpenSSL, Sha256, EVP_sha256)->Name("SHA256/peer=OpenSSL")->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_OursHmacSha256)->Name("HMAC-SHA256/ours")->Arg(kSmall)->Arg(kLarge);
BENCHMARK(BM_OpenSSLHmacSha256)->Name("HMAC-SHA256/peer=OpenSSL")->Arg(kSmall)->Arg(kLarge);

// Every pair must agree, or the comparison means nothing.
bool sameResults()
{
    for (std::int64_t size : {kSmall, kLarge}) {
        const std::vector<std::uint8_t> data = buffer(std::size_t(size));
        std::uint8_t mine[32];
        std::uint8_t theirs[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        ours<corservices::Sha1>(data, mine);
        EVP_Digest(data.data(), data.size(), theirs, &length, EVP_sha1(), nullptr);
        if (std::memcmp(mine, theirs, 20) != 0) {
            return false;
        }
        ours<corservices::Sha256>(data, mine);
        EVP_Digest(data.data(), data.size(), theirs, &length, EVP_sha256(), nullptr);
        if (std::memcmp(mine, theirs, 32) != 0) {
            return false;
        }
        const auto mac = corservices::hmac<corservices::Sha256>(data.data(), data.size(), kKey, sizeof(kKey));
        HMAC(EVP_sha256(), kKey, sizeof(kKey), data.data(), data.size(), theirs, &length);
        if (std::memcmp(mac.data(), theirs, 32) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    benchhost::install();
    if (!sameResults()) {
        std::fprintf(stderr, "the library's hashes differ from OpenSSL's\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
