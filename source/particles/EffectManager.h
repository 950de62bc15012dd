// Item icons that fly from one place to another: a picked-up item into the inventory bar or the
// gems counter, an item to the avatar that picked it up, an item passed between avatars and points.
// Each icon accelerates toward its target, shrinks and fades on arrival and is removed; none lives
// longer than 2.5 s. Owned, updated and drawn by the game logic. Game thread only.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstddef>
#include <cstdint>
#include <list>

class IEffectManagerHost;
class IParticleClock;

struct ItemEffect {
    int32_t m_itemID = 0;
    CL_Vec2<float> m_target;  // screen pixels in mode 0, world pixels otherwise
    CL_Vec2<float> m_pos;
    float m_accel = 0.0f;  // acceleration ramp 0..1
    CL_Vec2<float> m_velocity;  // pixels per 20 ms
    int32_t m_count = 0;
    float m_scale = 1.0f;
    int32_t m_mode = 0;  // 0 into the HUD, 1 to an avatar, 2 to a world point
    int32_t m_netID = -1;  // the avatar followed in mode 1
    bool m_bDone = false;
    float m_alpha = 1.0f;
    float m_maxSpeed = 0.0f;
    uint32_t m_startTick = 0;  // system tick at creation; the effect ends 2500 ms later
};

class EffectManager {
public:
    static constexpr uint32_t kEffectLifeMs = 2500;
    // Effects in flight at once. A burst of pickups shows a few dozen icons; a server's flood of
    // item effects beyond this replaces the oldest instead of growing the list.
    static constexpr size_t kMaxEffects = 256;
    static constexpr int32_t kGemItemID = 112;

    // Without a host no effect is made; without a clock the application's is used.
    explicit EffectManager(IEffectManagerHost* host = nullptr, const IParticleClock* clock = nullptr);
    virtual ~EffectManager() = default;

    void SetHost(IEffectManagerHost* host) { m_pHost = host; }
    void SetClock(const IParticleClock* clock);

    void AddPickupEffect(int32_t itemID, int32_t count, CL_Vec2<float> worldPos);
    void AddPickupByOther(int32_t itemID, int32_t count, CL_Vec2<float> worldPos, int32_t pickerNetID);
    void AddAvatarToAvatar(int32_t itemID, int32_t count, int32_t fromNetID, int32_t toNetID);
    void AddPointToAvatar(int32_t itemID, int32_t count, CL_Vec2<float> worldPoint, int32_t toNetID);
    void AddAvatarToPoint(int32_t itemID, int32_t count, int32_t fromNetID, CL_Vec2<float> worldPoint);
    void AddPointToPoint(int32_t itemID, int32_t count, CL_Vec2<float> from, CL_Vec2<float> to);

    void Update();
    void Render();
    // Ends every effect at once (they fly in a world's view, which has gone).
    void Clear();

    const std::list<ItemEffect>& GetEffects() const { return m_effects; }

private:
    ItemEffect MakeEffect(int32_t itemID, int32_t count, int32_t mode) const;
    // Adds `effect`, first dropping the oldest when kMaxEffects fly already.
    void Launch(const ItemEffect& effect);
    float GetItemScale(int32_t itemID) const;
    void UpdateIntoHud(ItemEffect& effect, float f);
    void UpdateInWorld(ItemEffect& effect, float f);
    void Finish(ItemEffect& effect);

    std::list<ItemEffect> m_effects;
    IEffectManagerHost* m_pHost = nullptr;
    const IParticleClock* m_pClock = nullptr;
};
