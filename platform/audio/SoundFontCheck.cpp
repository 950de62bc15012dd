// Walks a SoundFont 2 bank's RIFF chunks and its preset data without trusting a size, count or index.
#include "platform/audio/SoundFontCheck.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::audio {

namespace {

// Preset data of a real bank takes well under a megabyte; anything far larger is not a bank.
constexpr uint32_t kMaxPresetDataBytes = 64u << 20;
constexpr uint16_t kGenInstrument = 41;
constexpr uint16_t kGenSampleId = 53;

uint16_t U16(const uint8_t* at)
{
    return static_cast<uint16_t>(at[0] | at[1] << 8);
}

uint32_t U32(const uint8_t* at)
{
    return at[0] | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

// One chunk of the preset data: its records, in place.
struct RecordList {
    const uint8_t* data = nullptr;
    size_t count = 0;
    size_t recordSize = 0;
    const uint8_t* Record(size_t index) const { return data + index * recordSize; }
};

struct ChunkKind {
    std::string_view id;
    size_t recordSize;
    size_t leastCount;  // the list's terminal record included
};

// The nine chunks in the order the format gives them.
constexpr std::array<ChunkKind, 9> kPresetChunks{{
    {"phdr", 38, 2},
    {"pbag", 4, 1},
    {"pmod", 10, 0},
    {"pgen", 4, 0},
    {"inst", 22, 2},
    {"ibag", 4, 1},
    {"imod", 10, 0},
    {"igen", 4, 0},
    {"shdr", 46, 2},
}};
enum { kPhdr, kPbag, kPmod, kPgen, kInst, kIbag, kImod, kIgen, kShdr };

std::optional<std::array<RecordList, 9>> SplitPresetData(const std::vector<uint8_t>& body)
{
    std::array<RecordList, 9> lists;
    size_t at = 0;
    for (size_t i = 0; i < kPresetChunks.size(); ++i) {
        if (body.size() - at < 8 || std::memcmp(body.data() + at, kPresetChunks[i].id.data(), 4) != 0)
            return std::nullopt;
        const uint32_t size = U32(body.data() + at + 4);
        at += 8;
        if (size > body.size() - at || size % kPresetChunks[i].recordSize != 0)
            return std::nullopt;
        lists[i] = {body.data() + at, size / kPresetChunks[i].recordSize, kPresetChunks[i].recordSize};
        if (lists[i].count < kPresetChunks[i].leastCount)
            return std::nullopt;
        at += size;
    }
    return lists;
}

// Headers (presets or instruments) name their first bag at `bagField`; the terminal header names the
// end of the last real one. Each bag names its first generator and modulator the same way.
bool HeadersAndBagsInOrder(const RecordList& headers, size_t bagField, const RecordList& bags,
                           const RecordList& modulators, const RecordList& generators)
{
    for (size_t i = 0; i + 1 < headers.count; ++i) {
        if (U16(headers.Record(i) + bagField) > U16(headers.Record(i + 1) + bagField))
            return false;
    }
    if (U16(headers.Record(headers.count - 1) + bagField) >= bags.count)
        return false;
    for (size_t i = 0; i + 1 < bags.count; ++i) {
        if (U16(bags.Record(i)) > U16(bags.Record(i + 1)) || U16(bags.Record(i) + 2) > U16(bags.Record(i + 1) + 2))
            return false;
    }
    const uint8_t* last = bags.Record(bags.count - 1);
    return U16(last) <= generators.count && U16(last + 2) <= modulators.count;
}

// Every generator of `operation` names one of the `available` records before the list's terminal one.
bool GeneratorsNameExisting(const RecordList& generators, uint16_t operation, size_t available)
{
    for (size_t i = 0; i < generators.count; ++i) {
        const uint8_t* generator = generators.Record(i);
        if (U16(generator) == operation && U16(generator + 2) >= available - 1)
            return false;
    }
    return true;
}

bool PresetDataIsWhole(const std::vector<uint8_t>& body)
{
    const auto lists = SplitPresetData(body);
    if (!lists)
        return false;
    const auto& l = *lists;
    constexpr size_t kPresetBagField = 24;
    constexpr size_t kInstrumentBagField = 20;
    return HeadersAndBagsInOrder(l[kPhdr], kPresetBagField, l[kPbag], l[kPmod], l[kPgen]) &&
           HeadersAndBagsInOrder(l[kInst], kInstrumentBagField, l[kIbag], l[kImod], l[kIgen]) &&
           GeneratorsNameExisting(l[kPgen], kGenInstrument, l[kInst].count) &&
           GeneratorsNameExisting(l[kIgen], kGenSampleId, l[kShdr].count);
}

// The LIST chunk at `offset` of the given type; its end (padding included) goes to `next`.
bool ReadList(std::ifstream& file, uint64_t offset, uint64_t riffEnd, const char* type, uint32_t* bodySize,
              uint64_t* next)
{
    std::array<uint8_t, 12> head{};
    file.seekg(static_cast<std::streamoff>(offset));
    if (offset > riffEnd || riffEnd - offset < head.size() || !file.read(reinterpret_cast<char*>(head.data()), head.size()))
        return false;
    const uint32_t size = U32(head.data() + 4);
    if (std::memcmp(head.data(), "LIST", 4) != 0 || std::memcmp(head.data() + 8, type, 4) != 0 || size < 4 ||
        size > riffEnd - offset - 8)
        return false;
    *bodySize = size - 4;
    *next = offset + 8 + size + (size & 1);
    return true;
}

}  // namespace

bool IsWellFormedSoundFont(const std::string& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return false;
    const auto fileSize = static_cast<uint64_t>(file.tellg());
    std::array<uint8_t, 12> head{};
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(head.data()), head.size()) || std::memcmp(head.data(), "RIFF", 4) != 0 ||
        std::memcmp(head.data() + 8, "sfbk", 4) != 0)
        return false;
    const uint64_t riffEnd = 8 + uint64_t{U32(head.data() + 4)};
    if (riffEnd > fileSize)
        return false;

    uint64_t at = head.size();
    uint32_t bodySize = 0;
    if (!ReadList(file, at, riffEnd, "INFO", &bodySize, &at) || !ReadList(file, at, riffEnd, "sdta", &bodySize, &at))
        return false;
    const uint64_t presetsAt = at;
    if (!ReadList(file, presetsAt, riffEnd, "pdta", &bodySize, &at) || bodySize > kMaxPresetDataBytes)
        return false;
    std::vector<uint8_t> body(bodySize);
    file.seekg(static_cast<std::streamoff>(presetsAt + 12));
    return file.read(reinterpret_cast<char*>(body.data()), static_cast<std::streamsize>(body.size())) &&
           PresetDataIsWhole(body);
}

}  // namespace platform::audio
