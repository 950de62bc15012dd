// The draconic flame charm (chest 10576): the chest item, four emitters that follow the avatar and a
// small flame in front of the chest that plays a start sequence when the avatar begins to punch,
// loops while the punching goes on and plays an end sequence once it has stopped. The flame is a
// small state machine of AnimationStates, one current state per avatar, stepped once per tick
// however often the avatar is drawn in it.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class AvatarRenderData;
class SurfaceAnim;

// One state of the flame: its cells, drawn from its sheet, advanced by the time spent in it.
class AnimationState {
public:
    AnimationState(std::string_view sheet, std::vector<ItemCell> frames, uint32_t framePeriodMs, bool loop);
    virtual ~AnimationState() = default;
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Advances by the ticks passed since the last call (the first call only notes the tick) and
    // answers the state to switch to, or none.
    std::unique_ptr<AnimationState> Update(const AvatarRenderData& d);
    // The state that follows this one for avatar `d` now, or none.
    virtual std::unique_ptr<AnimationState> GetNextState(const AvatarRenderData& d) const
    {
        (void)d;
        return nullptr;
    }
    // The cell shown now; null for a state without cells.
    const ItemCell* CurrentCell() const { return CellAt(m_frames, static_cast<size_t>(m_frameIndex)); }

    SurfaceAnim* m_surface = nullptr;
    std::vector<ItemCell> m_frames;
    uint32_t m_framePeriodMS;
    bool m_loop;
    bool m_finished = false;
    uint32_t m_elapsedMS = 0;
    uint32_t m_lastTick = 0;
    int32_t m_frameIndex = 0;
};

// No flame, until the avatar punches.
class PunchBaseAnimation : public AnimationState {
public:
    PunchBaseAnimation();
    std::unique_ptr<AnimationState> GetNextState(const AvatarRenderData& d) const override;
};

// The flame lights (three cells), then burns.
class PunchStartAnimation : public AnimationState {
public:
    PunchStartAnimation();
    std::unique_ptr<AnimationState> GetNextState(const AvatarRenderData& d) const override;
};

// The flame burns (three cells, looping) while punches keep coming.
class PunchIdleAnimation : public AnimationState {
public:
    PunchIdleAnimation();
    std::unique_ptr<AnimationState> GetNextState(const AvatarRenderData& d) const override;
};

// The flame goes out (the start's cells backwards).
class PunchExitAnimation : public AnimationState {
public:
    PunchExitAnimation();
    std::unique_ptr<AnimationState> GetNextState(const AvatarRenderData& d) const override;
};

class DraconicFlameCharmRenderObject : public GenericAvatarRenderObject {
public:
    static constexpr std::array<int32_t, 4> kCharmEffects{620, 621, 622, 645};

    // Everything the charm keeps for one avatar; it dies with the avatar's record, and a record that
    // takes another net id starts a fresh one.
    struct State : AvROState {
        uint32_t m_netID = 0;
        // The emitters of effects 620, 621, 622 and 645.
        std::array<EmitterHandle, 4> m_emitterSlots{};
        uint32_t m_lastTick = 0;
        CL_Vec2<float> m_chestPos;
        std::unique_ptr<AnimationState> m_animation;
    };

    DraconicFlameCharmRenderObject();

    void Update() override;
    void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                     bool firstPass) override;
    void RenderFront(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    // The avatar's entry (a fresh one when its record now belongs to another net id).
    std::shared_ptr<State> GetAvatarEntry(AvatarRenderData& d) const;
    // The entry starts over, its emitters stopped.
    void EraseAvatarEntry(AvatarRenderData& d);
    // `entry` as new for the owner of `netID`, after stopping the emitters it held.
    static void StartOver(State& entry, uint32_t netID);

private:
    // Keeps the emitter of `effectType` in `slot` on the served avatar while `on`, `offset` from it.
    void UpdateEmitter(int32_t effectType, EmitterHandle& handle, bool on, CL_Vec2<float> offset);
    void DrawCharmFrame(const State& entry, ItemCell cell, uint32_t color);
};
