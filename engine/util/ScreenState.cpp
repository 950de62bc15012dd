// The process-wide screen state.
#include "engine/util/ScreenState.h"

ScreenState& GetScreenState()
{
    static ScreenState state;
    return state;
}
