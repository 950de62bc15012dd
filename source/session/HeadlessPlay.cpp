// The self-playing headless run; see HeadlessPlay.h.
#include "source/session/HeadlessPlay.h"

#include "engine/core/Log.h"
#include "source/App.h"

namespace {

struct HeadlessPlayState {
    bool playing = false;
    uint32_t worldFrames = 0;
    uint32_t counted = 0;
};

HeadlessPlayState& PlayState()
{
    static HeadlessPlayState state;
    return state;
}

}  // namespace

void SetHeadlessPlay(bool playing, uint32_t worldFrames) { PlayState() = HeadlessPlayState{playing, worldFrames, 0}; }

bool IsHeadlessPlay() { return PlayState().playing; }

void CountHeadlessPlayFrame(bool inWorld)
{
    HeadlessPlayState& state = PlayState();
    if (!state.playing || state.worldFrames == 0 || !inWorld || state.counted >= state.worldFrames)
        return;
    if (++state.counted < state.worldFrames)
        return;
    LogMessage("Played %u frames in the world", state.counted);
    if (App* app = GetExistingApp())
        app->RequestExit();
}
