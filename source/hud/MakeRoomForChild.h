// What server messages add under a shared parent ("GUI" mostly) stays a few at a time: before one
// more is added, the oldest of its kind beyond the bound go at once, not at the next delivery of
// messages, which a frame's flood would not wait for.
#pragma once

#include <cstddef>
#include <string>

class Entity;

// Destroys the oldest children of `parent` named `name` (tagged for deletion or not) until fewer
// than `bound` are left, so that one more makes `bound`. A null parent does nothing.
void MakeRoomForChild(Entity* parent, const std::string& name, size_t bound);
