// The particle sheets by file name, through the application's surface cache: cut into cells of the
// given size and switched to point sampling. Null without an application or when the file cannot
// be loaded (the cache logs it once).
#pragma once

#include <cstdint>
#include <string>

class SurfaceAnim;

inline constexpr const char* kSharedParticleSheet = "game/particles.hxtex";
inline constexpr const char* kSecondParticleSheet = "game/particles2.hxtex";
inline constexpr const char* kDeathParticleSheet = "game/gd_dth.hxtex";

SurfaceAnim* LoadParticleSheet(const std::string& fileName, int32_t cellWidth, int32_t cellHeight);
// The same sheet drawn as 3-D quads.
SurfaceAnim* LoadParticleSheet3D(const std::string& fileName, int32_t cellWidth, int32_t cellHeight);
