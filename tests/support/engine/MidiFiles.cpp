// Building MIDI files and SoundFont banks for tests.
#include "tests/support/engine/MidiFiles.h"

#include "engine/util/LittleEndian.h"
#include "tests/support/engine/FileBytes.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace testsupport {

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low `bytes` bytes of the value, highest first: 6 in four bytes becomes 00 00 00 06.
// MIDI files store their numbers this way, while the SoundFont code below uses little-endian ones.
void AppendBigEndian(Bytes& out, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// MIDI's variable-length number: seven bits to a byte, highest group first, with the top bit set
// on every byte but the last. For example, 200 splits into the groups 0x48 and 0x01 and is written
// as 81 48.
void AppendVariableLength(Bytes& out, uint32_t value)
{
    // Five groups of seven bits hold any 32-bit value.
    uint8_t groups[5];
    int count = 0;
    // The body runs at least once, so that zero still gives one byte.
    do {
        groups[count++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value);
    // Inside the loop count is already the index of the group being written, so it is 0 exactly at
    // the last byte, which goes without the top bit.
    while (count-- > 0)
        out.push_back(static_cast<uint8_t>(groups[count] | (count ? 0x80 : 0)));
}

// Byte by byte: g++ 12 misreads growing inserts of short runs into these vectors as overruns.
void AppendAll(Bytes& out, const Bytes& bytes)
{
    for (const uint8_t byte : bytes)
        out.push_back(byte);
}

// Takes exactly four characters and leaves out the string's closing zero.
void AppendTag(Bytes& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

// A fixed-size, zero-padded name field.
void AppendName(Bytes& out, const char* name, size_t size)
{
    // A name as long as the field or longer is cut to fit and gets no closing zero.
    const size_t length = std::strlen(name);
    for (size_t i = 0; i < size; ++i)
        out.push_back(i < length ? static_cast<uint8_t>(name[i]) : 0);
}

Bytes Chunk(const char* tag, const Bytes& body)
{
    // The chunk's tag and size go into a header made at its full size, so nothing grows from empty.
    Bytes out(8);
    std::copy(tag, tag + 4, out.begin());
    WriteU32LE(out.data() + 4, static_cast<uint32_t>(body.size()));
    AppendAll(out, body);
    // RIFF chunks start at even offsets. The padding byte is not counted in the size field: a
    // 7-byte body records 7 and takes 16 bytes in all.
    if (body.size() % 2)
        out.push_back(0);
    return out;
}

// The list type is part of the body, so the size of the LIST chunk includes its four bytes.
Bytes List(const char* type, const std::vector<Bytes>& chunks)
{
    Bytes body;
    AppendTag(body, type);
    for (const Bytes& chunk : chunks)
        AppendAll(body, chunk);
    return Chunk("LIST", body);
}

// A 38-byte record. It stores only the index of the preset's first bag; the preset's bags end
// where those of the next record begin, which is why a terminal record must follow the last
// preset.
Bytes PresetHeader(const char* name, uint16_t bagIndex)
{
    Bytes out;
    AppendName(out, name, 20);
    AppendU16LE(out, 0);  // preset number
    AppendU16LE(out, 0);  // bank
    AppendU16LE(out, bagIndex);
    AppendU32LE(out, 0);
    AppendU32LE(out, 0);
    AppendU32LE(out, 0);
    return out;
}

// Holds the indices of a zone's first generator and first modulator; the next bag's indices mark
// where they end.
Bytes Bag(uint16_t generator, uint16_t modulator)
{
    Bytes out;
    AppendU16LE(out, generator);
    AppendU16LE(out, modulator);
    return out;
}

// A generator record is also two 16-bit values, so it shares the bag's layout.
Bytes Generator(uint16_t operation, uint16_t amount)
{
    return Bag(operation, amount);
}

Bytes InstrumentHeader(const char* name, uint16_t bagIndex)
{
    Bytes out;
    AppendName(out, name, 20);
    AppendU16LE(out, bagIndex);
    return out;
}

// A 46-byte record. Positions count sample points, not bytes, and the loop covers the whole sample
// from 0 to end.
Bytes SampleHeader(const char* name, uint32_t end, uint32_t rate, uint16_t type)
{
    Bytes out;
    AppendName(out, name, 20);
    AppendU32LE(out, 0);        // start
    AppendU32LE(out, end);      // end
    AppendU32LE(out, 0);        // loop start
    AppendU32LE(out, end);      // loop end
    AppendU32LE(out, rate);
    out.push_back(60);          // original pitch: middle C
    out.push_back(0);           // pitch correction
    AppendU16LE(out, 0);        // linked sample
    AppendU16LE(out, type);     // 1 = mono
    return out;
}

Bytes Joined(const std::vector<Bytes>& parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        AppendAll(out, part);
    return out;
}

// Generator numbers set by the SoundFont 2 format.
constexpr uint16_t kGenInstrument = 41;
constexpr uint16_t kGenSampleId = 53;
constexpr uint16_t kGenSampleModes = 54;

}  // namespace

void WriteMidiFile(const std::string& path, int milliseconds)
{
    constexpr uint16_t kTicksPerQuarter = 96;
    Bytes track;
    AppendVariableLength(track, 0);
    // Note on, channel 0, key 60, velocity 100.
    AppendAll(track, {0x90, 60, 100});
    // 500 ms per quarter note at the default tempo.
    AppendVariableLength(track, static_cast<uint32_t>(milliseconds * kTicksPerQuarter / 500));
    AppendAll(track, {0x80, 60, 0});
    AppendVariableLength(track, 0);
    // The end-of-track event, which every MIDI track must close with.
    AppendAll(track, {0xFF, 0x2F, 0x00});

    Bytes file;
    AppendTag(file, "MThd");
    // The header's length: three 16-bit fields follow, for format, track count and ticks per
    // quarter note.
    AppendBigEndian(file, 6, 4);
    AppendBigEndian(file, 0, 2);  // one track
    AppendBigEndian(file, 1, 2);
    AppendBigEndian(file, kTicksPerQuarter, 2);
    AppendTag(file, "MTrk");
    // The length precedes the events, so the track has to be built in full before this point.
    AppendBigEndian(file, static_cast<uint32_t>(track.size()), 4);
    AppendAll(file, track);
    WriteBytes(path, file);
}

void WriteSoundFont(const std::string& path, const SoundFontLinks& links)
{
    constexpr uint32_t kRate = 44100;
    // 100 whole periods of a 441 Hz sine, so the loop is seamless.
    constexpr uint32_t kFrames = 10000;
    Bytes samples;
    for (uint32_t i = 0; i < kFrames; ++i)
        AppendU16LE(samples, static_cast<uint16_t>(static_cast<int16_t>(12000.0 * std::sin(2.0 * M_PI * i / 100.0))));
    // The format asks for 46 silent points after every sample.
    samples.resize(samples.size() + 46 * 2, 0);

    Bytes version;
    AppendU16LE(version, 2);
    AppendU16LE(version, 1);
    Bytes engine;
    AppendName(engine, "EMU8000", 8);
    Bytes name;
    AppendName(name, "Test tone", 10);

    const Bytes info = List("INFO", {Chunk("ifil", version), Chunk("isng", engine), Chunk("INAM", name)});
    const Bytes sampleData = List("sdta", {Chunk("smpl", samples)});
    // The terminal modulator record, all zero; both modulator lists consist of it alone.
    const Bytes zeroModulator(10, 0);
    // Each list ends with a terminal record that bounds the entry before it. With the default
    // links, preset 0 owns bag 0, whose one generator names instrument 0; that instrument's bag 0
    // owns generators 0 and 1, which turn looping on and name sample 0. The terminal instrument
    // bag therefore starts at 2. The sample generator has to stay last in its zone, as the format
    // requires. Changing a link redirects one of these references and leaves the sizes of the
    // lists as they were.
    const Bytes presets = List(
        "pdta", {
                    Chunk("phdr", Joined({PresetHeader("Tone", 0), PresetHeader("EOP", links.terminalPresetBag)})),
                    Chunk("pbag", Joined({Bag(0, 0), Bag(links.terminalBagGenerator, 0)})),
                    Chunk("pmod", zeroModulator),
                    Chunk("pgen", Joined({Generator(kGenInstrument, links.instrument), Generator(0, 0)})),
                    Chunk("inst", Joined({InstrumentHeader("Tone", 0), InstrumentHeader("EOI", 1)})),
                    Chunk("ibag", Joined({Bag(0, 0), Bag(2, 0)})),
                    Chunk("imod", zeroModulator),
                    Chunk("igen", Joined({Generator(kGenSampleModes, 1), Generator(kGenSampleId, links.sampleId), Generator(0, 0)})),
                    Chunk("shdr", Joined({SampleHeader("Sine", kFrames, kRate, 1), SampleHeader("EOS", 0, 0, 0)})),
                });

    Bytes body;
    AppendTag(body, "sfbk");
    // The format fixes this order: information, sample data, then presets.
    for (const Bytes* part : {&info, &sampleData, &presets})
        AppendAll(body, *part);
    WriteBytes(path, Chunk("RIFF", body));
}

}  // namespace testsupport
