// Sounds item render objects play: files of the "audio/" folder, at the avatar's position through
// its networked avatar (volume by the distance to the camera), or at a world position. Items that
// may fire often ask the avatar's 150 ms effect cool-down first. Nothing plays outside a game or for
// a record without a networked avatar.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <string>

class AvatarRenderData;

void PlayAvatarSound(const AvatarRenderData& d, const std::string& file);
// Only when the avatar's effect cool-down allows one (and then restarts it).
void PlayAvatarSoundWithCooldown(const AvatarRenderData& d, const std::string& file);
void PlaySoundAt(CL_Vec2<float> position, const std::string& file);
