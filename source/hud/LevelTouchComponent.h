// Touches, clicks and drags on the world. The component sits on the game logic's entity next to
// its arcade touch handler: a touch is first offered to the touch-control strip and to listeners
// of the avatar-touched signal, then the tile-use decision (HandleWorldTouch) turns it into a
// punch, placement or use request for the server. While the finger stays down the decision repeats
// every frame at the finger's current position, for at most 11 seconds. A pinch keeps world
// actions off. On a desktop the mouse wheel and the two zoom keys zoom the world view. Nothing is
// drawn. Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/core/EntityComponent.h"

#include <cstdint>

class Entity;
class VariantList;

class LevelTouchComponent : public EntityComponent {
public:
    static constexpr uint32_t kNoTile = 0xFFFFFFFFu;
    static constexpr uint32_t kHoldLimitMs = 11000;
    static constexpr uint32_t kActionIntervalMs = 80;
    static constexpr uint32_t kItemUseIntervalMs = 333;
    static constexpr int32_t kWrenchItemType = 1;
    static constexpr uint32_t kZoomInKey = 500021;
    static constexpr uint32_t kZoomOutKey = 500022;
    static constexpr float kWheelZoomStep = 0.1f;
    static constexpr float kKeyZoomStep = 0.05f;

    LevelTouchComponent();
    ~LevelTouchComponent() override;
    void OnAdd(Entity* parent) override;

    // What a touch at a world point does with the item in hand; the first call of a touch has
    // `isFirstTouch`, the hold repeats have not.
    void HandleWorldTouch(CL_Vec2<float> worldPoint, bool isFirstTouch);
    // Ends a hold at once (the item in hand ran out).
    void StopHold();


    bool IsHeld() const { return m_held != 0; }
    bool IsPinching() const { return m_pinching != 0; }

private:
    void OnRender(VariantList* list);
    void OnUpdate(VariantList* list);
    void OnTouchStart(VariantList* list);
    void OnTouchEnd(VariantList* list);
    void OnOverStart(VariantList* list);
    void OnOverMove(VariantList* list);
    void OnOverEnd(VariantList* list);
    void OnPinchStart(VariantList* list);
    void OnPinchEnd(VariantList* list);
    void OnInput(VariantList* list);
    void OnKeyInput(VariantList* list);

    // Zooms by `amount` of the current zoom, in or out.
    static void ZoomStep(float amount, bool zoomIn);
    // One frame's zoom of the held zoom keys.
    void ZoomByHeldKeys();

    // With a wrench in hand, a touch on another player's label icon asks the server for that
    // player's wrench menu (unless a server dialog is open); true when the touch went there.
    static bool WrenchAvatarNear(CL_Vec2<float> screenPoint);
    // "Can't touch yet", once per touch.
    void LogNoAvatarOnce();
    // The hold repeat of one frame.
    void RepeatHold();
    // Whether the screen point lies on the strip of the touch controls' arrows.
    static bool IsOnTouchControlStrip(CL_Vec2<float> screenPoint);
    // Each passes when its interval since the last pass has run out, and then starts a new one.
    bool PassActionRateLimit();
    bool PassItemUseRateLimit();

    // Index (x + y * width) of the tile last acted on in this touch.
    uint32_t m_lastTileIndex = kNoTile;
    uint8_t m_held = 0;
    float m_touchX = 0.0f;
    float m_touchY = 0.0f;
    uint8_t m_pinching = 0;
    uint32_t m_holdStart = 0;
    uint32_t m_nextActionTime = 0;
    uint32_t m_nextItemUseTime = 0;
    uint8_t m_zoomInKeyDown = 0;
    uint8_t m_zoomOutKeyDown = 0;
    // Whether "Can't touch yet" was already logged for the touch under way: without an avatar the
    // line would otherwise be written every frame of a hold and every move.
    uint8_t m_noAvatarLogged = 0;
};

// Adds the component ("LevelTouch") to `gameLogicEntity` unless it has one, and returns it.
LevelTouchComponent* CreateLevelTouchComponent(Entity* gameLogicEntity);
// Ends the hold of the game logic's world touch component, when there is one.
void StopLevelTouchHold();
