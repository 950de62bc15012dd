// Another player's avatar state packets: the newest one replaces the target at once (no backlog)
// and the avatar is moved toward it over 200 ms, from the state it was displayed in when the
// packet arrived. One-shot event bits reach the avatar in exactly one frame.
#pragma once

#include "session/ZezuUpdatePacket.h"

#include <cstdint>

class NetAvatar;

class AvatarPacketReceiver {
public:
    // Packets are spread over this many milliseconds.
    static constexpr float kSpreadMs = 200.0f;
    // The event bits cleared once an interpolated state was handed over.
    static constexpr uint32_t kKeptFlagsMask = 0xFBFE083B;

    virtual ~AvatarPacketReceiver() = default;

    void SetAvatar(NetAvatar* avatar) { m_pAvatar = avatar; }
    // A type-0 packet for this avatar.
    void Receive(const ZezuUpdatePacket& packet);
    // Once per frame, at the start of the avatar's update.
    void Process();
    // System ms since the last packet of any kind arrived.
    int32_t GetTimeSinceLastPacket() const;
    const ZezuUpdatePacket& GetTarget() const { return m_target; }

    NetAvatar* m_pAvatar = nullptr;
    ZezuUpdatePacket m_target{};
    ZezuUpdatePacket m_current{};
    ZezuUpdatePacket m_start{};
    // System tick when m_target arrived; 0 while nothing arrived.
    int32_t m_targetTime = 0;
    bool m_bApplied = false;
    int32_t m_lastArrival = 0;

private:
    ZezuUpdatePacket Interpolate(float t);
};
