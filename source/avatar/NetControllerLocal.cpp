// The local player's input: held flags, the walking force and the action button.
#include "avatar/NetControllerLocal.h"
#include "avatar/NetAvatarRules.h"

#include "avatar/AvatarHost.h"
#include "avatar/NetAvatar.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/input/ArcadeInputComponent.h"
#include "session/GameLogicComponent.h"

#include <utility>

namespace {

using namespace NetAvatarRules;

// A direction held this long without a new press is let go by Update, so a lost key release cannot
// keep the avatar walking for good.
constexpr uint32_t kDirectionHoldSeconds = 16;
constexpr uint32_t kActionActSeconds = 10;
// Hold times are cut to whole seconds, so 10 still acts and 11 releases, with no value left
// between the two limits.
constexpr uint32_t kActionReleaseSeconds = 11;
constexpr int32_t kAutoRunFace = 4260;
constexpr int32_t kAutoRunFeet = 9420;

uint32_t Now() { return GetAvatarHost().GetNowTick(); }

uint32_t PressTimeFor(bool pressed) { return pressed ? Now() : 0; }

// Holds or lets go of a walking direction: on the avatar, and in the arcade input where gamepads and
// on-screen buttons hold theirs.
void SetWalkDirection(NetAvatar& avatar, int direction, bool held)
{
    // Any direction other than kLeft is taken as right.
    if (direction == ArcadeInputComponent::kLeft)
        avatar.SetLeftHeld(held);
    else
        avatar.SetRightHeld(held);
    // Both places have to be written: GetWalkDirections reads the arcade input when there is one,
    // and a release made only on the avatar would be ignored.
    if (ArcadeInputComponent* input = GetAvatarHost().GetArcadeInput())
        input->SetDirectionKey(direction, held, false);
}

// The held left and right directions: the arcade input's, or the avatar's without one.
std::pair<bool, bool> GetWalkDirections(const NetAvatar& avatar)
{
    const ArcadeInputComponent* input = GetAvatarHost().GetArcadeInput();
    if (!input)
        return {avatar.m_bLeftHeld, avatar.m_bRightHeld};
    bool left = false;
    bool right = false;
    bool up = false;
    bool down = false;
    input->GetDirectionStates(left, right, up, down);
    return {left, right};
}

}  // namespace

void ForwardArcadeInput(GameLogicComponent* game, VariantList* event)
{
    // The event carries the key id in slot 0 and the pressed state in slot 1, where any nonzero
    // value is a press. Without a game, event, player or controller it is dropped.
    NetAvatar* local = game && event ? game->GetLocalPlayer() : nullptr;
    NetControllerBase* controller = local ? local->GetController() : nullptr;
    if (controller)
        controller->OnInput(static_cast<int32_t>(event->Get(0).GetUint32()), event->Get(1).GetUint32() != 0);
}

bool NetControllerLocal::IsDirectionFresh(uint32_t pressTime, uint32_t now)
{
    // Unsigned subtraction stays right when the tick counter wraps: a press at 0xFFFFFF00 seen at
    // 0x100 is 512 ms old. At 15999 ms the division gives 15 and the hold is fresh; at 16000 ms it
    // is not.
    return (now - pressTime) / 1000 < kDirectionHoldSeconds;
}

void NetControllerLocal::SetJumpHeld(bool pressed)
{
    if (!m_pAvatar)
        return;
    m_pAvatar->SetJumpButton(pressed);
}

void NetControllerLocal::OnInput(int32_t keyID, bool pressed)
{
    if (!m_pAvatar)
        return;
    // An id of 0 or more drops the key; Update clears both directions under the same test.
    if (m_pAvatar->m_petBattleID >= 0)
        return;
    if (GetAvatarHost().IsModalMenuOpen()) {
        // Keys held when the menu opened are let go here, because their release would not reach
        // the switch below.
        ResetInput();
        return;
    }
    switch (keyID) {
    case kVirtualKeyUp:
        SetJumpHeld(pressed);
        m_upPressTime = PressTimeFor(pressed);
        break;
    case kVirtualKeyDown:
        m_pAvatar->SetDownHeld(pressed);
        m_downPressTime = PressTimeFor(pressed);
        break;
    case kVirtualKeyLeft:
        SetWalkDirection(*m_pAvatar, ArcadeInputComponent::kLeft, pressed);
        m_leftPressTime = PressTimeFor(pressed);
        break;
    case kVirtualKeyRight:
        SetWalkDirection(*m_pAvatar, ArcadeInputComponent::kRight, pressed);
        m_rightPressTime = PressTimeFor(pressed);
        break;
    case kVirtualKeyPunch:
        // Only records the state; the action itself is carried out by Update, frame by frame.
        m_bActionHeld = pressed;
        m_actionPressTime = PressTimeFor(pressed);
        break;
    case kVirtualKeyActionNotice: LogMessage(pressed ? "Pushed action button" : "Released action button"); break;
    case kVirtualKeyJump:
        SetJumpHeld(pressed);
        m_jumpPressTime = PressTimeFor(pressed);
        break;
    default: break;
    }
}

