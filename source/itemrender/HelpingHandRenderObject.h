// The helping hand (back 10754): a small hand that trails the avatar, walks while it walks, fades
// out when it jumps from rest, vanishes when it jumps while walking and is drawn enlarged at the
// avatar while it falls. Per avatar it runs a small animation state machine: each state carries its
// sprite cells and keyframe tracks (alpha, position, scale, offset) and picks its successor from
// named flags the object sets once per tick; the hand's base point is a follower trailing the
// avatar's pet path.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/FollowerTrail.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/KeyframeTrack.h"

#include "engine/core/CL_Vec2.h"
#include "engine/core/VariantDB.h"

#include <cstdint>
#include <memory>
#include <string>

class AnimStateMachine;
class SurfaceAnim;

// What a state draws: its cells as a step track (n cells share the cycle equally), the sheet, and
// the milliseconds each cell shows.
struct SpriteFrames {
    KeyframeTrack<ItemCell> m_frames;
    SurfaceAnim* m_surface = nullptr;
    int32_t m_framePeriodMS = 0;
};

namespace Experimental {

class AnimState {
public:
    AnimState(const SpriteFrames& sprite, CL_Vec2<float> offset, bool loop);
    virtual ~AnimState() = default;

    virtual void OnEnter(AvatarRenderData* d);
    virtual void OnExit(AvatarRenderData* d, const std::shared_ptr<AnimState>& next);
    // Advances the state's clock; a state that does not loop stops at the end of its cycle.
    virtual void Update(AvatarRenderData* d, float dtMS);
    // The state to go to now; none to stay.
    virtual std::shared_ptr<AnimState> GetNextState(AvatarRenderData* d, AnimStateMachine& machine);

    // The period times the number of cells (the period alone without cells); a period of 0 counts as
    // 1 ms, so a cycle is never 0.
    float GetCycleMS() const;
    float GetNormalizedTime() const;
    bool IsFinished() const { return m_elapsedMS >= GetCycleMS(); }
    // Each track at the normalised time, wrapped; an empty track gives its fallback.
    ItemCell GetFrame() const;
    float GetAlpha(float fallback) const;
    CL_Vec2<float> GetPosition(CL_Vec2<float> fallback) const;
    CL_Vec2<float> GetScale() const;
    CL_Vec2<float> GetOffset() const;
    // The base point (the avatar's draw point when anchored, else the follower's) moved by the
    // position track and by the offset, its x behind the avatar's facing (`facingSign` -1 left).
    CL_Vec2<float> GetDrawPosition(const AvatarRenderData& d, CL_Vec2<float> followerPos, CL_Vec2<float> drawPos,
                                   float facingSign) const;

    KeyframeTrack<ItemCell> m_frames;
    SurfaceAnim* m_surface = nullptr;
    int32_t m_framePeriodMS = 0;
    KeyframeTrack<float> m_alpha;
    KeyframeTrack<CL_Vec2<float>> m_position;
    KeyframeTrack<CL_Vec2<float>> m_scale;
    KeyframeTrack<CL_Vec2<float>> m_offset;
    float m_elapsedMS = 0.0f;
    bool m_loop = true;
    bool m_anchorToAvatar = false;
};

}  // namespace Experimental

class AnimStateMachine {
public:
    void SetFlag(const std::string& name, bool value);
    // An unknown flag reads false (and is kept as 0 from then on).
    bool GetFlag(const std::string& name);
    void SetState(AvatarRenderData* d, std::shared_ptr<Experimental::AnimState> next);
    // The state's update, then at most one change of state.
    void Update(AvatarRenderData* d, float dtMS);

    std::shared_ptr<Experimental::AnimState> m_state;
    VariantDB m_params;
};

// The seven states of the hand. Each is made fresh for its transition; what it draws and where it
// goes next are rows of the tables in the .cpp.
enum class HelpingHandStep : uint8_t { Idle, Walk, Jump, FallEnter, Fall, FallExit, Fade };

template <HelpingHandStep S>
class HelpingHandState : public Experimental::AnimState {
public:
    HelpingHandState();
    std::shared_ptr<Experimental::AnimState> GetNextState(AvatarRenderData* d, AnimStateMachine& machine) override;
};

using HelpingHandIdle = HelpingHandState<HelpingHandStep::Idle>;
using HelpingHandWalk = HelpingHandState<HelpingHandStep::Walk>;
using HelpingHandJump = HelpingHandState<HelpingHandStep::Jump>;
using HelpingHandFallEnter = HelpingHandState<HelpingHandStep::FallEnter>;
using HelpingHandFall = HelpingHandState<HelpingHandStep::Fall>;
using HelpingHandFallExit = HelpingHandState<HelpingHandStep::FallExit>;

// Fades the cell and offset its predecessor showed when it was made, at the first point of the
// owner's pet trail.
class HelpingHandFade : public Experimental::AnimState {
public:
    HelpingHandFade(const Experimental::AnimState& from, const AvatarRenderData* d);
    std::shared_ptr<Experimental::AnimState> GetNextState(AvatarRenderData* d, AnimStateMachine& machine) override;
};

struct HelpingHandData : AvROState {
    HelpingHandData();

    AnimStateMachine m_machine;
    FollowerTrail m_follower;
    uint32_t m_lastUpdateTick = 0;
};

class HelpingHandRenderObject : public GenericAvatarRenderObject {
public:
    static constexpr int32_t kDoubleJumpEffect = 725;

    HelpingHandRenderObject();

    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;

    std::shared_ptr<HelpingHandData> GetState(AvatarRenderData* d) const;
};
