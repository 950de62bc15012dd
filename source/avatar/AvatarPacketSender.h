// The local avatar's state packets: at most one per 200 ms, a changed state or an event as soon as
// the 200 ms have passed, an unchanged state once more (reliably) and then silence until something
// changes. The first packet, and the first after a respawn or a server-set position, carries the
// position-jump flag and goes reliably.
#pragma once

#include "session/ZezuUpdatePacket.h"

#include <cstdint>

class NetAvatar;

class AvatarPacketSender {
public:
    static constexpr uint32_t kSendIntervalMs = 200;
    // Event bits that send a packet even when it repeats the last one byte for byte.
    static constexpr uint32_t kAlwaysSendFlags = 0x10C16740;

    virtual ~AvatarPacketSender() = default;

    void SetAvatar(NetAvatar* avatar) { m_pAvatar = avatar; }
    // Once per frame, at the end of the avatar's update.
    void Update();
    void ForceSend() { m_bForceSend = true; }
    // Active ms since the last new state was sent.
    int32_t GetTimeSinceLastSend() const;

    int32_t m_lastSendTime = 0;
    ZezuUpdatePacket m_packet{};
    ZezuUpdatePacket m_lastSent{};
    NetAvatar* m_pAvatar = nullptr;
    uint32_t m_nextSendTime = 0;
    bool m_bPositionJump = true;
    bool m_bRepeated = false;
    bool m_bSendReliably = false;
    bool m_bForceSend = false;
};
