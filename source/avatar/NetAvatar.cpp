// The networked avatar's state setters.
#include "source/avatar/NetAvatar.h"

#include "source/session/ZezuUpdatePacket.h"

NetAvatar::NetAvatar() { m_functions.SetName("NetAvatarFunctions"); }

void NetAvatar::ApplyStatePacket(const ZezuUpdatePacket& packet)
{
    m_x = packet.posX;
    m_y = packet.posY;
    m_lastStateValue = packet.value;
}

void NetAvatar::ApplyCharacterState(const ZezuUpdatePacket& packet)
{
    m_stateWord = packet.value;
    m_characterFlags = packet.flags;
    m_movement = {packet.posX, packet.posY, packet.speedX, packet.speedY};
}

void NetAvatar::SetOptionByte(uint8_t options)
{
    m_optionByte = options;
    for (size_t bit = 0; bit < m_optionFlags.size(); ++bit)
        m_optionFlags[bit] = (options & (1u << bit)) != 0;
}
