// Back items: the moth man wings (10684), the musical wings (10182), the rocket (9610) and the money
// aura (9428).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

// A mirrored pair of wings from the item's 64-pixel sheet, with two trailing emitters while moving.
class MothManWingsRenderObject : public GenericAvatarRenderObject {
public:
    struct MothManWingsData : AvROState {
        EmitterHandle m_emitterA;
        EmitterHandle m_emitterB;
    };

    MothManWingsRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    std::shared_ptr<MothManWingsData> GetState(AvatarRenderData* d) const;

    std::vector<CL_Vec2<int32_t>> m_stillFrames;
    std::vector<CL_Vec2<int32_t>> m_flyFrames;
};

// Piano wings that play the server's song, one note per step while a song plays or the avatar
// dances, and the next note of the text on each new tile walked on.
class MusicalWingsRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        // Seconds since the last note, and since the wings were first updated for the avatar.
        float m_noteTimer = 0.0f;
        float m_songClock = 0.0f;
        // The tile the avatar last stood on, as a key: -2 before the first frame, -1 off the map.
        int64_t m_lastNoteTile = -2;
    };

    explicit MusicalWingsRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    std::vector<CL_Vec2<int32_t>> m_playFrames;
    std::vector<CL_Vec2<int32_t>> m_restFrames;

private:
    void PlayNextNote(AvatarRenderData& d, State& state, bool forced) const;
};

// Two fixed cells of the item's sheet, one behind the body and one in front of it.
class MexicanRocketRenderObject : public GenericAvatarRenderObject {
public:
    MexicanRocketRenderObject();

    void Init() override;
    void Update() override {}
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;

    CL_Vec2<int32_t> m_backCell;
    CL_Vec2<int32_t> m_frontCell;
};

// No sprite: a slot effect that restarts whenever it has stopped.
class MoneyAuraRenderObject : public GenericAvatarRenderObject {
public:
    MoneyAuraRenderObject();

    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
};
