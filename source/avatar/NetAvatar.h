// A player in the world, as far as the application object asks about it: whether it holds either
// of the two player flags that also gate the "Move Down" hotkey. The avatars come with their own
// subsystem.
#pragma once

class NetAvatar {
public:
    bool HasMoveDownFlags() const { return false; }
};
