// What the world model asks of the game session: sending records to the server, positioned sounds,
// the server's clock, avatar lookups, and the session's name parts and chat filter. The game logic
// installs its implementation; until then (and in tools that load worlds without a session) the
// do-nothing one answers: nothing is sent or played, the server clock reads 0.
#pragma once

#include "session/ZezuUpdatePacket.h"

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class World;

class IWorldSession {
public:
    virtual ~IWorldSession() = default;

    // The world the player is in; null outside a world.
    virtual World* GetWorld() { return nullptr; }
    // Sends a 56-byte record without extra data, reliably.
    virtual void SendZezuPacket(const ZezuUpdatePacket& packet) { (void)packet; }
    // Sends a world NPC record (34) or a PvE NPC record (41) with these bytes, points and integers
    // (MakeNpcActionRecord).
    virtual void SendWorldNpcAction(uint8_t byte3, uint8_t byte2, uint8_t byte1, const CL_Vec2<float>& first,
                                    const CL_Vec2<float>& second, int32_t value40, int32_t value44, int32_t value48)
    {
        (void)byte3, (void)byte2, (void)byte1, (void)first, (void)second, (void)value40, (void)value44, (void)value48;
    }
    virtual void SendPveNpcAction(uint8_t byte3, uint8_t byte2, uint8_t byte1, const CL_Vec2<float>& first,
                                  const CL_Vec2<float>& second, int32_t value40, int32_t value44, int32_t value48)
    {
        (void)byte3, (void)byte2, (void)byte1, (void)first, (void)second, (void)value40, (void)value44, (void)value48;
    }
    virtual void PlayPositionedSound(CL_Vec2<float> position, const std::string& file)
    {
        (void)position;
        (void)file;
    }
    // Plays a music note file at the music volume scaled by `volume`; nothing without a game.
    virtual void PlayNoteSound(const std::string& file, float volume)
    {
        (void)file;
        (void)volume;
    }
    // Whether music the game asked for plays over the world's own, which keeps the notes silent.
    virtual bool HasMusicOverride() const { return false; }
    // The server's clock now, in milliseconds (the clock robots follow).
    virtual int32_t GetServerTimeMs() const { return 0; }
    // Asks the server to put `item` at tile (x, y), or to punch it with `value` as its strength.
    virtual void SendTileChangeRequest(int32_t x, int32_t y, int32_t item, float value)
    {
        (void)x;
        (void)y;
        (void)item;
        (void)value;
    }
    // The screen y of the inventory panel's top and of the console log's lower edge, between which
    // the camera keeps the player; false while the world's HUD is not laid out.
    virtual bool GetHudEdges(float* inventoryTop, float* consoleBottom) const
    {
        (void)inventoryTop;
        (void)consoleBottom;
        return false;
    }
    // How far the local player punches, in pixels.
    virtual float GetPunchRangePixels() const { return 0.0f; }
    // The world box of the avatar with `netID`; false when there is none.
    virtual bool GetAvatarRect(int32_t netID, CL_Rect<float>* rect) const
    {
        (void)netID;
        (void)rect;
        return false;
    }
    // One part of a generated name.
    virtual std::string GetRandomNamePart() { return std::string(); }
    // The text with every word of the chat filter masked.
    virtual std::string ApplySwearFilter(const std::string& text, bool randomStart)
    {
        (void)randomStart;
        return text;
    }
};