// Directions become a force first, then gravity and walking are applied, and the action button
// comes last.
void NetControllerLocal::Update()
{
    NetAvatar* avatar = m_pAvatar;
    if (!avatar)
        return;
    const uint32_t now = Now();
    auto [left, right] = GetWalkDirections(*avatar);
    const uint16_t* shown = avatar->m_renderData.GetClothes(true);
    const bool autoRun = shown[4] == kAutoRunFace || shown[3] == kAutoRunFeet;
    if (avatar->m_petBattleID >= 0) {
        left = right = false;
    } else if (autoRun) {
        // Keys only turn an auto-running avatar, and the facing then keeps it moving: with no key
        // held and facing left, left is set to true. If both are held, left wins.
        if (left)
            avatar->m_bFacingLeft = true;
        else if (right)
            avatar->m_bFacingLeft = false;
        if (avatar->m_bFacingLeft)
            left = true;
        else
            right = true;
    }

    float force = 0.0f;
    if (avatar->m_freezeState == 0 && (avatar->m_stateFlags & kStateFrozenInput) == 0) {
        const bool swapped = (avatar->m_stateFlags2 & kState2SwappedControls) != 0;
        const float push = avatar->m_walkAcceleration;
        if (left) {
            if (IsDirectionFresh(m_leftPressTime, now) || autoRun) {
                // With swapped controls the left key faces and pushes the avatar right.
                avatar->m_bFacingLeft = !swapped;
                force = swapped ? push : -push;
            } else {
                // Clears the stale hold at its source, so the next frame no longer reads it.
                // Auto-run is exempt, as its direction may have no press time.
                SetWalkDirection(*avatar, ArcadeInputComponent::kLeft, false);
                m_leftPressTime = 0;
            }
        }
        if (right) {
            if (IsDirectionFresh(m_rightPressTime, now) || autoRun) {
                avatar->m_bFacingLeft = swapped;
                // Added to the left force, not assigned, so holding both cancels out: with a push
                // of 50, -50 + 50 is 0.
                force += swapped ? -push : push;
            } else {
                SetWalkDirection(*avatar, ArcadeInputComponent::kRight, false);
                m_rightPressTime = 0;
            }
        }
    }
    // Only state 1 suspends gravity as well; in any other nonzero state the force is 0 but the
    // avatar still falls.
    if (avatar->m_freezeState != 1) {
        avatar->ApplyGravity();
        avatar->ApplyWalkForce(force);
    }

    if (m_bActionHeld) {
        const uint32_t heldSeconds = (now - m_actionPressTime) / 1000;
        if (heldSeconds >= kActionReleaseSeconds) {
            m_bActionHeld = false;
            m_actionPressTime = 0;
        } else if (heldSeconds <= kActionActSeconds && !avatar->IsAiming()) {
            avatar->DoAction();
        }
        // An aimed charge follows the player: its target stays ahead of the avatar.
        if (avatar->IsAiming())
            avatar->UpdatePunchTarget();
    } else if (avatar->IsAiming()) {
        avatar->m_bChargeArmed = 0.0f;
        avatar->m_bAiming = 0.0f;
        avatar->DoAction();
        // With both counters clear the render state fires the shot at the target in this frame.
        avatar->m_chargeTime = 0.0f;
    }
}

void NetControllerLocal::ResetInput()
{
    // The times below are cleared even without an avatar; SetJumpHeld makes its own check.
    if (m_pAvatar) {
        SetWalkDirection(*m_pAvatar, ArcadeInputComponent::kLeft, false);
        SetWalkDirection(*m_pAvatar, ArcadeInputComponent::kRight, false);
        m_pAvatar->SetDownHeld(false);
    }
    m_leftPressTime = 0;
    m_rightPressTime = 0;
    SetJumpHeld(false);
    m_upPressTime = 0;
    m_jumpPressTime = 0;
    m_downPressTime = 0;
    m_actionPressTime = 0;
    // A charge being aimed is not cancelled: the next Update finds the button up and releases it.
    m_bActionHeld = false;
}

// Directions and down stay held. The action's press time may stay too, since Update reads it only
// while the button is held and a new press replaces it.
void NetControllerLocal::ReleaseActionAndJump()
{
    m_bActionHeld = false;
    SetJumpHeld(false);
}
