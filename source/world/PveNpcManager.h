// The manager of the world's player-against-monster characters, as far as the game logic drives
// it: made when the component is added and updated every frame in a world. The world model builds it.
#pragma once

class PveNpcManager {
public:
    void Update() {}
};
