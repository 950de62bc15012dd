// The item effects between points and avatars, as far as the game logic drives them: updated and
// drawn every frame in a world. The particle system builds them.
#pragma once

class EffectManager {
public:
    void Update() {}
    void Draw() {}
};
