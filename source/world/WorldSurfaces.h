// The sprite sheets the world's NPCs, robots and shots draw with: found in the game folder,
// cached by the resource manager, cut into frames and drawn without smoothing. Null while there is
// no application or the file cannot be loaded; callers try again on their next draw.
#pragma once

#include <cstdint>
#include <string>

class SurfaceAnim;

// Frames of `frameWidth` x `frameHeight` pixels.
SurfaceAnim* GetFrameSizedSurface(const std::string& file, int32_t frameWidth, int32_t frameHeight);
// `framesX` frames across and `framesY` down.
SurfaceAnim* GetFrameGridSurface(const std::string& file, int32_t framesX, int32_t framesY);
