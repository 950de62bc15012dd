// The custom chat tab's filter: six check boxes, each owning one bit of the application's saved
// "ClientChat" word (all bits set while the word is missing). In box order the bits are 2 (global),
// 4 (world), 16 (private), 32 (friends), 128 (guild) and 64 (game and system messages); the bits 1, 8
// and 256 and above keep their values.
#pragma once

#include <array>
#include <cstdint>

// Sets each box's bit when its value is not 0 and clears it when it is 0.
void ApplyChatFilterChecks(const std::array<int32_t, 6>& checks);
