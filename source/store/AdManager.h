// The advertising manager, as far as the application object drives it: it sees every delivered
// message first, updates and draws its banner each frame, and gets its banner size and mode on the
// first update; the game session asks it for a named placement's content. The store and ads
// subsystem builds the rest.
#pragma once

#include <cstdint>
#include <string>

class Message;

class AdManager {
public:
    void OnMessage(Message&) {}
    void Update() {}
    void Draw() {}
    // Posts the platform request for the content of the placement `name` (OS message 8).
    void RequestPlacement(const std::string& name);
    // Tells the platform layer that the player left the world select menu (OS message 1011).
    void PostMessage1011();
    void InitBanner(uint32_t width, uint32_t height, int32_t mode)
    {
        m_bannerWidth = width;
        m_bannerHeight = height;
        m_mode = mode;
    }
    uint32_t GetBannerWidth() const { return m_bannerWidth; }
    uint32_t GetBannerHeight() const { return m_bannerHeight; }
    int32_t GetMode() const { return m_mode; }

private:
    uint32_t m_bannerWidth = 0;
    uint32_t m_bannerHeight = 0;
    int32_t m_mode = 0;
};
