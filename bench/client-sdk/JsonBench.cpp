// Parsing and printing service replies of 1 KiB, 1 MiB and 20 MiB with the library's JSON beside RapidJSON and
// nlohmann-json in the same run, so the ratios come out of one measurement and a cost that grows faster than the
// text shows. Each parse includes building and freeing the whole tree, as a
// response parser pays it; each print writes the compact text.
#include <corservices/core/host/Lifetime.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/json/JsonNodesPoolManager.h>

#include "BenchHost.h"
#include "BenchMain.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr std::size_t kDocumentSizes[] = {std::size_t(1) << 10, std::size_t(1) << 20, std::size_t(20) << 20};

// RapidJSON's own headers do arithmetic on a null pointer at the first push onto their stacks, which the sanitized
// test build stops at; there only the other two run. The optimised build measures all three. The sanitized build's
// smoke run only shows that the programs still work, so it leaves out the largest document, which takes seconds
// to parse there.
#if defined(__has_feature)
#if __has_feature(undefined_behavior_sanitizer)
#define CORSERVICES_BENCH_UNDER_UBSAN 1
#endif
#endif
#ifdef CORSERVICES_BENCH_UNDER_UBSAN
constexpr bool kRapidJsonRuns = false;
constexpr std::size_t kLargestMeasuredSize = std::size_t(1) << 20;
#else
constexpr bool kRapidJsonRuns = true;
constexpr std::size_t kLargestMeasuredSize = kDocumentSizes[2];
#endif

// One profile with its stats as the profiles and stats services answer it, varied per element; repeated in an
// array until the text reaches the benchmark's argument in bytes.
std::string makeDocument(std::size_t size)
{
    std::string json = "[";
    char element[1024];
    for (int i = 0; json.size() < size; ++i) {
        std::snprintf(element, sizeof(element),
                      R"(%s{"profileId":"%08x-8a1e-4b7d-9c2f-1a2b3c4d5e6f","userId":"%08x-1111-2222-3333-)"
                      R"(444455556666","platformType":"pc","nameOnPlatform":"Player%d","stats":[)"
                      R"({"statName":"wins","value":%d,"lastModified":"2024-05-01T13:04:05.000Z"},)"
                      R"({"statName":"ratio","value":%d.%04d,"lastModified":"2024-05-02T08:00:00.000Z"},)"
                      R"({"statName":"playtimeSeconds","value":%d,"lastModified":null}],)"
                      R"("tags":["season_%d","club","daily"],"obj":{"level":%d,"xp":%d,"active":%s,)"
                      R"("nickname":null,"description":"A line of free text with \"quotes\" and \u00e9."}})",
                      i ? "," : "", static_cast<unsigned>(i) * 7919u, static_cast<unsigned>(i) * 104729u, i, i % 500,
                      i % 3, (i * 37) % 10000, i * 61, i % 12, i % 100, i * 1013, i % 2 ? "true" : "false");
        json += element;
    }
    json += "]";
    return json;
}

// The document of the benchmark's size, made once per measured size before any measurement.
const std::string& document(std::size_t size)
{
    static const auto documents = [] {
        std::map<std::size_t, std::string> made;
        for (std::size_t documentSize : kDocumentSizes)
            if (documentSize <= kLargestMeasuredSize)
                made.emplace(documentSize, makeDocument(documentSize));
        return made;
    }();
    return documents.at(size);
}

const std::string& document(const benchmark::State& state)
{
    return document(static_cast<std::size_t>(state.range(0)));
}

void BM_ParseCorservices(benchmark::State& state)
{
    const corservices::String text(document(state).c_str());
    for (auto _ : state) {
        const corservices::Json json(text);
        benchmark::DoNotOptimize(json.isValid());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(document(state).size()));
}

void BM_ParseRapidJson(benchmark::State& state)
{
    for (auto _ : state) {
        rapidjson::Document json;
        json.Parse(document(state).c_str());
        benchmark::DoNotOptimize(json.IsArray());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(document(state).size()));
}

void BM_ParseNlohmann(benchmark::State& state)
{
    for (auto _ : state) {
        const nlohmann::json json = nlohmann::json::parse(document(state));
        benchmark::DoNotOptimize(json.is_array());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(document(state).size()));
}

void BM_PrintCorservices(benchmark::State& state)
{
    const corservices::Json json(document(state).c_str());
    for (auto _ : state) {
        const corservices::String text = json.renderContent(corservices::Json::Unformatted);
        benchmark::DoNotOptimize(text.getLength());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(document(state).size()));
}

void BM_PrintRapidJson(benchmark::State& state)
{
    rapidjson::Document json;
    json.Parse(document(state).c_str());
    for (auto _ : state) {
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        json.Accept(writer);
        benchmark::DoNotOptimize(text.GetSize());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(document(state).size()));
}

void BM_PrintNlohmann(benchmark::State& state)
{
    const nlohmann::json json = nlohmann::json::parse(document(state));
    for (auto _ : state) {
        const std::string text = json.dump();
        benchmark::DoNotOptimize(text.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(document(state).size()));
}

void registerBenchmarks()
{
    const struct {
        const char* name;
        void (*run)(benchmark::State&);
        bool rapidJson;
    } benchmarks[] = {
        {"JsonParse/ours", BM_ParseCorservices, false},
        {"JsonParse/peer=RapidJSON", BM_ParseRapidJson, true},
        {"JsonParse/peer=nlohmann", BM_ParseNlohmann, false},
        {"JsonPrint/ours", BM_PrintCorservices, false},
        {"JsonPrint/peer=RapidJSON", BM_PrintRapidJson, true},
        {"JsonPrint/peer=nlohmann", BM_PrintNlohmann, false},
    };
    for (const auto& entry : benchmarks) {
        if (!kRapidJsonRuns && entry.rapidJson)
            continue;
        benchmark::internal::Benchmark* benchmark = benchmark::RegisterBenchmark(entry.name, entry.run);
        for (std::size_t size : kDocumentSizes)
            if (size <= kLargestMeasuredSize)
                benchmark->Arg(static_cast<std::int64_t>(size));
        benchmark->Unit(benchmark::kMillisecond);
    }
}

// All must read the same document and ours must print text the others read back, or the comparison means
// nothing.
bool sameDocument()
{
    const std::string& text = document(kDocumentSizes[1]);
    const corservices::Json ours(text.c_str());
    const nlohmann::json lohmann = nlohmann::json::parse(text);
    if (!ours.isTypeArray() || static_cast<std::size_t>(ours.getItemsCount()) != lohmann.size())
        return false;
    const corservices::String printed = ours.renderContent(corservices::Json::Unformatted);
    if (nlohmann::json::parse(printed.getUtf8()) != lohmann)
        return false;
    if (!kRapidJsonRuns)
        return true;
    rapidjson::Document rapid;
    rapid.Parse(printed.getUtf8());
    return !rapid.HasParseError() && rapid.IsArray() && rapid.Size() == lohmann.size();
}

}  // namespace

int main(int argc, char** argv)
{
    benchhost::install();
    corservices::setupCJSON();
    if (!sameDocument()) {
        std::fprintf(stderr, "the parsers disagree on the benchmark document\n");
        return 1;
    }
    registerBenchmarks();
    const int result = benchhost::runBenchmarks(argc, argv);
    corservices::JsonNodesPoolManager::uninitialize();
    return result;
}
