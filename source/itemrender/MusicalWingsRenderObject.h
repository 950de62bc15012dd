// The musical wings (10182).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <memory>
#include <vector>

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
