// Replaces a file's contents so that a failed or interrupted write never leaves a damaged file: the
// data goes to a new file beside it, is flushed to disk, and only then renamed over the old one.
// The replacement keeps what a user set up around the file: its permission bits, and a symbolic
// link in its place (the link's target is replaced, in the target's folder, and the link stays).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// True when `path` now holds exactly `data`. On failure the file at `path` is as it was before,
// no temporary file is left behind, and the reason is logged. A new file is made readable and
// writable by its owner only.
bool WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& data);
