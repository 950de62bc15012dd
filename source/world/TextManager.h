// The floating texts and talk bubbles of the world, as far as the game session drives them: set up
// once, updated and drawn every frame. The world rendering builds the rest.
#pragma once

class TextManager {
public:
    void Init() {}
    void Update() {}
    void Draw() {}
};
