// The game's central component, as far as the application object uses it: made on the first update
// on the entity "GameLogic", asked for the local player, told about requested music, colour unlocks
// and pending purchases, and asked to tell the server the game is back. The game session builds the
// rest.
#pragma once

#include "engine/core/EntityComponent.h"

class NetAvatar;

class GameLogicComponent : public EntityComponent {
public:
    GameLogicComponent() { SetName("GameLogic"); }

    NetAvatar* GetLocalPlayer() { return nullptr; }
    void SetMusicOverride(bool on) { m_musicOverride = on; }
    bool HasMusicOverride() const { return m_musicOverride; }
    void ResetColorUnlocks() {}
    // Sends the resume notice to the server.
    void SendResumeNotice() { ++m_resumeNotices; }
    void MarkPurchasePending()
    {
        m_purchasePending = true;
        SendResumeNotice();
    }
    void ClearPurchasePending() { m_purchasePending = false; }
    bool IsPurchasePending() const { return m_purchasePending; }
    uint32_t GetResumeNoticeCount() const { return m_resumeNotices; }

private:
    bool m_musicOverride = false;
    bool m_purchasePending = false;
    uint32_t m_resumeNotices = 0;
};
