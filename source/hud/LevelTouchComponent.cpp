// Touch handling on the world: the touch-control strip, the avatar-touched signal, the hold repeat,
// the pinch and the zoom by wheel and keys. The tile-use decision itself is in LevelTouchTileUse.cpp.
#include "source/hud/LevelTouchComponent.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Message.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/TouchHandlerArcadeComponent.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/items/ItemInfo.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/world/WorldCamera.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Events only leave a small state behind, and the per-frame update acts on it. A touch that
// nothing else takes sets m_held and calls HandleWorldTouch once as the first touch; after that,
// moves merely store the screen point and OnUpdate repeats the decision from it until the finger
// leaves, the time limit passes or the decision itself clears m_held. Zooming runs beside this,
// whether or not a touch is held, and goes through the game logic's AdjustZoom. The two rate
// limits are spent by HandleWorldTouch.
constexpr const char* kLevelTouchName = "LevelTouch";

// The screen position of the finger an event names (element 2, unset counts as finger 0).
CL_Vec2<float> LevelTouchScreenPos(VariantList* list)
{
    BaseApp* app = GetBaseApp();
    if (!app || !list)
        return {0.0f, 0.0f};
    const uint32_t finger = list->Get(2).GetUint32();
    return app->GetTouch(static_cast<int>(finger))->GetPos();
}

NetAvatar* LevelTouchLocalAvatar()
{
    GameLogicComponent* logic = GetGameLogic();
    return logic ? logic->GetLocalPlayer() : nullptr;
}

// A screen point in world pixels through the current camera; made anew each time so that a held
// touch follows the camera.
bool LevelTouchScreenToWorld(CL_Vec2<float> screen, CL_Vec2<float>* world)
{
    // On false `world` is left as it was, so callers must test the result before using it.
    const WorldCamera* camera = GetWorldCamera();
    if (!camera)
        return false;
    *world = camera->ScreenToWorld(screen);
    return true;
}

}  // namespace

LevelTouchComponent::LevelTouchComponent()
{
    // CreateLevelTouchComponent and StopLevelTouchHold find the component by this name.
    SetName(kLevelTouchName);
}

LevelTouchComponent::~LevelTouchComponent() = default;

void LevelTouchComponent::OnAdd(Entity* parent)
{
    EntityComponent::OnAdd(parent);
    GuiConnectFunction(parent->GetFunction("OnRender"), this, &LevelTouchComponent::OnRender);
    GuiConnectFunction(parent->GetFunction("OnUpdate"), this, &LevelTouchComponent::OnUpdate);
    GuiConnectFunction(parent->GetFunction("OnTouchStart"), this, &LevelTouchComponent::OnTouchStart);
    GuiConnectFunction(parent->GetFunction("OnTouchEnd"), this, &LevelTouchComponent::OnTouchEnd);
    GuiConnectFunction(parent->GetFunction("OnOverStart"), this, &LevelTouchComponent::OnOverStart);
    GuiConnectFunction(parent->GetFunction("OnOverMove"), this, &LevelTouchComponent::OnOverMove);
    GuiConnectFunction(parent->GetFunction("OnOverEnd"), this, &LevelTouchComponent::OnOverEnd);
    GuiConnectFunction(parent->GetFunction("OnPinchStart"), this, &LevelTouchComponent::OnPinchStart);
    GuiConnectFunction(parent->GetFunction("OnPinchEnd"), this, &LevelTouchComponent::OnPinchEnd);
    // Elsewhere the wheel and keys are not connected, so the key flags stay 0 and ZoomByHeldKeys
    // does nothing.
    if (!IsDesktop())
        return;
    GuiConnectFunction(parent->GetFunction("OnInput"), this, &LevelTouchComponent::OnInput);
    if (BaseApp* app = GetBaseApp())
        GuiConnectSignal(app->RawKeySignal, this, &LevelTouchComponent::OnKeyInput);
}

