// Small worlds for the networked avatars' tests and benchmarks, drawn as rows of characters, and
// the item database behind them:
//   .  empty                     #  solid block             -  one-way platform
//   >  side gate (open rightward) <  flipped side gate       ^  spikes
//   b  bounce block              p  bounce pad              s  speed-scaled bounce pad
//   c  conveyor running right    C  conveyor running left   i  slippery block
//      (conveyors do not block: the avatar stands in them)
//   d  a door with its extra     w  climbable wall
//   k  checkpoint                o  a portal door (item type 26) with its extra
//   P  a pull tile, switched on (its range two tiles; the pull reads which tiles are on from its set)
//   n  a solid block the server wants to hear of when an avatar lands on it (item type 135)
// Row 0 is the top of the world; every row has the world's width.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class World;

namespace testsupport {

struct NetAvatarWorldItems {
    static constexpr int32_t kBlock = 2;
    static constexpr int32_t kPlatform = 4;
    static constexpr int32_t kGate = 8;
    static constexpr int32_t kSpikes = 10;
    static constexpr int32_t kBounce = 12;
    static constexpr int32_t kPad = 14;
    static constexpr int32_t kSpeedPad = 16;
    static constexpr int32_t kFist = 18;
    static constexpr int32_t kConveyor = 20;
    static constexpr int32_t kSlippery = 22;
    static constexpr int32_t kDoor = 24;
    // Of item type 1: while selected, the overhead label shows its tappable icon.
    static constexpr int32_t kLabelTool = 26;
    static constexpr int32_t kCheckpoint = 28;
    static constexpr int32_t kPortalDoor = 32;
    // Pants whose colour record (the next id) has kDyedPantsColor as its base colour.
    static constexpr int32_t kDyedPants = 30;
    static constexpr uint32_t kDyedPantsColor = 0x336699FF;
    static constexpr int32_t kPullTile = 34;
    static constexpr int32_t kPullTileRange = 2;
    // A background that sounds when an avatar enters it (item type 22).
    static constexpr int32_t kSoundingBackground = 36;
    static constexpr int32_t kStepNoticeBlock = 38;
    static constexpr int32_t kClimbableWall = 3586;
};

// Makes the avatar worlds' item database the game's.
void LoadNetAvatarItems();
// A loaded world of the rows; null (with a test failure) when it does not load.
std::unique_ptr<World> BuildNetAvatarWorld(const std::vector<std::string>& rows);

}  // namespace testsupport
