// A render object for the avatar lab: it keeps the calls the avatar's render state makes on it in
// one shared journal (so their order across objects shows), answers the queries the test sets, and
// can make per-avatar logics objects whose lives the test counts.
#pragma once

#include "avatar/AvatarRenderObject.h"
#include "avatar/AvatarRenderObjectLogics.h"

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct RenderObjectJournal {
    std::vector<std::string> calls;  // "OnUnequip 5480", "OnEquipped 5481", ...
    int aliveLogics = 0;
    int createdLogics = 0;
};

class RecordingRenderObject : public AvatarRenderObject {
public:
    RecordingRenderObject(int32_t itemId, RenderObjectJournal& journal, uint32_t wornFlags = 0)
        : AvatarRenderObject(0, itemId), m_journal(journal)
    {
        m_wornObjectFlags = wornFlags;
    }

    void OnKilled(AvatarRenderData* d, float x, float y) override;
    void OnRespawned(AvatarRenderData* d) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;
    void OnLogicsRebuilt() override;
    // Notes "OnPunch <item> <effect>" and claims the punch when `claimsPunch` is set.
    void OnPunch(AvatarRenderData* d, Tile* tile, CL_Vec2<float> target, CL_Rect<float> rect, uint32_t effect,
                 bool& handled) override;
    bool HasPet() override { return hasPet; }
    CL_Vec2<float> GetPetOffset(AvatarRenderData*) override { return petOffset; }
    CL_Vec2<float> GetOffset(AvatarRenderData* d) override;
    bool ActsAsRiddenFootwear() override { return ridden; }
    bool ShakesWhenIdle() override { return shakes; }
    bool WantsFrameHook() override { return frameHook; }
    bool HandlePunchEffect(AvatarRenderData* d, int32_t punchEffect, int32_t hatItem) override;
    // Keeps the face frame the avatar shows when the frame hooks run.
    void FrameHook(AvatarRenderData* d) override;

    bool hasPet = false;
    bool ridden = false;
    bool shakes = false;
    bool claimsPunch = false;
    bool frameHook = false;
    // Answers the per-frame punch offer for this effect (-1 none).
    int32_t takesPunchEffect = -1;
    int32_t faceFrameAtHook = -1;
    CL_Vec2<float> offset;
    // Where a pet worn as this item sits beside its owner.
    CL_Vec2<float> petOffset;

protected:
    void Note(const char* call);

    RenderObjectJournal& m_journal;
};

// The same, with a per-avatar logics object for every avatar that wears it.
class RecordingLogicsRenderObject : public RecordingRenderObject, public AvatarRenderObjectWithLogicsInterFace {
public:
    using RecordingRenderObject::RecordingRenderObject;

    AvatarRenderObjectLogics* CreateLogics(AvatarRenderData* owner) override;
    void OnLogicsCreated() override { Note("OnLogicsCreated"); }
};

}  // namespace testsupport
