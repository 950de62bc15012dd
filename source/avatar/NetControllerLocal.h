// The local player's controller: virtual key ids become the avatar's held flags (the walking
// directions also the arcade input's, where gamepads and on-screen buttons hold theirs); every frame
// the arcade input's held directions become a walking force, the avatar's vertical and horizontal physics run with it,
// and the action button acts, aims or fires the charged punch. A direction held 16 whole seconds
// and the action button held 11 are let go by the controller itself.
#pragma once

#include "avatar/NetControllerBase.h"

#include <cstdint>

// Virtual key ids of the arcade input.
inline constexpr int32_t kVirtualKeyUp = 500004;
inline constexpr int32_t kVirtualKeyDown = 500005;
inline constexpr int32_t kVirtualKeyLeft = 500006;
inline constexpr int32_t kVirtualKeyRight = 500007;
inline constexpr int32_t kVirtualKeyPunch = 500014;
inline constexpr int32_t kVirtualKeyActionNotice = 500015;
inline constexpr int32_t kVirtualKeyJump = 500056;

class GameLogicComponent;
class VariantList;

// One event of the application's arcade input (item 0 the key id, item 1 pressed) for the game's
// local player's controller; nothing without a local player.
void ForwardArcadeInput(GameLogicComponent* game, VariantList* event);

class NetControllerLocal final : public NetControllerBase {
public:
    void Update() override;
    void OnInput(int32_t keyID, bool pressed) override;
    void ResetInput() override;
    void ReleaseActionAndJump() override;
    void SetAvatar(NetAvatar* avatar) override { m_pAvatar = avatar; }

    NetAvatar* m_pAvatar = nullptr;
    bool m_bActionHeld = false;
    // Active ticks of the presses; 0 while not held.
    uint32_t m_leftPressTime = 0;
    uint32_t m_rightPressTime = 0;
    uint32_t m_upPressTime = 0;
    uint32_t m_downPressTime = 0;
    uint32_t m_actionPressTime = 0;
    uint32_t m_jumpPressTime = 0;

private:
    // Whether a direction pressed at `pressTime` still counts (under 16 whole seconds).
    static bool IsDirectionFresh(uint32_t pressTime, uint32_t now);
    void SetJumpHeld(bool pressed);
};
