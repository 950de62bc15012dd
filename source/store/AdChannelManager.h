// The manager of in-world advertising channels, as far as the application object drives it: made
// on request, told when the program goes to the background and back, shut down at exit, and asked
// by the game logic to update its textures every frame in a world.
#pragma once

class AdChannelManager {
public:
    void Init() { m_initialised = true; }
    void SetActive(bool active) { m_active = active; }
    void Shutdown() { m_initialised = false; }
    void UpdateTextures() {}
    bool IsActive() const { return m_active; }
    bool IsInitialised() const { return m_initialised; }

private:
    bool m_initialised = false;
    bool m_active = true;
};
