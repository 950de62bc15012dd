// Rendering MIDI through FluidSynth. The player is driven by the samples the synthesiser writes, so
// the piece advances exactly as fast as it is read.
#include "platform/audio/MidiDecoder.h"

#include "platform/audio/SoundFontCheck.h"
#include "platform/system/FileOps.h"

#include <fluidsynth.h>

#include <algorithm>

namespace platform::audio {

MidiDecoder::~MidiDecoder()
{
    if (m_player)
        delete_fluid_player(m_player);
    if (m_synth)
        delete_fluid_synth(m_synth);
    if (m_settings)
        delete_fluid_settings(m_settings);
}

SoundResult MidiDecoder::Open(const std::string& path, const std::string& soundBank,
                              std::unique_ptr<ISoundDecoder>* decoder)
{
    if (!IsRegularFileAt(path))
        return kSoundErrFileNotFound;
    if (soundBank.empty())
        return kSoundErrNoSoundBank;
    if (!IsRegularFileAt(soundBank) || !IsWellFormedSoundFont(soundBank))
        return kSoundErrBadSoundBank;
    if (!fluid_is_midifile(path.c_str()))
        return kSoundErrBadFormat;

    std::unique_ptr<MidiDecoder> midi(new MidiDecoder);
    midi->m_path = path;
    midi->m_settings = new_fluid_settings();
    if (!midi->m_settings)
        return kSoundErrOutput;
    fluid_settings_setnum(midi->m_settings, "synth.sample-rate", kSampleRate);
    // FluidSynth's own default gain (0.2) leaves music far quieter than sound files.
    fluid_settings_setnum(midi->m_settings, "synth.gain", kGain);
    // Everything happens on the caller's thread; no locks or worker threads are needed.
    fluid_settings_setint(midi->m_settings, "synth.threadsafe-api", 0);
    fluid_settings_setint(midi->m_settings, "synth.cpu-cores", 1);
    midi->m_synth = new_fluid_synth(midi->m_settings);
    if (!midi->m_synth)
        return kSoundErrOutput;
    if (fluid_synth_sfload(midi->m_synth, soundBank.c_str(), 1) == FLUID_FAILED)
        return kSoundErrBadSoundBank;
    if (!midi->StartPlayer())
        return kSoundErrBadFormat;
    *decoder = std::move(midi);
    return kSoundOk;
}

bool MidiDecoder::StartPlayer()
{
    if (m_player)
        delete_fluid_player(m_player);
    fluid_synth_system_reset(m_synth);
    m_player = new_fluid_player(m_synth);
    if (!m_player)
        return false;
    return fluid_player_add(m_player, m_path.c_str()) == FLUID_OK && fluid_player_play(m_player) == FLUID_OK;
}

bool MidiDecoder::Finished()
{
    if (!m_player || fluid_player_get_status(m_player) != FLUID_PLAYER_PLAYING)
        return true;
    // The player itself lingers for a grace period after the last event; the piece is over as
    // soon as every event has played and every note has died away, so looping music has no gap.
    // The length is known once the player has loaded the file, on the first samples written.
    const int totalTicks = fluid_player_get_total_ticks(m_player);
    return totalTicks > 0 && fluid_player_get_current_tick(m_player) >= totalTicks &&
           fluid_synth_get_active_voice_count(m_synth) == 0;
}

size_t MidiDecoder::Read(int16_t* out, size_t frames)
{
    constexpr size_t kBlockFrames = 64;
    size_t done = 0;
    while (done < frames && !Finished()) {
        const int block = static_cast<int>(std::min(kBlockFrames, frames - done));
        int16_t* at = out + done * 2;
        if (fluid_synth_write_s16(m_synth, block, at, 0, 2, at, 1, 2) != FLUID_OK)
            break;
        done += static_cast<size_t>(block);
    }
    return done;
}

bool MidiDecoder::SeekFrame(int64_t frame)
{
    if (frame < 0 || !StartPlayer())
        return false;
    int16_t scratch[1024 * 2];
    int64_t left = frame;
    while (left > 0) {
        const size_t read = Read(scratch, static_cast<size_t>(std::min<int64_t>(left, 1024)));
        if (read == 0)
            return false;
        left -= static_cast<int64_t>(read);
    }
    return true;
}

}  // namespace platform::audio