void LevelTouchComponent::OnRender(VariantList*) {}

void LevelTouchComponent::OnOverStart(VariantList*) {}

// The hold is not ended here: HandleWorldTouch refuses while the flag is set, the hold's time runs
// on, and a finger still held afterwards may act again.
void LevelTouchComponent::OnPinchStart(VariantList*) { m_pinching = 1; }

void LevelTouchComponent::OnPinchEnd(VariantList*) { m_pinching = 0; }

void LevelTouchComponent::StopHold()
{
    m_held = 0;
    m_holdStart = 0;
}

bool LevelTouchComponent::WrenchAvatarNear(CL_Vec2<float> screenPoint)
{
    // The logic is used unchecked: OnTouchStart calls this only after finding the local avatar,
    // which needs the logic.
    GameLogicComponent* logic = GetGameLogic();
    const ItemInfo* selected = GetItemInfoManager()->GetItem(logic->m_selectedItem);
    if (!selected || selected->type != kWrenchItemType)
        return false;
    NetAvatar* target = logic->GetNetObjectManager()->FindAvatarNearLabelIcon(screenPoint);
    if (!target)
        return false;
    Entity* root = GetEntityRoot();
    Entity* gui = root ? root->GetEntityByName("GUI") : nullptr;
    // With a dialog open the touch still counts as taken, so it does not fall through to the tile
    // behind the icon.
    if (gui && gui->GetEntityByName("GenericDialog"))
        return true;
    App* app = GetExistingApp();
    ENetClient* connection = app ? app->GetENetClient() : nullptr;
    SendPacket(NET_MESSAGE_TEXT, "action|wrench\n|netid|" + std::to_string(target->m_netID) + "\n",
               connection ? connection->peer : nullptr);
    if (AudioManager* audio = GetAudioManager())
        audio->Play("audio/tile_removed.wav", false, false, false, false);
    return true;
}

bool LevelTouchComponent::IsOnTouchControlStrip(CL_Vec2<float> screenPoint)
{
    Entity* root = GetEntityRoot();
    Entity* left = root ? root->GetEntityByName("TouchLeft") : nullptr;
    Entity* right = root ? root->GetEntityByName("TouchRight") : nullptr;
    if (!left || !right)
        return false;
    // The arrows' positions are their centres: the strip runs from the left arrow's centre to the
    // right arrow's, and from their centre line down by one arrow height, in either order.
    const CL_Vec2<float> leftPos = left->GetVar("pos2d")->GetVector2();
    const float rightX = right->GetVar("pos2d")->GetVector2().x;
    // With the left arrow at (100, 500), 80 high, and the right one at x 220, the strip covers x
    // 100 to 220 and y 500 to 580, edges included; (150, 490) is off it.
    const float bottom = leftPos.y + left->GetVar("size2d")->GetVector2().y;
    const bool insideX = screenPoint.x >= std::min(leftPos.x, rightX) && screenPoint.x <= std::max(leftPos.x, rightX);
    const bool insideY =
        screenPoint.y >= std::min(leftPos.y, bottom) && screenPoint.y <= std::max(leftPos.y, bottom);
    return insideX && insideY;
}

