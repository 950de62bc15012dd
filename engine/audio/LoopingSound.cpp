// A looping sound with a volume and a mute switch.
#include "engine/audio/LoopingSound.h"

LoopingSound::~LoopingSound()
{
    Stop();
}

void LoopingSound::Init(const std::string& keptName, const std::string& companion1, const std::string& companion2,
                        const std::string& loopName, bool addProgramFolder)
{
    m_keptName = keptName;
    m_companion1 = companion1;
    m_companion2 = companion2;
    m_loopName = loopName;
    m_addProgramFolder = addProgramFolder;
    for (const std::string* companion : {&m_companion1, &m_companion2}) {
        if (!companion->empty())
            GetAudioManager()->Preload(*companion, false, false, addProgramFolder, false);
    }
    Start();
}

void LoopingSound::Start()
{
    if (m_loopName.empty()) {
        m_voice = kNoSoundChannel;
        return;
    }
    AudioManager* audio = GetAudioManager();
    m_voice = audio->Play(m_loopName, true, false, m_addProgramFolder, false);
    audio->SetChannelVolume(m_voice, m_volume);
}

void LoopingSound::Stop()
{
    if (m_voice != kNoSoundChannel)
        GetAudioManager()->StopChannel(m_voice);
    m_voice = kNoSoundChannel;
}

void LoopingSound::SetMuted(bool muted)
{
    if (muted == m_muted)
        return;
    if (muted)
        Stop();
    else
        Start();
    m_muted = muted;
}

void LoopingSound::SetVolume(float volume)
{
    if (volume == m_volume)
        return;
    m_volume = volume;
    if (!m_muted && m_voice != kNoSoundChannel)
        GetAudioManager()->SetChannelVolume(m_voice, volume);
}
