// What the local player carries and the tile cues the server plays for it: five slots of tiles whose
// item the player took by touching them (the carried items open matching tiles for that player), the
// single active marker tile of item 4742, the last flame, gong and door states, and the lives its name
// label shows. Every avatar holds one; only the local player's is driven. Tiles are kept by their
// index in the current world's tile map, never by address, so a replaced world leaves nothing to
// point at: an index is looked up again on each use.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <array>
#include <cstdint>

class Tile;

class TouchedTiles {
public:
    static constexpr int32_t kSlotCount = 5;

    // Empties the slots and the marker, clears the cue states and turns the lives display off. With
    // `restore`, the carried tiles and the marker tile give up their lit state first.
    void ReleaseAll(bool restore);
    // The player takes a tile's item into `slot` (0..4), or gives the slot's item back (null). A tile
    // that does not show a carried item changes nothing.
    void SetSlotTile(int32_t slot, Tile* tile);
    // The slot's tile; a tile that no longer shows a carried item empties its slot and gives null.
    Tile* GetSlotTile(int32_t slot);
    // Moves the marker of item 4742; each end that shows the item lights up or goes out with an effect.
    void SetMarkerTile(Tile* tile);
    void SetFlame(bool on, CL_Vec2<float> point);
    void SetGong(bool on, CL_Vec2<float> point);
    void SetDoor(bool open);
    void SetLives(int32_t lives, int32_t extraValue);
    void LoseLife();

    // Whether a slot's tile shows `item`.
    bool ContainsItem(int32_t item) const;
    bool IsFlameOn() const { return m_flameOn; }
    bool IsGongOn() const { return m_gongOn; }
    bool IsDoorOpen() const { return m_doorOpen; }
    bool AreLivesShown() const { return m_livesShown; }
    int32_t GetLives() const { return m_lives; }
    int32_t GetLivesExtraValue() const { return m_livesExtraValue; }
    const Tile* GetMarkerTile() const;

private:
    std::array<int32_t, kSlotCount> m_slots{-1, -1, -1, -1, -1};
    int32_t m_markerTile = -1;
    bool m_flameOn = false;
    bool m_gongOn = false;
    bool m_doorOpen = false;
    bool m_livesShown = false;
    int32_t m_livesExtraValue = 0;
    int32_t m_lives = 0;
};

// The items a player carries by touching their tiles: 1694, 1696, 1698, 1700, 1702, 4716 and 4738.
bool IsTouchedTileItem(uint32_t item);
