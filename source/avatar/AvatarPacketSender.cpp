// The local avatar's state packets: when to send, and whether reliably.
#include "avatar/AvatarPacketSender.h"

#include "avatar/AvatarHost.h"
#include "avatar/NetAvatar.h"

#include <cstring>

// Sends the local avatar's state at a fixed interval, or at once for an action or a forced send. A
// changed packet goes out with the requested reliability, while an unchanged one is repeated once,
// reliably, and then kept back until something changes. A next send time of 0 means send now.
void AvatarPacketSender::Update()
{
    if (!m_pAvatar)
        return;
    AvatarHost& host = GetAvatarHost();
    if ((m_pAvatar->m_pendingStateFlags & AvatarStateFlags::kAction) != 0 || m_bForceSend)
        m_nextSendTime = 0;
    else if (m_pAvatar->m_bEnteringDoor && m_pAvatar->m_freezeState != 0)
        return;
    const uint32_t now = host.GetSystemTick();
    // Ticks wrap: "at or after now" is a signed difference.
    if (m_nextSendTime != 0 && static_cast<int32_t>(m_nextSendTime - now) >= 0)
        return;
    m_nextSendTime = now + kSendIntervalMs;

    // Cleared first so that the byte comparison below does not see leftovers from the previous
    // packet.
    m_packet = ZezuUpdatePacket{};
    m_pAvatar->BuildStatePacket(&m_packet);
    bool reliable = m_bSendReliably;
    // The jump bit goes into one packet only, so that packet is sent reliably.
    if (m_bPositionJump) {
        m_packet.flags |= AvatarStateFlags::kPositionJump;
        m_bPositionJump = false;
        reliable = true;
    }
    m_bSendReliably = false;

    if (std::memcmp(&m_packet, &m_lastSent, sizeof(m_packet)) != 0 || (m_packet.flags & kAlwaysSendFlags) != 0 ||
        m_bForceSend) {
        m_bForceSend = false;
        m_lastSent = m_packet;
        m_bRepeated = false;
        m_lastSendTime = static_cast<int32_t>(host.GetNowTick());
        host.SendStatePacket(m_packet, reliable);
        return;
    }
    if (!m_bRepeated) {
        host.SendStatePacket(m_packet, true);
        m_bRepeated = true;
    }
}

int32_t AvatarPacketSender::GetTimeSinceLastSend() const
{
    return static_cast<int32_t>(GetAvatarHost().GetNowTick()) - m_lastSendTime;
}