void LevelTouchComponent::OnTouchStart(VariantList* list)
{
    // HandleWorldTouch skips the tile it acted on last unless the item's type is 0; forgetting it
    // here lets a second tap on the same tile count.
    m_lastTileIndex = kNoTile;
    m_noAvatarLogged = 0;
    NetAvatar* avatar = LevelTouchLocalAvatar();
    if (!avatar) {
        LogNoAvatarOnce();
        return;
    }
    // HandleWorldTouch tests this too, but only leaving here also keeps the signal and the wrench
    // request from going out.
    if (avatar->m_petBattleID >= 0)
        return;
    const uint32_t finger = list ? list->Get(2).GetUint32() : 0;
    const CL_Vec2<float> screen = LevelTouchScreenPos(list);
    // m_held is not set on this path, so a finger that starts on the strip and slides off it
    // begins no hold.
    if (IsOnTouchControlStrip(screen))
        return;
    // Stored for the hold repeats, which use this point until the finger moves.
    m_touchX = screen.x;
    m_touchY = screen.y;

    CL_Vec2<float> world;
    if (!LevelTouchScreenToWorld(screen, &world))
        return;
    GameLogicComponent* logic = GetGameLogic();
    if (NetBase* touched = logic->GetNetObjectManager()->FindObjectAtPoint(world)) {
        VariantList event;
        event.Get(0).SetInt32(touched->m_netID);
        event.Get(1).SetUint32(finger);
        logic->AvatarTouchedSignal(&event);
        // A listener (the player pick menu) takes the touch.
        if (!logic->AvatarTouchedSignal.empty())
            return;
    }
    if (WrenchAvatarNear(screen))
        return;
    // Set before the call, because HandleWorldTouch clears it for items that must not repeat; set
    // afterwards, it would bring the repeat back.
    m_held = 1;
    HandleWorldTouch(world, true);
}

void LevelTouchComponent::LogNoAvatarOnce()
{
    if (!m_noAvatarLogged)
        LogMessage("Can't touch yet");
    m_noAvatarLogged = 1;
}

void LevelTouchComponent::OnTouchEnd(VariantList*)
{
    NetAvatar* avatar = LevelTouchLocalAvatar();
    if (!avatar) {
        LogNoAvatarOnce();
        return;
    }
    // Lifting the finger disarms the charged punch; the hold itself ends in OnOverEnd.
    avatar->m_bChargeArmed = 0.0f;
}

void LevelTouchComponent::OnOverMove(VariantList* list)
{
    // A move does not act by itself. The next update uses the stored point, so several moves
    // within one frame lead to one decision.
    if (!LevelTouchLocalAvatar()) {
        LogNoAvatarOnce();
        return;
    }
    const CL_Vec2<float> screen = LevelTouchScreenPos(list);
    m_touchX = screen.x;
    m_touchY = screen.y;
}

void LevelTouchComponent::OnOverEnd(VariantList*) { StopHold(); }

void LevelTouchComponent::OnInput(VariantList* list)
{
    if (!list || GetInputMessageType(list) != MESSAGE_TYPE_GUI_MOUSEWHEEL)
        return;
    // A scrolling menu under the cursor took the wheel.
    BaseApp* app = GetBaseApp();
    if (app && app->IsMouseHandled(0))
        return;
    // Only the sign counts, not the size: 3 and 1 both zoom in by one step, -1 zooms out, and 0
    // counts as in.
    ZoomStep(kWheelZoomStep, list->Get(2).GetInt32() >= 0);
}

void LevelTouchComponent::OnKeyInput(VariantList* list)
{
    if (!list)
        return;
    const uint32_t key = list->Get(0).GetUint32();
    // The flag holds from the press until an event with another value, so one press zooms on every
    // update in between.
    const uint8_t down = list->Get(1).GetUint32() == 1 ? 1 : 0;
    if (key == kZoomInKey)
        m_zoomInKeyDown = down;
    else if (key == kZoomOutKey)
        m_zoomOutKeyDown = down;
}

void LevelTouchComponent::ZoomStep(float amount, bool zoomIn)
{
    GameLogicComponent* logic = GetGameLogic();
    Entity* entity = logic ? logic->GetParent() : nullptr;
    if (!entity)
        return;
    // The step is relative to the present scale: a wheel step of 0.1 changes a scale of 2 by 0.2
    // and a scale of 0.5 by 0.05.
    const float delta = amount * entity->GetVarWithDefault("scale2d", VariantFromVector2({1.0f, 1.0f}))->GetVector2().x;
    logic->AdjustZoom(zoomIn ? delta : -delta, true);
}

