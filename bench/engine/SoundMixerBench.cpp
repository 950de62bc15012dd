// The sound kit's per-frame update with 32 voices playing, on OpenAL Soft's null output (which
// mixes in real time on its own thread, as on a sound card) beside the headless kit in the same
// run: whole sounds (one buffer each, looping) and streams (decoded into each voice's buffer queue
// as they play). The ratio of the two shows what the OpenAL backend costs a frame.
#include "platform/audio/HeadlessSoundSystem.h"
#include "platform/audio/OpenALSoundSystem.h"
#include "tests/support/TempDir.h"
#include "tests/support/engine/NullSoundOutput.h"
#include "tests/support/engine/SoundFile.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace audio = platform::audio;

namespace {

constexpr int kVoices = 32;

enum Backend { kOpenAL, kHeadless };

// A one-second tone in both formats, written once for every case and removed at exit.
struct ToneFiles {
    ToneFiles()
    {
        testsupport::WriteToneFile(dir.File("tone.wav"), testsupport::SoundFileKind::kWav, 1000, 44100, 2);
        testsupport::WriteToneFile(dir.File("tone.ogg"), testsupport::SoundFileKind::kOgg, 1000, 44100, 2);
    }
    testsupport::TempDir dir;
};

const testsupport::TempDir& Fixtures()
{
    static const ToneFiles files;
    return files.dir;
}

// 32 looping voices, each playing a sound of its own (a stream plays on one voice only).
std::unique_ptr<audio::ISoundSystem> PlayingSystem(Backend backend, bool streams)
{
    std::unique_ptr<audio::ISoundSystem> system;
    if (backend == kOpenAL)
        system = std::make_unique<audio::OpenALSoundSystem>();
    else
        system = std::make_unique<audio::HeadlessSoundSystem>();
    system->Init(kVoices, 0);
    const std::string path = Fixtures().File(streams ? "tone.ogg" : "tone.wav");
    for (int i = 0; i < kVoices; ++i) {
        audio::SoundId sound = audio::kNoSoundHandle;
        if (streams)
            system->CreateStream(path, audio::kSoundModeLoopNormal, nullptr, &sound);
        else
            system->CreateSound(path, audio::kSoundModeLoopNormal, nullptr, &sound);
        audio::ChannelId voice = audio::kNoSoundHandle;
        system->PlaySound(sound, false, &voice);
        system->SetLoopCount(voice, -1);
    }
    return system;
}

void BM_MixerUpdate(benchmark::State& state)
{
    testsupport::UseNullSoundOutput();
    std::unique_ptr<audio::ISoundSystem> system = PlayingSystem(static_cast<Backend>(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(system->Update());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kVoices);
}

}  // namespace

BENCHMARK(BM_MixerUpdate)
    ->Name("MixerUpdate/ours")
    ->ArgNames({"openal0_headless1", "streams"})
    ->Args({kOpenAL, 0})
    ->Args({kHeadless, 0})
    ->Args({kOpenAL, 1})
    ->Args({kHeadless, 1});

BENCHMARK_MAIN();
