// Composing and encoding the music; see MusicWriter.h.
#include "tools/gamedata/MusicWriter.h"

#include "tools/gamedata/NameHash.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

namespace {

// At this tempo a beat is 22050 * 60 / 112 = 11812.5 samples, which ComposeMusic cuts to 11812, so
// the eight bars make 377984 samples, about 17 seconds.
constexpr double kBeatsPerMinute = 112.0;
constexpr int32_t kBeatsPerBar = 4;
constexpr int32_t kBars = 8;
// Vorbis quality from -0.1 to 1.0; the loop is simple enough that a low setting sounds clean.
constexpr float kVorbisQuality = 0.3f;

// Semitones above the key's root of each chord's notes: I, V, vi, IV, twice round.
constexpr std::array<std::array<int32_t, 3>, 4> kProgression = {{{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}}};
// The major pentatonic scale over two octaves, which fits every chord above.
constexpr std::array<int32_t, 10> kMelodyScale = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};

double NoteFrequency(double root, int32_t semitones)
{
    // Equal temperament: twelve semitones double the frequency, and negative counts go below the
    // root.
    return root * std::pow(2.0, semitones / 12.0);
}

// Adds a note of the given length to the samples: a soft attack, a decay, and a short release so that
// neighbouring notes never click.
void AddNote(std::vector<float>& samples, size_t start, size_t length, double frequency, double volume,
             double brightness)
{
    // A note that would run past the buffer is cut at its end. The release is measured back from
    // this same `end`, so a cut note still fades out.
    const size_t end = std::min(samples.size(), start + length);
    const double attackSamples = 0.01 * kMusicSampleRate;
    const double releaseSamples = 0.05 * kMusicSampleRate;
    for (size_t i = start; i < end; ++i) {
        const double t = static_cast<double>(i - start);
        const double phase = 2.0 * std::numbers::pi * frequency * t / kMusicSampleRate;
        const double tone = std::sin(phase) + brightness * std::sin(2.0 * phase) / 2.0 +
                            brightness * std::sin(3.0 * phase) / 4.0;
        const double attack = std::min(1.0, t / attackSamples);
        const double release = std::min(1.0, static_cast<double>(end - i) / releaseSamples);
        const double decay = std::exp(-1.5 * t / kMusicSampleRate);
        // Notes are summed into the buffer, so chords, bass and melody overlap freely. The sum may
        // leave [-1, 1] until ComposeMusic scales it at the end.
        samples[i] += static_cast<float>(volume * tone * attack * release * decay);
    }
}

// Owns the libvorbis and libogg state of one encoding. Copying is deleted because two copies would
// free the same library memory twice.
struct VorbisEncoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Tells the destructor whether the members other than `info` were initialised. EncodeInto sets
    // it after the last init call, so a return before that clears `info` alone.
    bool analysing = false;

    VorbisEncoder() { vorbis_info_init(&info); }
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;
    ~VorbisEncoder()
    {
        // The states are cleared in the reverse of their set-up: the block before the dsp state it
        // was made from, and `info` last because the dsp state refers to it.
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
            vorbis_comment_clear(&comment);
        }
        vorbis_info_clear(&info);
    }
};

bool WritePage(std::FILE* file, const ogg_page& page)
{
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) == static_cast<size_t>(page.body_len);
}

// Moves every finished block of the encoder into pages and writes the full ones.
bool DrainBlocks(VorbisEncoder& encoder, std::FILE* file)
{
    ogg_packet packet;
    ogg_page page;
    // Each finished block passes through the bitrate manager, which hands out the packets; that is
    // why vorbis_analysis gets no packet to fill. A page that is not yet full stays in the stream
    // for a later call or for the closing flush in EncodeInto.
    while (vorbis_analysis_blockout(&encoder.dsp, &encoder.block) == 1) {
        vorbis_analysis(&encoder.block, nullptr);
        vorbis_bitrate_addblock(&encoder.block);
        while (vorbis_bitrate_flushpacket(&encoder.dsp, &packet) == 1) {
            ogg_stream_packetin(&encoder.stream, &packet);
            while (ogg_stream_pageout(&encoder.stream, &page) != 0) {
                if (!WritePage(file, page))
                    return false;
            }
        }
    }
    return true;
}