void LevelTouchComponent::ZoomByHeldKeys()
{
    BaseApp* app = GetBaseApp();
    // The frame factor stretches the step for longer frames: at 2 it is 0.1 instead of 0.05.
    const float step = kKeyZoomStep * (app ? app->GetFrameFactor() : 1.0f);
    if (m_zoomInKeyDown)
        ZoomStep(step, true);
    if (m_zoomOutKeyDown)
        ZoomStep(step, false);
}

void LevelTouchComponent::OnUpdate(VariantList*)
{
    ZoomByHeldKeys();
    if (m_held) {
        RepeatHold();
        return;
    }
    // HandleWorldTouch may clear m_held without touching the start time; zeroing it here gives the
    // next hold its full limit.
    m_holdStart = 0;
}

void LevelTouchComponent::RepeatHold()
{
    BaseApp* app = GetBaseApp();
    const uint32_t now = app ? app->GetTick(app->GetActiveTimingSystem()) : 0;
    // Zero means that no start is recorded yet, so the limit counts from the first update of the
    // hold, not from the touch event.
    if (m_holdStart == 0)
        m_holdStart = now;
    if (!LevelTouchLocalAvatar()) {
        LogNoAvatarOnce();
        m_held = 0;
        return;
    }
    // The unsigned difference stays right when the tick wraps: a start 5 before the wrap and a now
    // of 5 give 10. At 10999 ms the hold still repeats, at 11000 it ends, and the finger must
    // touch anew.
    if (now - m_holdStart < kHoldLimitMs) {
        CL_Vec2<float> world;
        if (LevelTouchScreenToWorld({m_touchX, m_touchY}, &world))
            HandleWorldTouch(world, false);
        return;
    }
    StopHold();
}

bool LevelTouchComponent::PassActionRateLimit()
{
    // A pass at 1000 refuses calls until 1079 and lets the one at 1080 through. Refused calls do
    // not push the time back, but a pass uses up the interval, so ask only when about to act.
    const uint32_t now = GetTick(TIMER_GAME);
    if (now < m_nextActionTime)
        return false;
    m_nextActionTime = now + kActionIntervalMs;
    return true;
}

bool LevelTouchComponent::PassItemUseRateLimit()
{
    // Kept apart from the action limit: after a pass of both at 1000, actions pass again from 1080
    // and item uses from 1333.
    const uint32_t now = GetTick(TIMER_GAME);
    if (now < m_nextItemUseTime)
        return false;
    m_nextItemUseTime = now + kItemUseIntervalMs;
    return true;
}

LevelTouchComponent* CreateLevelTouchComponent(Entity* gameLogicEntity)
{
    if (!gameLogicEntity)
        return nullptr;
    // A handler the entity already has is kept with its settings.
    if (!gameLogicEntity->GetComponentByName("TouchHandlerArcade")) {
        std::unique_ptr<TouchHandlerArcadeComponent> handler = CreateTouchHandlerArcadeComponent();
        // The world under the HUD never claims a finger: a HUD control may take it over.
        handler->GetVar("dontClaimOwnerShip")->SetUint32(1);
        // The variable has to be set before this, since the move leaves `handler` empty.
        gameLogicEntity->AddComponent(std::move(handler));
    }
    // A component of another class under this name does not count, and a new one is added.
    if (auto* existing = dynamic_cast<LevelTouchComponent*>(gameLogicEntity->GetComponentByName(kLevelTouchName)))
        return existing;
    return gameLogicEntity->AddComponent(std::make_unique<LevelTouchComponent>());
}

void StopLevelTouchHold()
{
    // Does nothing when the logic, its entity or the component is absent, so callers need not
    // check first.
    GameLogicComponent* logic = GetGameLogic();
    Entity* entity = logic ? logic->GetParent() : nullptr;
    auto* component = entity ? dynamic_cast<LevelTouchComponent*>(entity->GetComponentByName(kLevelTouchName)) : nullptr;
    if (component)
        component->StopHold();
}
