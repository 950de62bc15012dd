// The engine's MD5 beside OpenSSL's over the same buffers, so one run shows the ratio of the two.
#include "engine/util/MD5.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The bytes come from a linear congruential generator with a fixed seed, so equal sizes give
// identical contents and both libraries hash the same data. The 32-bit arithmetic wraps by design.
std::vector<uint8_t> Buffer(size_t size)
{
    std::vector<uint8_t> data(size);
    uint32_t x = 0x12345678;
    for (uint8_t& byte : data) {
        x = x * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat quickly: with an
        // odd multiplier and increment, the lowest bit merely alternates.
        byte = static_cast<uint8_t>(x >> 24);
    }
    return data;
}

// Starts from a fresh context on each call, so set-up and finalisation are timed too, as in the
// one-shot EVP_Digest. The length is passed as int32_t, so a buffer must stay below 2 GiB; the
// largest here is 16 MiB.
void EngineDigest(const std::vector<uint8_t>& data, uint8_t digest[16])
{
    MD5Context context;
    MD5Init(&context);
    MD5Update(&context, data.data(), static_cast<int32_t>(data.size()));
    MD5Final(digest, &context);
}

void BM_EngineMD5(benchmark::State& state)
{
    const std::vector<uint8_t> data = Buffer(static_cast<size_t>(state.range(0)));
    uint8_t digest[16];
    for (auto _ : state) {
        EngineDigest(data, digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_OpenSSLMD5(benchmark::State& state)
{
    const std::vector<uint8_t> data = Buffer(static_cast<size_t>(state.range(0)));
    uint8_t digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

// The two must agree, or the comparison means nothing.
bool SameDigest()
{
    // 100000 bytes are 1562 whole 64-byte blocks and 32 bytes over, so the check also covers a
    // partial last block, which neither timed size has.
    const std::vector<uint8_t> data = Buffer(100000);
    uint8_t ours[16];
    EngineDigest(data, ours);
    uint8_t theirs[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), theirs, &length, EVP_md5(), nullptr);
    return length == 16 && std::memcmp(ours, theirs, 16) == 0;
}

constexpr int64_t k64KiB = 64 << 10;
constexpr int64_t k16MiB = 16 << 20;

}  // namespace

BENCHMARK(BM_EngineMD5)->Name("MD5/ours")->Arg(k64KiB)->Arg(k16MiB);
BENCHMARK(BM_OpenSSLMD5)->Name("MD5/peer=OpenSSL")->Arg(k64KiB)->Arg(k16MiB);

int main(int argc, char** argv)
{
    // Runs before any benchmark is set up, so a mismatch ends the program with status 1 and no
    // timings.
    if (!SameDigest())
        return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
