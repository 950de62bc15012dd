// Loads a picture of the game folder for the world drawing: the name resolved as the game resolves
// its files, the surface shared through the resource manager. Null without an application or for
// a file that cannot be loaded (the resource manager logs it).
#pragma once

#include <cstdint>
#include <string>

class SurfaceAnim;

SurfaceAnim* LoadWorldSheet(const std::string& name);
// Whether the surface still has the 1 x 1 frame grid of a fresh load, so no other user has cut it.
bool IsFreshSheet(const SurfaceAnim* sheet);
// A sheet cut into square frames and drawn without smoothing the first time it is loaded; null when it
// cannot be loaded.
SurfaceAnim* LoadSquareFrameSheet(const std::string& name, int32_t frameSize);
