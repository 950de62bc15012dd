// The game session as the world model reaches it: the current world, records sent to the server,
// positioned sounds, the server's clock, tile-change requests, the punch range and avatar boxes,
// all answered by the game logic, and the session's name parts and chat filter. The game logic
// installs it while it lives.
#pragma once

#include "source/world/IWorldSession.h"

class GameLogicComponent;

class GameWorldSession : public IWorldSession {
public:
    explicit GameWorldSession(GameLogicComponent& gameLogic) : m_gameLogic(gameLogic) {}

    World* GetWorld() override;
    void SendZezuPacket(const ZezuUpdatePacket& packet) override;
    void SendWorldNpcAction(uint8_t byte3, uint8_t byte2, uint8_t byte1, const CL_Vec2<float>& first,
                            const CL_Vec2<float>& second, int32_t value40, int32_t value44, int32_t value48) override;
    void SendPveNpcAction(uint8_t byte3, uint8_t byte2, uint8_t byte1, const CL_Vec2<float>& first,
                          const CL_Vec2<float>& second, int32_t value40, int32_t value44, int32_t value48) override;
    void PlayPositionedSound(CL_Vec2<float> position, const std::string& file) override;
    void PlayNoteSound(const std::string& file, float volume) override;
    bool HasMusicOverride() const override;
    int32_t GetServerTimeMs() const override;
    void SendTileChangeRequest(int32_t x, int32_t y, int32_t item, float value) override;
    bool GetHudEdges(float* inventoryTop, float* consoleBottom) const override;
    float GetPunchRangePixels() const override;
    bool GetAvatarRect(int32_t netID, CL_Rect<float>* rect) const override;
    std::string GetRandomNamePart() override;
    std::string ApplySwearFilter(const std::string& text, bool randomStart) override;

private:
    GameLogicComponent& m_gameLogic;
};
