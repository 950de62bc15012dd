// Replaces a file's contents so that a failed or interrupted write never leaves a damaged file: the
// data goes to a new file beside it, is flushed to disk, and only then renamed over the old one.
// The replacement keeps what a user set up around the file: a symbolic link in its place (the link's
// target is replaced, in the target's folder, and the link stays) and, unless the file is to be the
// owner's alone, its permission bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The permission bits of the replacement.
enum class ReplacedFileMode {
    // The old file's bits; a new file is readable and writable by its owner only.
    kKeepPrevious,
    // Readable and writable by its owner only (0600) whatever the old file's bits: for files that
    // hold the user's secrets, whose old bits may have come back loose from a backup.
    kOwnerOnly,
};

// True when `path` now holds exactly `data`. On failure the file at `path` is as it was before,
// no temporary file is left behind, and the reason is logged (and given in *why, when asked for: the
// system's words, "No space left on device").
[[nodiscard]] bool WriteFileReplacing(const std::string& path, const std::vector<uint8_t>& data,
                        ReplacedFileMode mode = ReplacedFileMode::kKeepPrevious, std::string* why = nullptr);
