// A player or other moving object in the world, as far as the game session and the application
// reach it: its net id, name, box and state values that the server's records set, its team, and its
// own function table (the avatar's server-callable functions such as "OnSetPos"). The networked
// avatars' issue builds movement, drawing and the rest.
#pragma once

#include "engine/core/EntityComponent.h"

#include <array>
#include <cstdint>
#include <string>

struct ZezuUpdatePacket;

class NetAvatar {
public:
    static constexpr uint32_t kStateFlagTutorial = 0x8000;

    NetAvatar();

    // Whether it holds either of the two player flags that also gate the "Move Down" hotkey.
    bool HasMoveDownFlags() const { return false; }

    std::string GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    // The component whose VariantDB holds the avatar's own server-callable functions.
    EntityComponent* GetFunctionComponent() { return &m_functions; }

    // The record of a ZEZU_AVATAR_STATE packet as the avatar's new state.
    void ApplyStatePacket(const ZezuUpdatePacket& packet);
    // The state word, flags, movement parameters and further values of a ZEZU_CHARACTER_STATE packet.
    void ApplyCharacterState(const ZezuUpdatePacket& packet);
    // The option byte and its bits 0, 1 and 2 as three flags.
    void SetOptionByte(uint8_t options);
    void SetActivityState(int32_t value) { m_activityState = value; }
    // The nine clothing ids, hat first: the displayed set, or the worn set.
    const uint16_t* GetClothing(bool displayed) const { return displayed ? m_displayedClothing.data() : m_clothing.data(); }
    void ResetPartyMarker() { m_partyMarker = 0; }

    int32_t m_netID = -1;
    std::string m_name;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_width = 0.0f;
    float m_height = 0.0f;
    uint8_t m_team = 255;
    uint8_t m_secondTeam = 255;
    uint32_t m_stateFlags = 0;
    // From the last character state.
    int32_t m_stateWord = 0;
    uint32_t m_characterFlags = 0;
    std::array<float, 4> m_movement{};
    // A state byte of the local avatar, reported in the ping answer.
    uint8_t m_stateByte = 0;
    uint8_t m_optionByte = 0;
    std::array<bool, 3> m_optionFlags{};
    int32_t m_activityState = 0;
    uint8_t m_partyMarker = 0;
    // The last state record applied.
    int32_t m_lastStateValue = 0;
    std::array<uint16_t, 9> m_clothing{};
    std::array<uint16_t, 9> m_displayedClothing{};
    // The item sent with the clothing besides the nine slots.
    uint32_t m_extraItemId = 0;
    // A sound file that replaces the built-in punch sounds; empty for none.
    std::string m_customPunchSound;
    // What the avatar carries in a flag game; 5 raises both arms.
    int32_t m_carriedFlag = 0;
    // The tick before which the avatar's effect sounds stay quiet (a 150 ms cool-down).
    uint32_t m_effectSoundReadyTick = 0;

private:
    EntityComponent m_functions;
};
