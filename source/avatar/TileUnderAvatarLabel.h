// The floating label of the tile under the local player: which kind of tile carries information
// (vending machines, trees, machines, signs, ...), its text and its two colours.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class NetAvatar;
class Tile;

// Sign and door texts keep a second part after this separator that is never shown.
inline constexpr const char* kSignTextSeparator = "__&%@PL@%&__";

struct TileUnderAvatarLabel {
    std::string text;
    uint32_t fill = 0;
    uint32_t border = 0;
};

// The label of the first label case that applies to `tile` for `avatar`; its text may be empty (a
// case that applies still ends the tile's handling). None when no label case applies.
std::optional<TileUnderAvatarLabel> ComposeTileUnderAvatarLabel(const NetAvatar& avatar, Tile& tile);