bool EncodeInto(std::FILE* file, const std::vector<float>& samples, uint32_t serial)
{
    VorbisEncoder encoder;
    if (vorbis_encode_init_vbr(&encoder.info, 1, kMusicSampleRate, kVorbisQuality) != 0)
        return false;
    vorbis_comment_init(&encoder.comment);
    vorbis_analysis_init(&encoder.dsp, &encoder.info);
    vorbis_block_init(&encoder.dsp, &encoder.block);
    // The mask keeps the serial non-negative as an int: 0x80000001 becomes 1.
    ogg_stream_init(&encoder.stream, static_cast<int>(serial & 0x7FFFFFFFu));
    encoder.analysing = true;

    ogg_packet identification;
    ogg_packet comments;
    ogg_packet codebooks;
    // A Vorbis decoder needs these three header packets first and in this order, before any audio
    // packet.
    vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&encoder.stream, &identification);
    ogg_stream_packetin(&encoder.stream, &comments);
    ogg_stream_packetin(&encoder.stream, &codebooks);
    ogg_page page;
    // The headers end on a page of their own, as players expect.
    while (ogg_stream_flush(&encoder.stream, &page) != 0) {
        if (!WritePage(file, page))
            return false;
    }

    // Feeding small pieces and draining after each keeps the encoder's own buffer small. For the
    // composed loop that is 369 full pieces and a last one of 128 samples.
    constexpr size_t kChunk = 1024;
    for (size_t offset = 0; offset < samples.size(); offset += kChunk) {
        const size_t count = std::min(kChunk, samples.size() - offset);
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(count));
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(offset), count, buffer[0]);
        vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(count));
        if (!DrainBlocks(encoder, file))
            return false;
    }
    // A count of zero tells libvorbis that the input has ended. It then releases the blocks it was
    // holding back and marks the last packet, so one more drain is needed.
    vorbis_analysis_wrote(&encoder.dsp, 0);
    if (!DrainBlocks(encoder, file))
        return false;
    while (ogg_stream_flush(&encoder.stream, &page) != 0) {
        if (!WritePage(file, page))
            return false;
    }
    return true;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

// Layers a pad, a bass and a melody bar by bar into one buffer, then scales the whole. Everything
// variable comes from the name's hash, so a name gives the same loop each time.
std::vector<float> ComposeMusic(const SoundRow& row)
{
    const uint32_t hash = HashName(row.name);
    // A key between A2 and G#3, chosen by the name.
    const double root = 110.0 * std::pow(2.0, static_cast<double>(hash % 12) / 12.0);
    const size_t beat = static_cast<size_t>(kMusicSampleRate * 60.0 / kBeatsPerMinute);
    const size_t bar = beat * kBeatsPerBar;
    std::vector<float> samples(bar * kBars, 0.0f);

    // The generator state and the scale position live outside the bar loop, so the melody carries
    // on from one bar into the next.
    uint32_t melodyState = hash | 1;
    size_t scaleStep = 2;
    for (int32_t barIndex = 0; barIndex < kBars; ++barIndex) {
        const std::array<int32_t, 3>& chord = kProgression[static_cast<size_t>(barIndex) % kProgression.size()];
        const size_t barStart = bar * static_cast<size_t>(barIndex);
        for (const int32_t note : chord)
            AddNote(samples, barStart, bar, NoteFrequency(root * 2.0, note), 0.07, 0.2);
        // The bass plays the chord's root for two beats, then its fifth an octave down for two:
        // for the first chord that is semitone 0, then 7 - 12 = -5.
        AddNote(samples, barStart, beat * 2, NoteFrequency(root / 2.0, chord[0]), 0.2, 0.5);
        AddNote(samples, barStart + beat * 2, beat * 2, NoteFrequency(root / 2.0, chord[2] - 12), 0.16, 0.5);
        // The melody walks the scale by small steps, in eighth notes with an occasional rest; the last
        // bar holds its note so the loop breathes before it starts again.
        const size_t eighth = beat / 2;
        const int32_t notesInBar = barIndex == kBars - 1 ? 1 : kBeatsPerBar * 2;
        for (int32_t n = 0; n < notesInBar; ++n) {
            // The unsigned product wraps on purpose. The top byte is used because the low bits of
            // such a generator repeat after short periods.
            melodyState = melodyState * 1664525u + 1013904223u;
            const uint32_t draw = melodyState >> 24;
            // A rest uses up a draw but leaves the scale position alone. The first note of a bar
            // is never skipped, so the held note of the last bar always sounds.
            if (draw % 5 == 0 && n != 0)
                continue;
            // A draw of 13 gives 13 % 5 - 2 = 1, one scale step up. The step of -2 can come only
            // on a bar's first note, since elsewhere that draw is a rest.
            const int32_t move = static_cast<int32_t>(draw % 5) - 2;
            // The sum is taken in signed numbers so that a step below 0 is clamped to 0 instead of
            // wrapping to a huge index.
            scaleStep = static_cast<size_t>(
                std::clamp<int32_t>(static_cast<int32_t>(scaleStep) + move, 0, kMelodyScale.size() - 1));
            const size_t length = barIndex == kBars - 1 ? bar : eighth;
            AddNote(samples, barStart + eighth * static_cast<size_t>(n), length,
                    NoteFrequency(root * 4.0, kMelodyScale[scaleStep]), 0.12, 0.35);
        }
    }
    float peak = 0.0f;
    for (const float sample : samples)
        peak = std::max(peak, std::fabs(sample));
    // A peak of 0.5 scales the loop by 1.6, so the loudest sample becomes 0.8. The test avoids
    // dividing by zero for a silent buffer.
    if (peak > 0.0f) {
        for (float& sample : samples)
            sample *= 0.8f / peak;
    }
    return samples;
}

bool WriteOggVorbisFile(const std::string& path, const std::vector<float>& samples, uint32_t serial)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    const bool encoded = EncodeInto(file.get(), samples, serial);
    // Buffered data may reach the disk only here, so the result of closing counts as part of the
    // writing. release() gives up ownership first, or FileCloser would close the file again.
    const bool closed = std::fclose(file.release()) == 0;
    if (!encoded || !closed) {
        std::fprintf(stderr, "cannot write %s: Ogg Vorbis encoding failed\n", path.c_str());
        return false;
    }
    return true;
}
