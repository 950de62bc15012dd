// The world's song: note blocks placed as tile backgrounds on a sheet read in bands of 14 rows,
// column by column. A step clock whose tempo the world lock sets walks a playhead over the columns,
// plays every note of the current column, follows repeat markers and starts again after the last
// note; the world draw shows the playhead as a translucent bar 14 tiles high. The world renderer
// owns one and runs its clock every frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class Tile;
class World;
class WorldCamera;
class WorldTileMap;

// The note of band row `row` (0..25, two octaves of a major scale, the top row highest) raised or
// lowered by `accidental`; for a drum the row's degree 0..6.
int32_t GetMusicNoteIndex(int32_t row, int32_t accidental, bool drum);

// Whether the tile holds a note: a note block, a repeat marker or a written chord with a volume.
bool IsNoteTile(const Tile& tile);

// The step interval in seconds that the world lock's list sets: the first negative entry e is a
// sixteenth note at -e beats per minute; 0.15 s without one.
float GetLockNoteStepInterval(const Tile& lock);

class NoteSequencer {
public:
    static constexpr int32_t kBandRows = 14;
    static constexpr float kDefaultStepInterval = 0.15f;

    // The clock of one frame: `seconds` of frame time; notes sound only while `musicTrack` (the
    // ambient music of the world's music sources) is empty.
    void Update(World* world, float seconds, const std::string& musicTrack);
    // Finds the sheet's first and last columns and the lock's tempo; starts the song at its first
    // column when it was stopped, stops it when the sheet holds no note.
    void ScanNoteSheet(const World& world);
    // The first (or last) column position holding a note; -1 when there is none.
    static int32_t FindNoteColumn(const WorldTileMap& map, bool last);
    // Plays the playhead's column and moves the playhead on.
    void PlayNoteStep(World& world);
    // Plays a written chord: tokens of an instrument letter, a note letter and an accidental.
    void PlayNoteText(int32_t volumePercent, const std::string& text) const;
    // Whether tile (x, y) lies in the columns the last step went over.
    bool IsInPlayedColumn(int32_t mapWidth, int32_t x, int32_t y) const;
    // The playhead of the world draw: shown while the song runs, to those with access to the
    // world lock only when its flag 0x20 asks.
    void DrawPlayhead(const World& world, const WorldCamera& camera, int32_t lockAccessLevel) const;
    // The bar over the 14 rows of the column at `position`.
    static void DrawNotePlayhead(const WorldCamera& camera, int32_t mapWidth, int32_t position);
    bool IsRunning() const { return m_noteStepIndex != -1; }

    int32_t m_noteStepIndex = -1;
    int32_t m_previousNoteStep = -1;
    int32_t m_firstNoteColumn = -1;
    int32_t m_lastNoteColumn = -1;
    float m_noteStepTime = 0.0f;
    float m_noteRescanCountdown = 0.0f;
    float m_noteStepInterval = kDefaultStepInterval;
    // Per band row: the playhead at the last repeat-start block, and the tile index of the last
    // repeat-end block that sent the playhead back (0 = none).
    std::array<int32_t, kBandRows> m_repeatStart{};
    std::array<int32_t, kBandRows> m_repeatTaken{};

private:
    void Stop();
    void ClearRepeats();
    // Notes sound only without ambient music and without music the game asked for.
    bool CanPlayNotes() const;
    void PlayColumnTile(const Tile& tile, int32_t row, int32_t k, int32_t* jump);

    bool m_bMusicTrackSet = false;
};
