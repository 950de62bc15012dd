// Another player's state packets, kept newest-only and spread over 200 ms.
#include "avatar/AvatarPacketReceiver.h"

#include "avatar/AvatarHost.h"
#include "avatar/NetAvatar.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns irregular state packets of another player into smooth movement. Receive checks a packet
// and stores it as the target, with the currently displayed state as the start; Process then runs
// each frame, blends the two by elapsed time and hands the result to the avatar. m_bApplied links
// them: Receive clears it, and Process sets it after the first hand-over.
constexpr float kJumpDistance = 100.0f;
constexpr float kLateFactor = 1.2f;

int32_t SystemNow() { return static_cast<int32_t>(GetAvatarHost().GetSystemTick()); }

// Positions and speeds a packet may carry into the physics: finite, then within the bounds.
bool MakeSafe(ZezuUpdatePacket& packet)
{
    // This has to come before the clamps, because a NaN would pass through std::clamp unchanged.
    for (const float value : {packet.posX, packet.posY, packet.speedX, packet.speedY}) {
        if (!std::isfinite(value))
            return false;
    }
    packet.posX = std::clamp(packet.posX, -NetAvatar::kMaxPacketCoordinate, NetAvatar::kMaxPacketCoordinate);
    packet.posY = std::clamp(packet.posY, -NetAvatar::kMaxPacketCoordinate, NetAvatar::kMaxPacketCoordinate);
    packet.speedX = std::clamp(packet.speedX, -NetAvatar::kMaxPacketSpeed, NetAvatar::kMaxPacketSpeed);
    packet.speedY = std::clamp(packet.speedY, -NetAvatar::kMaxPacketSpeed, NetAvatar::kMaxPacketSpeed);
    return true;
}

}  // namespace

void AvatarPacketReceiver::Receive(const ZezuUpdatePacket& packet)
{
    // Set before the checks, so a refused packet still counts as an arrival.
    m_lastArrival = SystemNow();
    if (packet.packetType != ZEZU_AVATAR_STATE) {
        LogMessage("Got corrupted packet: %d", packet.packetType);
        return;
    }
    ZezuUpdatePacket safe = packet;
    if (!MakeSafe(safe)) {
        LogMessage("Refused an avatar state packet with a position or speed that is not a number (net id %d)",
                   packet.netID);
        return;
    }
    m_target = safe;
    m_targetTime = SystemNow();
    if ((m_target.flags & AvatarStateFlags::kPositionJump) != 0) {
        // With start equal to target there is nothing to blend, and Process keeps the avatar on
        // that point.
        m_start = m_target;
        if (m_pAvatar)
            m_pAvatar->m_pos = {m_target.posX, m_target.posY};
    } else {
        // The displayed state as an outgoing packet would carry it, but without taking the
        // avatar's staging fields or any count that belongs to the local player's packets.
        m_start = ZezuUpdatePacket{};
        if (m_pAvatar) {
            // Rounds to the nearest whole pixel: 10.4 becomes 10 and 10.5 becomes 11.
            m_start.posX = std::floor(m_pAvatar->m_pos.x + 0.5f);
            m_start.posY = std::floor(m_pAvatar->m_pos.y + 0.5f);
            m_start.speedX = m_pAvatar->m_speedX;
            m_start.speedY = m_pAvatar->m_speedY;
        }
        // Interpolate builds its result from the start, so the new packet's flags and tile must be
        // copied here to reach the avatar.
        m_start.flags = m_target.flags;
        m_start.tileX = m_target.tileX;
        m_start.tileY = m_target.tileY;
    }
    m_bApplied = false;
}

int32_t AvatarPacketReceiver::GetTimeSinceLastPacket() const { return SystemNow() - m_lastArrival; }

ZezuUpdatePacket AvatarPacketReceiver::Interpolate(float t)
{
    const float dx = m_target.posX - m_start.posX;
    const float dy = m_target.posY - m_start.posY;
    // Jumps of over 100 pixels, or more than 240 ms without a newer packet, snap to the target.
    // Between 200 and 240 ms the movement runs on past it: a 40-pixel move stands at 44 after 220
    // ms.
    if (std::sqrt(dx * dx + dy * dy) > kJumpDistance || t > kLateFactor) {
        m_start = m_target;
        m_targetTime = SystemNow();
        return m_target;
    }
    ZezuUpdatePacket result = m_start;
    result.posX = m_start.posX + dx * t;
    result.posY = m_start.posY + dy * t;
    result.speedX = m_target.speedX;
    return result;
}

void AvatarPacketReceiver::Process()
{
    if (m_targetTime == 0 || !m_pAvatar)
        return;
    const float t = static_cast<float>(SystemNow() - m_targetTime) / kSpreadMs;
    m_current = Interpolate(t);
    // Checked after Interpolate, which may just have made the two equal by snapping.
    if (m_start.posX == m_target.posX && m_start.posY == m_target.posY)
        m_pAvatar->m_pos = {m_target.posX, m_target.posY};
    m_pAvatar->ApplyRemoteState(m_current, m_bApplied, m_target);
    // Cleared only after the hand-over, and in both packets, since Interpolate returns the flags
    // of either one.
    m_target.flags &= kKeptFlagsMask;
    m_start.flags &= kKeptFlagsMask;
    m_bApplied = true;
}
