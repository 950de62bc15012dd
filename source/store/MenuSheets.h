// The pictures of the server-fed menus (store, community hub, help and club rewards): a file the
// mark-up names is resolved (a cached copy before the installed file; a name that would leave the
// game's folders is refused), loaded through the resource manager and cut into frames of a fixed
// pixel size, and shown by overlay entities that read the resolved path as it stands.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <string>

class Entity;
class SurfaceAnim;

// The resolved path of the file; empty when refused or without an application.
std::string ResolveMenuFile(const std::string& file);
// The surface at `path`, cut into frames of width x height (when both are above 0); null when it
// cannot be loaded.
SurfaceAnim* LoadMenuSheet(const std::string& path, int32_t frameWidth, int32_t frameHeight);
// Loads `file` as LoadMenuSheet does; null with "Error loading %s" (the resolved path) printed to the
// in-game console when it cannot be loaded.
SurfaceAnim* LoadMenuSheetOrComplain(const std::string& file, int32_t frameWidth, int32_t frameHeight,
                                     std::string* path);
// An image (or, with `button`, an image button) entity showing the surface at `path` at `pos`.
Entity* CreateMenuSheetEntity(Entity* parent, const std::string& name, const std::string& path,
                              const CL_Vec2<float>& pos, bool button);
// Shows frame (frameX, frameY) at once, no touch padding.
void ShowMenuSheetFrame(Entity* entity, int32_t frameX, int32_t frameY);
